/*
 * Wraps UI components in getter and setter lambdas for the general tweens. The lambdas hold a
 * Handle instead of a raw pointer, so a tween that outlives its component reads a neutral value
 * and writes nothing. Every shortcut checks for a null target first and registers the component as
 * the tween's target last.
 */
#include "engine/ui/UITweens.h"

#include <cmath>
#include <string>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::UI {

namespace {

// Gives back a killed tween instead of null, so callers can chain calls such as SetEase without a
// check. The warning names the shortcut that was called.
Tweens::TweenPtr Ended(const char* shortcut) {
    Debug::LogWarning(std::string("UITweens: ") + shortcut + " without a target");
    auto t = std::make_shared<Tweener>(0.0f, nullptr, nullptr);
    t->KillSilently();
    return t;
}

// Rounds each value as it is written, not just the end value, so a snapping tween moves in whole
// steps: 10.4 is set as 10.
glm::vec2 Snap(glm::vec2 v, bool snapping) {
    return snapping ? glm::round(v) : v;
}
float Snap(float v, bool snapping) {
    return snapping ? std::round(v) : v;
}

Tweens::TweenPtr Targeted(const Tweens::TweenPtr& t, Object* target) {
    t->SetTarget(target);
    return t;
}

// One axis of the anchored position; the other keeps whatever it is set to meanwhile.
Tweens::TweenPtr AnchorAxis(RectTransform* target, int axis, float end, float duration, bool snapping) {
    const Handle<RectTransform> h(target);
    return Targeted(Tweens::DoFloat([h, axis] { return h ? h->anchoredPosition()[axis] : 0.0f; },
                                    [h, axis, snapping](float v) {
                                        if (!h) return;
                                        // The position is read afresh at each step and one
                                        // component replaced: an x tween writing 5 over (3, 7)
                                        // sets (5, 7). That lets an x and a y tween run on the
                                        // same target together.
                                        glm::vec2 p = h->anchoredPosition();
                                        p[axis] = Snap(v, snapping);
                                        h->SetAnchoredPosition(p);
                                    },
                                    end, duration),
                    target);
}

} // namespace

Tweens::TweenPtr UITweens::DoAnchorPos(RectTransform* target, glm::vec2 end, float duration, bool snapping) {
    if (!target) return Ended("DoAnchorPos");
    const Handle<RectTransform> h(target);
    // Both axes are written at each step, so a single-axis tween running on the same target would
    // be overwritten or overwrite this one.
    return Targeted(Tweens::DoVector2([h] { return h ? h->anchoredPosition() : glm::vec2(0.0f); },
                                      [h, snapping](const glm::vec2& v) {
                                          if (h) h->SetAnchoredPosition(Snap(v, snapping));
                                      },
                                      end, duration),
                    target);
}

Tweens::TweenPtr UITweens::DoAnchorPosX(RectTransform* target, float end, float duration, bool snapping) {
    // Checked here because AnchorAxis has no null check of its own; axis 0 is x, and DoAnchorPosY
    // passes 1.
    if (!target) return Ended("DoAnchorPosX");
    return AnchorAxis(target, 0, end, duration, snapping);
}

Tweens::TweenPtr UITweens::DoAnchorPosY(RectTransform* target, float end, float duration, bool snapping) {
    if (!target) return Ended("DoAnchorPosY");
    return AnchorAxis(target, 1, end, duration, snapping);
}

Tweens::TweenPtr UITweens::DoSizeDelta(RectTransform* target, glm::vec2 end, float duration, bool snapping) {
    if (!target) return Ended("DoSizeDelta");
    const Handle<RectTransform> h(target);
    // The zero vector is only a fallback for a target that is gone; otherwise the getter gives the
    // current size delta.
    return Targeted(Tweens::DoVector2([h] { return h ? h->sizeDelta() : glm::vec2(0.0f); },
                                      [h, snapping](const glm::vec2& v) {
                                          if (h) h->SetSizeDelta(Snap(v, snapping));
                                      },
                                      end, duration),
                    target);
}

// Tweens the group's single alpha value, leaving the colours of the graphics below it untouched.
Tweens::TweenPtr UITweens::DoFade(CanvasGroup* target, float endAlpha, float duration) {
    if (!target) return Ended("DoFade");
    const Handle<CanvasGroup> h(target);
    return Targeted(Tweens::DoFloat([h] { return h ? h->alpha() : 0.0f; },
                                    [h](float v) {
                                        if (h) h->SetAlpha(v);
                                    },
                                    endAlpha, duration),
                    target);
}

Tweens::TweenPtr UITweens::DoFade(Graphic* target, float endAlpha, float duration) {
    if (!target) return Ended("DoFade");
    const Handle<Graphic> h(target);
    // The getter and setter pass the whole colour although only its alpha is to fade. DoColor
    // writes through the same SetColor, so the two running on one graphic compete for it.
    return Targeted(Tweens::DoFade([h] { return h ? h->color() : Color::Clear(); },
                                   [h](const Color& c) {
                                       if (h) h->SetColor(c);
                                   },
                                   endAlpha, duration),
                    target);
}

Tweens::TweenPtr UITweens::DoColor(Graphic* target, const Color& end, float duration) {
    if (!target) return Ended("DoColor");
    const Handle<Graphic> h(target);
    // The end colour includes alpha, so this can fade the graphic as well as recolour it.
    return Targeted(Tweens::DoColor([h] { return h ? h->color() : Color::Clear(); },
                                    [h](const Color& c) {
                                        if (h) h->SetColor(c);
                                    },
                                    end, duration),
                    target);
}

} // namespace engine::UI
