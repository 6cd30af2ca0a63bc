#pragma once
// A screen under the UI root: shown or hidden (with its EffectUI transitions, or at once), focused or
// not, with events around each change. The UI group keeps the stack through ShowOrder and the
// onShow / onHideDone events; the router decides what hides first.
//
//   Show()  IsShow, IsFocus; transition; onShow; onHaveFocus(true)   (onShowDone when the transition ends)
//   Hide()  the same, the other way round, with onHide, onLostFocus(true) and onHideDone
//   SetActive(b)  at once, no transition; the events fire even when nothing changes
#include <vector>

#include "core/ui/ScreenBehaviour.h"
#include "engine/Handle.h"
#include "engine/ui/UIEvent.h"

namespace engine::UI {
class Button;
}

namespace Zarvo {

using BoolEvent = engine::UI::UIEvent<bool>;
using SimpleEvent = engine::UI::UIEvent<>;

class ScreenUI : public ScreenBehaviour {
public:
    // Editor fields.
    bool isHideAllOtherScreen = false;
    std::vector<engine::Handle<ScreenUI>> listHideHaveEffect;
    std::vector<engine::Handle<ScreenUI>> listHideNoEffect;
    bool isHaveGoldPanel = true;
    std::vector<engine::Handle<engine::UI::Button>> listButtonHideOnClick;

    SimpleEvent onShow;
    SimpleEvent onHide;
    SimpleEvent onShowDone;
    SimpleEvent onHideDone;
    BoolEvent onHaveFocus; // true when the change comes with a show or a hide
    BoolEvent onLostFocus;

    bool IsShow() const { return m_IsShow; }
    bool IsHide() const { return !m_IsShow; }
    bool IsFocus() const { return m_IsFocus; }
    int ShowOrder() const { return m_ShowOrder; }
    void SetShowOrder(int order) { m_ShowOrder = order; }

    void SetEvent(engine::UI::Button* button, std::function<void()> action) override;
    // Whether the game counts as paused while this screen shows.
    virtual bool IS_PAUSE_GAME() const { return true; }
    // IsShow follows the object's own flag. Each screen type overrides it to put itself into the Pool
    // under its own type first (the Pool keeps the exact pointer, so lookups need no complete type).
    virtual void LocateScreen();
    // The badges and counters a screen shows; the UI group refreshes every screen when they change.
    virtual void UpdatePuzzleNoti() {}
    virtual void UpdateNoAds() {}
    virtual void UpdateTicket() {}
    // The creation step: the counters follow the screen when it has shown and after another hides.
    void Awake() override;
    virtual void Show();
    virtual void Hide();
    virtual void LostFocus();
    virtual void HaveFocus();
    using _BaseBehaviour::SetActive;
    void SetActive(bool isActive) override;

    void TestShow() { Show(); }
    void TestHide() { Hide(); }

protected:
    void SetShowState(bool isShow) { m_IsShow = m_IsFocus = isShow; }
    void SetFocusState(bool isFocus) { m_IsFocus = isFocus; }
    void ActivateHideOnClickButtons();

private:
    bool m_IsShow = false;
    bool m_IsFocus = false;
    int m_ShowOrder = 0;
};

} // namespace Zarvo
