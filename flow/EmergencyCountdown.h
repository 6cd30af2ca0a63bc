#pragma once
// The bar of the Emergency countdown: it fills as the play-mode group's time runs out, with a glow strip
// as wide as the filled part, orange from half the time and red in the last fifth.
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine::UI {
class Image;
class RectTransform;
} // namespace engine::UI

namespace Zarvo {

class EmergencyCountdown : public _BaseBehaviour {
public:
    static constexpr float RATIO_ORANGE = 0.5f;
    static constexpr float RATIO_RED = 0.2f;

    // Editor fields.
    engine::Handle<engine::UI::Image> progessImage; // filled image
    engine::Handle<engine::UI::RectTransform> rectEffect;
    engine::Handle<engine::UI::Image> glowImageOrange;
    engine::Handle<engine::UI::Image> glowImageRed;
    float size = 0.0f; // the strip's full width, read from rectEffect when the bar starts

    static float Ratio(float time, float maxTime);
    // Shows the bar for the ratio of time left.
    void Apply(float ratio);

    void Start() override;
    void Update() override;
};

} // namespace Zarvo
