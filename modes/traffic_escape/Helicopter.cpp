#include "modes/traffic_escape/Helicopter.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Zarvo::TrafficEscape {

void Helicopter::Update() {
    engine::GameObject* fan = m_HelicopterFan.Get();
    if (!fan) return;
    engine::Transform* t = fan->transform();
    const float radians = glm::radians(FAN_DEGREES_PER_SECOND * engine::Time::deltaTime());
    // The board lies in x and y with the camera along z: z is the model's up.
    t->SetLocalRotation(t->localRotation() * glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f)));
}

} // namespace Zarvo::TrafficEscape
