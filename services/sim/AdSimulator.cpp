#include "services/sim/AdSimulator.h"

#include <algorithm>
#include <utility>

#include "core/framework/Pool.h"
#include "engine/Log.h"
#include "services/sim/AdOverlay.h"

namespace Zarvo {

float AdSimulator::s_RewardedSeconds = AdSimulator::REWARDED_SECONDS;
float AdSimulator::s_InterstitialSeconds = AdSimulator::INTERSTITIAL_SECONDS;

float AdSimulator::RewardedSeconds() {
    return s_RewardedSeconds;
}
float AdSimulator::InterstitialSeconds() {
    return s_InterstitialSeconds;
}
void AdSimulator::SetRewardedSeconds(float seconds) {
    s_RewardedSeconds = std::max(0.0f, seconds);
}
void AdSimulator::SetInterstitialSeconds(float seconds) {
    s_InterstitialSeconds = std::max(0.0f, seconds);
}
void AdSimulator::ResetDurations() {
    s_RewardedSeconds = REWARDED_SECONDS;
    s_InterstitialSeconds = INTERSTITIAL_SECONDS;
}

AdSimulator::~AdSimulator() {
    // The overlay outlives the hub only in a scene being torn down; it must not call back into us.
    if (IsShowing())
        if (AdOverlay* overlay = Overlay()) overlay->HideAd();
}

float AdSimulator::Remaining() const {
    return IsShowing() ? std::max(0.0f, m_Duration - m_Elapsed) : 0.0f;
}

AdOverlay* AdSimulator::Overlay() const {
    return Pool::Find<AdOverlay>();
}

bool AdSimulator::IsLoaded(AdKind kind) const {
    if (kind == AdKind::None) return false;
    if (kind == AdKind::Rewarded && !m_IsRewardReady) return false;
    return SlotOf(kind).isLoaded;
}

bool AdSimulator::IsLoading(AdKind kind) const {
    return kind != AdKind::None && SlotOf(kind).isLoading;
}

void AdSimulator::Load(AdKind kind, LoadCallback onLoaded) {
    if (kind == AdKind::None) return;
    Slot& slot = SlotOf(kind);
    if (IsLoaded(kind)) {
        if (onLoaded) onLoaded(true);
        return;
    }
    // A second request while a load runs waits for the same load instead of being dropped.
    if (onLoaded) slot.waiters.push_back(std::move(onLoaded));
    if (slot.isLoading) return;
    slot.isLoading = true;
    slot.elapsed = 0.0f;
}

void AdSimulator::TickLoad(AdKind kind, float unscaledDelta) {
    Slot& slot = SlotOf(kind);
    if (!slot.isLoading) return;
    slot.elapsed += std::max(0.0f, unscaledDelta);
    if (slot.elapsed < LOAD_SECONDS) return;
    slot.isLoading = false;
    const bool isFilled = kind != AdKind::Rewarded || m_IsRewardReady;
    slot.isLoaded = isFilled;
    // Taken first: a waiter may ask for the next load.
    std::vector<LoadCallback> waiters = std::move(slot.waiters);
    slot.waiters.clear();
    for (LoadCallback& waiter : waiters)
        waiter(isFilled);
}

bool AdSimulator::Show(AdKind kind, float seconds, EndCallback onEnd) {
    if (kind == AdKind::None) return false;
    if (IsShowing()) {
        engine::Debug::LogWarning("Ad request refused: an ad is already showing");
        return false;
    }
    if (!IsLoaded(kind)) {
        engine::Debug::Log("Ad request refused: none loaded");
        return false;
    }
    // The shown ad is used up.
    SlotOf(kind).isLoaded = false;
    m_Kind = kind;
    m_Duration = std::max(0.0f, seconds);
    m_Elapsed = 0.0f;
    m_OnEnd = std::move(onEnd);
    engine::Debug::Log(kind == AdKind::Rewarded ? "Show reward ads (simulated)"
                                                : "Show full ads (simulated)");
    if (AdOverlay* overlay = Overlay()) {
        overlay->ShowAd(kind == AdKind::Rewarded, m_Duration, [this] { Close(); });
    }
    return true;
}

void AdSimulator::Tick(float unscaledDelta) {
    TickLoad(AdKind::Rewarded, unscaledDelta);
    TickLoad(AdKind::Interstitial, unscaledDelta);
    if (!IsShowing()) return;
    m_Elapsed += std::max(0.0f, unscaledDelta);
    if (m_Elapsed >= m_Duration) {
        End(true);
        return;
    }
    if (AdOverlay* overlay = Overlay()) overlay->SetRemaining(Remaining());
}

bool AdSimulator::Close() {
    if (!IsShowing()) return false;
    End(false);
    return true;
}

void AdSimulator::End(bool watched) {
    // Cleared before the callback runs, so the callback may ask for the next ad.
    const AdKind kind = m_Kind;
    EndCallback onEnd = std::move(m_OnEnd);
    m_OnEnd = nullptr;
    m_Kind = AdKind::None;
    m_Duration = 0.0f;
    m_Elapsed = 0.0f;
    if (AdOverlay* overlay = Overlay()) overlay->HideAd();
    // The network loads the next ad of the kind as soon as one ends.
    Load(kind);
    if (onEnd) onEnd(watched);
}

} // namespace Zarvo
