// The real program's save cycle: two runs in a row count two sessions in the store they leave behind, and a
// store damaged between the runs gives a warning and a fresh profile, never a crash.
#include <gtest/gtest.h>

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

namespace {

using testsupport::RunProgram;
using Result = testsupport::ProgramResult;

class SaveCycleProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("te-save-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        engine::Debug::SetStderrEcho(false);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dataDir);
        engine::Debug::SetStderrEcho(true);
    }
    Result RunTwoFrames() { return RunProgram("--headless --frames 2 --data-dir " + dataDir.string()); }

    // The profile as the store in the data directory holds it; nothing when it holds none.
    std::optional<Zarvo::PlayerSecret> StoredProfile() {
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
        EXPECT_EQ(profile->session, 1) << c.name << ": a fresh profile";

        ASSERT_EQ(RunTwoFrames().code, 0) << c.name;
        EXPECT_EQ(StoredProfile()->session, 2) << c.name << ": and it is kept from then on";
    }
}

} // namespace
