#pragma once
// Base of the screens and of the few item views that only want the click binder.
#include <functional>

#include "core/framework/_BaseBehaviour.h"

namespace engine::UI {
class Button;
}

namespace Zarvo {

class ScreenBehaviour : public _BaseBehaviour {
public:
    static constexpr const char* SOUND_BTN = "Sound.SOUND_BTN";

    // Replaces every click listener of the button with one that runs the action, then raises the
    // button sound. Nothing for a null button.
    virtual void SetEvent(engine::UI::Button* button, std::function<void()> action);
};

} // namespace Zarvo
