#pragma once
// Tween shortcuts for UI targets, built on Tweens::DoVector2 / DoFloat / DoColor. Each sets its component
// as the tween's target, so the tween dies silently with it (and Tweens::Kill(target) finds it). A null
// target gives a tween that has already ended. Snapping rounds to whole units.
//
//   DoAnchorPos DoAnchorPosX DoAnchorPosY   a RectTransform's anchored position
//   DoSizeDelta                              a RectTransform's size delta
//   DoFade(CanvasGroup)                      a canvas group's alpha
//   DoFade(Graphic) DoColor(Graphic)         a graphic's colour alpha, or its whole colour
#include <glm/vec2.hpp>

#include "engine/Color.h"
#include "engine/Tweens.h"

namespace engine::UI {

class CanvasGroup;
class Graphic;
class RectTransform;

class UITweens {
public:
    using TweenPtr = Tweens::TweenPtr;

    static TweenPtr DoAnchorPos(RectTransform* target, glm::vec2 end, float duration, bool snapping = false);
    static TweenPtr DoAnchorPosX(RectTransform* target, float end, float duration, bool snapping = false);
    static TweenPtr DoAnchorPosY(RectTransform* target, float end, float duration, bool snapping = false);
    static TweenPtr DoSizeDelta(RectTransform* target, glm::vec2 end, float duration, bool snapping = false);
    static TweenPtr DoFade(CanvasGroup* target, float endAlpha, float duration);
    static TweenPtr DoFade(Graphic* target, float endAlpha, float duration);
    static TweenPtr DoColor(Graphic* target, const Color& end, float duration);
};

} // namespace engine::UI
