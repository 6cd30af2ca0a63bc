#pragma once
// The tween manager: shortcuts that make tweens, and control over all running tweens by id or target.
// Every tween made here starts playing and is stepped once per frame after Update and the routines
// (a player-loop hook added on first use), on scaled or real frame time as it asks. New tweens take their
// first step in the next tween pass; the start value is read at that first step after the delay.
//
//   Moves        DoMove DoLocalMove DoMoveX/Y/Z DoLocalMoveX/Y/Z DoJump DoPath DoLocalPath
//   Turns        DoRotate DoLocalRotate (RotateMode) DoRotateQuaternion DoLocalRotateQuaternion
//   Scale        DoScale
//   Shapes       DoPunchPosition/Scale/Rotation DoShakePosition/Rotation/Scale
//   Values       DoFloat DoInt DoVector2 DoVector3 DoColor DoFade (through a getter and a setter)
//   Timeline     CreateSequence DelayedCall
//   Control      Kill(id | target, complete) KillAll Complete Pause Play PauseAll PlayAll
//   Queries      IsTweening TotalPlaying TotalActive TweensById TweensByTarget
//
// Transform shortcuts set the transform as the tween's target: the tween dies silently with it. A null
// transform gives a tween that has already ended (its calls do nothing). A callback may kill or create
// tweens during the pass. PlayerLoop::ClearHooks starts a new run: the first tween made after it drops
// the tweens of the old run silently.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Color.h"
#include "engine/PathTween.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/Tweener.h"

namespace engine {

class Object;
class Transform;

enum class RotateMode {
    Fast,          // each Euler angle the short way round (at most 180 degrees)
    FastBeyond360, // each Euler angle straight from the start to the given angle (spins of 720 and more)
    WorldAxisAdd,  // turns by the given angles about the world axes
    LocalAxisAdd,  // turns by the given angles about the transform's own axes
};

class Tweens {
public:
    using TweenPtr = std::shared_ptr<Tween>;

    // Moves (world or local position; snapping rounds to whole units).
    static TweenPtr DoMove(Transform* target, const glm::vec3& end, float duration, bool snapping = false);
    static TweenPtr DoLocalMove(Transform* target, const glm::vec3& end, float duration,
                                bool snapping = false);
    // One axis; the other axes keep whatever they are set to meanwhile.
    static TweenPtr DoMoveX(Transform* target, float end, float duration, bool snapping = false);
    static TweenPtr DoMoveY(Transform* target, float end, float duration, bool snapping = false);
    static TweenPtr DoMoveZ(Transform* target, float end, float duration, bool snapping = false);
    static TweenPtr DoLocalMoveX(Transform* target, float end, float duration, bool snapping = false);
    static TweenPtr DoLocalMoveY(Transform* target, float end, float duration, bool snapping = false);
    static TweenPtr DoLocalMoveZ(Transform* target, float end, float duration, bool snapping = false);
    // numJumps arcs of height jumpPower (along world y) on the way to end.
    static TweenPtr DoJump(Transform* target, const glm::vec3& end, float jumpPower, int numJumps,
                           float duration, bool snapping = false);
    static TweenPtr DoLocalJump(Transform* target, const glm::vec3& end, float jumpPower, int numJumps,
                                float duration, bool snapping = false);
    static std::shared_ptr<PathTween> DoPath(Transform* target, std::vector<glm::vec3> waypoints,
                                             float duration, PathType type = PathType::Linear,
                                             int resolution = 10);
    static std::shared_ptr<PathTween> DoLocalPath(Transform* target, std::vector<glm::vec3> waypoints,
                                                  float duration, PathType type = PathType::Linear,
                                                  int resolution = 10);

    // Turns (Euler angles in degrees) and scale.
    static TweenPtr DoRotate(Transform* target, const glm::vec3& endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static TweenPtr DoLocalRotate(Transform* target, const glm::vec3& endEuler, float duration,
                                  RotateMode mode = RotateMode::Fast);
    // The shortest way to a rotation.
    static TweenPtr DoRotateQuaternion(Transform* target, const glm::quat& end, float duration);
    static TweenPtr DoLocalRotateQuaternion(Transform* target, const glm::quat& end, float duration);
    static TweenPtr DoScale(Transform* target, const glm::vec3& end, float duration);
    static TweenPtr DoScale(Transform* target, float end, float duration);

    // Punches swing out and back to the start (local position, local scale, local rotation in degrees).
    static TweenPtr DoPunchPosition(Transform* target, const glm::vec3& punch, float duration,
                                    int vibrato = 10, float elasticity = 1.0f, bool snapping = false);
    static TweenPtr DoPunchScale(Transform* target, const glm::vec3& punch, float duration, int vibrato = 10,
                                 float elasticity = 1.0f);
    static TweenPtr DoPunchRotation(Transform* target, const glm::vec3& punch, float duration,
                                    int vibrato = 10, float elasticity = 1.0f);
    // Shakes jitter around the start and end on it. A single strength shakes position in the x-y plane
    // and rotation and scale on all axes. Linear unless given another ease.
    static TweenPtr DoShakePosition(Transform* target, float duration, float strength = 1.0f,
                                    int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                                    bool fadeOut = true);
    static TweenPtr DoShakePosition(Transform* target, float duration, const glm::vec3& strength,
                                    int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                                    bool fadeOut = true);
    static TweenPtr DoShakeRotation(Transform* target, float duration, const glm::vec3& strength,
                                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static TweenPtr DoShakeRotation(Transform* target, float duration, float strength = 90.0f,
                                    int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static TweenPtr DoShakeScale(Transform* target, float duration, const glm::vec3& strength,
                                 int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static TweenPtr DoShakeScale(Transform* target, float duration, float strength = 1.0f, int vibrato = 10,
                                 float randomness = 90.0f, bool fadeOut = true);

    // Values through a getter and a setter. Ints round to the nearest. DoFade changes only the alpha,
    // leaving the colour channels to whatever the getter gives.
    static TweenPtr DoFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                            float duration);
    static TweenPtr DoInt(std::function<int()> getter, std::function<void(int)> setter, int end,
                          float duration);
    static TweenPtr DoVector2(std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                              const glm::vec2& end, float duration);
    static TweenPtr DoVector3(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                              const glm::vec3& end, float duration);
    static TweenPtr DoColor(std::function<Color()> getter, std::function<void(const Color&)> setter,
                            const Color& end, float duration);
    static TweenPtr DoFade(std::function<Color()> getter, std::function<void(const Color&)> setter,
                           float endAlpha, float duration);

    // An empty timeline, and a call after a delay (a sequence: Kill(true) makes the call at once).
    static std::shared_ptr<Sequence> CreateSequence();
    static std::shared_ptr<Sequence> DelayedCall(float delay, Tween::Callback fn,
                                                 bool ignoreTimeScale = true);

    // Runs a tween made elsewhere (a Tweener of the caller's own).
    static void Add(const TweenPtr& tween);

    // Control over the running tweens (not those inside sequences); each returns how many it touched.
    // An empty id or a null target matches nothing.
    static int Kill(const std::string& id, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const std::string& id);
    static int Complete(const Object* target);
    static int Pause(const std::string& id);
    static int Pause(const Object* target);
    static int Play(const std::string& id);
    static int Play(const Object* target);
    static int PauseAll();
    static int PlayAll();

    static bool IsTweening(const std::string& id, bool alsoCheckIfPlaying = false);
    static bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false);
    static int TotalPlaying();
    static int TotalActive();
    static std::vector<TweenPtr> TweensById(const std::string& id, bool playingOnly = false);
    static std::vector<TweenPtr> TweensByTarget(const Object* target, bool playingOnly = false);

    // One pass over every running tween (the player-loop hook calls it with the frame's times).
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without callbacks and removes the hook (a new run, or a test).
    static void Reset();
};

} // namespace engine
