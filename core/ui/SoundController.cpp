/*
 * Turns game events into clips and haptic impacts, using one pool of sources for effects and one
 * for music. An event name is matched against a table, and its clip and volume go to PlaySound,
 * which takes an idle effect source or makes a new one. PlayOne and PlayMusic search their pool by
 * clip instead, so a clip already held there is played on its own source. The sound setting works
 * in two ways: PlaySound checks it before playing, while the other two rely on the mute flag of
 * the source.
 */
#include "core/ui/SoundController.h"

#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "engine/Scene.h"
#include "engine/Templates.h"

namespace Zarvo {

void SoundController::LocateController() {
    Controllers::Add<SoundController>(this);
}

bool SoundController::IsActive() {
    return gameObject()->activeSelf();
}

void SoundController::BehaviourAwake() {
    // The profile is loaded by now: a saved "sound off" holds from the first frame, music included,
    // also on a source switched off at this moment.
    const bool isMute = !IsSoundOn();
    for (engine::AudioSource* source : gameObject()->GetComponentsInChildren<engine::AudioSource>(true))
        source->SetMute(isMute);
}

void SoundController::OnEventRaise(const std::string& gameEvent, EventParam) {
    struct Effect {
        const char* event;
        engine::AudioClipRef SoundController::*clip;
        float volume;
    };
    // The table holds pointers to members rather than clips, so one static copy serves while the
    // clip is read from this object at each event. CAR_OUT, for example, plays soundCarOut at
    // volume 0.5.
    static constexpr Effect EFFECTS[] = {
        {SOUND_WIN, &SoundController::soundWin, 0.7f},
        {SOUND_LOSE, &SoundController::soundLose, 0.7f},
        {CONFETTI, &SoundController::soundConfetti, 0.7f},
        {CAR_OUT, &SoundController::soundCarOut, 0.5f},
        {TAP_CAR, &SoundController::soundTapCar, 1.0f},
        {SOUND_BTN, &SoundController::soundNavigation, 1.0f},
        {COIN, &SoundController::soundCoin, 1.0f},
    };
    for (const Effect& effect : EFFECTS)
        if (gameEvent == effect.event) {
            PlaySound(AudioInfo(this->*effect.clip, false, effect.volume));
            return;
        }
    if (gameEvent == VIBRATE_HEAVY) Vibrate(true);
    if (gameEvent == VIBRATE_MEDIUM) Vibrate(false);
}

// A missing profile counts as sound off, and Vibrate treats it the same way.
bool SoundController::IsSoundOn() {
    const PlayerSecret* player = PlayerData();
    return player && player->isHaveSound;
}

void SoundController::Vibrate(bool isHeavy) {
    const PlayerSecret* player = PlayerData();
    if (!player || !player->isHaveVibrate) return;
    engine::Haptics::Impact(isHeavy ? engine::HapticImpact::Heavy : engine::HapticImpact::Medium);
}

void SoundController::PlaySound(const AudioInfo& info) {
    PlaySound(info, false);
}

void SoundController::PlaySound(const AudioInfo& info, bool isPlayOne) {
    if (!IsSoundOn()) return;
    // Without isPlayOne a clip can overlap itself: two COIN events close together use two sources,
    // since the first is still playing.
    engine::AudioSource* source = GetSource(info, isPlayOne);
    if (!source) return;
    source->clip = info.clip;
    source->loop = info.isLoop;
    source->SetVolume(info.volume);
    Play(source);
}

// Does not ask for the sound setting: with sound off the clip is still started, on a source that
// was muted in BehaviourAwake or NewSource.
void SoundController::PlayOnPool(std::vector<engine::Handle<engine::AudioSource>>& list,
                                 const AudioInfo& info, bool isReplay) {
    engine::AudioSource* source = FindSource(list, info, true);
    // The address of the list tells which pool was passed, and so which name a plain new source
    // gets.
    if (!source) source = NewSource(list, &list == &m_ListMusic ? "Music" : "Audio");
    if (!source) return;
    if (source->isPlaying()) {
        // Without isReplay a clip that is playing goes on undisturbed; one that has stopped starts
        // again either way.
        if (!isReplay) return;
        source->Stop();
    }
    source->clip = info.clip;
    source->loop = info.isLoop;
    Play(source);
}

void SoundController::PlayOne(const AudioInfo& info, bool isReplay) {
    PlayOnPool(m_ListAudio, info, isReplay);
}

void SoundController::PlayMusic(const AudioInfo& info, bool isReplay) {
    PlayOnPool(m_ListMusic, info, isReplay);
}

// New sources of both pools are created below this transform, so this switch reaches the effects
// as well as the music.
void SoundController::UpdateBGMusic(bool isActive) {
    for (engine::AudioSource* source : gameObject()->GetComponentsInChildren<engine::AudioSource>(false))
        source->SetMute(!isActive);
}

// Touches pooled sources only; one placed under the controller in the editor keeps its mute flag.
void SoundController::SetMuteAll(bool isMute) {
    for (const auto& source : m_ListAudio)
        if (source) source->SetMute(isMute);
}

void SoundController::SetMuteAllMusic(bool isMute) {
    for (const auto& source : m_ListMusic)
        if (source) source->SetMute(isMute);
}

void SoundController::Play(engine::AudioSource* source) {
    if (source) source->Play();
}

engine::AudioSource* SoundController::FindSource(std::vector<engine::Handle<engine::AudioSource>>& list,
                                                 const AudioInfo& info, bool isOnlyOne) {
    for (const auto& handle : list) {
        engine::AudioSource* source = handle.Get();
        if (!source) continue;
        // The first match in order of creation wins. By clip, a source matches whether it plays or
        // not; otherwise the clip is ignored and only an idle source will do.
        if (isOnlyOne ? source->clip == info.clip : !source->isPlaying()) return source;
    }
    return nullptr;
}

engine::AudioSource* SoundController::GetSource(const AudioInfo& info, bool isOnlyOne) {
    if (engine::AudioSource* source = FindSource(m_ListAudio, info, isOnlyOne)) return source;
    return CreateAudio();
}

engine::AudioSource* SoundController::GetSourceMusic(const AudioInfo& info, bool isOnlyOne) {
    if (engine::AudioSource* source = FindSource(m_ListMusic, info, isOnlyOne)) return source;
    return CreateAudioMusic();
}

engine::AudioSource* SoundController::NewSource(std::vector<engine::Handle<engine::AudioSource>>& list,
                                                const char* name) {
    engine::GameObject* object = nullptr;
    // Falls back to a bare object when the path is empty or names no known template; the name is
    // used only in that case.
    if (!audioSource.empty() && engine::Templates::Has(audioSource))
        object = engine::Templates::Instantiate(audioSource, transform());
    else
        object = gameObject()->scene().CreateGameObject(name, transform());
    if (!object) return nullptr;
    engine::AudioSource* source = object->GetComponent<engine::AudioSource>();
    // A template without an audio source at its root gets one here, so callers can count on the
    // component.
    if (!source) source = object->AddComponent<engine::AudioSource>();
    // Made while sound is off: as muted as the sources the switch already muted.
    source->SetMute(!IsSoundOn());
    list.emplace_back(source);
    return source;
}

engine::AudioSource* SoundController::CreateAudio() {
    return NewSource(m_ListAudio, "Audio");
}

engine::AudioSource* SoundController::CreateAudioMusic() {
    return NewSource(m_ListMusic, "Music");
}

} // namespace Zarvo
