#pragma once
// A button: a click while interactable runs onClick's listeners in order.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    using ButtonClickedEvent = UIEvent<>;

    ButtonClickedEvent onClick;

    // A click as the pointer gives it: nothing unless interactable.
    void OnPointerClick() override;
};

} // namespace engine::UI
