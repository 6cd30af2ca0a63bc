#pragma once
// What a child asks of the layout group above it: to be left out, or a preferred size (negative: none,
// the child's current size counts).
#include "engine/Behaviour.h"

namespace engine::UI {

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
};

} // namespace engine::UI
