// Sound and haptics as the real program plays them: the recorder's lines under the full log flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/data/PlayerSecret.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/ProgramRunner.h"
#include "tests/support/ScratchTest.h"
#include "tests/support/StoredProfile.h"

namespace {

// Runs the program as a separate process on level 2, lets a two-tap script win it, and reads
// sounds and haptics back from the printed output. The fixture prepares the data directory first,
// a test may add a stored profile to it, and only then does the run start. Plays and events appear
// in one text, so the tests compare their positions and their counts.
class SoundProgramTest : public testsupport::ScratchTest {
protected:
    // The log flag has to be saved and the store closed before the program opens the same
    // directory. The base goes first because dir is used right after it.
    void SetUp() override {
        ScratchTest::SetUp();
        std::filesystem::create_directories(dir / "data");
        engine::PlayerPrefs::Open(dir / "data");
        engine::PlayerPrefs::SetInt("LOG_ENABLED", 1);
        EXPECT_TRUE(engine::PlayerPrefs::Save());
        engine::PlayerPrefs::Close();
    }

    // Level 2 won: the front car of levels-csv/L1's road first, then the one behind.
    testsupport::ProgramResult WinLevel2(const std::string& wrapper = "", const char* front = "--headless") {
        const std::filesystem::path file = dir / "script.txt";
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the program reads it.
        std::ofstream(file, std::ios::out | std::ios::trunc) << "at 0.5 tap-cell 3 1\nat 2.5 tap-cell 1 1\n";
        return testsupport::RunProgramUnder(
            wrapper, std::string(front) +
                         " --frames 900 --print-events --level 2 --until GamePlay.LEVEL_WIN --script " +
                         file.string() + " --data-dir " + (dir / "data").string());
    }
    // The search resumes one character after each hit, so overlapping hits count too. A short text
    // counts every line that contains it: "Audio play" takes in the music as well as the taps.
    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(SoundProgramTest, AWonLevelPlaysItsSoundsInOrder) {
    const auto r = WinLevel2();
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Audio play music volume 0.40 loop"), std::string::npos) << r.out;
    const size_t tap = r.out.find("Audio play tap_car volume 1.00");
    const size_t out = r.out.find("Audio play car_out volume 0.50");
    const size_t confetti = r.out.find("Audio play confetti volume 0.70");
    const size_t win = r.out.find("Audio play win volume 0.70");
    ASSERT_NE(win, std::string::npos) << r.out;
    ASSERT_NE(confetti, std::string::npos) << r.out;
    // A sound that was not found has position npos, the largest value, so a missing tap or car_out
    // fails this chain as well.
    EXPECT_TRUE(tap < out && out < confetti && confetti < win) << r.out;
    EXPECT_EQ(Count(r.out, "Audio play tap_car"), Count(r.out, "event Sound.TAP_CAR")) << r.out;
    EXPECT_EQ(Count(r.out, "Audio play car_out"), 2u) << r.out;
    EXPECT_EQ(Count(r.out, "Haptic impact medium"), Count(r.out, "event VIBRATE_MEDIUM")) << r.out;
    EXPECT_EQ(r.out.find(" muted"), std::string::npos) << r.out;
}

TEST_F(SoundProgramTest, SoundOffInTheSavedProfileIsSilentFromTheStart) {
    Zarvo::PlayerSecret profile;
    profile.isHaveSound = false;
    profile.isHaveVibrate = false;
    ASSERT_TRUE(testsupport::WriteStoredProfile(dir / "data", profile));
    const auto r = WinLevel2();
    ASSERT_EQ(r.code, 0) << r.out;
    // The tap event is still raised, which shows that the silence checked below comes from the
    // profile and not from a tap that missed.
    EXPECT_NE(r.out.find("event Sound.TAP_CAR"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Audio play music volume 0.40 loop muted"), std::string::npos) << r.out;
    EXPECT_EQ(Count(r.out, "Audio play"), 1u) << "only the muted music: " << r.out;
    EXPECT_EQ(r.out.find("Haptic impact"), std::string::npos) << r.out;

    // And again after a restart, on what that run saved.
    const auto again = WinLevel2();
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(Count(again.out, "Audio play"), 1u) << again.out;
    EXPECT_NE(again.out.find(" muted"), std::string::npos) << again.out;
}

TEST_F(SoundProgramTest, AWindowOpensTheAudioDeviceOrPlaysOnWithout) {
    // An empty front argument drops --headless, so the program takes its window path, with SDL's
    // dummy drivers standing in for screen and speakers.
    const auto r = WinLevel2("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", "");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Audio device open: dummy"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Audio play win"), std::string::npos) << r.out;

    // Only the audio driver name is unknown here. Video still starts, and the level must still be
    // won with its plays logged.
    const auto none = WinLevel2("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=nosuchdriver", "");
    ASSERT_EQ(none.code, 0) << none.out;
    EXPECT_NE(none.out.find("No audio device"), std::string::npos) << none.out;
    EXPECT_NE(none.out.find("Audio play win"), std::string::npos) << none.out;
}

} // namespace
