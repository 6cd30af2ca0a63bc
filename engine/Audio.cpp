/*
 * Holds the sink and the record of plays in one state object fetched from the run context, which
 * all the methods share. Record only notes and logs a play; passing it to the sink is the caller's
 * job.
 */
#include "engine/Audio.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/RunContext.h"

namespace engine {
namespace {
struct AudioState {
    IAudioSink* sink = nullptr;
    std::deque<AudioPlay> played;
    int64_t count = 0;
};
AudioState& State() {
    return RunContext::Get<AudioState>();
}
} // namespace

void Audio::SetSink(IAudioSink* sink) {
    State().sink = sink;
}

IAudioSink* Audio::Sink() {
    return State().sink;
}

const std::deque<AudioPlay>& Audio::Played() {
    return State().played;
}

int64_t Audio::PlayedCount() {
    return State().count;
}

void Audio::ClearRecord() {
    State().played.clear();
    State().count = 0;
}

void Audio::Record(const AudioPlay& play) {
    AudioState& state = State();
    // Bounded: a long session in a window keeps only the latest plays.
    if (state.played.size() >= RECORD_LIMIT) state.played.pop_front();
    state.played.push_back(play);
    // Goes on past the list's limit: after 600 plays the count is 600 and the list holds the last
    // 512.
    ++state.count;
    if (Debug::IsShown(LogType::Log)) {
        char volume[16];
        std::snprintf(volume, sizeof volume, "%.2f", play.volume);
        Debug::Log("Audio play " + play.clip + " volume " + volume + (play.loop ? " loop" : "") +
                   (play.mute ? " muted" : ""));
    }
}

} // namespace engine
