/*
 * Turns each pointer click into a bus event and keeps no state.
 */
#include "core/ui/ButtonSound.h"

#include "core/framework/EventController.h"
#include "core/ui/ScreenBehaviour.h"

namespace Zarvo {

void ButtonSound::OnPointerClick() {
    EventController::RaiseEvent(ScreenBehaviour::SOUND_BTN, EventParam{});
}

} // namespace Zarvo
