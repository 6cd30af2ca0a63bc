/*
 * Shows a short text with a single tween sequence and hides the toast when it completes. Show puts
 * the position and alpha back to their start, then runs the fade, the rise and the growth
 * together.
 */
#include "core/ui/ToastNotify.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace Zarvo {

engine::UI::RectTransform* ToastNotify::RectTrans() {
    return SingleGet<engine::UI::RectTransform>();
}
engine::UI::CanvasGroup* ToastNotify::CanvasGr() {
    return SingleGet<engine::UI::CanvasGroup>();
}
engine::UI::Text* ToastNotify::TxtContent() {
    return SingleGetChild<engine::UI::Text>(true);
}

// The instance id keeps the sequences of two toasts apart: id 42 gives "Toast42".
std::string ToastNotify::TweenID() const {
    return "Toast" + std::to_string(GetInstanceID());
}

ToastNotify* ToastNotify::SetContent(const std::string& content) {
    if (engine::UI::Text* text = TxtContent()) text->SetText(content);
    return this;
}

void ToastNotify::ShowAdsNotReady() {
    // A toast still showing keeps its text and its animation.
    if (IsShowing()) return;
    SetContent(ADS_NOT_READY)->Show();
}

void ToastNotify::Show() {
    if (IsShowing()) return;
    BaseToast::Show();
    // The last showing left the toast RISE units up, so it must return to the centre or the next
    // rise would have no way to go.
    engine::UI::RectTransform* rect = RectTrans();
    if (rect)
        rect->SetAnchoredPosition({0.0f, 0.0f});
    else
        transform()->SetLocalPosition(glm::vec3(0.0f));

    auto seq = engine::Tweens::CreateSequence();
    seq->SetId(TweenID());
    if (engine::UI::CanvasGroup* group = CanvasGr()) {
        // A fade of zero length clears the alpha left at 1 by the last showing.
        seq->Append(engine::UI::UITweens::DoFade(group, 0.0f, 0.0f));
        auto fadeIn = engine::UI::UITweens::DoFade(group, 1.0f, FADE_TIME);
        fadeIn->SetEase(engine::Ease::InOutQuad);
        seq->Append(fadeIn);
    } else {
        seq->AppendInterval(FADE_TIME);
    }
    if (rect) {
        auto rise = engine::UI::UITweens::DoAnchorPosY(rect, RISE, FADE_TIME);
        rise->SetEase(engine::Ease::InOutQuad);
        seq->Join(rise);
    }
    // The growth outlasts the rest: fade and rise end at 0.5 s, and for the remaining 0.7 s the
    // toast only grows before it hides.
    auto grow = engine::Tweens::DoScale(transform(), SCALE_END, SCALE_TIME);
    grow->SetEase(engine::Ease::OutQuad);
    seq->Join(grow);
    engine::Handle<ToastNotify> self(this);
    seq->OnComplete([self] {
        if (self) self->Hide();
    });
}

} // namespace Zarvo
