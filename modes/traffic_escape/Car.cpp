#include "modes/traffic_escape/Car.h"

#include "engine/Tweens.h"

namespace Zarvo::TrafficEscape {

void Car::Init(const std::vector<glm::vec3>& tweenMovePath) {
    const int pathLength = carInfo ? carInfo->GetPathLength() : 0;
    totalMoveTime = static_cast<float>(pathLength) / moveSpeed;
    if (carInfo) carInfo->movePath = tweenMovePath;
    listObstacle.clear();
    SetActive(hint.Get(), false);
    SetActive(helper.Get(), false);
}

void Car::Pause() {
    engine::Tweens::Pause(TweenMoveID());
}

void Car::UnPause() {
    engine::Tweens::Play(TweenMoveID());
}

} // namespace Zarvo::TrafficEscape
