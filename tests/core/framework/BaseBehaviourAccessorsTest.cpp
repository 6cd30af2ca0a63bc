// The base behaviour's accessors to features of the rooms above core: null with one log line while the
// feature is missing, the feature itself once it has registered.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/data/GameConfig.h"
#include "core/data/WinstreakSaveData.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/ui/SoundController.h"
#include "engine/GameObject.h"
#include "flow/GameController.h"
#include "meta/daily_puzzle/DailyPuzzleController.h"
#include "modes/drive_out/DriveOutConfig.h"
#include "modes/unpuzzle/UnpuzzleConfig.h"
#include "tests/support/SceneFixture.h"

namespace {

using Zarvo::_BaseBehaviour;

// SceneTest provides the scene in which the second test creates its controllers.
class BaseBehaviourAccessorsTest : public testsupport::SceneTest {};

TEST_F(BaseBehaviourAccessorsTest, AMissingFeatureReadsNullAndIsLoggedOnceNamingItsType) {
    // One accessor and the warning expected from it: the accessor's name opens the message, and
    // the type text must occur somewhere after it.
    struct Case {
        const char* accessor;
        std::function<const void*()> get;
        const char* type;
        const char* loggedBy = nullptr; // the accessor whose miss is logged, when not this one
    };
    // The expected text includes the words after the type, such as "registered", "in the Pool" or
    // "in the game configuration", so a case also checks which place was searched.
    const Case cases[] = {
        {"GameController", [] { return _BaseBehaviour::GameController(); }, "GameController registered"},
        {"ShopController", [] { return _BaseBehaviour::ShopController(); }, "ShopController registered"},
        {"DailySpinController", [] { return _BaseBehaviour::DailySpinController(); },
         "DailySpinController registered"},
        {"DailyPuzzleController", [] { return _BaseBehaviour::DailyPuzzleController(); },
         "DailyPuzzleController registered"},
        {"RaceController", [] { return _BaseBehaviour::RaceController(); },
         "Race::RaceController registered"},
        {"LeaderboardController", [] { return _BaseBehaviour::LeaderboardController(); },
         "Tolmin::Leaderboard::LeaderboardController registered"},
        {"WinstreakController", [] { return _BaseBehaviour::WinstreakController(); },
         "WinstreakController registered"},
        {"LevelTimer", [] { return _BaseBehaviour::LevelTimer(); }, "LevelTimerController registered"},
        {"MonthEvent", [] { return _BaseBehaviour::MonthEvent(); }, "MonthEventController registered"},
        {"SoundController", [] { return _BaseBehaviour::SoundController(); }, "SoundController registered"},
        {"DailyReward", [] { return _BaseBehaviour::DailyReward(); }, "DailyRewardController registered"},
        {"DriveOutConfig", [] { return _BaseBehaviour::DriveOutConfig(); },
         "DriveOut::DriveOutConfig in the game configuration"},
        {"UnpuzzleConfig", [] { return _BaseBehaviour::UnpuzzleConfig(); },
         "Unpuzzle::UnpuzzleConfig in the game configuration"},
        {"RaceData", [] { return _BaseBehaviour::RaceData(); }, "Race::RaceSaveData in the Pool"},
        {"RaceConfig", [] { return _BaseBehaviour::RaceConfig(); }, "Race::RaceConfig in the Pool"},
        {"LeaderboardConfig", [] { return _BaseBehaviour::LeaderboardConfig(); },
         "Tolmin::Leaderboard::LeaderboardConfig in the Pool"},
        {"LeaderboardData", [] { return _BaseBehaviour::LeaderboardData(); },
         "Tolmin::Leaderboard::LeaderboardSaveData in the Pool"},
        {"DriveOutLevel", [] { return _BaseBehaviour::DriveOutLevel(); },
         "DriveOut::DriveOutLevel in the Pool"},
        {"UnpuzzleLevel", [] { return _BaseBehaviour::UnpuzzleLevel(); },
         "Unpuzzle::UnpuzzleLevel in the Pool"},
        // Without a monthly-event controller there is no record to read either.
        {"MonthEventData", [] { return _BaseBehaviour::MonthEventData(); }, "MonthEventController registered",
         "MonthEvent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accessor);
        // The warning comes once per run, so each case starts a new one. Without the reset the
        // MonthEventData case would find its warning already used up by the MonthEvent case above
        // it.
        engine::RunContext::Reset();
        // Created inside the loop so that it holds only the messages of the current case.
        testsupport::LogRecorder log;
        EXPECT_EQ(c.get(), nullptr);
        // Asserted because the first message is read right after.
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].type, engine::LogType::Warning);
        // The type as the compiler spells it, with or without the outer namespace.
        const std::string& text = log.messages[0].text;
        // rfind with position 0 matches only at the start, so the message must begin with, for
        // example, "GameController: no ".
        EXPECT_EQ(text.rfind(std::string(c.loggedBy ? c.loggedBy : c.accessor) + ": no ", 0), 0u) << text;
        // Searched for anywhere in the text, because a namespace may stand in front of the type
        // name.
        EXPECT_NE(text.find(c.type), std::string::npos) << text;
        // The second miss must still return null; only the message is held back.
        EXPECT_EQ(c.get(), nullptr);
        EXPECT_EQ(log.messages.size(), 1u) << "a second miss in the same run logs nothing";
    }
}

TEST_F(BaseBehaviourAccessorsTest, ARegisteredControllerIsReturnedUntilItsObjectIsDestroyed) {
    testsupport::LogRecorder log;
    // Misses once before anything is registered. The later look-up must find the controller all
    // the same, so a null result must not be remembered.
    EXPECT_EQ(_BaseBehaviour::SoundController(), nullptr);

    auto* sound = scene->CreateGameObject("SoundController")->AddComponent<Zarvo::SoundController>();
    auto* game = scene->CreateGameObject("GameController")->AddComponent<Zarvo::GameController>();
    auto* puzzle = scene->CreateGameObject("DailyPuzzle")->AddComponent<Zarvo::DailyPuzzleController>();
    // Registration happens in LocateController, not in AddComponent. The scene has no
    // EventController to make these calls at start-up, so the test makes them itself.
    sound->LocateController();
    game->LocateController();
    puzzle->LocateController();
    EXPECT_EQ(_BaseBehaviour::SoundController(), sound);
    EXPECT_EQ(_BaseBehaviour::GameController(), game);
    EXPECT_EQ(_BaseBehaviour::DailyPuzzleController(), puzzle);

    // Destroys the object without unregistering the controller first; the accessor must notice by
    // itself and return null, not a dangling pointer.
    scene->DestroyImmediate(sound->gameObject());
    EXPECT_EQ(_BaseBehaviour::SoundController(), nullptr);
}

TEST_F(BaseBehaviourAccessorsTest, RecordsAreReadWhereTheirRoomsPutThem) {
    // The win streak's record lives in core: an empty one is made on the first look-up and then shared.
    Zarvo::WinstreakSaveData* streak = _BaseBehaviour::WinstreakData();
    ASSERT_NE(streak, nullptr);
    // Written through the first pointer and read through a second look-up, which works only if
    // both reach the same record.
    streak->currentWinCount = 3;
    EXPECT_EQ(_BaseBehaviour::WinstreakData()->currentWinCount, 3);

    // The modes' records are read from the configuration now in the Pool, so a replaced one is seen.
    auto config = std::make_shared<Zarvo::GameConfig>();
    auto driveOut = std::make_shared<Zarvo::DriveOut::DriveOutConfig>();
    auto unpuzzle = std::make_shared<Zarvo::Unpuzzle::UnpuzzleConfig>();
    config->driveOutConfig.record = driveOut;
    config->unpuzzleConfig.record = unpuzzle;
    Zarvo::Pool::Set<Zarvo::GameConfig>(config);
    EXPECT_EQ(_BaseBehaviour::DriveOutConfig(), driveOut.get());
    EXPECT_EQ(_BaseBehaviour::UnpuzzleConfig(), unpuzzle.get());
    // The new configuration has no mode records. An accessor that had cached the earlier pointer
    // would still return the old record here.
    Zarvo::Pool::Set<Zarvo::GameConfig>(std::make_shared<Zarvo::GameConfig>());
    EXPECT_EQ(_BaseBehaviour::DriveOutConfig(), nullptr);
}

} // namespace
