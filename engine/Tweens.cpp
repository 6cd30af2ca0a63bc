/*
 * Builds tweens from pairs of closures and runs them from one list held in the ManagerState that
 * RunContext supplies. A shortcut captures its target in a Handle, reads the start value in the
 * setup closure and writes the value in the apply closure; Register then appends the tween and
 * makes sure a player loop hook calls Update. Calls that act on many tweens work on a copied
 * selection from Matching, because callbacks may alter the list. Ended and nested tweens are
 * removed by Compact, which waits until no update pass is running.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/PlayerLoop.h"
#include "engine/RunContext.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TweenShapes.h"

namespace engine {
namespace {

using TweenPtr = std::shared_ptr<Tween>;

// The list shares ownership of its tweens, so a tween nobody else holds lives until it is
// compacted away. A nonzero hookId with an expired token means the hook vanished without Reset,
// which clears both.
struct ManagerState {
    std::vector<TweenPtr> tweens; // running, in creation order
    int depth = 0;                // > 0 while a pass runs: the list is compacted after it
    int hookId = 0;
    std::weak_ptr<int> hookToken; // expires when the hook is removed (also by PlayerLoop::ClearHooks)

    // The run is over: a tween someone still holds reads as ended and calls nothing back.
    ~ManagerState() {
        for (const TweenPtr& t : tweens)
            t->KillSilently();
    }
};

ManagerState& State() {
    return RunContext::Get<ManagerState>();
}

// Installs the update hook if none is alive. It runs before each registration, so the manager
// recovers by itself after the loop's hooks were cleared.
void EnsureHook() {
    ManagerState& s = State();
    if (!s.hookToken.expired()) return;
    if (s.hookId != 0) {
        // The player loop was cleared (a new run): tweens of the old run may hold references into it.
        std::vector<TweenPtr> old;
        // Swapping first leaves the state's list empty before the old tweens are killed and
        // released.
        old.swap(s.tweens);
        for (const TweenPtr& t : old)
            t->KillSilently();
    }
    // Once this function returns, the only strong reference is the one captured by the hook's
    // closure, so the weak token shows whether that closure still exists.
    auto token = std::make_shared<int>(0);
    s.hookToken = token;
    s.hookId = PlayerLoop::AddHook(PlayerLoop::Stage::AfterUpdate,
                                   [token] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

// Drops ended tweens, and also nested ones, which leave this list even while active.
void Compact() {
    ManagerState& s = State();
    // Update walks the list by index, so erasing during a pass would shift entries and skip
    // tweens. Update calls this again when its pass is over.
    if (s.depth > 0) return;
    std::erase_if(s.tweens, [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); });
}

template <class T> std::shared_ptr<T> Register(std::shared_ptr<T> tween) {
    // This must come before the push: it may kill everything in the list as left over from an old
    // run, and the new tween would go with it.
    EnsureHook();
    State().tweens.push_back(tween);
    return tween;
}

// What a shortcut hands out for a missing target: a tween that has already ended.
std::shared_ptr<Tweener> Ended(const char* shortcut) {
    // The result is never null, so a caller can go on chaining setters on it. It is not
    // registered, so Update does not step it.
    Debug::LogWarning(std::string("Tweens: ") + shortcut + " without a target");
    auto t = std::make_shared<Tweener>(0.0f, nullptr, nullptr);
    t->KillSilently();
    return t;
}

// Returns owning copies rather than a view of the list. Callers can then run callbacks that add,
// kill or reset tweens without invalidating their loop, and the selected tweens stay alive
// meanwhile.
template <class P> std::vector<TweenPtr> Matching(P&& match) {
    std::vector<TweenPtr> out;
    for (const TweenPtr& t : State().tweens)
        if (t->IsActive() && !t->IsNested() && match(*t)) out.push_back(t);
    return out;
}

// Captures the id by reference, so the predicate must not outlive the string; callers here use it
// up within the same call.
auto ById(const std::string& id) {
    return [&id](const Tween& t) { return t.id() == id; };
}
// Compares addresses only; the target is not dereferenced.
auto ByTarget(const Object* target) {
    return [target](const Tween& t) { return t.target() == target; };
}

// Progress is not clamped, so an overshooting ease passes the end: from 0 to 10, p = 1.1 gives 11.
// The overloads let ValueTween use one spelling for each value type.
float Lerp(float a, float b, float p) {
    return a + (b - a) * p;
}
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float p) {
    return a + (b - a) * p;
}
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float p) {
    return a + (b - a) * p;
}
Color Lerp(const Color& a, const Color& b, float p) {
    return Color::Lerp(a, b, p);
}
float Relative(float start, float end) {
    return start + end;
}
glm::vec2 Relative(const glm::vec2& start, const glm::vec2& end) {
    return start + end;
}
glm::vec3 Relative(const glm::vec3& start, const glm::vec3& end) {
    return start + end;
}
// Channels are added without clamping: 0.8 plus 0.5 gives 1.3.
Color Relative(const Color& start, const Color& end) {
    return {start.r + end.r, start.g + end.g, start.b + end.b, start.a + end.a};
}

// Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
float Snap(float v, bool snapping) {
    return snapping ? std::round(v) : v;
}
glm::vec3 Snap(const glm::vec3& v, bool snapping) {
    return snapping ? glm::round(v) : v;
}

// A value from its start (read when the tween starts) to end.
template <class T>
std::shared_ptr<Tweener> ValueTween(float duration, const T& end, std::function<T()> get,
                                    std::function<void(const T&)> set) {
    struct Span {
        T start{};
        T end{};
    };
    // Both closures hold the same Span through the shared pointer. Separate copies would leave the
    // apply step without the start value read by the setup step.
    auto span = std::make_shared<Span>();
    span->end = end;
    return std::make_shared<Tweener>(
        duration,
        [span, get](bool relative) {
            // Without a getter the start stays T{} and the end stays as given, even for a relative
            // tween.
            if (!get) return;
            span->start = get();
            // Turns an offset into an absolute end: start 5 and end 3 give 8. The sum replaces the
            // stored end, so a second run of the setup would add the start again.
            if (relative) span->end = Relative(span->start, span->end);
        },
        [span, set](float p) {
            if (set) set(Lerp(span->start, span->end, p));
        });
}

// Shared by the world and local moves. The closures keep a Handle instead of the raw pointer and
// ask it again on each call; when it yields null, the write is skipped.
TweenPtr Move(Transform* target, const glm::vec3& end, float duration, bool snapping, bool local) {
    if (!target) return Ended(local ? "DoLocalMove" : "DoMove");
    const Handle<Transform> h(target);
    auto t = ValueTween<glm::vec3>(
        duration, end,
        [h, local] {
            const Transform* tr = h.Get();
            return tr ? (local ? tr->localPosition() : tr->position()) : glm::vec3(0.0f);
        },
        [h, local, snapping](const glm::vec3& v) {
            if (Transform* tr = h.Get()) {
                if (local)
                    tr->SetLocalPosition(Snap(v, snapping));
                else
                    tr->SetPosition(Snap(v, snapping));
            }
        });
    // The target set here is what ByTarget compares, so Kill, Pause and the like can find the
    // tween by its object.
    t->SetTarget(target);
    return Register(t);
}

// The axis indexes the vector: 0 is x, 1 is y, 2 is z.
TweenPtr MoveAxis(Transform* target, int axis, float end, float duration, bool snapping, bool local) {
    if (!target) return Ended("DoMove on one axis");
    const Handle<Transform> h(target);
    auto t = ValueTween<float>(
        duration, end,
        [h, local, axis] {
            const Transform* tr = h.Get();
            return tr ? (local ? tr->localPosition() : tr->position())[axis] : 0.0f;
        },
        [h, local, axis, snapping](const float& v) {
            Transform* tr = h.Get();
            if (!tr) return;
            // Reads the current position anew and replaces a single component. An x tween and a y
            // tween can therefore run on one object together without undoing each other, and
            // snapping rounds only the tweened axis.
            glm::vec3 p = local ? tr->localPosition() : tr->position();
            p[axis] = Snap(v, snapping);
            if (local)
                tr->SetLocalPosition(p);
            else
                tr->SetPosition(p);
        });
    t->SetTarget(target);
    return Register(t);
}

// Moves in a straight line from start to end and adds the arc height on y. Both follow the same
// eased progress, so the ease also shapes the timing of the arcs.
TweenPtr Jump(Transform* target, const glm::vec3& end, float power, int numJumps, float duration,
              bool snapping, bool local) {
    if (!target) return Ended("DoJump");
    struct Span {
        glm::vec3 start{0.0f};
        glm::vec3 end{0.0f};
    };
    auto span = std::make_shared<Span>();
    span->end = end;
    const Handle<Transform> h(target);
    auto t = std::make_shared<Tweener>(
        duration,
        [h, span, local](bool relative) {
            if (const Transform* tr = h.Get()) span->start = local ? tr->localPosition() : tr->position();
            // From here on the end is absolute. Repeating this step would add the start a second
            // time.
            if (relative) span->end += span->start;
        },
        [h, span, local, power, numJumps, snapping](float p) {
            Transform* tr = h.Get();
            if (!tr) return;
            glm::vec3 v = Lerp(span->start, span->end, p);
            // With power 3 and two jumps, p = 0.25 lifts the point 3 above the line. At p = 1 the
            // height is 0, so the jump finishes on the end point. Snapping comes after this and
            // rounds the height too.
            v.y += TweenShapes::JumpHeight(p, power, numJumps);
            if (local)
                tr->SetLocalPosition(Snap(v, snapping));
            else
                tr->SetPosition(Snap(v, snapping));
        });
    t->SetTarget(target);
    return Register(t);
}

// Maps an angle to the equal turn in the range above -180 up to and including 180: 270 becomes
// -90, -190 becomes 170 and 540 becomes 180. The remainder keeps the sign of its input, hence a
// correction on either side.
float ShortWay(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// In the two Fast modes endEuler is the orientation to reach; in the axis modes it is the turn to
// add. The relative flag is ignored, as the mode already makes that choice.
TweenPtr Rotate(Transform* target, const glm::vec3& endEuler, float duration, RotateMode mode, bool local) {
    if (!target) return Ended(local ? "DoLocalRotate" : "DoRotate");
    struct Span {
        glm::vec3 startEuler{0.0f};
        glm::vec3 change{0.0f};
        glm::quat start{1, 0, 0, 0};
    };
    auto span = std::make_shared<Span>();
    const Handle<Transform> h(target);
    auto t = std::make_shared<Tweener>(
        duration,
        [h, span, local, mode, endEuler](bool /*relative*/) {
            const Transform* tr = h.Get();
            if (!tr) return;
            span->start = local ? tr->localRotation() : tr->rotation();
            span->startEuler = Transform::ToEuler(span->start);
            span->change = endEuler - span->startEuler;
            // Shortens each axis on its own. From 350 to 10 the raw change is -340, which becomes
            // 20. FastBeyond360 keeps the raw change and so can make full turns.
            if (mode == RotateMode::Fast)
                span->change = {ShortWay(span->change.x), ShortWay(span->change.y), ShortWay(span->change.z)};
        },
        [h, span, local, mode, endEuler](float p) {
            Transform* tr = h.Get();
            if (!tr) return;
            glm::quat q;
            switch (mode) {
            case RotateMode::Fast:
            case RotateMode::FastBeyond360:
                // Interpolates angles and converts afterwards, so a change of 720 degrees really
                // spins twice; the quaternions at its two ends alone could not show that.
                q = Transform::Euler(span->startEuler + span->change * p);
                break;
            case RotateMode::WorldAxisAdd:
                // The added turn stands on the left and is applied after the start rotation, so it
                // goes around fixed axes: the world's, or the parent's when local.
                q = Transform::Euler(endEuler * p) * span->start;
                break;
            case RotateMode::LocalAxisAdd:
                // With the added turn on the right, it goes around the object's own axes as they
                // stood at the start.
                q = span->start * Transform::Euler(endEuler * p);
                break;
            }
            if (local)
                tr->SetLocalRotation(q);
            else
                tr->SetRotation(q);
        });
    t->SetTarget(target);
    return Register(t);
}

// Takes the short arc between two orientations, unlike the Euler modes of Rotate, and so cannot
// make full turns. The relative flag is ignored here as well.
TweenPtr RotateQuaternion(Transform* target, const glm::quat& end, float duration, bool local) {
    if (!target) return Ended("DoRotateQuaternion");
    auto start = std::make_shared<glm::quat>(1, 0, 0, 0);
    const Handle<Transform> h(target);
    auto t = std::make_shared<Tweener>(
        duration,
        [h, start, local](bool) {
            if (const Transform* tr = h.Get()) *start = local ? tr->localRotation() : tr->rotation();
        },
        [h, start, local, end](float p) {
            Transform* tr = h.Get();
            if (!tr) return;
            // Slerp expects unit quaternions, so a caller's end of another length is normalized
            // first.
            const glm::quat q = glm::slerp(*start, glm::normalize(end), p);
            if (local)
                tr->SetLocalRotation(q);
            else
                tr->SetRotation(q);
        });
    t->SetTarget(target);
    return Register(t);
}

// Selects which local property Keyed reads at the start and writes at each step.
enum class Channel { Position, Rotation, Scale };

// Offsets from the start along keys (punch or shake) on the local position, rotation or scale.
TweenPtr Keyed(Transform* target, float duration, std::vector<glm::vec3> keys, Channel channel, bool snapping,
               const char* shortcut) {
    // Without a target the keys are dropped and the caller's shortcut name goes into the warning.
    if (!target) return Ended(shortcut);
    // Position and scale use value, rotation uses the quaternion; the setup fills just the one its
    // channel needs.
    struct Start {
        glm::vec3 value{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };
    auto start = std::make_shared<Start>();
    // Shared and constant, so copying the apply closure does not copy the whole key list.
    auto shared = std::make_shared<const std::vector<glm::vec3>>(std::move(keys));
    const Handle<Transform> h(target);
    auto t = std::make_shared<Tweener>(
        duration,
        [h, start, channel](bool) {
            const Transform* tr = h.Get();
            if (!tr) return;
            if (channel == Channel::Position)
                start->value = tr->localPosition();
            else if (channel == Channel::Scale)
                start->value = tr->localScale();
            else
                start->rotation = tr->localRotation();
        },
        [h, start, shared, channel, snapping](float p) {
            Transform* tr = h.Get();
            if (!tr) return;
            // The offset is added to the stored start, not to the current value, so steps do not
            // accumulate. The key lists begin and end with zero, which brings the target back to
            // its start at p = 1.
            const glm::vec3 offset = TweenShapes::Sample(*shared, p);
            switch (channel) {
            case Channel::Position:
                // Rounds the offset and not the sum, so the start's own fraction survives: start
                // 0.3 with offset 1.6 gives 2.3.
                tr->SetLocalPosition(start->value + Snap(offset, snapping));
                break;
            case Channel::Scale:
                tr->SetLocalScale(start->value + offset);
                break;
            case Channel::Rotation:
                // The offset is read as Euler angles in degrees, turned around the object's own
                // axes.
                tr->SetLocalRotation(start->rotation * Transform::Euler(offset));
                break;
            }
        });
    t->SetTarget(target);
    return Register(t);
}

TweenPtr Shake(Transform* target, float duration, const glm::vec3& strength, int vibrato, float randomness,
               bool fadeOut, bool planar, Channel channel, bool snapping, const char* shortcut) {
    // Tested before the keys are made, so a missing target draws no random numbers.
    if (!target) return Ended(shortcut);
    auto keys = TweenShapes::ShakeKeys(strength, duration, vibrato, randomness, fadeOut, planar);
    TweenPtr t = Keyed(target, duration, std::move(keys), channel, snapping, shortcut);
    // The keys already contain any fading, so they are walked at an even pace; another ease would
    // bunch the swings together.
    t->SetEase(Ease::Linear);
    return t;
}

std::shared_ptr<PathTween> Path(Transform* target, std::vector<glm::vec3> waypoints, float duration,
                                PathType type, int resolution, bool local) {
    // Built even without a target, because the return type must be a PathTween and Ended makes
    // only a plain Tweener. In that case it is killed and never registered.
    auto t = std::make_shared<PathTween>(target, std::move(waypoints), duration, type, local, resolution);
    if (!target) {
        Debug::LogWarning("Tweens: DoPath without a target");
        t->KillSilently();
        return t;
    }
    return Register(t);
}

} // namespace

TweenPtr Tweens::DoMove(Transform* target, const glm::vec3& end, float duration, bool snapping) {
    return Move(target, end, duration, snapping, false);
}
TweenPtr Tweens::DoLocalMove(Transform* target, const glm::vec3& end, float duration, bool snapping) {
    return Move(target, end, duration, snapping, true);
}
TweenPtr Tweens::DoMoveX(Transform* target, float end, float duration, bool snapping) {
    return MoveAxis(target, 0, end, duration, snapping, false);
}
TweenPtr Tweens::DoMoveY(Transform* target, float end, float duration, bool snapping) {
    return MoveAxis(target, 1, end, duration, snapping, false);
}
TweenPtr Tweens::DoMoveZ(Transform* target, float end, float duration, bool snapping) {
    return MoveAxis(target, 2, end, duration, snapping, false);
}
TweenPtr Tweens::DoLocalMoveX(Transform* target, float end, float duration, bool snapping) {
    return MoveAxis(target, 0, end, duration, snapping, true);
}
TweenPtr Tweens::DoLocalMoveY(Transform* target, float end, float duration, bool snapping) {
    return MoveAxis(target, 1, end, duration, snapping, true);
}
TweenPtr Tweens::DoLocalMoveZ(Transform* target, float end, float duration, bool snapping) {
    return MoveAxis(target, 2, end, duration, snapping, true);
}

TweenPtr Tweens::DoJump(Transform* target, const glm::vec3& end, float jumpPower, int numJumps,
                        float duration, bool snapping) {
    return Jump(target, end, jumpPower, numJumps, duration, snapping, false);
}
TweenPtr Tweens::DoLocalJump(Transform* target, const glm::vec3& end, float jumpPower, int numJumps,
                             float duration, bool snapping) {
    return Jump(target, end, jumpPower, numJumps, duration, snapping, true);
}

std::shared_ptr<PathTween> Tweens::DoPath(Transform* target, std::vector<glm::vec3> waypoints, float duration,
                                          PathType type, int resolution) {
    return Path(target, std::move(waypoints), duration, type, resolution, false);
}
std::shared_ptr<PathTween> Tweens::DoLocalPath(Transform* target, std::vector<glm::vec3> waypoints,
                                               float duration, PathType type, int resolution) {
    return Path(target, std::move(waypoints), duration, type, resolution, true);
}

TweenPtr Tweens::DoRotate(Transform* target, const glm::vec3& endEuler, float duration, RotateMode mode) {
    return Rotate(target, endEuler, duration, mode, false);
}
TweenPtr Tweens::DoLocalRotate(Transform* target, const glm::vec3& endEuler, float duration,
                               RotateMode mode) {
    return Rotate(target, endEuler, duration, mode, true);
}
TweenPtr Tweens::DoRotateQuaternion(Transform* target, const glm::quat& end, float duration) {
    return RotateQuaternion(target, end, duration, false);
}
TweenPtr Tweens::DoLocalRotateQuaternion(Transform* target, const glm::quat& end, float duration) {
    return RotateQuaternion(target, end, duration, true);
}

// Works on the local scale; there is no world version.
TweenPtr Tweens::DoScale(Transform* target, const glm::vec3& end, float duration) {
    if (!target) return Ended("DoScale");
    const Handle<Transform> h(target);
    auto t = ValueTween<glm::vec3>(
        duration, end,
        [h] {
            const Transform* tr = h.Get();
            return tr ? tr->localScale() : glm::vec3(1.0f);
        },
        [h](const glm::vec3& v) {
            if (Transform* tr = h.Get()) tr->SetLocalScale(v);
        });
    t->SetTarget(target);
    return Register(t);
}
// Ends with the same scale on each axis: from (1, 2, 1) an end of 3 leads to (3, 3, 3), so the
// proportions are not kept.
TweenPtr Tweens::DoScale(Transform* target, float end, float duration) {
    return DoScale(target, glm::vec3(end), duration);
}

// The keys are fixed at this call from the duration passed in, while the start position is read
// only when the tween starts. Unlike Shake, the punches leave the tween's ease as it is.
TweenPtr Tweens::DoPunchPosition(Transform* target, const glm::vec3& punch, float duration, int vibrato,
                                 float elasticity, bool snapping) {
    return Keyed(target, duration, TweenShapes::PunchKeys(punch, duration, vibrato, elasticity),
                 Channel::Position, snapping, "DoPunchPosition");
}
TweenPtr Tweens::DoPunchScale(Transform* target, const glm::vec3& punch, float duration, int vibrato,
                              float elasticity) {
    return Keyed(target, duration, TweenShapes::PunchKeys(punch, duration, vibrato, elasticity),
                 Channel::Scale, false, "DoPunchScale");
}
// Punch holds Euler angles in degrees, since the keys go through Transform::Euler.
TweenPtr Tweens::DoPunchRotation(Transform* target, const glm::vec3& punch, float duration, int vibrato,
                                 float elasticity) {
    return Keyed(target, duration, TweenShapes::PunchKeys(punch, duration, vibrato, elasticity),
                 Channel::Rotation, false, "DoPunchRotation");
}

// A single strength shakes in the x-y plane and leaves z alone; the vector overload below picks
// its directions in space.
TweenPtr Tweens::DoShakePosition(Transform* target, float duration, float strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut) {
    return Shake(target, duration, glm::vec3(strength, strength, 0.0f), vibrato, randomness, fadeOut, true,
                 Channel::Position, snapping, "DoShakePosition");
}
TweenPtr Tweens::DoShakePosition(Transform* target, float duration, const glm::vec3& strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut) {
    return Shake(target, duration, strength, vibrato, randomness, fadeOut, false, Channel::Position, snapping,
                 "DoShakePosition");
}
TweenPtr Tweens::DoShakeRotation(Transform* target, float duration, const glm::vec3& strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return Shake(target, duration, strength, vibrato, randomness, fadeOut, false, Channel::Rotation, false,
                 "DoShakeRotation");
}
// One number applies to all three axes here, and the shake is not planar, unlike the
// single-strength position shake.
TweenPtr Tweens::DoShakeRotation(Transform* target, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
    return DoShakeRotation(target, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}
TweenPtr Tweens::DoShakeScale(Transform* target, float duration, const glm::vec3& strength, int vibrato,
                              float randomness, bool fadeOut) {
    return Shake(target, duration, strength, vibrato, randomness, fadeOut, false, Channel::Scale, false,
                 "DoShakeScale");
}
TweenPtr Tweens::DoShakeScale(Transform* target, float duration, float strength, int vibrato,
                              float randomness, bool fadeOut) {
    return DoShakeScale(target, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

TweenPtr Tweens::DoFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                         float duration) {
    // The closure adapts a setter taking a float by value to the reference form ValueTween wants.
    // It is never empty itself, so the caller's setter has to be tested inside it.
    return Register(
        ValueTween<float>(duration, end, std::move(getter), [setter = std::move(setter)](const float& v) {
            if (setter) setter(v);
        }));
}

// Has its own Span instead of using ValueTween because the steps between must be rounded to whole
// numbers.
TweenPtr Tweens::DoInt(std::function<int()> getter, std::function<void(int)> setter, int end,
                       float duration) {
    struct Span {
        int start = 0;
        int end = 0;
    };
    auto span = std::make_shared<Span>();
    span->end = end;
    return Register(std::make_shared<Tweener>(
        duration,
        [span, getter = std::move(getter)](bool relative) {
            if (getter) span->start = getter();
            if (relative) span->end += span->start;
        },
        [span, setter = std::move(setter)](float p) {
            // Computed in double, so the difference of two far-apart ints cannot overflow and
            // large ints lose no digits as they would in float. From 0 to 3 at p = 0.5 the value
            // is 1.5, passed on as 2.
            const double v = span->start + (static_cast<double>(span->end) - span->start) * p;
            if (setter) setter(static_cast<int>(std::lround(v)));
        }));
}

TweenPtr Tweens::DoVector2(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                           const glm::vec2& end, float duration) {
    return Register(ValueTween<glm::vec2>(duration, end, std::move(getter), std::move(setter)));
}

TweenPtr Tweens::DoVector3(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                           const glm::vec3& end, float duration) {
    return Register(ValueTween<glm::vec3>(duration, end, std::move(getter), std::move(setter)));
}

TweenPtr Tweens::DoColor(std::function<Color()> getter, std::function<void(const Color&)> setter,
                         const Color& end, float duration) {
    return Register(ValueTween<Color>(duration, end, std::move(getter), std::move(setter)));
}

// Tweens the alpha alone. Both closures need the getter, so each one copies it, while the setter
// can be moved.
TweenPtr Tweens::DoFade(std::function<Color()> getter, std::function<void(const Color&)> setter,
                        float endAlpha, float duration) {
    struct Span {
        float start = 0.0f;
        float end = 0.0f;
    };
    auto span = std::make_shared<Span>();
    span->end = endAlpha;
    return Register(std::make_shared<Tweener>(
        duration,
        [span, getter](bool relative) {
            if (getter) span->start = getter().a;
            if (relative) span->end += span->start;
        },
        [span, getter, setter = std::move(setter)](float p) {
            if (!getter || !setter) return;
            // Fetches the color again at each step, so changes made to red, green and blue during
            // the fade are kept. Only the alpha is replaced, and clamping holds it in 0..1 when an
            // ease overshoots.
            Color c = getter();
            c.a = std::clamp(Lerp(span->start, span->end, p), 0.0f, 1.0f);
            setter(c);
        }));
}

// The sequence is registered while still empty; the caller fills it afterwards.
std::shared_ptr<Sequence> Tweens::CreateSequence() {
    return Register(std::make_shared<Sequence>());
}

// A sequence of one interval followed by one callback. Killing the returned sequence before the
// delay is over cancels the call.
std::shared_ptr<Sequence> Tweens::DelayedCall(float delay, Tween::Callback fn, bool ignoreTimeScale) {
    auto s = CreateSequence();
    s->AppendInterval(delay);
    s->AppendCallback(std::move(fn));
    s->SetUpdate(ignoreTimeScale);
    return s;
}

void Tweens::Add(const TweenPtr& tween) {
    if (!tween || !tween->IsActive() || tween->IsNested()) return;
    auto& list = State().tweens;
    // A tween listed twice would be stepped twice in each pass.
    if (std::find(list.begin(), list.end(), tween) != list.end()) return;
    Register(tween);
}

// Counts the tweens this call killed itself. If two match and the first one's callback ends the
// second, the result is 1.
int Tweens::Kill(const std::string& id, bool complete) {
    if (id.empty()) return 0;
    int n = 0;
    for (const TweenPtr& t : Matching(ById(id))) {
        if (!t->IsActive()) continue; // an earlier kill's callback may have ended it
        t->Kill(complete);
        ++n;
    }
    // Called from inside a tween's callback during a pass, this does nothing and the list is
    // cleaned when the pass ends.
    Compact();
    return n;
}

int Tweens::Kill(const Object* target, bool complete) {
    // Without this test a null would match the tweens that have no target.
    if (!target) return 0;
    int n = 0;
    for (const TweenPtr& t : Matching(ByTarget(target))) {
        if (!t->IsActive()) continue;
        t->Kill(complete);
        ++n;
    }
    Compact();
    return n;
}

int Tweens::KillAll(bool complete) {
    int n = 0;
    // The predicate accepts everything, but Matching still leaves out ended and nested tweens.
    for (const TweenPtr& t : Matching([](const Tween&) { return true; })) {
        if (!t->IsActive()) continue;
        t->Kill(complete);
        ++n;
    }
    Compact();
    return n;
}

// Uses the same copied selection as Kill, since completing a tween can run callbacks that end
// others.
int Tweens::Complete(const std::string& id) {
    if (id.empty()) return 0;
    int n = 0;
    for (const TweenPtr& t : Matching(ById(id))) {
        if (!t->IsActive()) continue;
        t->Complete();
        ++n;
    }
    Compact();
    return n;
}

int Tweens::Complete(const Object* target) {
    if (!target) return 0;
    int n = 0;
    for (const TweenPtr& t : Matching(ByTarget(target))) {
        if (!t->IsActive()) continue;
        t->Complete();
        ++n;
    }
    Compact();
    return n;
}

namespace {
// Returns how many tweens changed state; those already in the wanted state are neither touched nor
// counted. The list needs no compacting, as pausing and playing end nothing.
template <class P> int SetPlaying(P&& match, bool playing) {
    int n = 0;
    for (const TweenPtr& t : Matching(match)) {
        if (t->IsPlaying() == playing) continue;
        if (playing)
            t->Play();
        else
            t->Pause();
        ++n;
    }
    return n;
}
} // namespace

int Tweens::Pause(const std::string& id) {
    return id.empty() ? 0 : SetPlaying(ById(id), false);
}
int Tweens::Pause(const Object* target) {
    return target ? SetPlaying(ByTarget(target), false) : 0;
}
int Tweens::Play(const std::string& id) {
    return id.empty() ? 0 : SetPlaying(ById(id), true);
}
int Tweens::Play(const Object* target) {
    return target ? SetPlaying(ByTarget(target), true) : 0;
}
// Acts on the tweens listed now and stores no flag, so tweens created later are unaffected.
int Tweens::PauseAll() {
    return SetPlaying([](const Tween&) { return true; }, false);
}
int Tweens::PlayAll() {
    return SetPlaying([](const Tween&) { return true; }, true);
}

// A paused tween counts as tweening unless alsoCheckIfPlaying is set.
bool Tweens::IsTweening(const std::string& id, bool alsoCheckIfPlaying) {
    if (id.empty()) return false;
    for (const TweenPtr& t : Matching(ById(id)))
        if (!alsoCheckIfPlaying || t->IsPlaying()) return true;
    return false;
}

bool Tweens::IsTweening(const Object* target, bool alsoCheckIfPlaying) {
    if (!target) return false;
    for (const TweenPtr& t : Matching(ByTarget(target)))
        if (!alsoCheckIfPlaying || t->IsPlaying()) return true;
    return false;
}

// Walks the list itself instead of a copy, because nothing here starts or ends a tween. A sequence
// counts once, since nested tweens are left out.
int Tweens::TotalPlaying() {
    int n = 0;
    for (const TweenPtr& t : State().tweens)
        if (t->IsPlaying() && !t->IsNested()) ++n;
    return n;
}

// Includes paused tweens, and skips ended ones still waiting to be compacted.
int Tweens::TotalActive() {
    int n = 0;
    for (const TweenPtr& t : State().tweens)
        if (t->IsActive() && !t->IsNested()) ++n;
    return n;
}

// The returned pointers share ownership, so the tweens stay valid for the caller even after the
// manager has dropped them.
std::vector<TweenPtr> Tweens::TweensById(const std::string& id, bool playingOnly) {
    if (id.empty()) return {};
    return Matching([&](const Tween& t) { return t.id() == id && (!playingOnly || t.IsPlaying()); });
}

std::vector<TweenPtr> Tweens::TweensByTarget(const Object* target, bool playingOnly) {
    if (!target) return {};
    return Matching([&](const Tween& t) { return t.target() == target && (!playingOnly || t.IsPlaying()); });
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    ManagerState& s = State();
    // A counter rather than a flag, so that an Update called from within a tween does not allow
    // compacting while the outer pass is still walking the list.
    ++s.depth;
    // Tweens made during the pass take their first step in the next one.
    const size_t count = s.tweens.size();
    // The second bound matters when a callback calls Reset, which empties the list in the middle
    // of the pass.
    for (size_t i = 0; i < count && i < s.tweens.size(); ++i) {
        const TweenPtr t = s.tweens[i]; // a copy: the list may grow while the tween runs
        // A throwing tween is logged and ended, and the pass goes on with the next one. Catching
        // here also lets the depth be lowered again below.
        try {
            t->Step(deltaTime, unscaledDeltaTime);
        } catch (const std::exception& e) {
            Debug::LogException(std::string("tween: ") + e.what());
            t->KillSilently();
        } catch (...) {
            Debug::LogException("tween: unknown exception");
            t->KillSilently();
        }
    }
    // Has to come before Compact, which returns at once while the depth is above zero.
    --s.depth;
    Compact();
}

// Ends each listed tween without callbacks and removes the hook; the next Register installs a new
// one.
void Tweens::Reset() {
    ManagerState& s = State();
    std::vector<TweenPtr> all;
    all.swap(s.tweens);
    for (const TweenPtr& t : all)
        t->KillSilently();
    // If the hook is already gone, its id is stale and is not passed on.
    if (!s.hookToken.expired()) PlayerLoop::RemoveHook(s.hookId);
    s.hookToken.reset();
    // Zero tells EnsureHook that this was a deliberate reset and not a cleared loop, so it does
    // not look for old tweens to kill.
    s.hookId = 0;
}

} // namespace engine
