/*
 * One Driver and one LoopPlayRun serve the whole list of numbers. For each number, Start raises
 * the new-game event, checks the board that stands, solves its grid and loads the order into
 * m_Taps. It answers with an empty string once the order is loaded and otherwise with the reason.
 * The run's callback forwards to Tap, which makes at most one tap per call.
 */
#include "app/UnpuzzleBoardPlayer.h"

#include "app/LoopPlayRun.h"
#include "app/UnpuzzleOrderPlayer.h"
#include "core/framework/EventController.h"
#include "core/framework/_BaseBehaviour.h"
#include "flow/GamePlayGroup.h"
#include "modes/unpuzzle/LevelUnpuzzle.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "tools/UnpuzzleSolver.h"

namespace Zarvo::App {
namespace {

class Driver {
public:
    explicit Driver(const std::function<void()>& onBuilt) : m_OnBuilt(onBuilt) {}

    void Tap() { m_Taps.Update(); }

    UnpuzzlePlayResult Play(LoopPlayRun& run, int number) {
        return {run.Play(
                    m_Taps, [&] { return Start(number); }, UnpuzzleBoardPlayer::STALL_SECONDS, " at "),
                number};
    }

private:
    std::string Start(int number) {
        GamePlayGroup* gamePlay = _BaseBehaviour::GamePlay();
        if (!gamePlay) return "the game scene is incomplete";
        // Comes before the event, so that the outcome of the file before is not taken for this
        // one's.
        LoopPlayRun::ClearOutcome();
        gamePlay->levelPuzzle = number;
        EventController::RaiseEvent("GamePlay.NEW_GAME_CUSTOM",
                                    EventParam(nullptr, number, GamePlayMode::UnPuzzle));
        const Unpuzzle::UnpuzzleGroup* group = _BaseBehaviour::Unpuzzle();
        if (!group || !gamePlay->isUnpuzzle()) return "the game starts no unpuzzle board";
        // For number 12 the level must be named "12"; a missing level fails in the same way.
        if (!group->m_LevelUnpuzzle || group->m_LevelUnpuzzle->Name != std::to_string(number))
            return "the game builds another file in its place";
        // Runs before the grid is read, so a change it makes there reaches both the solver and the
        // tap player's model.
        if (m_OnBuilt) m_OnBuilt();
        const Unpuzzle::Grid& grid = group->m_LevelUnpuzzle->Grids[0];
        const Tools::UnpuzzleSolveResult solved = Tools::UnpuzzleSolver::Solve(grid);
        if (!solved.isWon) return "the solver does not win it: " + solved.reason;
        m_Taps.Begin(grid, solved.order);
        return {};
    }

    // A reference, not a copy: the function must outlive the Driver, as Play's parameter does.
    const std::function<void()>& m_OnBuilt;
    UnpuzzleOrderPlayer m_Taps;
};

} // namespace

std::string UnpuzzlePlayResult::Text() const {
    return Unpuzzle::LevelUnpuzzleReader::PathOf(number) + ": " + (isWon ? "won" : reason);
}

std::vector<UnpuzzlePlayResult> UnpuzzleBoardPlayer::Play(const std::vector<int>& numbers,
                                                          const std::filesystem::path& root,
                                                          const std::function<void()>& onBuilt) {
    std::vector<UnpuzzlePlayResult> results;
    Driver driver(onBuilt);
    LoopPlayRun run(root, [&driver] { driver.Tap(); });
    // Once the run has an error, the numbers left are not played but still get a result carrying
    // it, so results stay one per number and in order.
    for (const int n : numbers)
        results.push_back(run.Error().empty() ? driver.Play(run, n)
                                              : UnpuzzlePlayResult{{false, run.Error()}, n});
    return results;
}

} // namespace Zarvo::App
