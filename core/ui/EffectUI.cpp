/*
 * Runs show and hide transitions on a screen object. The static entry picks the component for the
 * wanted action and hands it the callback; the component stops the opposite transition, then
 * either switches the object at once or builds a tagged sequence. A hide switches the object off
 * only when its sequence completes, so killing it leaves the object on. Ids are made from the
 * object and the action, which lets one call stop a transition started by another component.
 */
#include "core/ui/EffectUI.h"

#include "engine/GameObject.h"
#include "engine/Sequence.h"
#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace Zarvo {

namespace {

EffectUI::ActionType ActionOf(bool isShow) {
    return isShow ? EffectUI::ActionType::SHOW : EffectUI::ActionType::HIDE;
}

} // namespace

// Components of the same action on one object share this id, so starting one kills the other's
// run.
std::string EffectUI::EffectID(const engine::GameObject* object, ActionType action) {
    if (!object) return {};
    return std::string("EffectUI_") + (action == ActionType::SHOW ? "SHOW" : "HIDE") +
           std::to_string(object->GetInstanceID());
}

std::string EffectUI::EffectID() const {
    return EffectID(gameObject(), action);
}

void EffectUI::KillEffect(engine::GameObject* object, ActionType action) {
    if (object) engine::Tweens::Kill(EffectID(object, action), false);
}

void EffectUI::DoShowHide(engine::GameObject* object, bool isShow, std::function<void(bool)> onDone) {
    if (!object) return;
    EffectUI* chosen = nullptr;
    // There is no break, so the last matching component wins.
    for (EffectUI* e : object->GetComponents<EffectUI>())
        if (e->action == ActionOf(isShow)) chosen = e;
    if (chosen) {
        chosen->onDone = std::move(onDone);
        chosen->DoShowHide(isShow);
        return;
    }
    // With no component for this action, a running transition of the other one must still be
    // stopped, or its end could undo the switch.
    KillEffect(object, ActionOf(!isShow));
    object->SetActive(isShow);
    if (onDone) onDone(isShow);
}

void EffectUI::DoShowHide(bool isShow) {
    engine::GameObject* object = gameObject();
    // A transition of the other action would otherwise finish later and undo this one.
    KillEffect(object, ActionOf(!isShow));
    // The sequence keeps its own copy, because a later call may replace onDone while this one is
    // running.
    const std::function<void(bool)> done = onDone;
    if (effect == EffectType::INSTANTLY) {
        object->SetActive(isShow);
        if (done) done(isShow);
        return;
    }
    // This activates the object even for a hide, so hiding an inactive object shows it for the
    // length of the transition.
    const std::shared_ptr<engine::Sequence> sequence = SetUpEffect();
    if (effect == EffectType::GROUP_CANVAS_FADE)
        sequence->Join(isShow ? GroupCanvasFade(0.0f, 1.0f, time, ease)
                              : GroupCanvasFade(1.0f, 0.0f, time, ease));
    else
        sequence->Join(SlideRightToLeft(isShow, time, ease));
    const engine::Handle<engine::GameObject> target(object);
    sequence->OnComplete([target, isShow, done] {
        // The object goes off before the callback runs, so the callback sees the final state.
        if (!isShow && target) target->SetActive(false);
        if (done) done(isShow);
    });
}

std::shared_ptr<engine::Sequence> EffectUI::SetUpEffect() {
    // Must come before the new sequence takes the same id, or the kill would hit the new one too.
    engine::Tweens::Kill(EffectID(), false);
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    std::shared_ptr<engine::Sequence> sequence = engine::Tweens::CreateSequence();
    sequence->SetId(EffectID());
    // Dies silently with its object.
    sequence->SetTarget(gameObject());
    return sequence;
}

std::shared_ptr<engine::Sequence> EffectUI::GroupCanvasFade(float from, float to, float duration,
                                                            engine::Ease curve) {
    auto* group = gameObject()->GetComponent<engine::UI::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::UI::CanvasGroup>();
    // Set at once so the old alpha is not drawn before the sequence first runs. A show that
    // interrupts a hide therefore starts from 0, not from the alpha reached.
    group->SetAlpha(from);
    std::shared_ptr<engine::Sequence> sequence = engine::Tweens::CreateSequence();
    sequence->Append(engine::UI::UITweens::DoFade(group, from, 0.0f));
    auto fade = engine::UI::UITweens::DoFade(group, to, duration);
    fade->SetEase(curve);
    sequence->Append(fade);
    return sequence;
}

std::shared_ptr<engine::Sequence> EffectUI::SlideRightToLeft(bool isShow, float duration,
                                                             engine::Ease curve) {
    engine::UI::RectTransform* rect = engine::UI::RectTransform::Of(gameObject());
    // The size is read before the anchors move, because sizeDelta is relative to them. A stretched
    // rect 540 wide may have a sizeDelta of 0; with both anchors at the centre it becomes 540, so
    // a show slides from 540 to 0 and a hide from 0 to -540.
    const engine::UI::Rect r = rect->rect();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta({r.width, r.height});
    const float x = rect->sizeDelta().x;
    std::shared_ptr<engine::Sequence> sequence = engine::Tweens::CreateSequence();
    sequence->Append(engine::UI::UITweens::DoAnchorPosX(rect, isShow ? x : 0.0f, 0.0f));
    auto slide = engine::UI::UITweens::DoAnchorPosX(rect, isShow ? 0.0f : -x, duration, false);
    slide->SetEase(curve);
    sequence->Append(slide);
    return sequence;
}

void EffectUI::TestEffect() {
    // Goes through the static entry, so the last component of this action runs, which may not be
    // this one.
    DoShowHide(gameObject(), action == ActionType::SHOW, nullptr);
}

void EffectUI::OnDestroy() {
    engine::Tweens::Kill(EffectID(), false);
}

} // namespace Zarvo
