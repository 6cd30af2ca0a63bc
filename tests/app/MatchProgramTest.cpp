// Match levels through the program's own run with the match feature switched on: a script that pairs the
// cars wins, a script that fills the slot row loses with MatchFail and the lose screen shows the full-row
// panel, and --autoplay plays match levels one after another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/RunOptions.h"
#include "core/data/Game.h"
#include "core/data/GamePlayMode.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/ui/UIGroup.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "flow/GamePlayGroup.h"
#include "flow/ScreenLevelLose.h"
#include "modes/traffic_escape/GamePlayMatch.h"
#include "modes/traffic_escape/SlotMatch.h"
#include "tests/support/ScratchTest.h"

namespace {

// Notes whether the lose screen ever showed its full-row panel, and whether the row's last slot is locked.
class MatchWatch : public engine::Behaviour {
public:
    bool* isOutOfSlotsShown = nullptr;
    bool* isLastSlotLocked = nullptr;
    bool* isRowShown = nullptr;
    void Update() override {
        const Zarvo::ScreenLevelLose* lose = Zarvo::UIGroup::ScreenLevelLose();
        if (lose && lose->gameObject()->activeInHierarchy() && lose->objOutOfSlots &&
            lose->objOutOfSlots->activeInHierarchy())
            *isOutOfSlotsShown = true;
        const Zarvo::GamePlayGroup* gamePlay = Zarvo::_BaseBehaviour::GamePlay();
        const Zarvo::TrafficEscape::GamePlayMatch* row = gamePlay ? gamePlay->MatchRow() : nullptr;
        if (row && !row->lstSlotMatch.empty() && row->lstSlotMatch.back())
            *isLastSlotLocked = row->lstSlotMatch.back()->locked;
        if (row && isRowShown && row->gameObject()->activeInHierarchy() && row->Camera &&
            row->Camera->gameObject()->activeInHierarchy())
            *isRowShown = true;
    }
};

class MatchProgramTest : public testsupport::QuietScratchTest {
protected:
    // A run of match level `level` with the match feature on; returns what it printed.
    std::string RunMatch(int level, const std::string& script, int64_t frames, int autoplay = 0,
                         const std::filesystem::path& resources = TE_RESOURCE_DIR) {
        Zarvo::App::RunOptions options;
        options.headless = true;
        options.printEvents = true;
        options.frames = frames;
        options.level = level;
        options.mode = static_cast<int>(Zarvo::GamePlayMode::Matching);
        options.autoplay = autoplay;
        options.dataDir = dir / "data";
        options.resourceDir = resources;
        if (!script.empty()) {
            options.script = dir / "script.txt";
            std::ofstream(options.script) << script;
        }
        // The match mode is a feature the A/B tests switch on; no configured test does.
        options.onGameState = [](Zarvo::Game& game) { game.isHaveMatchGame = true; };
        options.onSceneBuilt = [this](engine::Scene& scene) {
            auto* watch = scene.CreateGameObject("MatchWatch")->AddComponent<MatchWatch>();
            watch->isOutOfSlotsShown = &isOutOfSlotsShown;
            watch->isLastSlotLocked = &isLastSlotLocked;
        };
        ::testing::internal::CaptureStdout();
        code = Zarvo::App::Run(options);
        return ::testing::internal::GetCapturedStdout();
    }

    int code = -1;
    bool isOutOfSlotsShown = false;
    bool isLastSlotLocked = false;
    bool isRowShown = false;
};

TEST_F(MatchProgramTest, AScriptThatPairsTheCarsWins) {
    // Level 1: two cars on one road, one colour; the front one leaves first.
    const std::string out = RunMatch(1, "at 0.5 tap-cell 3 1\nat 1.5 tap-cell 1 1\n", 240);
    ASSERT_EQ(code, Zarvo::App::EXIT_OK) << out;
    EXPECT_NE(out.find("event GamePlay.LEVEL_WIN"), std::string::npos) << out;
    EXPECT_EQ(out.find("event GamePlay.LEVEL_LOSE"), std::string::npos) << out;
}

TEST_F(MatchProgramTest, AScriptThatFillsTheRowLosesWithMatchFail) {
    // Twelve cars that each drive straight off the board, two of each of six colours, left to right.
    const std::filesystem::path resources = dir / "resources";
    std::filesystem::copy(TE_RESOURCE_DIR, resources, std::filesystem::copy_options::recursive);
    {
        std::string board;
        for (const char* cell : {"V", "C-U-S-V", "V"}) {
            for (int x = 0; x < 12; ++x)
                board += std::string(x ? "," : "") + cell;
            board += "\n";
        }
        std::ofstream(resources / "levels-csv" / "L1.csv", std::ios::trunc) << board << "---\n";
        std::ofstream(resources / "config" / "MatchGameConfig.json", std::ios::trunc)
            << R"({"numObjectMatch": 2, "dataColorMatchGameConfig": {"dataColorByQuantity": )"
            << R"([{"rangePlane": [1, 200], "numColor": 6}], "dataColorByLevel": []}})";
    }
    // One car of each of the first five colours fills the five open slots; the sixth has no room.
    std::string script;
    for (int i = 0; i < 6; ++i)
        script += "at " + std::to_string(0.5 + i) + " tap-cell " + std::to_string(2 * i) + " 1\n";
    // The continue, paid with an ad, opens the last slot for the copy that found no room.
    script += "at 8 click Continue\n";
    const std::string out = RunMatch(1, script, 660, 0, resources);
    ASSERT_EQ(code, Zarvo::App::EXIT_OK) << out;
    EXPECT_EQ(out.find("event GamePlay.LEVEL_WIN"), std::string::npos) << out;
    const size_t lose = out.find("event GamePlay.LEVEL_LOSE");
    ASSERT_NE(lose, std::string::npos) << out;
    EXPECT_EQ(out.substr(lose, out.find('\n', lose) - lose), "event GamePlay.LEVEL_LOSE") << "no lose type";
    EXPECT_EQ(out.find("event GamePlay.LEVEL_LOSE", lose + 1), std::string::npos) << out;
    EXPECT_TRUE(isOutOfSlotsShown) << "the lose screen shows the full-row panel";
    EXPECT_NE(out.find("event GamePlay.LEVEL_CONTINUE", lose), std::string::npos) << out;
    EXPECT_FALSE(isLastSlotLocked);
}

TEST_F(MatchProgramTest, TheLockTappedOnTheScreenOpensTheLastSlotOnceTheAdIsWatched) {
    // The lock sits on the row's last slot, on the right, between the board and the boosters; ads are ready
    // half a second in.
    const std::string out = RunMatch(1, "at 1.0 tap 426 770\n", 90);
    ASSERT_EQ(code, Zarvo::App::EXIT_OK) << out;
    EXPECT_TRUE(isLastSlotLocked) << "not before the 1.5 s ad has run";
    const std::string opened = RunMatch(1, "at 1.0 tap 426 770\n", 240);
    ASSERT_EQ(code, Zarvo::App::EXIT_OK) << opened;
    EXPECT_FALSE(isLastSlotLocked) << opened;
    std::ifstream analytics(dir / "data" / "analytics" / "log.jsonl");
    const std::string sent((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    const size_t sra = sent.find("\"name\":\"sra_position\"");
    ASSERT_NE(sra, std::string::npos) << "the ad's use is counted";
    EXPECT_NE(sent.find("addSlot", sra), std::string::npos) << sent.substr(sra, 300);
}

TEST_F(MatchProgramTest, ABossMatchLevelOfTheProgressionPlaysWithTheRow) {
    Zarvo::App::RunOptions options;
    options.headless = true;
    options.frames = 3600;
    options.level = 22; // the first boss-match level
    options.autoplay = 1;
    options.dataDir = dir / "data";
    options.resourceDir = TE_RESOURCE_DIR;
    options.onGameState = [](Zarvo::Game& game) { game.isHaveBossLevelMatch2 = true; };
    options.onSceneBuilt = [this](engine::Scene& scene) {
        auto* watch = scene.CreateGameObject("MatchWatch")->AddComponent<MatchWatch>();
        watch->isOutOfSlotsShown = &isOutOfSlotsShown;
        watch->isLastSlotLocked = &isLastSlotLocked;
        watch->isRowShown = &isRowShown;
    };
    ::testing::internal::CaptureStdout();
    code = Zarvo::App::Run(options);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, Zarvo::App::EXIT_OK) << out;
    EXPECT_NE(out.find("autoplay: level 22 boss-match win"), std::string::npos) << out;
    EXPECT_TRUE(isRowShown);
    EXPECT_TRUE(isLastSlotLocked);
}

TEST_F(MatchProgramTest, AutoplayPlaysMatchLevelsOneAfterAnother) {
    const std::string out = RunMatch(1, "", 3 * 3600, 3);
    ASSERT_EQ(code, Zarvo::App::EXIT_OK) << out;
    for (int level = 1; level <= 3; ++level)
        EXPECT_NE(out.find("autoplay: level " + std::to_string(level) + " match win"), std::string::npos)
            << out;
    EXPECT_EQ(out.find("event GamePlay.LEVEL_LOSE"), std::string::npos) << out;
}

} // namespace
