#pragma once
// Plays unpuzzle level files through the real game loop, headless at full speed: each file starts as the
// daily puzzle mode starts it ("GamePlay.NEW_GAME_CUSTOM" with the file number and mode 3), the unpuzzle
// solver's order is tapped (UnpuzzleOrderPlayer.h) and the board must be won. A file the game does not
// win names the tap where the game parts from the solver, the loss, or the stall.
//
//   UnpuzzleBoardPlayer::Play(numbers, root, built)   the files in order, in one run of the game; built
//                                                     runs on each board once it stands (tests plant
//                                                     faults there)
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/LoopPlayRun.h"

namespace Zarvo::App {

struct UnpuzzlePlayResult : LoopPlayEnd {
    int number = 0;

    std::string Text() const;
};

class UnpuzzleBoardPlayer {
public:
    static constexpr double STALL_SECONDS = 300.0;

    static std::vector<UnpuzzlePlayResult> Play(const std::vector<int>& numbers,
                                                const std::filesystem::path& root,
                                                const std::function<void()>& onBuilt = {});
};

} // namespace Zarvo::App
