#pragma once
// --autoplay N: plays the next N levels of the profile through the real game loop, tapping the order the
// level solver finds, and prints one line per level. Drive-out levels are skipped (their mode is not
// built yet) with a line that says so.
#include <cstdio>
#include <string>
#include <vector>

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
    bool Done() const { return m_Played >= m_Levels; }
    int played() const { return m_Played; }

private:
    void Solve();
    void Finish(const char* result);

    int m_Levels;
    std::FILE* m_Out;
    int m_Played = 0;
    bool m_NeedSolve = false;
    bool m_InLevel = false;
    int m_Level = 0;
    std::string m_Kind;
    double m_Start = 0.0;
    double m_Now = 0.0;
    int m_Moves = 0;
    std::vector<std::string> m_Order;
    size_t m_Next = 0;
};

} // namespace Zarvo::App
