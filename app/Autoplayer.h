#pragma once
// --autoplay N: plays the next N levels of the profile through the real game loop, tapping the order the
// level solver finds, and prints one line per level. Drive-out levels are played by the mode's own rules
// (tools/DriveOutPlayer.h), a tap whenever the board takes one; unpuzzle boards by the unpuzzle solver's
// order (UnpuzzleOrderPlayer.h). After each level it presses the end screen's way on ("Next" after a win,
// "Retry" after a loss) as soon as that button can be pressed, and "Play" when the way leads to the home
// screen (once the saga map's car has reached the next level). Where the game
// parts from the solver's order (OrderPlayer.h) it says so in the level's line and plays no more levels.
#include <cstdio>
#include <string>
#include <vector>

#include "app/OrderPlayer.h"
#include "app/UnpuzzleOrderPlayer.h"

namespace Zarvo {
struct EventParam;
}

namespace Zarvo::App {

class Autoplayer {
public:
    Autoplayer(int levels, std::FILE* out);

    // Every bus event, to see levels start and end.
    void OnEvent(const std::string& gameEvent, const EventParam& param);
    // Once a frame, before the frame runs: solve a new board, tap its next vehicle when none moves.
    void Update(double now);
    bool Done() const { return m_Played >= m_Levels || m_IsParted; }
    // The game parted from the solver's order on the level played last.
    bool IsParted() const { return m_IsParted; }
    int played() const { return m_Played; }

private:
    void Solve();
    void Finish(const char* result);
    // Presses the button of the end screen once it is there; true when pressed.
    bool PressWayOn();
    // One frame of a roundabout: the next tap when one is taken.
    void PlayDriveOut();
    static constexpr double DRIVE_OUT_STILL_TIME = 20.0; // seconds without a tap before giving up

    int m_Levels;
    std::FILE* m_Out;
    int m_Played = 0;
    bool m_NeedSolve = false;
    bool m_InLevel = false;
    int m_Level = 0;
    std::string m_Kind;
    double m_Start = 0.0;
    double m_Now = 0.0;
    OrderPlayer m_Taps;
    bool m_IsParted = false;
    bool m_IsDriveOut = false;
    int m_DriveOutTaps = 0;
    bool m_IsUnpuzzle = false;
    UnpuzzleOrderPlayer m_UnpuzzleTaps;
    double m_LastDriveOutTap = 0.0;
    std::string m_WayOn; // the end screen's button to press, empty while none is awaited
};

} // namespace Zarvo::App
