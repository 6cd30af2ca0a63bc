#pragma once
// A vehicle of the board (car, truck, bulldozer, obstacle, fire truck): a board object with its move record
// and its drive. Its first child is the model; the move arrows are the record's.
//
//   Init(tweenMovePath)        the world route of the drive: totalMoveTime = route length / moveSpeed
//   OnStartMoveCar()           moving; hint marker off
//   CreateMovementTween(onExit)  one linear path tween (TweenMoveID) through carInfo.movePath; turns at
//                              corners (TweenRotateID); onExit once when the nose leaves the view, or at
//                              the end of a route that never left it
//   OnStopCarMovement()        stands where it is: move and turn tweens killed, not moving
//   PerformHitReaction(B, fn)  the struck vehicle B is shoved or swung aside (B's TweenGetHitID); fn 0.5 s
//                              after the hit
//   ResetCar()                 back on the start tile, facing and model as at the start; its running tweens
//                              are killed first, and the obstacles it carried go back too
//   Pause() / UnPause()        the move tween
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Handle.h"
#include "modes/traffic_escape/CarAnimation.h"
#include "modes/traffic_escape/CarInfo.h"
#include "modes/traffic_escape/HitInfo.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"

namespace engine {
class Sequence;
}

namespace Zarvo {
struct CarModelData;
}

namespace Zarvo::TrafficEscape {

class Car : public TrafficEscapeObject {
public:
    using ExitCallback = std::function<void()>;

    static constexpr float MOVE_SPEED = 10.0f; // grid cells per second
    // Viewport bounds of the exit test; the lower one sits above the boosters' strip.
    static constexpr float EXIT_VIEW_MIN_Y = 0.075f;
    static constexpr float NOSE_OFFSET = 0.5f; // nose point along the up axis
    static constexpr float HIT_TIME = 0.5f;    // the struck vehicle's reaction, and the outcome's delay
    static constexpr float HIT_THRESHOLD = 0.1f;
    static constexpr float HIT_SWING_DEGREES = 30.0f;
    static constexpr float HIT_SWING_PIVOT = 0.4f;
    static constexpr float HIT_SHOVE = 0.3f;

    engine::Handle<CarInfo> carInfo;
    engine::Handle<CarAnimation> carAnimation;
    engine::Handle<engine::GameObject> hint;   // hint marker, off after Init
    engine::Handle<engine::GameObject> helper; // helicopter-target marker, may be absent
    float totalMoveTime = 0.0f;                // seconds
    float moveSpeed = MOVE_SPEED;
    int clrID = -1;                                // match colour of the skin; -1 outside the match row
    std::vector<engine::Handle<Car>> listObstacle; // obstacles a bulldozer carries away

    void Init(const std::vector<glm::vec3>& tweenMovePath);
    void OnStartMoveCar();

    // Drive.
    void CreateMovementTween(ExitCallback onExit);
    void HandleWaypointChange(int waypointIndex, const std::vector<glm::vec3>& movePath, float speed);
    void UpdateDuringCarMovement(const ExitCallback& onExit);
    void FinalizeCarMovement();
    // The nose (position + NOSE_OFFSET x up) outside the group camera's view: x < 0, x > 1, y < 0.075 or
    // y > 1. False without a camera.
    bool IsGetOut() const;
    void OnStopCarMovement();

    // Pause or resume every tween with the identifier TweenMoveID.
    void Pause();
    void UnPause();

    // Hits, run on the moving vehicle with the vehicle it struck.
    void PerformHitReaction(Car& carGetHit, std::function<void()> onFinishCollision);
    HitInfo CalculateHitInfo(const Car& carGetHit) const;
    // Pure form of the classification: a = dot(up, other up), c = dot(up, other right).
    static HitInfo ClassifyHit(float a, float c, bool isObstacle);
    void HandleSideHit(Car& carGetHit, float forceHitSide, float maxHitTime,
                       const std::shared_ptr<engine::Sequence>& sequenceCarHit);
    void HandleAlongHit(Car& carGetHit, float forceHitAlong, float maxHitTime,
                        const std::shared_ptr<engine::Sequence>& sequenceCarHit);

    void ResetCar();
    void SetCarRender(const glm::vec3& pos, const CarModelData& data);

    bool isHint() const { return hint && hint->activeSelf(); }
    // The model (child 0), or null.
    engine::Transform* Model() const;

private:
    ExitCallback m_OnExit;
    // The model's pose as the template made it, taken at the first Init: the undo of a side-hit swing.
    bool m_HasModelPose = false;
    glm::vec3 m_ModelLocalPosition{0.0f};
    glm::quat m_ModelLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Zarvo::TrafficEscape
