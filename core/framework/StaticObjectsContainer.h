#pragma once
// Parent of the controllers that live for the whole run; scanned before the event controller's own.
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

namespace Zarvo {

class StaticObjectsContainer : public engine::Behaviour {
public:
    engine::Handle<engine::Transform> staticControllersParent;
};

} // namespace Zarvo
