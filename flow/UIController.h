#pragma once
// Turns the game's events into screens: the in-game screen when a level starts or continues, the win and
// lose screens with their sounds and delays, the home screen. Marks a level over on its first outcome, so
// it must follow the game flow controller in the listener order.
//
//   "GamePlay.NEW_GAME" / "GamePlay.NEW_GAME_CUSTOM"   in-game screen, set up for the level
//   "GamePlay.LEVEL_WIN" / "GamePlay.LEVEL_LOSE"       once per level: sound, then the win / lose screen
//   "GamePlay.LEVEL_CONTINUE"                          back to the in-game screen
//   "SHOW_HOME"                                        the saga or the plain home screen (a new game when
//                                                      there is none)
//   "GamePlay.TICKET_CHANGE"                           every ticket badge
#include <string>

#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"

namespace Zarvo {

class DateTime;

class UIController : public _BaseBehaviour,
                     public IController,
                     public IEventListener,
                     public IEventAwake,
                     public IEventStart {
public:
    static constexpr float TIME_DELAY_WIN_MATCH = 1.5f; // seconds of real time before a match win shows
    static constexpr float TIME_DELAY_LOSE_ADS = 0.5f;  // seconds before the interstitial of a saga loss
    static constexpr int REMOVE_ADS_MIN_SESSION = 1;    // offered from the second session on
    static constexpr int REMOVE_ADS_MIN_LEVEL = 9;      // and from level 10 on
    static constexpr int ROUNDABOUT_MIN_LEVEL = 5;      // the roundabout offer from this drive-out level on
    static constexpr int TRY_MATCHING_MIN_LEVEL = 10;   // the match invitation at 11, 21, 31 and so on
    static constexpr int TRY_MATCHING_EVERY = 10;
    static constexpr int RACE_MIN_LEVEL = 14; // the race is offered past this level

    void LocateController() override;
    bool IsActive() override;
    void BehaviourAwake() override {}
    void BehaviourStart() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;

    // The remove-ads offer is due: its flag, not bought, the day after the install has begun on the
    // local clock, a returning player past level 9.
    static bool IsRemoveAdsOfferDue(const DateTime& now);
    // The same on the device's local clock.
    static bool IsRemoveAdsOfferDue();
    // The match mode's invitation is due at the start of this level: its flag, a Normal level 11, 21,
    // 31 and so on, and the player has never entered the match mode.
    static bool IsTryMatchingDue();
    // The race offer is due: its flag, past level 14, and a race that was neither joined today, offered
    // nor is running.
    static bool IsRaceOfferDue();

private:
    void OnNewGame();
    void OnNewGameCustom();
    void OnLevelWin();
    void OnLevelLose(const EventParam& param);
    void OnLevelContinue();
    void OnShowHome(const EventParam& param);
    // The in-game screen's set-up for the level just built.
    void InitScreenInGame();
    static void ShowScreenLevelWin();
    static void ShowScreenLevelLose();
    static void OfferRaceIfDue();
};

} // namespace Zarvo
