#pragma once
// A component that plays one clip at a time: clip, loop, volume (0 to 1), mute, play on awake.
//
//   Play()       starts the clip from its beginning (a playing source starts over); recorded and handed
//                to the run's sink (Audio); nothing without a clip
//   Stop()       ends it; switching the source off or destroying it does too
//   isPlaying()  from Play until the clip's length has passed on the real clock (always, when looping)
//   SetMute / SetVolume   reach a playing sound at once
// playOnAwake plays the clip at the source's Start step.
#include "engine/AudioClip.h"
#include "engine/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return m_Volume; }
    void SetVolume(float volume);
    bool mute() const { return m_Mute; }
    void SetMute(bool mute);

    void Play();
    void Stop();
    bool isPlaying() const;
    // The clip the sound now playing was started with (null when none was started).
    const AudioClipRef& playingClip() const { return m_PlayingClip; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float m_Volume = 1.0f;
    bool m_Mute = false;
    bool m_Sounding = false; // a Play reached the sink and was not stopped
    bool m_PlayingLoop = false;
    double m_StartTime = 0.0;
    AudioClipRef m_PlayingClip;
};

} // namespace engine
