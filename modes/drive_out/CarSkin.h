#pragma once
// The body colour of a drive-out car. The shop's car model reaches it as a hook that changes nothing:
// drive-out cars keep their body with their colour.
#include "core/data/ColorType.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class ShapeRenderer;
} // namespace engine

namespace Zarvo::DriveOut {

class CarSkin : public _BaseBehaviour {
public:
    engine::Handle<engine::ShapeRenderer> m_MeshRenderer; // the body
    engine::Handle<engine::GameObject> m_ModelHolder;     // for a replaceable model; unused
    engine::Handle<engine::GameObject> m_CurrentModel;    // unused

    void SetCarColor(ColorType colour);
    void SetCarSkin(ColorType colour) { (void)colour; }
};

} // namespace Zarvo::DriveOut
