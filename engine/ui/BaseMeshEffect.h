#pragma once
// A change to what the graphic on the same object draws (shadows, outlines), applied in component
// order after the graphic made its shapes.
#include "engine/Behaviour.h"
#include "engine/ui/UIMesh.h"

namespace engine::UI {

class BaseMeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(UIMesh& mesh) const = 0;
};

} // namespace engine::UI
