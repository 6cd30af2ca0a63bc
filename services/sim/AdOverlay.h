#pragma once
// The full-screen panel that stands for a running ad: a dark backdrop that takes every pointer, the
// "Advertisement" title, a countdown and, for rewarded ads, a "Close" button that ends the ad early.
// The component sits on an object that stays active (it registers itself in the Pool on Awake, where the
// ad network finds it); only `panel` is switched on and off.
#include <functional>
#include <string>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::UI {
class Button;
class Text;
} // namespace engine::UI

namespace Zarvo {

class AdOverlay : public _BaseBehaviour {
public:
    static constexpr const char* TITLE = "Advertisement";
    static constexpr const char* CLOSE_LABEL = "Close";

    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::UI::Text> txtTitle;
    engine::Handle<engine::UI::Text> txtMessage;
    engine::Handle<engine::UI::Text> txtCountdown;
    engine::Handle<engine::UI::Button> btnClose;

    void Awake() override;

    // Shows the panel for an ad of that many seconds; onClose runs when the player presses "Close"
    // (rewarded ads only: an interstitial has no button).
    void ShowAd(bool isRewarded, float seconds, std::function<void()> onClose);
    void SetRemaining(float seconds);
    void HideAd();
    bool IsShowing() const { return m_IsShowing; }
    // "Ends in 2" for 1.5 s left: whole seconds rounded up.
    static std::string CountdownText(float seconds);

private:
    void WireButton();
    void OnClickClose();

    bool m_IsShowing = false;
    bool m_IsWired = false;
    std::function<void()> m_OnClose;
};

} // namespace Zarvo
