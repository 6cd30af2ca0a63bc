// The shipped level set played through the real game loop with the solver's order of taps: what the
// solver proves on the grid, the game does. Here every shipped file is played under its first play set
// (obstacles on, the tightest budget); the release build plays every set of every file (checks/,
// shipped_boards_check). The files are shared out between shards, so ctest runs them side by side.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/BoardPlayer.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarCollider.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "tools/LevelSetCheck.h"

namespace board_play_check_test {
namespace {

using Zarvo::App::BoardPlay;
using Zarvo::App::BoardPlayer;
using Zarvo::App::BoardPlayResult;
using Zarvo::Tools::LevelFolder;
using Zarvo::Tools::LevelFolderInfo;

constexpr int SHARDS = 8;

class ShippedBoards : public ::testing::TestWithParam<int> {};

TEST_P(ShippedBoards, TheGameWinsEveryFileWithTheSolversOrder) {
    std::vector<BoardPlay> firsts;
    for (const BoardPlay& play : BoardPlayer::ShippedPlays(TE_RESOURCE_DIR))
        if (firsts.empty() || firsts.back().Path() != play.Path()) firsts.push_back(play);
    std::vector<BoardPlay> shard;
    for (size_t i = static_cast<size_t>(GetParam()); i < firsts.size(); i += SHARDS)
        shard.push_back(firsts[i]);
    ASSERT_FALSE(shard.empty());
    std::string failures;
    for (const BoardPlayResult& result : BoardPlayer::Play(shard, TE_RESOURCE_DIR))
        if (!result.isWon) failures += result.Text() + "\n";
    EXPECT_TRUE(failures.empty()) << failures;
}

INSTANTIATE_TEST_SUITE_P(Shards, ShippedBoards, ::testing::Range(0, SHARDS));

TEST(ShippedBoardPlays, EveryShippedFileIsPlayedUnderEachWayTheGameSeesIt) {
    const std::vector<BoardPlay> plays = BoardPlayer::ShippedPlays(TE_RESOURCE_DIR);
    std::set<std::string> played;
    std::set<std::string> labels;
    for (const BoardPlay& play : plays) {
        played.insert(play.Path());
        if (play.folder == LevelFolder::Progression) labels.insert(play.set.label);
    }
    for (const LevelFolderInfo& info : LevelFolderInfo::All()) {
        for (const int n : Zarvo::Tools::LevelSetCheck::ShippedFileNumbers(TE_RESOURCE_DIR, info.folder))
            EXPECT_TRUE(played.count(LevelFolderInfo::PathOf(info.folder, n))) << info.name << " " << n;
    }
    for (const char* label :
         {"obstacle on", "obstacle on, collision 2", "obstacle on, match", "fatal crash puzzle"})
        EXPECT_TRUE(labels.count(label)) << label;
}

// A resource root with the shipped configuration and one planted progression file.
class PlantedBoard : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = std::filesystem::temp_directory_path() /
                 ("te-planted-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root / "levels-csv");
        for (const auto& entry : std::filesystem::directory_iterator(TE_RESOURCE_DIR))
            if (entry.path().filename() != "levels-csv")
                std::filesystem::create_directory_symlink(entry.path(), m_Root / entry.path().filename());
        // A truck turns right on its own crossroads; a car waits behind the corner, nose to the truck,
        // on a cell the truck's route never enters.
        std::ofstream(m_Root / "levels-csv" / "L52.csv") << "0,0,V,0,0\n"
                                                            "H,C-R-S-H,T-U-R-X,H,H\n"
                                                            "0,0,V,0,0\n"
                                                            "0,0,V,0,0\n---\n";
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    BoardPlay Plain() const {
        const Zarvo::Tools::LevelListSet lists;
        return {LevelFolder::Progression, 52,
                Zarvo::Tools::LevelPlaySet::ForFile(LevelFolder::Progression, 52, lists).front()};
    }

    std::filesystem::path m_Root;
};

// Vehicles that strike with their whole body, as they did before: the tail swinging round the corner
// meets the waiting car.
void StrikeWithTheWholeBody() {
    using namespace Zarvo::TrafficEscape;
    for (const auto& handle : Zarvo::_BaseBehaviour::TrafficEscapeLevel()->listCar) {
        Car* car = handle.Get();
        engine::Transform* nose = car ? car->transform()->Find(CarCollider::NOSE_COLLIDER) : nullptr;
        auto* body = car ? car->GetComponent<engine::BoxCollider>() : nullptr;
        auto* box = nose ? nose->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
        if (!body || !box) continue;
        box->SetCenter(body->center());
        box->SetSize(body->size());
    }
}

TEST_F(PlantedBoard, TheCheckNamesTheTapWhereTheGamePartsFromTheSolver) {
    const std::vector<BoardPlayResult> results =
        BoardPlayer::Play({Plain(), Plain()}, m_Root, [n = 0]() mutable {
            if (n++ == 1) StrikeWithTheWholeBody();
        });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].isWon) << results[0].Text();
    EXPECT_EQ(results[0].taps, 2);
    const BoardPlayResult& planted = results[1];
    EXPECT_FALSE(planted.isWon);
    EXPECT_EQ(planted.path, "levels-csv/L52");
    EXPECT_NE(planted.reason.find("the game parts from the solver: tap 1 of 2 (T_2_2) is stopped by a hit "
                                  "with C_1_2"),
              std::string::npos)
        << planted.Text();
}

} // namespace
} // namespace board_play_check_test
