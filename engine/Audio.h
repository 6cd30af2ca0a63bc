#pragma once
// The run's sound output: every source hands its play, stop and mute requests to one sink, which the
// program provides (a mixer in a window); without a sink nothing is heard. The recorder lists every play
// either way, so tests and headless runs see what would have sounded.
//
//   Audio::SetSink(sink)         the sink for this run (null: none); the caller keeps it alive
//   Audio::Played()              the latest plays, oldest first (at most RECORD_LIMIT)
//   Audio::PlayedCount()         every play of the run
//   Audio::ClearRecord()
// Each play is also a log line ("Audio play <clip> volume 0.70", " loop", " muted"), shown under the
// full log filter.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/AudioClip.h"

namespace engine {

class IAudioSink {
public:
    virtual ~IAudioSink() = default;
    // source: the playing source's instance id; a new Play on a source replaces what it played.
    virtual void Play(int source, const AudioClipRef& clip, bool loop, float volume, bool mute) = 0;
    virtual void Stop(int source) = 0;
    virtual void SetVolume(int source, float volume, bool mute) = 0;
};

struct AudioPlay {
    double time = 0.0; // real seconds since start
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
};

class Audio {
public:
    static constexpr size_t RECORD_LIMIT = 512;

    static void SetSink(IAudioSink* sink);
    static IAudioSink* Sink();

    static const std::deque<AudioPlay>& Played();
    static int64_t PlayedCount();
    static void ClearRecord();

    // Called by AudioSource.
    static void Record(const AudioPlay& play);
};

} // namespace engine
