/*
 * Drives a traffic escape group through its spawn and level-change calls and reads the outcome
 * from the scene, the builder, the cameras and the log. The fixture gives the group two short
 * level lists and two cameras, and a test then names a board directly with SpawnLevel or lets
 * SetNewLevel choose one. Clearing takes effect in two steps: the old board is switched off at
 * once and destroyed at the end of the frame. Tests therefore run Frames(1) before they compare
 * LevelObjects.
 */
#include "modes/traffic_escape/TrafficEscapeGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "tests/flow/GamePlaySceneFixture.h"

namespace gameplaytest {
namespace {

using Zarvo::GamePlayMode;
using Zarvo::TrafficEscape::TrafficEscapeGroupData;

class TrafficEscapeGroupTest : public GamePlaySceneTest {
protected:
    // The base SetUp comes first because the lines after it already use the scene and
    // trafficEscape.
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        TrafficEscapeGroupData data;
        // The lists are JSON arrays held as text. SetNewLevel(13) below ends at L12, the first
        // entry here.
        data.jsonLevelsHavePedestrian = "[12,17]";
        data.jsonLevelsHaveTrafficLight = "[13]";
        trafficEscape->SetGroupData(data);
        mainCamera = AddCamera("MainCamera");
        flipCamera = AddCamera("MainCameraFlip");
        trafficEscape->mainCamera = mainCamera;
        trafficEscape->mainCameraFlip = flipCamera;
    }
    engine::Camera* AddCamera(const std::string& name) {
        return scene->CreateGameObject(name, trafficEscape->transform())->AddComponent<engine::Camera>();
    }
    engine::Camera* mainCamera = nullptr;
    engine::Camera* flipCamera = nullptr;
};

TEST_F(TrafficEscapeGroupTest, ABoardReplacesTheLastOneAndAMissingTextKeepsIt) {
    trafficEscape->SpawnLevel(2);
    Frames(1);
    ASSERT_EQ(LevelObjects(), std::vector<std::string>{"Level_L2"});
    const size_t vehicles = builder->listCar.size();
    ASSERT_GT(vehicles, 0u);

    // The path given here is loaded in place of a board chosen by the number 7, and the load fails
    // before the old board is touched.
    trafficEscape->SpawnLevel(7, "levels-csv/L999");
    EXPECT_TRUE(log.Contains("no level text at \"levels-csv/L999\""));
    Frames(1);
    EXPECT_EQ(LevelObjects(), std::vector<std::string>{"Level_L2"})
        << "nothing is cleared for a missing text";
    EXPECT_EQ(builder->listCar.size(), vehicles);

    trafficEscape->SpawnLevel(3);
    Frames(1);
    EXPECT_EQ(LevelObjects(), std::vector<std::string>{"Level_L3"});
    EXPECT_EQ(builder->level, 3);
}

TEST_F(TrafficEscapeGroupTest, ClearingSwitchesTheOldBoardOffAtOnce) {
    trafficEscape->SpawnLevel(2);
    Frames(1);
    // The raw pointer may be read after the clear only because destruction waits for the end of
    // the frame; it must not be used after Frames(1).
    engine::GameObject* old = trafficEscape->transform()->Find("Level_L2")->gameObject();
    trafficEscape->ClearCurrentLevel();
    EXPECT_FALSE(old->activeSelf()) << "off before the end-of-frame destroy";
    EXPECT_TRUE(builder->listCar.empty());
    Frames(1);
    EXPECT_TRUE(LevelObjects().empty());
}

TEST_F(TrafficEscapeGroupTest, APedestrianLevelUsesTheFlippedCamera) {
    GameState().isHavePedestrian = true;
    trafficEscape->SetNewLevel(13);
    EXPECT_TRUE(trafficEscape->IsPedestrianLevel());
    EXPECT_EQ(trafficEscape->LastChoice().pathResource, "levels-csv/L12");
    EXPECT_FALSE(mainCamera->gameObject()->activeSelf());
    EXPECT_TRUE(flipCamera->gameObject()->activeSelf());
    EXPECT_EQ(trafficEscape->MainCamera(), flipCamera);

    // No level is set in between, so MainCamera has to look at the mode when it is called.
    group->gamePlayMode = GamePlayMode::Barrier;
    EXPECT_EQ(trafficEscape->MainCamera(), mainCamera) << "puzzle modes keep the plain camera";
    group->gamePlayMode = GamePlayMode::Normal;

    // The pedestrian flag in the game state is still on, so it is the level number that turns the
    // flipped camera off again.
    trafficEscape->SetNewLevel(14);
    EXPECT_FALSE(trafficEscape->IsPedestrianLevel());
    EXPECT_TRUE(mainCamera->gameObject()->activeSelf());
    EXPECT_FALSE(flipCamera->gameObject()->activeSelf());
}

TEST_F(TrafficEscapeGroupTest, BossMatchLevelsSwitchTheMatchRow) {
    GameState().isHaveBossLevelMatch2 = true;
    trafficEscape->SetNewLevel(22);
    EXPECT_TRUE(trafficEscape->IsBossMatchLevel());
    EXPECT_TRUE(matchRow->activeSelf());
    EXPECT_EQ(trafficEscape->LastChoice().pathResource, "levels-csv/L8");
    // The boss flag stays true: level 22 is a match level and 23 is not, so the row must be hidden
    // again.
    trafficEscape->SetNewLevel(23);
    EXPECT_FALSE(trafficEscape->IsBossMatchLevel());
    EXPECT_FALSE(matchRow->activeSelf());
}

TEST_F(TrafficEscapeGroupTest, AListIndexOutsideItsListIsReportedAndSpawnsNothing) {
    GameState().isHaveTrafficLight = true;
    trafficEscape->SetGroupData(TrafficEscapeGroupData{}); // an empty traffic-light list
    // This board is the witness: if the failed choice cleared or spawned anything, the last check
    // would not find L2 alone.
    trafficEscape->SpawnLevel(2);
    trafficEscape->SetNewLevel(34);
    EXPECT_TRUE(log.Contains("ListLevelsTrafficLight"));
    Frames(1);
    EXPECT_EQ(LevelObjects(), std::vector<std::string>{"Level_L2"});
}

TEST_F(TrafficEscapeGroupTest, DailyPuzzleLevelsOutsideThePuzzleModesBuildNothing) {
    trafficEscape->SpawnLevel(2);
    group->gamePlayMode = GamePlayMode::Normal;
    trafficEscape->SetNewDailyPuzzleLevel(1);
    EXPECT_FALSE(builder->gameObject()->activeSelf());
    Frames(1);
    EXPECT_EQ(LevelObjects(), std::vector<std::string>{"Level_L2"});
}

TEST_F(TrafficEscapeGroupTest, TestSpawnBuildsTheTestBoardWithLevelZero) {
    trafficEscape->TestSpawnLevel();
    EXPECT_TRUE(log.Contains("null levelTest"));

    // Drops the message about the null text, so the error loop below judges only the second call.
    log.messages.clear();
    trafficEscape->levelTest = engine::Resources::LoadText("levels-csv/L1");
    ASSERT_TRUE(trafficEscape->levelTest);
    // The level object is named after the text, so "Probe" must come out as "Level_Probe".
    trafficEscape->levelTest->name = "Probe";
    trafficEscape->TestSpawnLevel();
    EXPECT_TRUE(log.Contains("TestSpawnLevel BEGIN:"));
    for (const auto& m : log.messages)
        if (m.type == engine::LogType::Error) ADD_FAILURE() << m.text;
    Frames(1);
    EXPECT_EQ(LevelObjects(), std::vector<std::string>{"Level_Probe"});
    EXPECT_EQ(builder->level, 0);
}

} // namespace
} // namespace gameplaytest
