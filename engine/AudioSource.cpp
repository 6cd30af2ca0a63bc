/*
 * Turns requests on one source into calls on the run's sink, keyed by the source's instance id.
 * Play stores the clip, loop flag and start time, and isPlaying judges from these and the real
 * clock, so it gives the same answer without a sink.
 */
#include "engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/Time.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    // A NaN would pass through clamp, so non-finite volumes become 0 first.
    m_Volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (m_Sounding)
        if (IAudioSink* sink = Audio::Sink()) sink->SetVolume(GetInstanceID(), m_Volume, m_Mute);
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    if (m_Sounding)
        if (IAudioSink* sink = Audio::Sink()) sink->SetVolume(GetInstanceID(), m_Volume, m_Mute);
}

void AudioSource::Play() {
    if (!clip) return;
    m_Sounding = true;
    m_PlayingLoop = loop;
    m_PlayingClip = clip;
    m_StartTime = Time::realtimeSinceStartup();
    Audio::Record({m_StartTime, clip->name, m_Volume, loop, m_Mute});
    if (IAudioSink* sink = Audio::Sink()) sink->Play(GetInstanceID(), clip, loop, m_Volume, m_Mute);
}

void AudioSource::Stop() {
    if (!m_Sounding) return;
    m_Sounding = false;
    if (IAudioSink* sink = Audio::Sink()) sink->Stop(GetInstanceID());
}

bool AudioSource::isPlaying() const {
    if (!m_Sounding || !m_PlayingClip) return false;
    if (m_PlayingLoop) return true;
    // The sink reports no end, so m_Sounding stays true until Stop. A clip of 11025 samples at
    // 22050 Hz counts as playing for 0.5 seconds.
    return Time::realtimeSinceStartup() - m_StartTime < m_PlayingClip->length();
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace engine
