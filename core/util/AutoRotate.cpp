/*
 * Multiplies the frame's step onto the right of the local rotation or the left of the world one,
 * which selects the axes.
 */
#include "core/util/AutoRotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"

namespace Zarvo {

void AutoRotate::Update() {
    const glm::quat step = engine::Transform::Euler(rotateVector * engine::Time::deltaTime());
    engine::Transform* t = transform();
    if (rotateSpace == spaceEnum::Local)
        t->SetLocalRotation(t->localRotation() * step);
    else
        t->SetRotation(step * t->rotation());
}

} // namespace Zarvo
