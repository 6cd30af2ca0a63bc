/*
 * Splits the work between bus events and a per-frame update. Events only change state: a new game
 * asks for a solve, while a win or loss closes the level and names the button to press next. The
 * update then goes in a fixed order: solve a fresh board, press an awaited button, otherwise let
 * the current mode take its tap. The mode flags and tap players set while solving decide both how
 * a frame is played and which tap count the result line shows.
 */
#include "app/Autoplayer.h"

#include <algorithm>
#include <vector>

#include "core/framework/GamePlayEvents.h"

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/Saga.h"
#include "flow/ScreenHomeSaga.h"
#include "modes/drive_out/Car.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "services/ServicesController.h"
#include "tools/DriveOutPlayer.h"
#include "tools/LevelSetCheck.h"
#include "tools/LevelSolver.h"
#include "tools/UnpuzzleSolver.h"

namespace Zarvo::App {
namespace {

constexpr const char* GOT_IT = "Got it"; // the close button of the explanations

// The order of the tests settles a choice that fits several kinds: the pedestrian flag wins over
// the traffic-light flag, and both win over the folder. The rfind from position 0 is a prefix
// test, so "levels-obstacle/L5" gives "obstacle" and "levels-csv/L52" gives "normal".
std::string KindOf(const TrafficEscape::LevelChoice& choice) {
    if (choice.isPedestrianLevel) return "pedestrian";
    if (choice.isTrafficLightLevel) return "traffic-light";
    if (choice.pathResource.rfind("levels-obstacle", 0) == 0) return "obstacle";
    return "normal";
}
} // namespace

// The stream stays the caller's: it is written and flushed here but not closed, so it must outlive
// this object. With levels at 0 the run is done from the start.
Autoplayer::Autoplayer(int levels, std::FILE* out) : m_Levels(levels), m_Out(out) {}

// A win or loss counts only while a level is under way. Finish ends that state, so a second
// outcome event for the same level changes nothing, and a level restarted before its end is not
// counted.
void Autoplayer::OnEvent(const std::string& gameEvent, const EventParam&) {
    if (Done()) return;
    if (gameEvent == GameController::NEW_GAME || gameEvent == GameController::NEW_GAME_CUSTOM) {
        m_NeedSolve = true; // the board is built within this event; it is read on the next update
        m_InLevel = false;
        // A press still owed to the previous screen is dropped, since it would hold back the taps
        // on the new board.
        m_WayOn.clear();
    } else if (m_InLevel && gameEvent == GamePlayEvents::LEVEL_WIN) {
        Finish("win");
        m_WayOn = "Next";
    } else if (m_InLevel && gameEvent == GamePlayEvents::LEVEL_LOSE) {
        Finish("lose");
        m_WayOn = "Retry";
    } else if (!m_InLevel && gameEvent == GameController::SHOW_HOME) {
        m_WayOn = "Play"; // the home screen's way into the next level
    }
}

// A loss counts as a played level just like a win: with 3 levels asked for, a win, a loss and a
// won retry end the run. The mode flags must still be those of the level that ended, because they
// pick the tap counter.
void Autoplayer::Finish(const char* result) {
    m_InLevel = false;
    ++m_Played;
    const int taps = m_IsDriveOut ? m_DriveOutTaps : (m_IsUnpuzzle ? m_UnpuzzleTaps.Taps() : m_Taps.Taps());
    std::fprintf(m_Out, "autoplay: level %d %s %s moves %d %.2fs\n", m_Level, m_Kind.c_str(), result, taps,
                 m_Now - m_Start);
    std::fflush(m_Out);
}

// A false return leaves m_WayOn set, so Update tries again on the next frame until the click is
// taken.
bool Autoplayer::PressWayOn() {
    // An ad covers the screen: a player's tap would land on it, not on the button below.
    if (const ServicesController* services = _BaseBehaviour::Services(); services && services->IsShowingAd())
        return false;
    // A player watches the map's car drive to the next level before playing it.
    if (const ScreenHomeSaga* home = UIGroup::ScreenHomeSaga();
        home && home->IsShow() && home->saga && home->saga->isMoving())
        return false;
    // The button is looked up anew on each attempt, as the screen that holds it may not be there
    // yet.
    engine::UI::Button* button = engine::UI::EventSystem::FindButton(m_WayOn);
    if (!button || !engine::UI::EventSystem::ExecuteClick(button->gameObject())) return false;
    m_WayOn.clear();
    return true;
}

// Runs once for each new game, on the update after the event. It notes the level's number, kind
// and start time, then hands the solver's order to the tap player of the mode. m_InLevel is set
// before solving, so a board without a winning order still gets its result line if it ends in a
// win or loss.
void Autoplayer::Solve() {
    // Cleared before the early returns, so a board that cannot be played is not solved again every
    // frame.
    m_NeedSolve = false;
    GamePlayGroup* gamePlay = _BaseBehaviour::GamePlay();
    TrafficEscape::TrafficEscapeGroup* group = _BaseBehaviour::TrafficEscape();
    TrafficEscape::TrafficEscapeLevel* level = _BaseBehaviour::TrafficEscapeLevel();
    if (!gamePlay) return;
    m_Level = _BaseBehaviour::PlayerData()->level;
    m_Start = m_Now;
    // Both tap players are emptied up front; otherwise a failed solve would leave the order of an
    // earlier board in place.
    m_Taps.Clear();
    m_IsDriveOut = gamePlay->isDriveOut();
    m_IsUnpuzzle = gamePlay->isUnpuzzle();
    m_UnpuzzleTaps.Clear();
    if (m_IsUnpuzzle) {
        const Unpuzzle::UnpuzzleGroup* unpuzzle = _BaseBehaviour::Unpuzzle();
        if (!unpuzzle || !unpuzzle->m_LevelUnpuzzle) return;
        const Unpuzzle::LevelUnpuzzle& record = *unpuzzle->m_LevelUnpuzzle;
        m_Level = gamePlay->levelPuzzle;
        m_Kind = "unpuzzle";
        m_InLevel = true;
        const Tools::UnpuzzleSolveResult solved = Tools::UnpuzzleSolver::Solve(record.Grids[0]);
        if (!solved.isWon) {
            std::fprintf(m_Out, "autoplay: level %d has no winning order: %s\n", m_Level,
                         solved.reason.c_str());
            return;
        }
        m_UnpuzzleTaps.Begin(record.Grids[0], solved.order);
        return;
    }
    if (m_IsDriveOut) {
        m_Kind = "drive-out";
        m_InLevel = true;
        m_DriveOutTaps = 0;
        // The stall clock starts with the level, not with the first tap.
        m_LastDriveOutTap = m_Now;
        return;
    }
    if (!group || !level) return;
    const TrafficEscape::LevelChoice& choice = group->LastChoice();
    const bool isMatchLevel = _BaseBehaviour::Game()->IsMatchLevel(gamePlay->gamePlayMode);
    if (isMatchLevel) m_Level = _BaseBehaviour::PlayerData()->levelMatch;
    m_Kind = isMatchLevel ? "match" : choice.isBossMatchLevel ? "boss-match" : KindOf(choice);
    m_InLevel = true;
    // The level text is read again under the context the board was built with, so that the solver
    // judges the same objects that stand on the board.
    const TrafficEscape::LevelLoadResult loaded =
        TrafficEscape::LevelLoader::Load(choice.pathResource, level->CurrentSpawnOptions().context);
    if (!loaded.levelData) {
        std::fprintf(m_Out, "autoplay: level %d cannot be read: %s\n", m_Level, loaded.error.c_str());
        return;
    }
    Tools::SolveRules rules;
    rules.isCrashFatal =
        gamePlay->gamePlayMode == GamePlayMode::FatalCrash || _BaseBehaviour::Game()->CollisionVer == 2;
    // A match board is also lost by a full slot row: the order keeps a place free for every leaving car.
    if (isMatchLevel || group->isBossMatchLevel) {
        rules.isMatch = true;
        // The number of colours depends on how many cars take part in the matching, so the level
        // has to be loaded before this rule can be set.
        rules.colorCount = _BaseBehaviour::Config()->matchGameConfig.dataColorMatchGameConfig.GetColorByPlane(
            Tools::LevelSolver::MatchCarCount(*loaded.levelData));
        const std::vector<int>& stack = group->ListLevelHaveStack();
        rules.isStackLevel = std::find(stack.begin(), stack.end(), choice.level) != stack.end();
        rules.freeSlots = Tools::LevelSetCheck::MATCH_FREE_SLOTS;
    }
    const Tools::SolveResult solved = Tools::LevelSolver::Solve(*loaded.levelData, rules);
    if (!solved.isWon) {
        std::fprintf(m_Out, "autoplay: level %d has no winning order: %s\n", m_Level, solved.reason.c_str());
        return;
    }
    m_Taps.Begin(solved.order, m_Now);
}

// Asks the mode's rules for a car each frame and taps it at once, with no order worked out
// beforehand.
void Autoplayer::PlayDriveOut() {
    const DriveOut::DriveOutGroup* group = _BaseBehaviour::DriveOut();
    const DriveOut::DriveOutLevel* level = group ? group->driveOutLevel.Get() : nullptr;
    const DriveOut::CarsController* cars = level ? level->carsController.Get() : nullptr;
    if (!cars) return;
    if (DriveOut::Car* car = Tools::DriveOutPlayer::NextTap(*cars)) {
        car->OnClick();
        ++m_DriveOutTaps;
        m_LastDriveOutTap = m_Now;
        return;
    }
    // With the last tap at 40 s, a frame at 59 s still waits and one at 60 s gives up.
    if (m_Now - m_LastDriveOutTap < DRIVE_OUT_STILL_TIME) return;
    // The rules always bring a car to its exit; a board that stands still this long has parted from them.
    m_InLevel = false;
    // Ends the whole run through Done. Finish is not called, so the level is not added to the
    // played count.
    m_IsParted = true;
    std::fprintf(m_Out,
                 "autoplay: level %d drive-out parts from the rules: no car to tap for %.0f s after tap %d\n",
                 m_Level, DRIVE_OUT_STILL_TIME, m_DriveOutTaps);
    std::fflush(m_Out);
}

// The time is stored before anything else because Solve and PlayDriveOut read it from m_Now.
void Autoplayer::Update(double now) {
    m_Now = now;
    // The last level's end screen stays as it is: the run ends there.
    if (Done()) return;
    if (m_NeedSolve) Solve();
    // While a button is awaited no vehicle is tapped, and a successful press also ends this
    // frame's work.
    if (!m_WayOn.empty()) {
        PressWayOn();
        return;
    }
    if (!m_InLevel) return;
    if (m_IsDriveOut) {
        PlayDriveOut();
        return;
    }
    if (m_IsUnpuzzle) {
        m_UnpuzzleTaps.Update();
        // Parting is checked after the update, so a tap that goes wrong is reported in the same
        // frame it is noticed.
        if (!m_UnpuzzleTaps.IsParted()) return;
        m_InLevel = false;
        m_IsParted = true;
        std::fprintf(m_Out, "autoplay: level %d unpuzzle parts from the solver: %s\n", m_Level,
                     m_UnpuzzleTaps.Parting().c_str());
        std::fflush(m_Out);
        return;
    }
    // An explanation over the new board holds it until its Got it, which a player reads and presses first.
    if (const GamePlayGroup* gamePlay = _BaseBehaviour::GamePlay(); gamePlay && !gamePlay->IsPlaying()) {
        if (engine::UI::Button* gotIt = engine::UI::EventSystem::FindButton(GOT_IT))
            engine::UI::EventSystem::ExecuteClick(gotIt->gameObject());
        return;
    }
    // Reached only on traffic-escape boards that are in play; the other modes and a board held by
    // an explanation have returned above.
    m_Taps.Update(now);
    if (!m_Taps.IsParted()) return;
    m_InLevel = false;
    m_IsParted = true;
    std::fprintf(m_Out, "autoplay: level %d %s parts from the solver: %s\n", m_Level, m_Kind.c_str(),
                 m_Taps.Parting().c_str());
    std::fflush(m_Out);
}

} // namespace Zarvo::App
