#pragma once
// One headless run of the whole game at full speed, for the players that tap a solver's order on boards
// through the real game loop (BoardPlayer.h, UnpuzzleBoardPlayer.h): a fresh run context, the shipped
// configuration, a store in memory and the game scene, with each board's end caught from the event bus.
//
//   LoopPlayRun run(root, beforeFrame)   opens the run; Error() says why it could not (a broken config)
//   run.Play(taps, start, stall, lead)   waits out an ad, starts a board (start() says what went wrong, or
//                                        nothing), then frames until it is won, lost, parts from the order
//                                        or stalls
//   run.WaitForButton("Next")            frames until the end screen's way on can be pressed
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace Zarvo::App {

// How a board played to its end went.
struct LoopPlayEnd {
    bool isWon = false;
    std::string reason; // why not
    int taps = 0;
    double seconds = 0.0; // game time from the start of the board to its end
};

class LoopPlayRun {
public:
    LoopPlayRun(const std::filesystem::path& resourceRoot, std::function<void()> beforeFrame);
    ~LoopPlayRun();
    LoopPlayRun(const LoopPlayRun&) = delete;
    LoopPlayRun& operator=(const LoopPlayRun&) = delete;

    const std::string& Error() const { return m_Error; }

    void Frame();
    // An interstitial between levels holds the time scale; the next board waits for it as a player does.
    void WaitForAds();
    // The end screen comes up after its own delay; the next board starts once its button can be pressed.
    void WaitForButton(const std::string& button);
    // Forgets the last board's end; call before a board starts.
    static void ClearOutcome();

    // Taps: Taps(), Where(), IsParted(), Parting() and Clear() of an order player updated by beforeFrame.
    template <class Taps, class Start>
    LoopPlayEnd Play(Taps& taps, Start&& start, double stallSeconds, const std::string& partingLead);

    // What the current board's end brought, as the event bus raised it.
    struct Outcome {
        bool isWon = false;
        bool isLost = false;
        int loseType = -1;
    };
    static const Outcome& LastOutcome();

private:
    static double Now();

    std::string m_Error;
    std::function<void()> m_BeforeFrame;
    std::unique_ptr<engine::Scene> m_Scene;
};

template <class Taps, class Start>
LoopPlayEnd LoopPlayRun::Play(Taps& taps, Start&& startBoard, double stallSeconds,
                              const std::string& partingLead) {
    LoopPlayEnd end;
    WaitForAds();
    if (std::string error = startBoard(); !error.empty()) {
        end.reason = std::move(error);
        return end;
    }
    const double start = Now();
    while (true) {
        Frame();
        const double now = Now();
        end.seconds = now - start;
        end.taps = taps.Taps();
        const Outcome& outcome = LastOutcome();
        if (outcome.isWon) {
            end.isWon = true;
            break;
        }
        if (outcome.isLost) {
            end.reason = "lost (lose type " + std::to_string(outcome.loseType) + ") at " + taps.Where();
            break;
        }
        if (taps.IsParted()) {
            end.reason = "the game parts from the solver" + partingLead + taps.Parting();
            break;
        }
        if (now - start > stallSeconds) {
            end.reason = "stalls after " + taps.Where();
            break;
        }
    }
    taps.Clear();
    WaitForButton(end.isWon ? "Next" : "Retry");
    return end;
}

} // namespace Zarvo::App
