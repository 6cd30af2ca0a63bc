#pragma once
// The unpuzzle board's templates and scenery, drawn as simple shaded shapes. The board lies in the x-y
// plane facing a camera that looks along +z; cells are one unit apart in the level object, objects stand
// towards the camera (-z). A car drives along its local +y, its roof towards -z.
//
// The ring road of background i runs around a square of RING_SIDE[i] cells (the largest grid of that
// background), ROAD_GAP outside it; a waypoint stands on it beside every possible column and row centre
// (every half unit), so a car leaving any grid of that background in any direction meets one. Each side
// runs from the bottom middle round its half of the square to the top middle and up off the screen
// through the gates.
//
//   Register()                       the template paths below (once, before the first board)
//   BuildScenery(scene, level)       backgrounds, decorations, fences and gates under the builder
//   BuildGroup(scene, object)        the mode on object as the game has it: the group, its builder (on the
//                                    group's own object, so the group finds the old board), the rules, the
//                                    scenery and the board's camera
//   RingHalf(i)                      distance of background i's ring road from the board's centre
#include <array>
#include <cstddef>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace Zarvo::Unpuzzle {

class UnpuzzleGroup;
class UnpuzzleLevel;

class UnpuzzleTemplates {
public:
    static constexpr const char* ROAD = "Unpuzzle/Road";
    static constexpr const char* CAR = "Unpuzzle/Car";
    static constexpr const char* PARKING = "Unpuzzle/ParkingBlock";
    static constexpr const char* ROTATOR = "Unpuzzle/Rotator";
    static constexpr const char* HELICOPTER = "Unpuzzle/Helicopter";
    static constexpr std::array<const char*, 3> OUTLINE{"Unpuzzle/OutlineRoad0", "Unpuzzle/OutlineRoad1",
                                                        "Unpuzzle/OutlineRoad2"};
    static constexpr const char* HIT_PARTICLE = "Unpuzzle/CarHitParticle";
    static constexpr const char* OUT_PARTICLE = "Unpuzzle/CarOutParticle";
    static constexpr const char* PARKING_PARTICLE = "Unpuzzle/ParkingBlockParticle";
    static constexpr const char* REVEAL_PARTICLE = "Unpuzzle/CarRevealParticle";

    static constexpr std::array<int, 3> RING_SIDE{3, 5, 8};
    static constexpr float ROAD_GAP = 0.75f;
    static constexpr float ROAD_HALF_WIDTH = 0.4f;
    static constexpr float EXIT_FAR = 24.0f; // local y where the road out ends, well above any view
    static constexpr float GATE_Y = 4.2f;    // world height of the gates on the road out
    // The camera faces the board along +z from CAMERA_DISTANCE, the board a little low under the top bar.
    static constexpr float VIEW_HALF_HEIGHT = 6.6f;
    static constexpr float VIEW_CENTER_Y = 0.6f;
    static constexpr float CAMERA_DISTANCE = 20.0f;

    static void Register();
    static bool IsRegistered();
    static void BuildScenery(engine::Scene& scene, UnpuzzleLevel& level);
    static UnpuzzleGroup* BuildGroup(engine::Scene& scene, engine::GameObject& object);
    static float RingHalf(int background) {
        return static_cast<float>(RING_SIDE[static_cast<std::size_t>(background)]) * 0.5f + ROAD_GAP;
    }
};

} // namespace Zarvo::Unpuzzle
