#pragma once
// Plays level files through the real game loop, headless at full speed, the way --autoplay plays them:
// each board starts through the game flow in the mode of its play set, with the game's flags set as the
// set says, and the solver's order for that set is tapped (OrderPlayer.h) until the level is won. A board
// the game does not win names the tap where the game parts from the solver, the loss, or the stall.
//
//   BoardPlayer::ShippedPlays(root)         every shipped file under every play set the solver judges, once
//                                           per way the game sees it (kinds the board lacks change nothing)
//   BoardPlayer::Play(plays, root, built)   the plays in order, in one run of the game; built runs on each
//                                           board once it stands (tests plant faults there)
//
// Every board starts with the tightest move budget the game gives it (difficulty 2, obstacle version 2,
// the tight progression level).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/LoopPlayRun.h"
#include "tools/LevelPlaySet.h"

namespace Zarvo::App {

struct BoardPlay {
    Tools::LevelFolder folder = Tools::LevelFolder::Progression;
    int fileNumber = 0;
    Tools::LevelPlaySet set;

    std::string Path() const { return Tools::LevelFolderInfo::PathOf(folder, fileNumber); }
};

// How the board's play ended (won, or why not; taps; game time), and which board and set it was.
struct BoardPlayResult : LoopPlayEnd {
    std::string path;  // "levels-csv/L52"
    std::string label; // the play set

    std::string Text() const { return path + " (" + label + "): " + (isWon ? "won" : reason); }
};

class BoardPlayer {
public:
    // Game time a board may take before it counts as stalled.
    static constexpr double STALL_SECONDS = 120.0;

    static std::vector<BoardPlay> ShippedPlays(const std::filesystem::path& resourceRoot);
    static std::vector<BoardPlayResult> Play(const std::vector<BoardPlay>& plays,
                                             const std::filesystem::path& resourceRoot,
                                             const std::function<void()>& onBuilt = {});
};

} // namespace Zarvo::App
