#pragma once
// A walker's walk: one path tween through start, middle and finish (timeMove seconds a crossing), played
// back and forth without end. It turns at both ends, waits 1 to 3 s after every crossing and, every other
// time on average, stops a second at the middle to jump. The pauses run on real time.
//
//   CreateMovementLoopPaths(points, callMidPath)   the endless walk through the points
//   CreateMovementTween(endPos, onComplete)        one crossing to endPos
//   CreateMovementLoop(endPos, onComplete)         crossings to endPos and back, onComplete after each
//   StopMovement()                                 kills the walk's tweens without completing them
//
// randomRange(min, max) draws the pauses and the middle's coin, in [min, max); the engine's unseeded
// source unless a test gives its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/framework/_BaseBehaviour.h"
#include "engine/PathTween.h"

namespace Zarvo::TrafficEscape {

class PedestrianMovement : public _BaseBehaviour {
public:
    using Callback = std::function<void()>;
    static constexpr float MID_PAUSE = 1.0f; // seconds of real time
    static constexpr int MIN_END_PAUSE = 1;  // whole seconds of real time, from ...
    static constexpr int MAX_END_PAUSE = 3;  // ... to, both included
    static constexpr float LOOP_START_DELAY = 1.0f;

    std::shared_ptr<engine::Tween> m_TweenMove;
    float timeMove = 5.0f;
    std::function<int(int min, int max)> randomRange;

    std::string TweenMoveID() const;

    void CreateMovementLoopPaths(const std::vector<glm::vec3>& paths, Callback callMidPath);
    void StopMovement();
    static glm::quat GetRotation(const glm::vec3& direction);
    void CreateMovementTween(const glm::vec3& endPos, Callback onComplete);
    void CreateMovementLoop(const glm::vec3& endPos, Callback onComplete);

private:
    int Draw(int min, int max) const;
    // The tween holds still for seconds of real time, then goes on (unless it has died meanwhile).
    static void PauseFor(const std::shared_ptr<engine::Tween>& tween, float seconds);
    void FaceTowards(const glm::vec3& endPos);
};

} // namespace Zarvo::TrafficEscape
