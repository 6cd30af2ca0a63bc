#pragma once
// The marker inside a car model template: the body that takes the colour, the pieces that follow it a
// shade lighter (roof, bonnet stripes), and where the direction arrows sit on the roof.
#include <vector>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class ShapeRenderer;
class Transform;
} // namespace engine

namespace Zarvo {

class CarMesh : public _BaseBehaviour {
public:
    engine::Handle<engine::ShapeRenderer> MainMesh;
    engine::Handle<engine::Transform> ArrowTrans;
    std::vector<engine::Handle<engine::ShapeRenderer>> lighterMeshes;
};

} // namespace Zarvo
