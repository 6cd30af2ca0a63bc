#pragma once
// The drive-out level template and the car-out effect, drawn as simple shaded shapes. The board lies in
// the x-z plane seen from above (+y): a ring road of radius RING_RADIUS with twelve waypoints (waypoint i
// at angle 30 i degrees, rising index counter-clockwise on screen), and an entrance road at every ring
// waypoint any lane pattern uses. Roads leave the ring mostly upwards and downwards so that the queues
// fit a portrait screen. Cars point their nose along local +z with their roof up (+y).
//
//   Register()                 the template paths below (once, before the first level)
//   RingPoint(i)               where ring waypoint i stands
//   ENTRANCE_WAYPOINTS         the ring waypoints with an entrance in the template
#include <array>

#include <glm/vec3.hpp>

namespace Zarvo::DriveOut {

class DriveOutTemplates {
public:
    static constexpr const char* LEVEL = "DriveOut/Level";
    static constexpr const char* CAR_OUT_EFFECT = "DriveOut/CarOutEffect";
    static constexpr float RING_RADIUS = 4.0f;
    static constexpr int QUEUE_SLOTS = 4;
    // Every waypoint the shipped lane patterns join: Three {1, 5, 9}, Four {1, 4, 7, 10}, Six the odd ones.
    static constexpr std::array<int, 8> ENTRANCE_WAYPOINTS{1, 3, 4, 5, 7, 9, 10, 11};
    // Ring cars switched on in the template (the opening level picks its own).
    static constexpr std::array<bool, 12> RING_CAR_ON{true, true, false, true, true, false,
                                                      true, true, false, true, true, false};

    static void Register();
    static bool IsRegistered();
    static glm::vec3 RingPoint(int index);
};

} // namespace Zarvo::DriveOut
