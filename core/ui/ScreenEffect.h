#pragma once
// The full-screen flash when a car runs a red light: the image's alpha pulses to 1 twice (0.8 s in all)
// and the image returns to the colour it had when the component started.
//
//   PlayEffect()   kills a flash still running, starts from startColor, pulses, ends at startColor
#include "core/framework/_BaseBehaviour.h"
#include "engine/Color.h"
#include "engine/Handle.h"

namespace engine::UI {
class Image;
}

namespace Zarvo {

class ScreenEffect : public _BaseBehaviour {
public:
    static constexpr float TIME_PULSE = 0.2f;
    static constexpr int PULSE_LOOPS = 4; // up, down, up, down

    // Editor fields.
    engine::Handle<engine::UI::Image> Image;
    engine::Color startColor = engine::Color::Clear();

    void Start() override;
    void PlayEffect();
};

} // namespace Zarvo
