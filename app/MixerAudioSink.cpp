/*
 * Plays engine clips through SDL_mixer functions looked up at run time. Open loads the library,
 * starts SDL audio and opens the device, undoing the audio start if the device refuses. After
 * that, Play turns a clip into a WAV image and a cached chunk, gives the source a channel of its
 * own and starts it there. Until Open succeeds, Play, Stop and SetVolume do nothing, which also
 * keeps them off null function pointers.
 */
#include "app/MixerAudioSink.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "app/LoadedLibrary.h"
#include "engine/Log.h"

namespace Zarvo::App {
namespace {

constexpr int OUTPUT_RATE = 44100;
constexpr int CHUNK_SIZE = 1024;

// Writes the lowest byte first, as WAV wants: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void PutLE(std::vector<Uint8>& out, Uint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<Uint8>(value >> (8 * i)));
}

// The clip as a mono 16-bit WAV image, so the mixer converts it to the device's format itself.
std::vector<Uint8> WavImage(const engine::AudioClip& clip) {
    const Uint32 dataBytes = static_cast<Uint32>(clip.samples.size() * 2);
    std::vector<Uint8> out;
    out.reserve(44 + dataBytes);
    const auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte tag and size field. For 1000 samples dataBytes is
    // 2000, this field is 2036 and the whole image is 2044 bytes.
    PutLE(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // PCM
    PutLE(out, 1, 2); // mono
    PutLE(out, static_cast<Uint32>(clip.frequency), 4);
    // Bytes per second: one channel of 2-byte samples, so twice the frequency.
    PutLE(out, static_cast<Uint32>(clip.frequency * 2), 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    tag("data");
    PutLE(out, dataBytes, 4);
    for (const int16_t s : clip.samples)
        PutLE(out, static_cast<Uint16>(s), 2);
    return out;
}

// Scales 0..1 to the mixer's 0..128, rounding to nearest: 0.5 gives 64.
int MixerVolume(float volume, bool mute) {
    return mute ? 0 : static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

MixerAudioSink::~MixerAudioSink() {
    if (m_Open) {
        // Playback stops before the chunks are freed, and the device closes before SDL's audio
        // does.
        m_Mix.HaltChannel(-1);
        for (auto& [key, entry] : m_Chunks)
            m_Mix.FreeChunk(entry.second);
        m_Mix.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Runs even when the device never opened, since a failed Open can leave the library loaded. It
    // comes last because the calls above go into that library.
    Unload();
}

bool MixerAudioSink::Load(std::string& error) {
    if (m_Mix.library) return true;
    LoadedLibrary library(MIXER_LIBRARY);
    Mixer mix;
    library.Find(mix.OpenAudio, "Mix_OpenAudio");
    library.Find(mix.CloseAudio, "Mix_CloseAudio");
    library.Find(mix.AllocateChannels, "Mix_AllocateChannels");
    library.Find(mix.HaltChannel, "Mix_HaltChannel");
    library.Find(mix.FreeChunk, "Mix_FreeChunk");
    library.Find(mix.LoadWAV_RW, "Mix_LoadWAV_RW");
    library.Find(mix.Volume, "Mix_Volume");
    library.Find(mix.PlayChannel, "Mix_PlayChannel");
    // One check covers the lookups above, as the first miss stays in the error text. On failure
    // the local object unloads the library and m_Mix stays untouched, so a set m_Mix.library means
    // that all the functions were found.
    if (!library.ok()) {
        error = library.error();
        return false;
    }
    mix.library = library.Keep();
    m_Mix = mix;
    return true;
}

void MixerAudioSink::Unload() {
    if (m_Mix.library) SDL_UnloadObject(m_Mix.library);
    m_Mix = Mixer{};
}

bool MixerAudioSink::Open(std::string& error) {
    if (m_Open) return true;
    if (!Load(error)) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL_mixer reports its errors through SDL's.
    if (m_Mix.OpenAudio(OUTPUT_RATE, MIX_DEFAULT_FORMAT, 2, CHUNK_SIZE) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_Open = true;
    m_Allocated = m_Mix.AllocateChannels(16);
    const char* driver = SDL_GetCurrentAudioDriver();
    engine::Debug::Log(std::string("Audio device open: ") + (driver ? driver : "unknown"));
    return true;
}

int MixerAudioSink::ChannelOf(int source) {
    if (const auto it = m_Channels.find(source); it != m_Channels.end()) return it->second;
    // Channels are numbered in order of first play. The 17th source gets channel 16, which is past
    // the 16 allocated, so the pool doubles to 32.
    const int channel = static_cast<int>(m_Channels.size());
    // Sources only grow in number, so channels do too.
    if (channel >= m_Allocated) m_Allocated = m_Mix.AllocateChannels(m_Allocated * 2);
    m_Channels.emplace(source, channel);
    return channel;
}

Mix_Chunk* MixerAudioSink::ChunkOf(const engine::AudioClipRef& clip) {
    // The key is the clip asked for, not the fuller sound m_SoundOf may return. Holding its
    // reference keeps the address from being reused by another clip.
    if (const auto it = m_Chunks.find(clip.get()); it != m_Chunks.end()) return it->second.second;
    const engine::AudioClipRef sound = m_SoundOf ? m_SoundOf(*clip) : nullptr;
    const std::vector<Uint8> wav = WavImage(sound ? *sound : *clip);
    // The mixer converts into a buffer of its own, so wav may go when this returns; the 1 makes it
    // close the stream. A failed clip is not stored, and its next play tries again.
    Mix_Chunk* chunk = m_Mix.LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        engine::Debug::LogWarning("The sound " + clip->name + " cannot be played: " + SDL_GetError());
        return nullptr;
    }
    m_Chunks.emplace(clip.get(), std::make_pair(clip, chunk));
    return chunk;
}

void MixerAudioSink::Play(int source, const engine::AudioClipRef& clip, bool loop, float volume, bool mute) {
    if (!m_Open || !clip || clip->samples.empty()) return;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    const int channel = ChannelOf(source);
    // The pool may not have grown as asked; the sound is then dropped.
    if (channel >= m_Allocated) return;
    m_Mix.HaltChannel(channel);
    m_Mix.Volume(channel, MixerVolume(volume, mute));
    m_Mix.PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudioSink::Stop(int source) {
    if (!m_Open) return;
    // A source that never played has no channel, and none is made for it here.
    if (const auto it = m_Channels.find(source); it != m_Channels.end()) m_Mix.HaltChannel(it->second);
}

void MixerAudioSink::SetVolume(int source, float volume, bool mute) {
    if (!m_Open) return;
    if (const auto it = m_Channels.find(source); it != m_Channels.end())
        m_Mix.Volume(it->second, MixerVolume(volume, mute));
}

} // namespace Zarvo::App
