// The game's clips: an outline stands for its clip until the sound is made, so it must time and name
// the same sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/SoundClips.h"

namespace {

using Zarvo::App::SoundClips;

// Builds the whole set of clips twice, once synthesised and once as outlines, compares them pair
// by pair, then makes each sound again from its outline's name alone. The pairing rests on this
// helper listing the fields of both sets in one fixed order, so index i is the same sound in both.
// A clip missing from the list would go unchecked.
std::vector<engine::AudioClipRef> All(const SoundClips& c) {
    return {c.tapCar, c.carOut, c.coin, c.confetti, c.lose, c.navigation, c.win, c.music};
}

TEST(SoundClipsTest, AnOutlineNamesAndTimesItsClipInSilenceAndMakesItByName) {
    const auto made = All(Zarvo::App::SynthesiseSoundClips());
    const auto outlines = All(Zarvo::App::OutlineSoundClips());
    ASSERT_EQ(made.size(), outlines.size());
    for (size_t i = 0; i < made.size(); ++i) {
        ASSERT_TRUE(made[i] && outlines[i]);
        const engine::AudioClip& clip = *made[i];
        const engine::AudioClip& outline = *outlines[i];
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(outline.name, clip.name);
        EXPECT_EQ(outline.frequency, clip.frequency);
        EXPECT_EQ(outline.samples.size(), clip.samples.size());
        EXPECT_GT(clip.length(), 0.0);
        EXPECT_TRUE(
            std::all_of(outline.samples.begin(), outline.samples.end(), [](int16_t s) { return s == 0; }));
        EXPECT_TRUE(std::any_of(clip.samples.begin(), clip.samples.end(), [](int16_t s) { return s != 0; }));

        // The outline's own name is the key here, and the samples must match one for one, so
        // making a sound twice has to give identical data.
        const engine::AudioClipRef byName = Zarvo::App::SynthesiseSoundClip(outline.name);
        ASSERT_TRUE(byName);
        EXPECT_EQ(byName->name, clip.name);
        EXPECT_EQ(byName->samples, clip.samples);
    }
}

TEST(SoundClipsTest, ANameNotAmongTheClipsMakesNothing) {
    EXPECT_EQ(Zarvo::App::SynthesiseSoundClip("no_such_sound"), nullptr);
    EXPECT_EQ(Zarvo::App::SynthesiseSoundClip(""), nullptr);
}

} // namespace
