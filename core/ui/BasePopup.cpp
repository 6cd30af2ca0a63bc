/*
 * Opens and closes a popup, scaling its panel when animation is on. Show and Hide take IsLockClick
 * first and release it when the tween completes, or at once without one; a call made while it is
 * held is dropped. Tweens carry an id unique to the object, so a later Show, Hide or destruction
 * can kill them.
 */
#include "core/ui/BasePopup.h"

#include "core/ui/ParentFitScaler.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"

namespace Zarvo {

std::string BasePopup::TweenID() const {
    return "Anim" + std::to_string(gameObject()->GetInstanceID());
}

void BasePopup::Awake() {
    ScreenUI::Awake();
    const engine::Handle<BasePopup> self(this);
    SetEvent(btnClose.Get(), [self] {
        if (self) self->OnHideClick();
    });
}

void BasePopup::OnHideClick() {
    Hide();
}

void BasePopup::OnDestroy() {
    engine::Tweens::Kill(TweenID(), false);
}

void BasePopup::Show() {
    if (IsLockClick) return;
    engine::Tweens::Kill(TweenID(), false);
    SetShowState(true);
    IsLockClick = true;
    gameObject()->SetActive(true);
    if (blackPanel) blackPanel->SetActive(isShowBlackPanel);
    engine::GameObject* panel = mainPanel.Get();
    // A closing animation leaves the panel at scale 0; without this reset the target read below
    // could be 0 and the popup would open invisible.
    if (panel) panel->transform()->SetLocalScale(glm::vec3(1.0f));
    if (isShowOverall) transform()->SetAsLastSibling();
    if (panel)
        if (auto* scaler = panel->GetComponent<AspectRatioScaler>()) scaler->UpdateRect();

    const engine::Handle<BasePopup> self(this);
    // Without a panel there is nothing to scale: the popup opens at once rather than staying locked.
    if (isHaveAnim && panel) {
        const glm::vec3 target = panel->transform()->localScale();
        panel->transform()->SetLocalScale(glm::vec3(0.0f));
        auto tween = engine::Tweens::DoScale(panel->transform(), target, TWEEN_TIME);
        tween->SetEase(engine::Ease::InQuad).SetId(TweenID()).OnComplete([self] {
            if (!self) return;
            self->onShowDone.Invoke();
            self->IsLockClick = false;
        });
    } else {
        // Without animation onShowDone runs before onShow, and with it, after. Either way the lock
        // is still held, so a Hide called from an onShowDone listener is dropped.
        onShowDone.Invoke();
        IsLockClick = false;
    }
    onShow.Invoke();
    onHaveFocus.Invoke(true);
}

void BasePopup::Hide() {
    if (IsLockClick) return;
    engine::Tweens::Kill(TweenID(), false);
    SetShowState(false);
    IsLockClick = true;
    const engine::Handle<BasePopup> self(this);
    // The handle guards against the popup being destroyed before the tween ends. A Show called
    // from an onHideDone listener is dropped, as the lock is released last.
    const auto close = [self] {
        if (!self) return;
        self->gameObject()->SetActive(false);
        self->onHideDone.Invoke();
        self->IsLockClick = false;
    };
    engine::GameObject* panel = mainPanel.Get();
    if (isHaveAnim && panel) {
        auto tween = engine::Tweens::DoScale(panel->transform(), 0.0f, TWEEN_TIME);
        tween->SetEase(engine::Ease::InBack).SetId(TweenID()).OnComplete(close);
    } else {
        close();
    }
    onHide.Invoke();
    onLostFocus.Invoke(true);
}

} // namespace Zarvo
