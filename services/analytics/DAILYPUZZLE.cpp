/*
 * Builds the daily-puzzle parameters from the puzzle controller, the player data and the running
 * play mode. The base method flattens the day's list into one text, and the game-over event adds
 * the outcome, the slot and the play time on top of it. A missing controller or play mode is
 * tolerated and leads to empty or zero values.
 */
#include "services/analytics/DAILYPUZZLE.h"

#include <charconv>

#include "core/data/IDailyPuzzleState.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/IGamePlay.h"

namespace Zarvo::TrackingEvent {

namespace {

const char* ModeName(GamePlayMode mode) {
    switch (mode) {
    case GamePlayMode::Normal:
        return "Normal";
    case GamePlayMode::Hard:
        return "Hard";
    case GamePlayMode::Insane:
        return "Insane";
    case GamePlayMode::UnPuzzle:
        return "UnPuzzle";
    case GamePlayMode::Barrier:
        return "Barrier";
    case GamePlayMode::Emergency:
        return "Emergency";
    case GamePlayMode::FatalCrash:
        return "FatalCrash";
    case GamePlayMode::Matching:
        return "Matching";
    case GamePlayMode::DailyChallenge:
        return "DailyChallenge";
    }
    // Reached by a mode without a case above; its puzzle_info part then has an empty name, such as
    // "_3_".
    return "";
}

const std::vector<PuzzleData>* Puzzles() {
    const IDailyPuzzleState* puzzles = Controllers::Get<IDailyPuzzleState>();
    // Null means there is no controller or no list, so callers test the pointer before walking it.
    return puzzles ? puzzles->Puzzles() : nullptr;
}

std::string FloatText(float value) {
    char buffer[32];
    // Picks the shortest text that reads back as the same float, independent of locale: 12.5f
    // gives "12.5". No terminating zero is written, so the string must be cut at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

AnalyticParams DAILYPUZZLE::GetParams() const {
    AnalyticParams params = Level::GetParams();
    std::string info;
    if (const std::vector<PuzzleData>* puzzles = Puzzles()) {
        for (const PuzzleData& puzzle : *puzzles)
            info += std::string(ModeName(puzzle.mode)) + "_" + std::to_string(puzzle.level) + "_";
    }
    params.Set("puzzle_info", info);
    return params;
}

AnalyticParams DailyPuzzleOver::GetParams() const {
    AnalyticParams params = DAILYPUZZLE::GetParams();
    // The outcome comes from the caller's field, not from the play mode's IsWin.
    params.Set("result", result ? 1 : 0);

    const IGamePlay* gamePlay = DataGamePlay();
    int slot = 0;
    if (gamePlay && gamePlay->IsDailyChallengeMode()) {
        slot = DataPlayer().levelDailyChallenge;
    } else if (const std::vector<PuzzleData>* puzzles = Puzzles(); puzzles && gamePlay) {
        // The first entry of the current mode wins: with UnPuzzle, Barrier, Barrier listed, a
        // Barrier game gives slot 2. No match leaves 0.
        for (size_t i = 0; i < puzzles->size(); ++i) {
            if ((*puzzles)[i].mode == gamePlay->GetGamePlayMode()) {
                slot = static_cast<int>(i) + 1;
                break;
            }
        }
    }
    params.Set("slot", slot);

    float seconds = 0.0f;
    if (const IDailyPuzzleState* puzzles = Controllers::Get<IDailyPuzzleState>()) {
        const TimeSpan span = puzzles->EndTimePlay() - puzzles->StartTimePlay();
        seconds = static_cast<float>(span.TotalSeconds());
    }
    params.Set("time", FloatText(seconds));
    return params;
}

} // namespace Zarvo::TrackingEvent
