// The real program's save cycle: two runs in a row count two sessions in the store they leave behind, a
// store damaged between the runs gives a warning and a fresh profile, never a crash, runs with other store
// settings never overwrite what the first ones saved, and a store that cannot be written is still read.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/data/PlayerSecret.h"
#include "core/data/SecurePlayerPrefsModule.h"
#include "core/framework/Pool.h"
#include "core/util/SecurityPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include "tests/support/ProgramRunner.h"
#include "tests/support/ScratchTest.h"
#include "tests/support/StoredProfile.h"

namespace {

using testsupport::RunProgram;
using Result = testsupport::ProgramResult;

// Runs the program as separate processes over one data folder and opens the same store from the
// test process in between, to see what was really saved. The session number is the main evidence:
// a run that can save adds one to it, so it tells how many runs were kept and whether one began
// from a fresh profile. The two sides take turns, so each helper closes the store before the next
// run starts. Reading also depends on the cipher settings of the test process, which are separate
// from those given to a run.
class SaveCycleProgramTest : public testsupport::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        dataDir = dir / "data";
        engine::Debug::SetStderrEcho(false);
    }
    void TearDown() override {
        // Closing comes before the base class finishes with the scratch folder. The stderr echo is
        // shared by the whole process, so it is switched back on for the tests that follow.
        engine::PlayerPrefs::Close();
        ScratchTest::TearDown();
        engine::Debug::SetStderrEcho(true);
    }
    Result RunTwoFrames() { return RunProgram("--headless --frames 2 --data-dir " + dataDir.string()); }

    // The profile as the store in the data directory holds it; nothing when it holds none.
    std::optional<Zarvo::PlayerSecret> StoredProfile() {
        // Decodes with the settings this process holds at the moment, so the same file can give
        // different profiles. The store is closed before the result is looked at, which covers
        // both ways out.
        engine::PlayerPrefs::Open(dataDir);
        Zarvo::SecurePlayerPrefsModule store(nullptr);
        Zarvo::PlayerSecret profile;
        const bool read = store.GetObjectOverwrite("PlayerData", profile);
        engine::PlayerPrefs::Close();
        if (!read) return std::nullopt;
        return profile;
    }

    std::filesystem::path dataDir;
};

TEST_F(SaveCycleProgramTest, TwoRunsInARowLeaveSessionTwo) {
    const Result first = RunTwoFrames();
    ASSERT_EQ(first.code, 0) << first.out;
    std::optional<Zarvo::PlayerSecret> profile = StoredProfile();
    ASSERT_TRUE(profile) << "the first run saved its profile";
    EXPECT_EQ(profile->session, 1);
    EXPECT_TRUE(profile->lastVersion.has_value());

    const Result second = RunTwoFrames();
    ASSERT_EQ(second.code, 0) << second.out;
    profile = StoredProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->session, 2);
    EXPECT_NE(profile->startTickPlayTime, 0);
    EXPECT_EQ(second.out.find("damaged"), std::string::npos) << second.out;
}

TEST_F(SaveCycleProgramTest, AStoreDamagedBetweenRunsGivesAWarningAndAFreshProfile) {
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& dir);
        const char* warning;
    };
    // The first two cases ruin the database file itself. The third leaves a valid database with
    // one altered value, so the damage has to be noticed when the profile is decoded, not when the
    // file is opened.
    const Case cases[] = {
        {"file overwritten",
         [](const std::filesystem::path& dir) {
             std::ofstream(dir / "prefs.sqlite", std::ios::binary | std::ios::trunc) << "not a store at all";
         },
         "is damaged"},
        {"file cut short",
         [](const std::filesystem::path& dir) { std::filesystem::resize_file(dir / "prefs.sqlite", 100); },
         "is damaged"},
        {"profile value changed",
         [](const std::filesystem::path& dir) {
             engine::PlayerPrefs::Open(dir);
             const std::string name = Zarvo::SecurityPlayerPrefs::StoredName("PlayerData");
             std::string text = engine::PlayerPrefs::GetString(name);
             // The replacement differs from the old character whatever that was: 'A' turns into
             // 'B', anything else into 'A'. The length stays the same, and the run just before
             // guarantees a text to change.
             text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
             engine::PlayerPrefs::SetString(name, text);
             engine::PlayerPrefs::Save();
             engine::PlayerPrefs::Close();
         },
         "damaged"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dataDir);
        ASSERT_EQ(RunTwoFrames().code, 0) << c.name;
        c.damage(dataDir);

        const Result r = RunTwoFrames();
        EXPECT_EQ(r.code, 0) << c.name << ": " << r.out;
        EXPECT_NE(r.out.find(c.warning), std::string::npos) << c.name << ": " << r.out;
        std::optional<Zarvo::PlayerSecret> profile = StoredProfile();
        ASSERT_TRUE(profile) << c.name;
        // The run before the damage had already saved session 1, so a profile that survived would
        // show 2 here.
        EXPECT_EQ(profile->session, 1) << c.name << ": a fresh profile";

        ASSERT_EQ(RunTwoFrames().code, 0) << c.name;
        EXPECT_EQ(StoredProfile()->session, 2) << c.name << ": and it is kept from then on";
    }
}

TEST_F(SaveCycleProgramTest, OtherSettingsNeverOverwriteAndSwitchingBackReadsEverySaveAgain) {
    const std::string other = "TRAFFIC_ESCAPE_CIPHER_PASS=another-pass";
    const auto run = [&](const std::string& env) {
        // The prefix reaches just the started program. This process keeps its default settings, so
        // StoredProfile reads the default save even after a run with the other pass.
        return testsupport::RunProgramUnder(env, "--headless --frames 2 --data-dir " + dataDir.string());
    };
    Zarvo::PlayerSecret profile;
    profile.level = 31;
    ASSERT_TRUE(testsupport::WriteStoredProfile(dataDir, profile));
    ASSERT_EQ(run("").code, 0);

    // Only the cipher pass differs, so the key names are the same: the old entries must stay.
    const Result changed = run(other);
    ASSERT_EQ(changed.code, 0) << changed.out;
    EXPECT_NE(changed.out.find("written with other settings"), std::string::npos) << changed.out;
    ASSERT_EQ(run(other).code, 0);

    const Result back = run("");
    ASSERT_EQ(back.code, 0) << back.out;
    EXPECT_EQ(back.out, "") << "the earlier saves read cleanly";
    std::optional<Zarvo::PlayerSecret> stored = StoredProfile();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->level, 31);
    // The written profile starts at session 0. The default runs before and after the switch make
    // it 2, while the two runs with the other pass count in their own profile; one more of those
    // below brings that one to 3.
    EXPECT_EQ(stored->session, 2) << "the two default runs, and only they";

    // And the other settings find their own saves again.
    ASSERT_EQ(run(other).code, 0);
    // Here the test process itself must read with the other pass, and a changed environment takes
    // effect through ReloadSettings. Both are put back before the first ASSERT, which would
    // otherwise leave the function early and pass the other settings on to later tests.
    setenv("TRAFFIC_ESCAPE_CIPHER_PASS", "another-pass", 1);
    Zarvo::SecurityPlayerPrefs::ReloadSettings();
    stored = StoredProfile();
    unsetenv("TRAFFIC_ESCAPE_CIPHER_PASS");
    Zarvo::SecurityPlayerPrefs::ReloadSettings();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->level, 1);
    EXPECT_EQ(stored->session, 3);
}

TEST_F(SaveCycleProgramTest, AStoreThatCannotBeWrittenIsReadWithOneWarning) {
    // Root passes permission checks: it runs without the capabilities that skip them.
    const std::string asUser =
        ::geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search,-fowner" : "";
    struct Case {
        const char* name;
        std::string wrapper;
        bool readOnly; // the folder and the file lose their write bits
    };
    // A file size limit of 0 makes writes to files fail as they would on a full disk. The signal
    // for passing the limit is ignored, since by default it would kill the program instead of
    // letting the write return an error; exec keeps both settings for the program.
    const Case cases[] = {
        {"read-only folder and file", asUser, true},
        {"full disk", "trap '' XFSZ; ulimit -f 0; exec", false},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dataDir);
        Zarvo::PlayerSecret profile;
        profile.level = 4;
        profile.session = 7;
        ASSERT_TRUE(testsupport::WriteStoredProfile(dataDir, profile));
        if (c.readOnly) {
            fs::permissions(dataDir / "prefs.sqlite", fs::perms::owner_read);
            // SQLite creates its journal beside the database, so the folder loses its write bit
            // too. The execute bit stays, as without it the file could not be reached even for
            // reading.
            fs::permissions(dataDir, fs::perms::owner_read | fs::perms::owner_exec);
        }
        const Result r =
            testsupport::RunProgramUnder(c.wrapper, "--headless --autoplay 1 --data-dir " + dataDir.string());
        if (c.readOnly) {
            // Rights come back before the first check, so a failing one cannot leave a folder that
            // later steps are unable to read, write or remove.
            fs::permissions(dataDir, fs::perms::owner_all);
            fs::permissions(dataDir / "prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write);
        }
        EXPECT_EQ(r.code, 0) << r.out;
        // The saved level plays, and the run says once that it keeps nothing.
        EXPECT_NE(r.out.find("autoplay: level 4 normal win"), std::string::npos) << r.out;
        const auto warning = r.out.find("warning: PlayerPrefs: ");
        EXPECT_NE(warning, std::string::npos) << r.out;
        EXPECT_NE(r.out.find("nothing of this run will be kept"), std::string::npos) << r.out;
        // Searches on from just behind the first warning's start. If there was none, the position
        // wraps round to 0 and the whole output is searched.
        EXPECT_EQ(r.out.find("warning:", warning + 1), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("error:"), std::string::npos) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << "the level and the warning: " << r.out;
        const std::optional<Zarvo::PlayerSecret> stored = StoredProfile();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->session, 7) << "nothing was written";
        EXPECT_EQ(stored->level, 4);
        // Nothing left behind stands in the way once the store can be written again.
        ASSERT_EQ(RunTwoFrames().code, 0);
        // From the stored 7, this writable run alone adds one; had the blocked run been saved as
        // well, the number would be 9.
        EXPECT_EQ(StoredProfile()->session, 8);
    }
}

} // namespace
