/*
 * Turns a walker's points into engine tweens on its transform and steers them through tween
 * callbacks. The walk makers give their tween the id from TweenMoveID and keep it in m_TweenMove,
 * the two ways StopMovement reaches it. The path walk turns and pauses inside its waypoint and
 * step callbacks, while the plain moves set their first heading through FaceTowards before the
 * tween is made.
 */
#include "modes/traffic_escape/PedestrianMovement.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"

namespace Zarvo::TrafficEscape {

namespace {

// Points 0.00001 or less apart give the zero vector instead of a division by zero; (0, 0, 0) to
// (0, 4, 0) gives (0, 1, 0).
glm::vec3 UnitTowards(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length <= 0.00001f ? glm::vec3(0.0f) : d / length;
}

} // namespace

std::string PedestrianMovement::TweenMoveID() const {
    return gameObject()->name() + "Move";
}

int PedestrianMovement::Draw(int min, int max) const {
    return randomRange ? randomRange(min, max) : engine::Random::Range(min, max);
}

void PedestrianMovement::PauseFor(const std::shared_ptr<engine::Tween>& tween, float seconds) {
    tween->Pause();
    // The delayed call must not keep the tween alive, so it holds a weak pointer.
    const std::weak_ptr<engine::Tween> weak(tween);
    engine::Tweens::DelayedCall(
        seconds,
        [weak] {
            if (const auto t = weak.lock()) t->Play();
        },
        true);
}

glm::quat PedestrianMovement::GetRotation(const glm::vec3& direction) {
    // The walker lies in the board's plane and faces its way along its up axis.
    return TrafficEscapeObject::GetObjectRotation(direction);
}

// Fewer than two points start nothing and leave m_TweenMove as it was. With three points last is
// 2: waypoint 2 turns the walker back, 0 turns it forward and 1 draws the coin.
void PedestrianMovement::CreateMovementLoopPaths(const std::vector<glm::vec3>& paths, Callback callMidPath) {
    if (paths.size() < 2) return;
    engine::Transform* t = transform();
    const glm::vec3 way = UnitTowards(paths.front(), paths.back());
    const glm::quat targetRotation = GetRotation(way);
    const glm::quat backRotation = GetRotation(-way);
    const int last = static_cast<int>(paths.size()) - 1;
    auto tween = engine::Tweens::DoLocalPath(t, paths, timeMove, engine::PathType::Linear, 10);
    tween->SetPathMode(engine::PathMode::Full3D);
    tween->SetEase(engine::Ease::Linear);
    tween->SetId(TweenMoveID());
    tween->SetLoops(-1, engine::LoopType::Yoyo);
    const engine::Handle<engine::Transform> walker(t);
    const std::weak_ptr<engine::PathTween> weak(tween);
    // The tween holds this callback, so a shared pointer to the tween in here would keep it alive
    // for good.
    tween->OnWaypointChange([this, walker, weak, targetRotation, backRotation, last, callMidPath](int i) {
        engine::Transform* w = walker.Get();
        const auto self = weak.lock();
        if (!w || !self) return;
        if (i == last) {
            w->SetRotation(backRotation);
        } else if (i == 0) {
            w->SetRotation(targetRotation);
        } else if (Draw(0, 2) == 0) {
            if (callMidPath) callMidPath();
            PauseFor(self, MID_PAUSE);
        }
    });
    // Draw leaves out its upper bound, hence the + 1: Draw(1, 4) gives 1, 2 or 3.
    tween->OnStepComplete([this, weak] {
        if (const auto self = weak.lock())
            PauseFor(self, static_cast<float>(Draw(MIN_END_PAUSE, MAX_END_PAUSE + 1)));
    });
    m_TweenMove = tween;
}

void PedestrianMovement::StopMovement() {
    engine::Tweens::Kill(TweenMoveID(), false);
    if (m_TweenMove) m_TweenMove->Kill(false);
    m_TweenMove.reset();
}

void PedestrianMovement::FaceTowards(const glm::vec3& endPos) {
    engine::Transform* t = transform();
    // endPos is local to the parent but position() is in world space, so endPos is converted
    // before the two are subtracted.
    const glm::vec3 world = t->parent() ? t->parent()->TransformPoint(endPos) : endPos;
    t->SetRotation(GetRotation(UnitTowards(t->position(), world)));
}

void PedestrianMovement::CreateMovementTween(const glm::vec3& endPos, Callback onComplete) {
    FaceTowards(endPos);
    auto tween = engine::Tweens::DoLocalMove(transform(), endPos, timeMove);
    tween->SetEase(engine::Ease::Linear);
    tween->SetId(TweenMoveID());
    tween->OnComplete(std::move(onComplete));
    m_TweenMove = tween;
}

void PedestrianMovement::CreateMovementLoop(const glm::vec3& endPos, Callback onComplete) {
    FaceTowards(endPos);
    const glm::vec3 startPos = transform()->localPosition();
    const glm::vec3 way = UnitTowards(startPos, endPos);
    auto tween = engine::Tweens::DoLocalMove(transform(), endPos, timeMove);
    tween->SetEase(engine::Ease::Linear);
    tween->SetId(TweenMoveID());
    tween->SetDelay(LOOP_START_DELAY);
    tween->SetLoops(-1, engine::LoopType::Yoyo);
    const engine::Handle<engine::Transform> walker(transform());
    // Shared, so copies of the callback flip one flag: the first crossing makes it false and faces
    // -way, the second true and faces way.
    auto forward = std::make_shared<bool>(true);
    tween->OnStepComplete([walker, way, forward, onComplete] {
        // Each crossing ends facing back the way it came.
        *forward = !*forward;
        if (engine::Transform* w = walker.Get()) w->SetRotation(GetRotation(*forward ? way : -way));
        if (onComplete) onComplete();
    });
    m_TweenMove = tween;
}

} // namespace Zarvo::TrafficEscape
