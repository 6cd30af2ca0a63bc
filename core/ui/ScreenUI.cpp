/*
 * Switches a screen between shown and hidden and tells listeners about it. Show and Hide set both
 * flags first, start the transition and fire the done event from its callback, while SetActive
 * sets the same flags and switches the object at once. The listeners added in Awake hang on the
 * done events, so the gold and ticket panels follow either path.
 */
#include "core/ui/ScreenUI.h"

#include <algorithm>

#include "core/framework/Pool.h"
#include "core/ui/EffectUI.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace Zarvo {

void ScreenUI::SetEvent(engine::UI::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // Looked up once, at binding: a button put on the list later needs SetEvent again before a
    // click hides it.
    const bool hideOnClick =
        std::any_of(listButtonHideOnClick.begin(), listButtonHideOnClick.end(),
                    [button](const engine::Handle<engine::UI::Button>& b) { return b.Get() == button; });
    if (hideOnClick) {
        const engine::Handle<engine::UI::Button> self(button);
        button->onClick.AddListener([self] {
            if (self) self->gameObject()->SetActive(false);
        });
    }
    button->onClick.AddListener([action = std::move(action)] {
        if (action) action();
    });
}

void ScreenUI::LocateScreen() {
    m_IsShow = gameObject()->activeSelf();
    // A copy made after the group registered its screens is still refreshed with them.
    if (UIGroup* ui = Pool::Find<UIGroup>()) ui->LocateLateScreen(this);
}

void ScreenUI::Awake() {
    onShowDone.AddListener([this] {
        if (UIGroup* ui = UI()) {
            ui->SetActiveGoldPanel(isHaveGoldPanel);
            ui->SetActiveTicketPanel(isHaveGoldPanel);
        }
        // Brings back a button clicked away during the transition, and is the only such call when
        // SetActive shows the screen.
        ActivateHideOnClickButtons();
    });
    onHideDone.AddListener([] {
        UIGroup* ui = UI();
        if (!ui) return;
        // The last active entry of the list decides: with two active screens flagged true, then
        // false, the counters go off, as they do with none active.
        const ScreenUI* last = nullptr;
        for (const ScreenUI* screen : ui->ListScreen())
            if (screen && screen->gameObject()->activeSelf()) last = screen;
        const bool showCounters = last && last->isHaveGoldPanel;
        ui->SetActiveGoldPanel(showCounters);
        ui->SetActiveTicketPanel(showCounters);
    });
}

void ScreenUI::ActivateHideOnClickButtons() {
    for (const auto& button : listButtonHideOnClick)
        if (button) button->gameObject()->SetActive(true);
}

void ScreenUI::Show() {
    if (m_IsShow) return;
    // The flag changes before the transition starts, so a second Show while it runs returns at the
    // guard.
    SetShowState(true);
    ActivateHideOnClickButtons();
    const engine::Handle<ScreenUI> self(this);
    EffectUI::DoShowHide(gameObject(), true, [self](bool) {
        if (self) self->onShowDone.Invoke();
    });
    onShow.Invoke();
    onHaveFocus.Invoke(true);
}

void ScreenUI::Hide() {
    if (!m_IsShow) return;
    SetShowState(false);
    const engine::Handle<ScreenUI> self(this);
    EffectUI::DoShowHide(gameObject(), false, [self](bool) {
        if (self) self->onHideDone.Invoke();
    });
    onHide.Invoke();
    onLostFocus.Invoke(true);
}

void ScreenUI::LostFocus() {
    if (!m_IsFocus) return;
    m_IsFocus = false;
    onLostFocus.Invoke(false);
}

void ScreenUI::HaveFocus() {
    if (m_IsFocus) return;
    m_IsFocus = true;
    onHaveFocus.Invoke(false);
}

void ScreenUI::SetActive(bool isActive) {
    SetShowState(isActive);
    // A transition still running would otherwise switch the object back when it ends.
    EffectUI::KillEffect(gameObject(), EffectUI::ActionType::SHOW);
    EffectUI::KillEffect(gameObject(), EffectUI::ActionType::HIDE);
    gameObject()->SetActive(isActive);
    // The done event fires before onShow or onHide here, whereas in Show and Hide it waits for the
    // transition.
    if (isActive) {
        onShowDone.Invoke();
        onShow.Invoke();
        onHaveFocus.Invoke(false);
    } else {
        onHideDone.Invoke();
        onHide.Invoke();
        onLostFocus.Invoke(false);
    }
}

} // namespace Zarvo
