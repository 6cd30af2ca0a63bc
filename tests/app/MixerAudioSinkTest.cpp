// The window's sound through SDL_mixer, which the sink loads when it opens the device: with a device it
// opens and plays, making each clip's sound once; without one it says why and stays silent.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/MixerAudioSink.h"
#include "app/SoundClips.h"

namespace {

using Zarvo::App::MixerAudioSink;

class MixerAudioSinkTest : public ::testing::Test {
protected:
    // The named driver, over the one the environment names.
    static void UseDriver(const char* name) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    }
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

TEST_F(MixerAudioSinkTest, OpensOnADeviceAndMakesEachClipsSoundOnceAsItFirstPlays) {
    UseDriver("dummy");
    int made = 0;
    MixerAudioSink sink([&made](const engine::AudioClip& clip) {
        ++made;
        return Zarvo::App::SynthesiseSoundClip(clip.name);
    });
    std::string error;
    ASSERT_TRUE(sink.Open(error)) << error;
    EXPECT_TRUE(sink.isOpen());
    const Zarvo::App::SoundClips clips = Zarvo::App::OutlineSoundClips();
    sink.Play(1, clips.coin, false, 1.0f, false);
    sink.Play(2, clips.music, true, 0.5f, false);
    sink.Play(1, clips.coin, false, 0.8f, false);
    sink.SetVolume(2, 0.2f, true);
    sink.Stop(2);
    EXPECT_EQ(made, 2) << "one sound made per clip";
}

TEST_F(MixerAudioSinkTest, WithoutADeviceOpenFailsWithTheReasonAndPlayingDoesNothing) {
    UseDriver("no-such-driver");
    int made = 0;
    MixerAudioSink sink([&made](const engine::AudioClip& clip) {
        ++made;
        return Zarvo::App::SynthesiseSoundClip(clip.name);
    });
    std::string error;
    EXPECT_FALSE(sink.Open(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(sink.isOpen());
    sink.Play(1, Zarvo::App::OutlineSoundClips().coin, false, 1.0f, false);
    EXPECT_EQ(made, 0);
}

} // namespace
