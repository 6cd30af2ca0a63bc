#pragma once
// A vehicle of the board (car, truck, bulldozer, obstacle, fire truck): a board object with its move record
// and the data of its drive. Its first child is the model; the move arrows are the record's.
//
//   Init(tweenMovePath)   the world route of the drive: totalMoveTime = route length / moveSpeed
//   carInfo               facing, move code, grid route (on the same object)
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Handle.h"
#include "modes/traffic_escape/CarInfo.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"

namespace Zarvo::TrafficEscape {

class Car : public TrafficEscapeObject {
public:
    static constexpr float MOVE_SPEED = 10.0f; // grid cells per second

    engine::Handle<CarInfo> carInfo;
    engine::Handle<engine::GameObject> hint;   // hint marker, off after Init
    engine::Handle<engine::GameObject> helper; // helicopter-target marker, may be absent
    float totalMoveTime = 0.0f;                // seconds
    float moveSpeed = MOVE_SPEED;
    std::vector<engine::Handle<Car>> listObstacle; // obstacles a bulldozer carries away

    void Init(const std::vector<glm::vec3>& tweenMovePath);
    // Pause or resume every tween with the identifier TweenMoveID.
    void Pause();
    void UnPause();
    bool isHint() const { return hint && hint->activeSelf(); }
};

} // namespace Zarvo::TrafficEscape
