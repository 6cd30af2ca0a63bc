#pragma once
// The simulated ad network: one ad at a time runs for a set number of real seconds, shown by the ad
// overlay when the scene has one, and then ends watched; closing it first ends it skipped. Driven by
// Tick with unscaled frame time, so a paused game (time scale 0) still sees its ad end.
//
//   Show(kind, seconds, onEnd)   starts an ad; false (nothing happens) while another one runs
//   Tick(unscaledDelta)          advances the running ad; onEnd(true) once its time is up
//   Close()                      ends the running ad early: onEnd(false)
//   SetRewardReady(false)        makes the network report no rewarded ad loaded (tests, tools)
#include <functional>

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

    bool IsRewardLoaded() const { return m_IsRewardReady; }
    void SetRewardReady(bool isReady) { m_IsRewardReady = isReady; }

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

    bool m_IsRewardReady = true;
    AdKind m_Kind = AdKind::None;
    float m_Duration = 0.0f;
    float m_Elapsed = 0.0f;
    EndCallback m_OnEnd;
};

} // namespace Zarvo
