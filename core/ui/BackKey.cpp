/*
 * Polls for Escape each frame and gives the press to the topmost shown popup, or to the callback
 * when none is open.
 */
#include "core/ui/BackKey.h"

#include "core/framework/Pool.h"
#include "core/ui/BasePopup.h"
#include "core/ui/UIGroup.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"

namespace Zarvo {

void BackKey::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Back();
}

BasePopup* BackKey::TopPopup() {
    UIGroup* ui = Pool::Find<UIGroup>();
    if (!ui) return nullptr;
    BasePopup* top = nullptr;
    for (ScreenUI* screen : ui->ListScreen()) {
        auto* popup = dynamic_cast<BasePopup*>(screen);
        // The comparison is strict, so of two popups with equal show order the earlier in the list
        // wins.
        if (popup && popup->IsShow() && (!top || popup->ShowOrder() > top->ShowOrder())) top = popup;
    }
    return top;
}

bool BackKey::Back() {
    if (BasePopup* popup = TopPopup()) {
        engine::UI::Button* close = popup->btnClose.Get();
        // A popup that is mid-animation stays open but still uses up the press.
        if (close && close->gameObject()->activeInHierarchy() && !popup->IsLockClick) popup->OnHideClick();
        return true;
    }
    if (onBackWithoutPopup) onBackWithoutPopup();
    return false;
}

} // namespace Zarvo
