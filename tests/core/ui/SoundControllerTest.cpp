// The sound controller: which event plays what, its gates, and its pool of sources.
#include <gtest/gtest.h>

#include <string>

#include "app/SoundClips.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/ui/SoundController.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Haptics.h"
#include "tests/support/SceneFixture.h"

namespace {

using Zarvo::SoundController;

// Puts the controller in a scene with synthesised clips and a separate looping music source. Tests
// feed it events and read the outcome from the engine's audio and haptics records and from the
// controller's own lists of sources.
class SoundControllerTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        const Zarvo::App::SoundClips clips = Zarvo::App::SynthesiseSoundClips();
        object = scene->CreateGameObject("SoundController");
        sound = object->AddComponent<SoundController>();
        Zarvo::App::GiveEffectClips(*sound, clips);
        // The music source sits below the controller's object and is not handed to it. The mute
        // test relies on the controller reaching it there.
        music = scene->CreateGameObject("BGMusic", object->transform())->AddComponent<engine::AudioSource>();
        music->clip = clips.music;
        music->loop = true;
    }
    Zarvo::PlayerSecret& Player() { return *Zarvo::_BaseBehaviour::PlayerData(); }
    // Calls the handler directly with no event controller between, so a failure points at the
    // sound controller itself.
    void Raise(const std::string& gameEvent) { sound->OnEventRaise(gameEvent, {}); }

    engine::GameObject* object = nullptr;
    SoundController* sound = nullptr;
    engine::AudioSource* music = nullptr;
};

TEST_F(SoundControllerTest, EachSoundEventPlaysItsClipOnceAtItsVolume) {
    struct Case {
        const char* event;
        const char* clip;
        float volume;
    };
    const Case cases[] = {
        {"Sound.SOUND_WIN", "win", 0.7f},     {"Sound.SOUND_LOSE", "lose", 0.7f},
        {"Sound.CONFETTI", "confetti", 0.7f}, {"Sound.CAR_OUT", "car_out", 0.5f},
        {"Sound.TAP_CAR", "tap_car", 1.0f},   {"Sound.SOUND_BTN", "navigation", 1.0f},
        {"Sound.COIN", "coin", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The record is emptied for each case, so a size of 1 and front() speak of this event
        // alone.
        engine::Audio::ClearRecord();
        Raise(c.event);
        // ASSERT, because front() on an empty record would be undefined behaviour.
        ASSERT_EQ(engine::Audio::Played().size(), 1u);
        const engine::AudioPlay& play = engine::Audio::Played().front();
        EXPECT_EQ(play.clip, c.clip);
        EXPECT_FLOAT_EQ(play.volume, c.volume);
        EXPECT_FALSE(play.loop);
        EXPECT_FALSE(play.mute);
        // At 60 frames a second this is 2 s. The wait matters for the pool check after the loop: a
        // clip still playing would make the next event take a second source.
        Frames(120); // every clip is done within two seconds
    }
    EXPECT_EQ(sound->ListAudio().size(), 1u) << "one sound at a time needs one source";
    EXPECT_EQ(engine::Haptics::PlayedCount(), 0);
}

// The sound gate comes before a source is made, so the pool stays empty instead of filling with
// muted sources. Vibration has its own flag and is unaffected.
TEST_F(SoundControllerTest, SoundOffPlaysAndMakesNothingWhileVibrationGoesOn) {
    Player().isHaveSound = false;
    for (const char* e : {"Sound.SOUND_WIN", "Sound.SOUND_LOSE", "Sound.CONFETTI", "Sound.CAR_OUT",
                          "Sound.TAP_CAR", "Sound.SOUND_BTN", "Sound.COIN"})
        Raise(e);
    EXPECT_EQ(engine::Audio::PlayedCount(), 0);
    EXPECT_TRUE(sound->ListAudio().empty()) << "no source is made with sound off";
    Raise("VIBRATE_HEAVY");
    Raise("VIBRATE_MEDIUM");
    // ASSERT guards the indexing below. The order is checked too: heavy was raised first.
    ASSERT_EQ(engine::Haptics::Played().size(), 2u);
    EXPECT_EQ(engine::Haptics::Played()[0], engine::HapticImpact::Heavy);
    EXPECT_EQ(engine::Haptics::Played()[1], engine::HapticImpact::Medium);
}

TEST_F(SoundControllerTest, VibrationOffStopsImpactsButNotSounds) {
    Player().isHaveVibrate = false;
    Raise("VIBRATE_HEAVY");
    Raise("VIBRATE_MEDIUM");
    Raise("Sound.TAP_CAR");
    EXPECT_EQ(engine::Haptics::PlayedCount(), 0);
    EXPECT_EQ(engine::Audio::PlayedCount(), 1);
}

// VIBRATE_LIGHT is in the list on purpose: it shares its prefix with the two handled vibration
// events but must do nothing, so a match on the prefix alone would fail here.
TEST_F(SoundControllerTest, UnknownEventsDoNothing) {
    for (const char* e : {"NONE", "Sound.UNKNOWN", "GamePlay.LEVEL_WIN", "VIBRATE_LIGHT", ""})
        Raise(e);
    EXPECT_EQ(engine::Audio::PlayedCount(), 0);
    EXPECT_EQ(engine::Haptics::PlayedCount(), 0);
    EXPECT_TRUE(sound->ListAudio().empty());
}

// The pool grows when no finished source is free. Ten coins in the same frame need 10 sources;
// after the wait the next ten reuse them. The eleventh of that second burst finds all 10 busy and
// makes number 11. Plays add up to 10 + 10 + 1 = 21.
TEST_F(SoundControllerTest, TenCoinsAtOnceMakeTenSourcesThatLaterSoundsReuse) {
    for (int i = 0; i < 10; ++i)
        Raise("Sound.COIN");
    ASSERT_EQ(sound->ListAudio().size(), 10u);
    for (const auto& source : sound->ListAudio())
        EXPECT_TRUE(source->isPlaying());
    Frames(30); // half a second: every coin has finished
    for (int i = 0; i < 10; ++i)
        Raise("Sound.COIN");
    EXPECT_EQ(sound->ListAudio().size(), 10u) << "finished sources are reused, the pool does not grow";
    Raise("Sound.COIN");
    EXPECT_EQ(sound->ListAudio().size(), 11u) << "an eleventh at once takes a new one";
    EXPECT_EQ(engine::Audio::PlayedCount(), 21);
}

TEST_F(SoundControllerTest, SavedSoundOffMutesTheMusicBeforeItStarts) {
    Player().isHaveSound = false;
    // Disabled before the awake step, so the controller's search has to include sources that are
    // off; otherwise the music would start unmuted once it is enabled.
    music->SetEnabled(false); // also a source that is off at the awake step
    sound->BehaviourAwake();
    EXPECT_TRUE(music->mute());
    music->SetEnabled(true);
    music->Play();
    // A muted source still starts and is still recorded, so the check is on the mute mark and not
    // on a missing play.
    ASSERT_EQ(engine::Audio::Played().size(), 1u);
    EXPECT_TRUE(engine::Audio::Played().back().mute);

    // The switch turns it on again, and a source made later follows the setting.
    Player().isHaveSound = true;
    sound->UpdateBGMusic(true);
    EXPECT_FALSE(music->mute());
    Player().isHaveSound = false;
    // The saved flag and the argument are changed together. The flag decides how a source made
    // afterwards starts; this call deals with the music already there.
    sound->UpdateBGMusic(false);
    sound->PlayMusic(Zarvo::AudioInfo(music->clip, true, 1.0f), false);
    // The count is 1 although the scene already has a music source: ListMusic holds the one
    // PlayMusic made, not the fixture's.
    ASSERT_EQ(sound->ListMusic().size(), 1u);
    EXPECT_TRUE(sound->ListMusic().front()->mute());
}

// A source is matched by its clip. With the last argument false, a clip that is still playing is
// left alone; with true it starts over on the same source. Another clip takes a second source,
// hence 2 sources at the end after three calls for the first clip.
TEST_F(SoundControllerTest, PlayOneKeepsOrRestartsTheSourceOfItsClip) {
    const Zarvo::AudioInfo win(sound->soundWin, false, 1.0f);
    sound->PlayOne(win, false);
    sound->PlayOne(win, false);
    EXPECT_EQ(engine::Audio::PlayedCount(), 1) << "still playing: nothing";
    sound->PlayOne(win, true);
    EXPECT_EQ(engine::Audio::PlayedCount(), 2) << "replay starts it over";
    sound->PlayOne(Zarvo::AudioInfo(sound->soundLose, false, 1.0f), false);
    EXPECT_EQ(sound->ListAudio().size(), 2u);
}

} // namespace
