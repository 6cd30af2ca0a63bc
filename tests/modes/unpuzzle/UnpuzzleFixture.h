/*
 * Turns a short list of cell codes into a running board and lets a test play it and read it back.
 * LevelText writes the JSON, Build parses it and spawns it through the group's own level object,
 * and Settle steps frames until the movement that a Tap started has ended. The car, rotator and
 * cell lookups go through Board(), so they show the board of the latest Build. A test has to call
 * Build before CarNo or RotatorNo, since both index lists that the build fills.
 */
#pragma once
// The play-mode scene with the unpuzzle group built as the game builds it, switched on and playing, the
// shipped unpuzzle configuration loaded. Boards come from level text given by the test.
#include <memory>
#include <string>
#include <vector>

#include "core/data/ConfigLoader.h"
#include "core/data/GameConfig.h"
#include "core/data/LoseType.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/CarInfo.h"
#include "modes/unpuzzle/LevelUnpuzzle.h"
#include "modes/unpuzzle/Rotator.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"
#include "modes/unpuzzle/UnpuzzleConfig.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"
#include "tests/flow/GamePlaySceneFixture.h"

namespace unpuzzletest {

using Zarvo::LoseType;
using Zarvo::Unpuzzle::Car;
using Zarvo::Unpuzzle::GridPos;
using Zarvo::Unpuzzle::LevelUnpuzzle;
using Zarvo::Unpuzzle::LevelUnpuzzleReader;
using Zarvo::Unpuzzle::ObjectType;
using Zarvo::Unpuzzle::Rotator;
using Zarvo::Unpuzzle::UnpuzzleCarsController;
using Zarvo::Unpuzzle::UnpuzzleLevel;
using Zarvo::Unpuzzle::UnpuzzleObject;

// Settle steps by this, so its default of 900 frames covers 15 seconds of play.
constexpr double DT = 1.0 / 60.0;
constexpr const char* WIN = "GamePlay.LEVEL_WIN";
constexpr const char* LOSE = "GamePlay.LEVEL_LOSE";

// Level text of one grid; numbers empty means all zero.
inline std::string LevelText(int width, int height, int moves, const std::vector<int>& cells,
                             std::vector<int> numbers = {}, const std::string& connections = "[]") {
    if (numbers.empty()) numbers.assign(cells.size(), 0);
    // The comma goes before every element but the first: {2, 1, 6} becomes [2,1,6] and an empty
    // vector becomes [].
    const auto list = [](const std::vector<int>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i)
            s += (i ? "," : "") + std::to_string(v[i]);
        return s + "]";
    };
    // Cells run row by row from the top, so in a board 3 wide the cell at x 1, y 1 is index 4. The
    // connections text goes in as it is and must already be valid JSON.
    return R"({"Name":"9","LayerCount":1,"Grids":[{"Width":)" + std::to_string(width) + R"(,"Height":)" +
           std::to_string(height) + R"(,"MovesLimit":)" + std::to_string(moves) + R"(,"Cells":)" +
           list(cells) + R"(,"Numbers":)" + list(numbers) + R"(,"Connections":)" + connections + "}]}";
}

class UnpuzzleTest : public gameplaytest::GamePlaySceneTest {
protected:
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        auto config = std::make_shared<Zarvo::GameConfig>();
        config->unpuzzleConfig.record = std::make_shared<Zarvo::Unpuzzle::UnpuzzleConfig>(
            Zarvo::ConfigLoader(TE_RESOURCE_DIR).Load<Zarvo::Unpuzzle::UnpuzzleConfig>("UnpuzzleConfig"));
        // The config is in the pool before the group is switched on, so a lookup made from then on
        // finds the unpuzzle record.
        Zarvo::Pool::Set<Zarvo::GameConfig>(config);
        trafficEscape->gameObject()->SetActive(false);
        unpuzzle->gameObject()->SetActive(true);
        group->SetGameState(inGame);
        unpuzzle->carsController->ui.setMovesLeft = [this](int moves) { shownMoves.push_back(moves); };
        Frames(1);
    }

    // Builds the board of the text as SpawnLevel builds a file.
    UnpuzzleLevel& Build(const std::string& text, int level = 9) {
        const auto read = LevelUnpuzzleReader::Read(text, "test");
        EXPECT_TRUE(read.level) << read.error;
        // Clearing first lets one test build several boards in turn, as the size and colour tests
        // do.
        unpuzzle->ClearCurrentLevel();
        const auto cars = unpuzzle->carsController;
        Board().SpawnLevel(level, *read.level, [cars] { cars->OnSpawnLevel(); });
        Frames(1);
        return Board();
    }
    UnpuzzleLevel& Board() const { return *unpuzzle->unpuzzleLevel; }
    UnpuzzleCarsController& Rules() const { return *unpuzzle->carsController; }
    Car* CarAt(int x, int y) const {
        // A car that got out may still be in the list, so it is skipped and cannot be mistaken for
        // one standing at that position now.
        for (const auto& h : Board().listCars)
            if (h && !h->isGetOut && h->gridPos == GridPos{x, y}) return h.Get();
        return nullptr;
    }
    // at() throws on an index past the end, so a wrong number fails the test instead of reading
    // stray memory.
    Car* CarNo(size_t i) const { return Board().listCars.at(i).Get(); }
    Rotator* RotatorNo(size_t i) const { return Board().listRotators.at(i).Get(); }
    // The occupancy entry's code in a cell, -1 where there is none.
    int CodeAt(int x, int y) const {
        const UnpuzzleObject* o = Board().ObjectAt({x, y});
        return o ? o->TypeCode() : -1;
    }
    // Frames until nothing on the board moves; false when that never comes.
    bool Settle(int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            // One frame runs before the first look, which gives a move asked for just before the
            // call time to begin.
            Frames(1, DT);
            bool moving = false;
            // A tween still running under the car's TweenMoveID counts as movement even when all
            // three flags are down.
            for (const auto& h : Board().listCars)
                if (h && (h->isMoving || h->isMovingBack || h->isRotating ||
                          engine::Tweens::IsTweening(h->TweenMoveID)))
                    moving = true;
            for (const auto& h : Board().listRotators)
                if (h && h->isRotating) moving = true;
            if (!moving) return true;
        }
        return false;
    }
    void Tap(Car* car) { Rules().StartMoveCar(car); }
    void Tap(Rotator* rotator) { rotator->OnPointerDown(); }
    int Losses(LoseType type) const {
        int n = 0;
        for (const auto& e : recorder->events)
            if (e.name == LOSE && e.param.p0.Get<LoseType>() == type) ++n;
        return n;
    }

    // Values in order of arrival. Build does not empty the list, so a test that builds twice finds
    // the values of both boards.
    std::vector<int> shownMoves;
};

} // namespace unpuzzletest
