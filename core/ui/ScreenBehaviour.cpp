/*
 * Binds one action to a button, so binding again never stacks clicks; an empty action is skipped
 * and the click still raises its sound.
 */
#include "core/ui/ScreenBehaviour.h"

#include "core/framework/EventController.h"
#include "engine/ui/Button.h"

namespace Zarvo {

void ScreenBehaviour::SetEvent(engine::UI::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([action = std::move(action)] {
        if (action) action();
        EventController::RaiseEvent(SOUND_BTN, EventParam{});
    });
}

} // namespace Zarvo
