#pragma once
// The simulated ad network: one ad at a time runs for a set number of real seconds, shown by the ad
// overlay when the scene has one, and then ends watched; closing it first ends it skipped. Driven by
// Tick with unscaled frame time, so a paused game (time scale 0) still sees its ad end.
//
//   Show(kind, seconds, onEnd)   starts an ad; false (nothing happens) while another one runs
//   Tick(unscaledDelta)          advances the running ad; onEnd(true) once its time is up
//   Close()                      ends the running ad early: onEnd(false)
//   SetRewardReady(false)        makes the network report no rewarded ad loaded (tests, tools)
//   Load(kind, onLoaded)         loads an ad of that kind: answered at once when one is loaded; a load
//                                asked for while another runs joins it, and every waiter is answered
//   IsLoaded(kind)               an ad of that kind is ready; a shown ad is used up and reloaded after
#include <functional>
#include <vector>

namespace Zarvo {

class AdOverlay;

enum class AdKind { None, Rewarded, Interstitial };

class AdSimulator {
public:
    static constexpr float REWARDED_SECONDS = 1.5f;
    static constexpr float INTERSTITIAL_SECONDS = 1.0f;

    // Lengths of the simulated ads in real seconds for the whole process; negative values count as 0.
    static float RewardedSeconds();
    static float InterstitialSeconds();
    static void SetRewardedSeconds(float seconds);
    static void SetInterstitialSeconds(float seconds);
    static void ResetDurations();

    using EndCallback = std::function<void(bool watched)>;

    AdSimulator() = default;
    ~AdSimulator();
    AdSimulator(const AdSimulator&) = delete;
    AdSimulator& operator=(const AdSimulator&) = delete;

    // Real seconds one load takes (0: it ends at the next Tick).
    static constexpr float LOAD_SECONDS = 0.0f;
    using LoadCallback = std::function<void(bool isLoaded)>;

    bool IsRewardLoaded() const { return IsLoaded(AdKind::Rewarded); }
    // Off: the network has no rewarded ad to give, and loads of one fail. On: a rewarded ad is loaded.
    void SetRewardReady(bool isReady) {
        m_IsRewardReady = isReady;
        if (isReady) m_Rewarded.isLoaded = true;
    }
    bool IsLoaded(AdKind kind) const;
    bool IsLoading(AdKind kind) const;
    void Load(AdKind kind, LoadCallback onLoaded = {});

    bool IsShowing() const { return m_Kind != AdKind::None; }
    AdKind Kind() const { return m_Kind; }
    // Real seconds left of the running ad; 0 with none.
    float Remaining() const;

    bool Show(AdKind kind, float seconds, EndCallback onEnd);
    void Tick(float unscaledDelta);
    bool Close();

private:
    void End(bool watched);
    AdOverlay* Overlay() const;

    static float s_RewardedSeconds;
    static float s_InterstitialSeconds;

    struct Slot {
        bool isLoaded = false;
        bool isLoading = false;
        float elapsed = 0.0f;
        std::vector<LoadCallback> waiters;
    };
    Slot& SlotOf(AdKind kind) { return kind == AdKind::Rewarded ? m_Rewarded : m_Interstitial; }
    const Slot& SlotOf(AdKind kind) const { return kind == AdKind::Rewarded ? m_Rewarded : m_Interstitial; }
    void TickLoad(AdKind kind, float unscaledDelta);

    bool m_IsRewardReady = true;
    Slot m_Rewarded;
    Slot m_Interstitial;
    AdKind m_Kind = AdKind::None;
    float m_Duration = 0.0f;
    float m_Elapsed = 0.0f;
    EndCallback m_OnEnd;
};

} // namespace Zarvo
