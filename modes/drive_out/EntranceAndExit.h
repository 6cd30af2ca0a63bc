#pragma once
// An entrance of the roundabout, which is also the exit of one colour: its road, the queue of waiting
// cars and the paths onto the ring and off the board. Positions are in the level's space (the level and
// its entrances stand at the origin unturned, so local and world agree).
//
//   Init(colour, carActive, seed)   exit colour, paths, the first carActive queue cars on, queue colours
//   GetFirstCarInLineMoveIn()       takes the first queue car out of the queue (none when it is off)
//   MoveCarInLine()                 the rest of the queue moves up one slot in 1 s
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/ColorType.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class ShapeRenderer;
} // namespace engine

namespace Zarvo::DriveOut {

class Car;
class Waypoint;

class EntranceAndExit : public _BaseBehaviour {
public:
    static constexpr const char* TWEEN_MOVE_CAR_IN_LINE = "MoveCarInLine";
    static constexpr float MOVE_IN_LINE_TIME = 1.0f;

    ColorType exitColorType = ColorType::None;
    engine::Handle<Waypoint> linkWaypoint;
    engine::Handle<engine::GameObject> turnPointEntrance;
    engine::Handle<engine::GameObject> turnPointExit;
    engine::Handle<engine::GameObject> roadDisplay;
    engine::Handle<engine::ShapeRenderer> exitRoadSpriteRenderer;
    std::vector<engine::Handle<Car>> carsWaitLine; // item 0 enters first
    std::vector<glm::vec3> waypointMoveInPos;      // queue slot i: where queue car i waits
    std::vector<glm::vec3> waypointMoveOutPos;     // at least 3 points of the road off the board
    std::vector<glm::vec3> moveInPath;
    std::vector<glm::vec3> moveOutPath;

    bool IsHaveCarWaitInLine() const;

    void Init(ColorType colour, int carActive, int seed);
    Car* GetFirstCarInLineMoveIn();
    void MoveCarInLine();

private:
    void SetExitRoadColor(ColorType colour);
    void InitMovePath();
    void SetupCar(int carActive);
    void SetCarInLineColor(int seed);
};

} // namespace Zarvo::DriveOut
