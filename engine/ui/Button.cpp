/*
 * Passes a pointer click to onClick's listeners, but only while interactable.
 */
#include "engine/ui/Button.h"

namespace engine::UI {

void Button::OnPointerClick() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

} // namespace engine::UI
