/*
 * Pulses an image's alpha and puts the colour read in Start back at the end.
 */
#include "core/ui/ScreenEffect.h"

#include "engine/Ease.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace Zarvo {

void ScreenEffect::Start() {
    if (Image) startColor = Image->color();
}

void ScreenEffect::PlayEffect() {
    engine::Tweens::Kill(this);
    engine::UI::Image* image = Image.Get();
    if (!image) return;
    // A flash cut short can leave the alpha part-way, so the new one has to begin from the saved
    // colour.
    image->SetColor(startColor);
    const engine::Handle<ScreenEffect> self(this);
    engine::UI::UITweens::DoFade(image, 1.0f, TIME_PULSE)
        ->SetLoops(PULSE_LOOPS, engine::LoopType::Yoyo)
        .SetTarget(this)
        .OnComplete([self] {
            if (self && self->Image) self->Image->SetColor(self->startColor);
        });
}

} // namespace Zarvo
