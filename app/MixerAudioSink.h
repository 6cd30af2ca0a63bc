#pragma once
// The window's sound: the engine's audio sources played through SDL_mixer, one mixer channel per source.
// Open() fails softly: with no audio device the game plays on in silence (the recorder still lists
// every play).
//
// SDL_mixer is loaded by Open(), not linked: it brings some seventy libraries (codecs, synthesisers)
// that every start would otherwise load before its first frame, and the device opens after that frame.
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/Audio.h"

namespace Zarvo::App {

class MixerAudioSink : public engine::IAudioSink {
public:
    // The sound of a clip, asked once, the first time it plays: a clip that only names and times its
    // sound is made in full there. Null, or no answer: the clip's own samples.
    using SoundOf = std::function<engine::AudioClipRef(const engine::AudioClip&)>;

    explicit MixerAudioSink(SoundOf soundOf = {}) : m_SoundOf(std::move(soundOf)) {}
    ~MixerAudioSink() override;
    MixerAudioSink(const MixerAudioSink&) = delete;
    MixerAudioSink& operator=(const MixerAudioSink&) = delete;

    // Opens the audio device; false (with the reason in error) when none opens.
    bool Open(std::string& error);
    bool isOpen() const { return m_Open; }

    void Play(int source, const engine::AudioClipRef& clip, bool loop, float volume, bool mute) override;
    void Stop(int source) override;
    void SetVolume(int source, float volume, bool mute) override;

    // The library Open() loads.
    static constexpr const char* MIXER_LIBRARY = "libSDL2_mixer-2.0.so.0";

private:
    // The SDL_mixer functions the sink calls, found in the loaded library.
    struct Mixer {
        void* library = nullptr;
        decltype(&Mix_OpenAudio) OpenAudio = nullptr;
        decltype(&Mix_CloseAudio) CloseAudio = nullptr;
        decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
        decltype(&Mix_HaltChannel) HaltChannel = nullptr;
        decltype(&Mix_FreeChunk) FreeChunk = nullptr;
        decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
        decltype(&Mix_Volume) Volume = nullptr;
        decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    };
    // Loads the library and finds every function; false (with the reason) when one is missing.
    bool Load(std::string& error);
    void Unload();

    int ChannelOf(int source);
    Mix_Chunk* ChunkOf(const engine::AudioClipRef& clip);

    SoundOf m_SoundOf;
    Mixer m_Mix;
    bool m_Open = false;
    int m_Allocated = 0;
    std::unordered_map<int, int> m_Channels; // source instance id -> mixer channel
    // Clips are kept alive as long as their chunk.
    std::map<const engine::AudioClip*, std::pair<engine::AudioClipRef, Mix_Chunk*>> m_Chunks;
};

} // namespace Zarvo::App
