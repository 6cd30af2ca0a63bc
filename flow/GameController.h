#pragma once
// Runs the life of a level. At start-up it opens the home screen or the next level; on "GamePlay.NEW_GAME"
// it stamps the start, picks the level counter of the current play mode and has the play-mode group build
// the level; on the first win or loss of a level it stamps the end, advances the right counter, unlocks
// challenge levels, raises "UPDATE_WINSTREAK" and "SAVE_DATA" and pushes the level's tracking events. It
// handles continue and skip, and counts replays, boosters and interstitials for the analytics milestones.
//
// Listener order: before the UI controller (which sets Game.isGameOver after a win or loss, so a second
// outcome is ignored here) and the tutorial controller (which reads the level just built).
#include <functional>
#include <string>
#include <vector>

#include "core/data/GamePlayMode.h"
#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"

namespace Zarvo {

class GamePlayGroup;
struct AdjustAnalyticEventConfig;

class GameController : public _BaseBehaviour,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart,
                       public IEventUpdate {
public:
    // Set by the program when a level is asked for on its command line: that level replaces the
    // start-up choice of home screen or next level.
    bool isSkipStartUpChoice = false;

    static constexpr const char* NEW_GAME = "GamePlay.NEW_GAME";
    static constexpr const char* NEW_GAME_CUSTOM = "GamePlay.NEW_GAME_CUSTOM";
    static constexpr const char* LEVEL_CONTINUE = "GamePlay.LEVEL_CONTINUE";
    static constexpr const char* LEVEL_SKIP = "GamePlay.LEVEL_SKIP";
    static constexpr const char* SHOW_HOME = "SHOW_HOME";
    static constexpr const char* UPDATE_WINSTREAK = "UPDATE_WINSTREAK";
    static constexpr const char* PUSH_REPLAY = "Service.PUSH_REPLAY";
    static constexpr const char* PUSH_HELPER_LIGHTBULB = "Service.PUSH_HELPER_LIGHTBULB";
    static constexpr const char* PUSH_HELPER_PLANE = "Service.PUSH_HELPER_PLANE";
    static constexpr const char* PUSH_HELPER_SKIP = "Service.PUSH_HELPER_SKIP";

    static constexpr int CHALLENGE_UNLOCK_FIRST_LEVEL = 15; // one hard level per five levels from here
    static constexpr int CHALLENGE_UNLOCK_STEP = 5;
    static constexpr int INSANE_UNLOCK_HARD_COMPLETE = 9; // insane levels follow once more hard ones are won
    static constexpr int WIN_STREAK_POPUP_LEVEL = 21;
    static constexpr int RATING_LEVEL = 4;

    // Numbers N of the configured milestone events, refilled at start-up from the event configuration.
    std::vector<int> ListEventInterAttribution;  // "inter_" + N
    std::vector<int> ListEventReplay;            // "use_replay_" + N
    std::vector<int> ListEventUseLightBulb;      // "use_helper_bulb_idea_" + N
    std::vector<int> ListEventUsePlane;          // "use_helper_plane_car_" + N
    std::vector<int> ListEventUseSkip;           // "user_skip_level_" + N
    std::vector<int> ListEventCompleteFirstTime; // "complete_level_first_time_" + N

    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    // Switches multi-touch input on.
    void BehaviourAwake() override;
    // Booster stock entries, the ticket refresh, then the home screen or the next level.
    void BehaviourStart() override;
    // The play-mode group's skip timer.
    void BehaviourUpdate(float deltaTime) override;

    // Level start: stamps, the level counter of the current mode, the build.
    void OnNewGame();
    // Level end, once per accepted win or loss (the game state already names the win or lose screen).
    void OnGameOver();
    // Bookkeeping and tracking of a normal level start.
    void PushPlayLevelEvent();
    // One hard level per five normal levels from level 15; the insane levels once ten hard ones are won.
    void UpdateChallangeModeUnlock();
    // With a ticket: tracks it, spends it and calls onUseTicket; without: calls action. Null callbacks
    // are skipped.
    void UseTicket(const std::function<void()>& onUseTicket, const std::function<void()>& action,
                   const std::string& position);

    // Fills the eight lists from the configuration (empties them without one).
    void LoadEventLists(const AdjustAnalyticEventConfig* config);
    const std::vector<int>& ListLevelAttribution() const { return m_ListLevelAttribution; }
    const std::vector<int>& ListLevelFirstTimeAttribution() const { return m_ListLevelFirstTimeAttribution; }

    // The in-game screen becomes the play-mode group's state: the board takes taps from now on.
    void SetGameStateInGame();

private:
    static bool Holds(const std::vector<int>& list, int value);
    static void PushNamedEvent(const std::string& eventName);
    // True for 1 to 9, 10, 20, ... 90, 100, 200, ...: every digit after the first is 0.
    static bool IsRoundLevel(int level);

    void OnNewGameCustom(const EventParam& param);
    void OnLevelWin();
    void OnLevelLose();
    void OnLevelContinue();
    void OnLevelSkip(const EventParam& param);
    // Adds one to the counter and pushes prefix + count when the list holds it (low 32 bits).
    void CountUse(int64_t& counter, const std::vector<int>& list, const std::string& prefix);
    void OnShowInter(const EventParam& param);

    std::vector<int> m_ListLevelAttribution;          // "play_level_{0}"
    std::vector<int> m_ListLevelFirstTimeAttribution; // "play_level_first_time_{0}"
};

} // namespace Zarvo
