#pragma once
// UI pointer handlers beside engine::IPointerDownHandler and engine::IPointerUpHandler (which the
// EventSystem also calls on UI objects).
//
//   IPointerClickHandler::OnPointerClick   the pointer went down and came up on this object's handler
//                                          without a drag in between
// Handlers on disabled behaviours or inactive objects are skipped.
#include "engine/PointerEvents.h"

namespace engine::UI {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

} // namespace engine::UI
