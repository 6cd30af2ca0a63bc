#pragma once
// Raises the button sound on every click on its object (beside the button's own click handler).
#include "engine/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace Zarvo {

class ButtonSound : public engine::Behaviour, public engine::UI::IPointerClickHandler {
public:
    void OnPointerClick() override;
};

} // namespace Zarvo
