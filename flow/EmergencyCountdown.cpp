/*
 * Polls the play-mode group's clock on each update and drives fill, strip width and glow from one
 * ratio of time left.
 */
#include "flow/EmergencyCountdown.h"

#include "core/framework/Pool.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GamePlayGroup.h"

namespace Zarvo {

float EmergencyCountdown::Ratio(float time, float maxTime) {
    // A maximum of 0 counts as no time left, so the bar shows full and red instead of dividing by
    // zero.
    return maxTime == 0.0f ? 0.0f : time / maxTime;
}

void EmergencyCountdown::Apply(float ratio) {
    // The bounds share 0.2 without overlap: exactly 0.2 is red only, 0.5 is still orange, and
    // above that both glows are off.
    if (glowImageOrange) SetActive(glowImageOrange->gameObject(), ratio > RATIO_RED && ratio <= RATIO_ORANGE);
    if (glowImageRed) SetActive(glowImageRed->gameObject(), ratio <= RATIO_RED);
    if (progessImage) progessImage->SetFillAmount(1.0f - ratio);
    if (rectEffect)
        rectEffect->SetSizeWithCurrentAnchors(engine::UI::RectTransform::Axis::Horizontal,
                                              (1.0f - ratio) * size);
}

void EmergencyCountdown::Start() {
    // Read once, before Apply starts resizing this same rect; a later read would give the shrunken
    // width.
    if (rectEffect) size = rectEffect->rect().width;
}

void EmergencyCountdown::Update() {
    // Pool::Find: a scene without the play-mode group has no countdown to show.
    const GamePlayGroup* group = Pool::Find<GamePlayGroup>();
    if (!group) return;
    Apply(Ratio(group->time, group->maxTime));
}

} // namespace Zarvo
