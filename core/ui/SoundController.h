#pragma once
// Plays the game's sound effects and haptic impacts when the bus asks for them, gated by the player's
// sound and vibration settings.
//
//   OnEventRaise      "Sound.*": a clip, once, on a free effect source; "VIBRATE_MEDIUM" / "VIBRATE_HEAVY":
//                     one impact; every other event is ignored
//   PlaySound(info)   nothing with sound off; else a free source of the effect pool (a new one when all play)
//   PlayOne / PlayMusic   the source that holds the clip (or a new one); isReplay starts it over
//   UpdateBGMusic(on) every active source on this object and below gets mute = !on (the sound switch)
// The pools only grow: to the most sounds that ever played at once. The saved sound setting is applied
// to every source here in the awake step, so music placed under the controller never starts audible
// with sound off; a source made later while sound is off starts muted too.
#include <string>
#include <vector>

#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/ui/AudioInfo.h"
#include "engine/AudioClip.h"
#include "engine/Handle.h"

namespace engine {
class AudioSource;
}

namespace Zarvo {

class SoundController : public _BaseBehaviour,
                        public IController,
                        public IEventListener,
                        public IEventAwake,
                        public IEventStart {
public:
    static constexpr const char* SOUND_WIN = "Sound.SOUND_WIN";
    static constexpr const char* SOUND_LOSE = "Sound.SOUND_LOSE";
    static constexpr const char* CONFETTI = "Sound.CONFETTI";
    static constexpr const char* CAR_OUT = "Sound.CAR_OUT";
    static constexpr const char* TAP_CAR = "Sound.TAP_CAR";
    static constexpr const char* SOUND_BTN = "Sound.SOUND_BTN";
    static constexpr const char* COIN = "Sound.COIN";
    static constexpr const char* VIBRATE_HEAVY = "VIBRATE_HEAVY";
    static constexpr const char* VIBRATE_MEDIUM = "VIBRATE_MEDIUM";

    // Editor-set fields.
    engine::AudioClipRef soundCarOut;
    engine::AudioClipRef soundCoin;
    engine::AudioClipRef soundConfetti;
    engine::AudioClipRef soundLose;
    engine::AudioClipRef soundNavigation;
    engine::AudioClipRef soundTapCar;
    engine::AudioClipRef soundWin;
    // Template path of the object new sources are cloned from; without one a plain source is made.
    std::string audioSource;

    void LocateController() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    bool IsActive() override;
    void BehaviourAwake() override;
    void BehaviourStart() override {}

    void PlaySound(const AudioInfo& info);
    void PlaySound(const AudioInfo& info, bool isPlayOne);
    void PlayOne(const AudioInfo& info, bool isReplay);
    void PlayMusic(const AudioInfo& info, bool isReplay);
    void UpdateBGMusic(bool isActive);
    void SetMuteAll(bool isMute);
    void SetMuteAllMusic(bool isMute);
    void Play(engine::AudioSource* source);

    // Without isOnlyOne the first source not playing, with it the first holding info's clip; a new one
    // when none matches.
    engine::AudioSource* GetSource(const AudioInfo& info, bool isOnlyOne);
    engine::AudioSource* GetSourceMusic(const AudioInfo& info, bool isOnlyOne);
    engine::AudioSource* CreateAudio();
    engine::AudioSource* CreateAudioMusic();

    // The pools, for tests.
    const std::vector<engine::Handle<engine::AudioSource>>& ListAudio() const { return m_ListAudio; }
    const std::vector<engine::Handle<engine::AudioSource>>& ListMusic() const { return m_ListMusic; }

private:
    bool IsSoundOn();
    void Vibrate(bool isHeavy);
    engine::AudioSource* FindSource(std::vector<engine::Handle<engine::AudioSource>>& list,
                                    const AudioInfo& info, bool isOnlyOne);
    engine::AudioSource* NewSource(std::vector<engine::Handle<engine::AudioSource>>& list, const char* name);
    void PlayOnPool(std::vector<engine::Handle<engine::AudioSource>>& list, const AudioInfo& info,
                    bool isReplay);

    std::vector<engine::Handle<engine::AudioSource>> m_ListAudio;
    std::vector<engine::Handle<engine::AudioSource>> m_ListMusic;
};

} // namespace Zarvo
