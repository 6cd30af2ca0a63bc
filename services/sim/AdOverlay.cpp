/*
 * Shows and hides the ad panel and passes on the player's wish to close it. ShowAd fills the panel
 * and stores the callback, SetRemaining refreshes the countdown, and HideAd clears both. A click
 * only runs the stored callback; hiding is left to whoever runs the ad.
 */
#include "services/sim/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Zarvo {

namespace {
constexpr const char* MESSAGE_REWARDED = "Watch to the end to get your reward";
constexpr const char* MESSAGE_INTERSTITIAL = "The game goes on in a moment";
} // namespace

void AdOverlay::Awake() {
    Pool::Set<AdOverlay>(this);
    WireButton();
    // An ad shown before Awake keeps its panel.
    if (!m_IsShowing && panel) panel->SetActive(false);
}

void AdOverlay::WireButton() {
    // Awake and ShowAd both call this: the flag prevents a second listener, and a button missing
    // at first is tried again.
    if (m_IsWired || !btnClose) return;
    m_IsWired = true;
    btnClose->onClick.AddListener([this] { OnClickClose(); });
}

std::string AdOverlay::CountdownText(float seconds) {
    // Rounding up keeps "Ends in 1" on screen with 0.2 s left; negative input reads 0.
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, seconds)));
    return "Ends in " + std::to_string(whole);
}

void AdOverlay::ShowAd(bool isRewarded, float seconds, std::function<void()> onClose) {
    WireButton();
    // Must come before SetRemaining below, which does nothing while no ad shows.
    m_IsShowing = true;
    m_OnClose = isRewarded ? std::move(onClose) : nullptr;
    if (panel) panel->SetActive(true);
    if (txtTitle) txtTitle->SetText(TITLE);
    if (txtMessage) txtMessage->SetText(isRewarded ? MESSAGE_REWARDED : MESSAGE_INTERSTITIAL);
    if (btnClose) btnClose->gameObject()->SetActive(isRewarded);
    SetRemaining(seconds);
}

void AdOverlay::SetRemaining(float seconds) {
    if (!m_IsShowing) return;
    if (txtCountdown) txtCountdown->SetText(CountdownText(seconds));
}

void AdOverlay::HideAd() {
    m_IsShowing = false;
    m_OnClose = nullptr;
    if (panel) panel->SetActive(false);
}

void AdOverlay::OnClickClose() {
    if (!m_IsShowing) return;
    // Taken first: the callback ends the ad, which hides this panel and clears it.
    std::function<void()> onClose = m_OnClose;
    if (onClose) onClose();
}

} // namespace Zarvo
