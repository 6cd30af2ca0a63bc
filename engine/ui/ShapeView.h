#pragma once
// A UI picture of the 3D shapes below its object: every active, enabled ShapeRenderer of the subtree is
// drawn flat-shaded, as if seen along +z after viewRotation (the board's own view is no rotation), fitted
// into the rectangle and centred in it. Faces are ordered far to near by their centres; closed shapes
// show only the faces turned to the viewer. Lets a board object (a vehicle) appear on a screen.
//
//   viewRotation   how the model is turned before it is seen
//   padding        canvas units kept free on every side of the rectangle
// The shapes' objects should sit on UI_LAYER, which the board cameras leave out, so they are not also
// drawn in the world.
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/UILayer.h"

namespace engine::UI {

class ShapeView : public Graphic {
public:
    glm::quat viewRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float padding = 0.0f;

    ShapeView() { raycastTarget = false; }

    void Populate(UIMesh& mesh, float pixelsPerUnit) const override;
};

} // namespace engine::UI
