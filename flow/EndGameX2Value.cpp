/*
 * Settles the level reward of the win screen once per showing of its two buttons. Both click paths
 * end in Pay, which hands the payout to the reward object and passes it the step that moves the
 * win screen on. m_IsPaid is the shared guard: each path tests it, sets it and hides the buttons
 * before paying.
 */
#include "flow/EndGameX2Value.h"

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/RewardEndgame.h"
#include "flow/ScreenLevelWin.h"
#include "services/ServicesController.h"
#include "services/analytics/Level.h"
#include "services/analytics/Shop.h"

namespace Zarvo {

namespace {

void Push(const AnalyticEvent& evt) {
    if (ServicesController* services = _BaseBehaviour::Services()) services->PushEvent(evt);
}

ScreenLevelWin* WinScreen() {
    return Pool::Find<ScreenLevelWin>();
}

// Pays multiply x the level gold and the pending extra reward, flies the medals, then the win screen
// goes on when the coins have landed.
void Pay(int multiply) {
    ScreenLevelWin* screen = WinScreen();
    Zarvo::RewardEndgame* reward = screen ? screen->RewardEndgame.Get() : nullptr;
    // The callback can run after the screen is gone, so it captures a handle it can test, not the
    // raw pointer.
    const engine::Handle<ScreenLevelWin> win(screen);
    auto next = [win] {
        if (win) win->OnNext();
    };
    // With nothing to pay out, the flow still moves on at once; with no screen either, the handle
    // tests false and nothing happens.
    if (!reward) {
        next();
        return;
    }
    reward->GetGold(multiply, next);
    if (reward->rewardData) reward->ClaimReward(multiply);
    reward->ClaimMedal(screen->rankImg ? screen->rankImg->gameObject()->transform() : nullptr);
}

} // namespace

void EndGameX2Value::Start() {
    if (btnNext) btnNext->onClick.AddListener([this] { OnClickx1Reward(); });
    if (btnX2) btnX2->onClick.AddListener([this] { OnClickx2(); });
}

void EndGameX2Value::ActiveButtons(bool active) {
    // Only showing clears the flag. The click handlers set it and then hide the buttons, so hiding
    // must leave it set.
    if (active) m_IsPaid = false;
    SetActive(btnNext.Get(), active);
    SetActive(btnX2.Get(), active);
}

void EndGameX2Value::UpdateTicket() {
    const bool isTicket = PlayerData()->ticket > 0 && Game()->isHaveTicket;
    SetActive(ticketObj.Get(), isTicket);
    SetActive(adsObj.Get(), !isTicket);
}

void EndGameX2Value::OnClickx1Reward() {
    if (m_IsPaid) return;
    m_IsPaid = true;
    ActiveButtons(false);
    Pay(1);
}

void EndGameX2Value::OnClickx2() {
    // Paid already (x1, or an earlier x2): nothing more to spend.
    if (m_IsPaid) return;
    PlayerSecret* player = PlayerData();
    if (Game()->isHaveTicket && player->ticket > 0) {
        player->AddTicket(-1, true);
        Push(TrackingEvent::UseTicket(POSITION));
        // m_IsPaid is still false here on purpose: OnClickx2Reward sets it itself and would return
        // without paying if it were already set.
        OnClickx2Reward();
        return;
    }
    ServicesController* services = Services();
    if (!services) return;
    const engine::Handle<EndGameX2Value> self(this);
    services->ShowRewardAds(
        [self] {
            // The buttons stay live while the ad is pending, so x1 may have been taken, or this
            // object destroyed, before the ad completes.
            if (!self || self->m_IsPaid) return;
            Push(TrackingEvent::SRAPosition(POSITION));
            Push(TrackingEvent::RewardAdsXGold());
            self->OnClickx2Reward();
        },
        nullptr, true);
}

void EndGameX2Value::OnClickx2Reward() {
    if (m_IsPaid) return;
    m_IsPaid = true;
    ActiveButtons(false);
    Pay(2);
}

} // namespace Zarvo
