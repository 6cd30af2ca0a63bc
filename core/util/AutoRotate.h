#pragma once
// Turns its object by rotateVector degrees per second of scaled time, about its own axes (Local) or the
// world's (World).
#include <glm/vec3.hpp>

#include "engine/Behaviour.h"

namespace Zarvo {

class AutoRotate : public engine::Behaviour {
public:
    enum class spaceEnum { Local = 0, World = 1 };

    glm::vec3 rotateVector{0.0f};
    spaceEnum rotateSpace = spaceEnum::Local;

    void Update() override;
};

} // namespace Zarvo
