/*
 * Decides whether a rewarded or interstitial ad may start and how the caller's flow goes on
 * afterwards. Requests pass the no-ads switches, the load state and, for timed interstitials, the
 * level and cooldown rules before they reach the simulator. Both kinds of ad share one last-shown
 * time, which the cooldown reads. Each ad that counts is pushed as an analytics event, and the
 * event's stored count then drives the numbered follow-up events.
 */
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/ToastGroup.h"
#include "core/ui/ToastNotify.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "services/ServiceData.h"
#include "services/ServicesController.h"
#include "services/sim/AdSimulator.h"

namespace Zarvo {

AdSimulator& ServicesController::Ads() {
    return *m_Ads;
}

bool ServicesController::IsShowingAd() const {
    return m_Ads->IsShowing();
}

bool ServicesController::CloseAd() {
    return m_Ads->Close();
}

// Of the two callbacks at most one runs: closeCallback pays the reward, skipCallback reports an ad
// ended early. A refusal because an ad is showing or none is loaded runs neither. With ads
// switched off the reward is paid at once, and no event is counted.
void ServicesController::ShowRewardAds(const std::function<void()>& closeCallback,
                                       const std::function<void()>& skipCallback, bool isResetInterCD) {
    if (m_Ads->IsShowing()) {
        engine::Debug::LogWarning("Show reward ads refused: an ad is already showing");
        return;
    }
    if (config.isNoAds || GetServiceData().isNoAdsReward) {
        if (closeCallback) closeCallback();
        return;
    }
    if (!IsRewardLoaded()) {
        ShowAdsNotReadyToast();
        return;
    }
    engine::Debug::Log("Show reward ads");
    m_Ads->Show(AdKind::Rewarded, AdSimulator::RewardedSeconds(),
                [this, closeCallback, skipCallback, isResetInterCD](bool watched) {
                    if (!watched) {
                        if (skipCallback) skipCallback();
                        return;
                    }
                    // Restarts the interstitial cooldown from the end of this ad, so
                    // ShowFullAdsWithTime holds back the next one.
                    if (isResetInterCD) m_LastFullAdsTime = engine::Time::realtimeSinceStartup();
                    PushEvent(EVENT_SHOW_REWARD_AD, 1.0f);
                    const int count = GetEventCount(EVENT_SHOW_REWARD_AD);
                    // The push above has already raised the count, so the 5th, 10th and so on up
                    // to the 95th reward send "reward_5" to "reward_95".
                    if (count >= 1 && count <= 99 && count % 5 == 0)
                        PushEvent("reward_" + std::to_string(count), 1.0f);
                    if (closeCallback) closeCallback();
                });
}

// Early levels without interstitials, chosen by SfaVer; a value not listed blocks no level.
bool ServicesController::IsFullAdsLevelBlocked() const {
    const int sfaVer = Game()->SfaVer;
    const int level = PlayerData()->level;
    switch (sfaVer) {
    case 2:
        return level == 1;
    case 3:
        return level <= 2;
    case 4:
        return level <= 9;
    default:
        return false;
    }
}

// Returns false when a rule skipped the ad, and closeCallback runs in that case too.
bool ServicesController::ShowFullAdsWithTime(float timeCondition, const std::function<void()>& closeCallback,
                                             const std::function<void()>& canShowCallback,
                                             const std::string& position) {
    // No second ad over a running one; the caller's next step still runs, so no flow waits on it.
    if (m_Ads->IsShowing()) {
        engine::Debug::LogWarning("Show full ads skipped: an ad is already showing");
        if (closeCallback) closeCallback();
        return false;
    }
    const bool isNoAds = config.isNoAds || GetServiceData().isNoAds;
    // Without an earlier ad there is no cooldown. With timeCondition 30 and the last ad at 100, a
    // request at 120 is skipped, while one at 130 passes.
    const bool isCoolingDown =
        m_LastFullAdsTime && engine::Time::realtimeSinceStartup() - *m_LastFullAdsTime < timeCondition;
    if (isNoAds || IsFullAdsLevelBlocked() || isCoolingDown) {
        if (closeCallback) closeCallback();
        return false;
    }
    return ShowFullAds(closeCallback, canShowCallback, position);
}

// Applies no cooldown, level or no-ads rule; those belong to ShowFullAdsWithTime. True means the
// attempt was made, not that an ad appeared: it is also returned when nothing is loaded.
bool ServicesController::ShowFullAds(const std::function<void()>& closeCallback,
                                     const std::function<void()>& canShowCallback,
                                     const std::string& position) {
    engine::Debug::Log("Show full ads");
    // Before the ad SDK has started nothing is loaded: the show fails, nothing counts as shown and the
    // caller's flow goes on.
    if (profile != ServicesProfile::Device || !m_IsAdsStarted || !m_Ads->IsLoaded(AdKind::Interstitial)) {
        engine::Debug::Log("Show full ads failed: no interstitial loaded");
        if (closeCallback) closeCallback();
        return true;
    }
    // Taken as the ad starts, so its own running time counts toward the cooldown.
    m_LastFullAdsTime = engine::Time::realtimeSinceStartup();
    PushEvent(EVENT_SHOW_FULL_AD, position, 1.0f, AnalyticParams());
    const int count = GetEventCount(EVENT_SHOW_FULL_AD);
    if (count >= 1 && count <= 99)
        EventController::RaiseEvent(PUSH_SHOW_INTER, EventParam(Boxed(), Boxed(static_cast<int64_t>(count))));
    // Started before canShow runs, so nothing canShow asks for can keep this ad's close step from running.
    // Ended early or not, the caller's flow goes on.
    m_Ads->Show(AdKind::Interstitial, AdSimulator::InterstitialSeconds(), [closeCallback](bool) {
        if (closeCallback) closeCallback();
    });
    if (canShowCallback) canShowCallback();
    return true;
}

void ServicesController::ShowAdsNotReadyToast() {
    ToastGroup* toasts = Pool::Find<ToastGroup>();
    ToastNotify* notify = toasts ? toasts->Notify() : nullptr;
    if (!notify) {
        engine::Debug::LogWarning(std::string(ToastNotify::ADS_NOT_READY) + " (no toast to show it)");
        return;
    }
    notify->ShowAdsNotReady();
}

bool ServicesController::IsRewardLoaded() const {
    // Until the ad SDK has started the mock stands in, and it has nothing loaded.
    return profile == ServicesProfile::Device && m_IsAdsStarted && m_Ads->IsRewardLoaded();
}

// May be called often: calls within RETRY_LOAD_SECONDS of the last accepted one return at once.
// Players without ads still get rewarded ads loaded.
void ServicesController::RetryLoadAds() {
    const double now = engine::Time::realtimeSinceStartup();
    if (now < m_NextRetryLoad) return;
    m_NextRetryLoad = now + RETRY_LOAD_SECONDS;
    // The network ignores a load while one runs or an ad waits, so this costs nothing then.
    if (!GetServiceData().isNoAds) m_Ads->Load(AdKind::Interstitial);
    m_Ads->Load(AdKind::Rewarded);
}

// Hiding works for everyone; showing does nothing for a no-ads player and gives no banner until
// the ads have started.
void ServicesController::SetActiveBanner(bool isActive) {
    if (isActive && GetServiceData().isNoAds) return;
    m_IsBannerShown = isActive && m_IsAdsStarted;
}

void ServicesController::ActiveNoAds(bool isActive) {
    // The flag must change first, because SetActiveBanner reads it: switching no-ads off could not
    // bring the banner back while the old value stood.
    GetServiceData().isNoAds = isActive;
    SaveData();
    SetActiveBanner(!isActive);
}

} // namespace Zarvo
