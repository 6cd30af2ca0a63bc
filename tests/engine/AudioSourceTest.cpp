// Audio sources: what reaches the sink and the recorder, and how long a sound plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/AudioSynth.h"
#include "engine/GameObject.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Turns sink calls into text, so a test can compare order and arguments with one vector.
// std::to_string writes six decimals, which is why a volume of 1.0f appears as "1.000000" in the
// expectations.
struct FakeSink : engine::IAudioSink {
    std::vector<std::string> calls;
    void Play(int, const engine::AudioClipRef& clip, bool loop, float volume, bool mute) override {
        calls.push_back("play " + clip->name + (loop ? " loop" : "") + " " + std::to_string(volume) +
                        (mute ? " muted" : ""));
    }
    void Stop(int) override { calls.push_back("stop"); }
    // The volume value is dropped here and just the mute flag is kept, so these tests cannot see a
    // volume change on a playing sound.
    void SetVolume(int, float, bool mute) override { calls.push_back(mute ? "mute" : "unmute"); }
};

class AudioSourceTest : public enginetest::EngineFixture {
protected:
    // The base SetUp has to run first, because the source is created in the scene it builds.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AudioSynth synth(0.5);
        synth.Tone(0.0, 0.5, 440.0, 0.5f);
        clip = synth.ToClip("beep");
        engine::Audio::SetSink(&sink);
        source = scene->CreateGameObject("Source")->AddComponent<engine::AudioSource>();
        source->clip = clip;
    }
    // The sink is a member of this fixture while Audio holds a pointer to it, so it is detached
    // before the fixture dies. Doing so before the base TearDown also keeps scene destruction from
    // reaching it.
    void TearDown() override {
        engine::Audio::SetSink(nullptr);
        EngineFixture::TearDown();
    }
    FakeSink sink;
    engine::AudioClipRef clip;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, APlayLastsTheClipsLengthUnlessItLoops) {
    source->Play();
    Frames(20, 0.02); // 0.4 s
    EXPECT_TRUE(source->isPlaying());
    Frames(10, 0.02); // 0.6 s
    EXPECT_FALSE(source->isPlaying());
    source->loop = true;
    source->Play();
    Frames(100, 0.02);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "switching it off stops it";
    // The first play ran out by its own length and left no "stop"; the single "stop" comes from
    // deactivating the object during the looping play.
    EXPECT_EQ(sink.calls,
              (std::vector<std::string>{"play beep 1.000000", "play beep loop 1.000000", "stop"}));
    EXPECT_EQ(engine::Audio::PlayedCount(), 2);
}

TEST_F(AudioSourceTest, MuteAndVolumeReachAPlayingSoundAndTheRecord) {
    source->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "volume stays within 0 to 1";
    source->SetMute(true); // not playing: nothing to tell the sink
    source->Play();
    source->SetMute(false);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"play beep 1.000000 muted", "unmute"}));
    ASSERT_EQ(engine::Audio::Played().size(), 1u);
    // The record keeps the mute state from the moment of Play; the later unmute does not rewrite
    // it.
    EXPECT_TRUE(engine::Audio::Played().front().mute);
}

TEST_F(AudioSourceTest, NoClipPlaysNothingAndTheRecordIsBounded) {
    source->clip = nullptr;
    source->Play();
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_FALSE(source->isPlaying());
    source->clip = clip;
    for (size_t i = 0; i < engine::Audio::RECORD_LIMIT + 5; ++i)
        source->Play();
    // Five plays more than the limit: the list stays at RECORD_LIMIT entries while the count goes
    // on to RECORD_LIMIT + 5.
    EXPECT_EQ(engine::Audio::Played().size(), engine::Audio::RECORD_LIMIT);
    EXPECT_EQ(engine::Audio::PlayedCount(), static_cast<int64_t>(engine::Audio::RECORD_LIMIT + 5));
}

TEST(AudioSynthTest, TonesStayWithinRangeAndNoiseRepeats) {
    engine::AudioSynth a(0.1, 8000);
    a.Tone(0.0, 0.1, 440.0, 0.9f, engine::Wave::Square);
    a.Tone(0.05, 1.0, 880.0, 0.9f, engine::Wave::Triangle); // runs past the end: cut there
    a.Noise(0.0, 0.1, 0.9f, 0.0, 0.0, 7);
    const engine::AudioClipRef clip = a.ToClip("loud");
    // 0.1 s at 8000 samples per second gives 800 samples, even though the second tone asks for
    // sound up to 1.05 s.
    ASSERT_EQ(clip->samples.size(), 800u);
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    EXPECT_EQ(*std::max_element(clip->samples.begin(), clip->samples.end()), 32767)
        << "a loud mix is clipped";
    // The same calls with the same arguments in a second synth must give identical samples, noise
    // included.
    engine::AudioSynth b(0.1, 8000);
    b.Tone(0.0, 0.1, 440.0, 0.9f, engine::Wave::Square);
    b.Tone(0.05, 1.0, 880.0, 0.9f, engine::Wave::Triangle);
    b.Noise(0.0, 0.1, 0.9f, 0.0, 0.0, 7);
    EXPECT_EQ(b.ToClip("again")->samples, clip->samples);
}

} // namespace
