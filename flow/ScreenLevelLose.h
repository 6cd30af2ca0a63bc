#pragma once
// The screen after a lost level: one panel per lose reason, each with a paid continue (a ticket or a
// rewarded ad) that repairs the board and raises "GamePlay.LEVEL_CONTINUE", and a retry; a general retry
// and a home button stand outside the panels.
//
//   SetGameOverType(type)   exactly the panel of that reason is active
//   Show()                  home button, timer text, streak warning, milestone reward, lose offer
//   UpdateTicket()          ticket badges when tickets are held and the ticket feature is on, else ad badges
//   OnRetryHandle(position) the common retry: bookkeeping in Normal mode, then a new game (or home)
//
// A continue is bought once per showing: after a ticket is paid or while its ad runs, further continue
// presses are ignored; an ad that ends without the reward frees the buttons again.
#include <functional>
#include <string>
#include <vector>

#include "core/data/LoseType.h"
#include "core/ui/ScreenUI.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::UI {
class Button;
class RectTransform;
class Text;
} // namespace engine::UI

namespace Zarvo {

class ItemUI;

class ScreenLevelLose : public ScreenUI {
public:
    void LocateScreen() override;
    using LoseType = Zarvo::LoseType;

    static constexpr int ADD_MOVES = 5;

    // Editor fields.
    engine::Handle<engine::UI::Button> btnAddMoves;
    engine::Handle<engine::UI::Button> btnRetry;
    engine::Handle<engine::UI::Button> btnHome;
    engine::Handle<engine::UI::RectTransform> mainGroup;
    engine::Handle<engine::GameObject> objOutOfMoves;
    engine::Handle<engine::GameObject> objDontHitObstacle;
    engine::Handle<engine::GameObject> objCarCrash;
    engine::Handle<engine::GameObject> objPedestrian;
    engine::Handle<engine::GameObject> objObstacle;
    engine::Handle<engine::GameObject> objStuck;
    engine::Handle<engine::GameObject> objEmergency;
    engine::Handle<engine::GameObject> objFatal;
    engine::Handle<engine::GameObject> objBarrier;
    engine::Handle<engine::GameObject> objInstantDead;
    engine::Handle<engine::GameObject> objRedLight;
    engine::Handle<engine::GameObject> objOutOfSlots;
    engine::Handle<engine::GameObject> objWinstreak;
    engine::Handle<engine::GameObject> objOutOfTime;
    engine::Handle<engine::UI::Button> btnRevive;
    engine::Handle<engine::UI::Button> btnNoThanks;
    engine::Handle<engine::UI::Button> btnContinue;
    engine::Handle<engine::UI::Button> btnCarCrashRetry;
    engine::Handle<engine::UI::Button> btnRetryStuck;
    engine::Handle<engine::UI::Button> btnContinueOutOftime;
    engine::Handle<engine::UI::Button> btnRetryOutOftime;
    engine::Handle<engine::UI::Button> btnContinueBarrier;
    engine::Handle<engine::UI::Button> btnRetryBarrier;
    engine::Handle<engine::UI::Button> btnContinueFatal;
    engine::Handle<engine::UI::Button> btnRetryFatal;
    engine::Handle<engine::UI::Button> btnContinueInstantDead;
    engine::Handle<engine::UI::Button> btnRetryInstantDead;
    engine::Handle<engine::UI::Button> btnContinueRedLight;
    engine::Handle<engine::UI::Button> btnRetryRedLight;
    engine::Handle<engine::UI::Button> btnContinueOutOfSlots;
    engine::Handle<engine::UI::Button> btnRetryOutOfSlots;
    engine::Handle<engine::UI::Button> btnContinueOutOfTime;
    engine::Handle<engine::UI::Button> btnRetryOutOfTime;
    engine::Handle<engine::UI::Text> textTimer;
    std::vector<engine::Handle<engine::GameObject>> adsObjs;
    std::vector<engine::Handle<engine::GameObject>> ticketObjs;
    engine::Handle<ItemUI> milestoneUI;
    engine::Handle<engine::GameObject> offerGroup;
    // The store pack item of the lose offer is not in this build.

    void SetGameOverType(LoseType loseType);
    void Show() override;
    void UpdateMilestone();
    void UpdateOffer();
    void UpdateTicket() override;
    void OnRetryHandle(const std::string& eventName);

    void Start() override;

    // A continue was paid, or its ad is running: continue presses are ignored.
    bool IsContinuePending() const { return m_IsContinuePending; }

private:
    // The continues.
    void OnClickAddMoves();
    void OnClickContinueCarCrash();
    void OnClickRevive();
    void OnClickContinueEmergency();
    void OnClickContinueBarrier();
    void OnClickContinueFatal();
    void OnClickContinueInstantDead();
    void OnClickContinueRedLight();
    void OnClickContinueOutOfSlots();
    void OnClickContinueOutOfTime();

    // The retries.
    void OnClickRetry();
    void OnClickRetryCarCrash();
    void OnClickNoThanks();
    void OnClickRetryStuck();
    void OnClickRetryEmergency();
    void OnClickRetryBarrier();
    void OnClickRetryFatal();
    void OnClickRetryInstantDead();
    void OnClickRetryRedLight();
    void OnClickRetryOutOfSlots();
    void OnClickRetryOutOfTime();
    void OnClickHome();

    // Pays one continue: a ticket at once when allowed and held, else a rewarded ad. repair runs before
    // "GamePlay.LEVEL_CONTINUE"; beforeAd and afterAd run before and after it on the ad route only (its
    // tracking events).
    void PayContinue(bool isTicketAllowed, const std::string& ticketPosition,
                     const std::function<void()>& repair, const std::function<void()>& beforeAd,
                     const std::function<void()>& afterAd);
    void Continue(const std::function<void()>& repair);

    // The win streak would be given up: its popup is due, and the retry stops here.
    bool IsStreakBlocking() const;
    // The milestone reward of this Normal level is still at stake: its popup does the retry.
    bool IsMilestoneBlocking() const;
    // Normal mode: the saved board is forgotten and the level's milestone reward forfeited.
    void GiveUpLevel();
    // The same daily puzzle again; outside the daily-puzzle modes the level starts again.
    void RestartPuzzle();
    void PushClickRetry();

    void AddMoves(int moves);
    // The last slot of the match row opens (a continue of a full row or of a fatal match loss).
    void UnlockLastMatchSlot();
    void SetContinue();
    void SetRevive();
    void SetupPedestriansMovement();

    bool m_IsContinuePending = false;
    int m_ShowCount = 0; // an ad's reward counts only for the showing it was bought in
};

} // namespace Zarvo
