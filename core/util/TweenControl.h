#pragma once
// A registry of running tweens filed under the transform they belong to, so that everything of one
// transform can be killed, paused, resumed or re-timed together, and wrappers that build one tween each
// (ease, completion callback, delay) and file it.
//
//   TweenControl::GetInstance()             the run's registry (kept in the run context)
//   AddTweener / AddTween / AddSequence     file a tween in the single-property map or the other one
//   KillTweener / KillTween (trans, complete)   kill what one map holds for trans and drop its entry
//   KillFadeAnfa / KillDelayCall            the same, per map;  KillSequence(trans)  the tweens of trans in
//                                           the other map that move trans itself (not its timers)
//   KillAllTweenTrans(trans, complete)      both maps;  KillAll(complete)  every running tween;  ClearDic
//   PauseTween/PlayTween, PauseTweener/PlayTweener(trans, onComplete), PauseAll/PlayAll, SetTimeScaleTrans
//
// Entries are keyed by the transform's handle and hold only live tweens: a tween leaves its entry when it
// ends (completes, is killed, or dies with its target) and an entry goes with its last tween, so filing,
// ending and killing cost O(1) per tween however many entries there are. The endless forms (Flip with
// loop, the loop rotations, PunchPosition) are one looping tween each, filed once. No string ids are set.
// What the registry did not file is not touched by its kills: kill it through engine::Tweens.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/Tweens.h"

namespace engine {
class GameObject;
class Transform;
namespace UI {
class Graphic;
class Image;
class RectTransform;
class Text;
} // namespace UI
} // namespace engine

namespace Zarvo {

class TweenControl : public std::enable_shared_from_this<TweenControl> {
public:
    using TweenPtr = engine::Tweens::TweenPtr;
    using Action = std::function<void()>;
    using Transform = engine::Transform;
    using RectTransform = engine::UI::RectTransform;

    enum class EaseType {
        Linear = 0,
        OutBack = 1,
        InBack = 2,
        InOutBack = 3,
        InOutQuad = 4,
        InQuad = 5,
        OutQuad = 6
    };
    enum class ShakeType { ShakeTypePosition = 0, ShakeTypeRotate = 1, ShakeTypeScale = 2 };
    enum class NameAxis { numX = 0, numY = 1, numZ = 2 };

    static constexpr const char* NAME = "Tween Control";

    static TweenControl& GetInstance();
    // A fresh registry for the run, dropping the old one's entries (the tweens run on).
    static TweenControl& Init();
    static engine::Ease ToEase(EaseType easeType);

    // Filing.
    void AddTweener(Transform* tr, const TweenPtr& tweener);
    void AddTween(Transform* tr, const TweenPtr& tween);
    void AddSequence(Transform* tr, const TweenPtr& sequence);
    std::vector<TweenPtr> GetTweener(const Transform* trans) const;
    std::vector<TweenPtr> GetTween(const Transform* trans) const;

    // Control.
    void KillTweener(const Transform* trans, bool complete);
    void KillTween(const Transform* trans, bool complete);
    void KillDelayCall(const Transform* trans, bool complete);
    void KillFadeAnfa(const Transform* trans, bool complete);
    void KillSequence(const Transform* trans);
    void KillAllTweenTrans(const Transform* trans, bool complete);
    void KillAll(bool onComplete);
    void ClearDic();
    void PauseAll();
    void PlayAll();
    void PlayTween(const Transform* trans);
    void PauseTween(const Transform* trans);
    void PauseTweener(const Transform* trans);
    void PlayTweener(const Transform* trans, Action onComplete = nullptr);
    void SetTimeScaleTrans(const Transform* trans, float value);

    // Entries alive now (tests, benchmarks).
    size_t TweenerEntryCount() const { return m_Tweener.size(); }
    size_t TweenEntryCount() const { return m_Tween.size(); }
    size_t FiledCount() const { return m_Where.size(); }

    // Wrappers. Arguments: target, end value, duration, completion callback (may be null), ease, delay.
    TweenPtr Move(Transform* trans, glm::vec3 targetPoi, float time, Action onComplete, EaseType easeType,
                  float delay);
    TweenPtr MoveLocal(Transform* trans, glm::vec3 targetPoi, float time, Action onComplete,
                       EaseType easeType, float delay);
    TweenPtr MoveRect(RectTransform* rect, glm::vec3 targetPoi, float time, Action onComplete,
                      EaseType easeType, float delay);
    TweenPtr MoveRectLoop(RectTransform* rect, glm::vec3 targetPoi, float time, Action onComplete,
                          EaseType easeType, float delay);
    TweenPtr MoveRectNew(RectTransform* gameObj, glm::vec2 endValue, float time, Action onComplete,
                         EaseType easeType, float delay);
    TweenPtr MoveRectXY(RectTransform* rect, glm::vec2 targetPoi, float time, Action onComplete,
                        EaseType easeType, float delay);
    TweenPtr MoveRect2(RectTransform* rect, glm::vec3 targetPoi, float time, Action onComplete,
                       EaseType easeType, float delay);
    TweenPtr MoveRectX(RectTransform* gameObj, float X, float time, Action onComplete, EaseType easeType,
                       float delay);
    TweenPtr MoveRectY(RectTransform* gameObj, float Y, float time, Action onComplete, EaseType easeType,
                       float delay);
    TweenPtr MoveRectX2(RectTransform* gameObj, float X, float time, Action onComplete, EaseType easeType,
                        float delay);
    TweenPtr MoveRectY2(RectTransform* gameObj, float Y, float time, Action onComplete, EaseType easeType,
                        float delay);
    TweenPtr ChangeRectSize(RectTransform* gameObj, glm::vec2 endValue, float time, Action onComplete,
                            EaseType easeType, float delay);
    TweenPtr Scale(engine::GameObject* gameObj, glm::vec3 ScaleTo, float time, Action onComplete,
                   EaseType easeType, float delay);
    // Scale set to zero and the object switched on at once, then scaled to one (or scaleTo).
    TweenPtr ScaleFromZero(engine::GameObject* gameObj, float time, Action onComplete, EaseType easeType,
                           float delay);
    TweenPtr ScaleFromZero(engine::GameObject* gameObj, glm::vec3 scaleTo, float time, Action onComplete,
                           EaseType easeType, float delay);
    // Scale set to one, then scaled to zero; the object stays on.
    TweenPtr ScaleFromOne(engine::GameObject* gameObj, float time, Action onComplete, EaseType easeType,
                          float delay);
    // An endless pulse between scaleBegin and scaleEnd; with hasTimeHightLight it stops after
    // timeHightLight seconds (whole legs), leaving scaleAfterHighLight and calling callback.
    void HightLight(engine::GameObject* go, float scaleBegin, float scaleEnd, float timePerScale,
                    bool hasTimeHightLight, float timeHightLight, float scaleAfterHighLight, Action callback);
    // Nothing for a shake type outside the three.
    TweenPtr Shake(Transform* target, float time, float strength, int vibrato, ShakeType shakeType,
                   float randomness, bool snapping, bool fadeOut, Action onComplete, EaseType easeType,
                   float delay);
    // numTurm whole turns about one axis; with loop, turns on until killed (onComplete never runs).
    TweenPtr Flip(Transform* objectTarget, NameAxis temp, int numTurm, float time, bool loop,
                  Action onComplete, EaseType easeType, float delay);
    TweenPtr Jump(Transform* trans, glm::vec3 endValue, float jumpPower, int numJump, float time,
                  bool snapping, Action onComplete, EaseType easeType, float delay);
    TweenPtr JumpRect(RectTransform* trans, glm::vec3 endValue, float jumpPower, int numJump, float time,
                      bool snapping, Action onComplete, EaseType easeType, float delay);
    TweenPtr FadeAnfa(engine::UI::Image* image, float endColor, float duration, Action onComplete,
                      engine::Ease ease, float delay);
    TweenPtr FadeAnfaText(engine::UI::Text* txt, float endColor, float duration, Action onComplete,
                          engine::Ease ease, float delay);
    TweenPtr FadeAnfa(engine::UI::Graphic* graphic, float endColor, float duration, Action onComplete,
                      engine::Ease ease, float delay);
    // endColor in 8-bit channels.
    TweenPtr ColorTo(engine::UI::Graphic* obj, glm::vec4 endColor, float duration, Action onComplete,
                     engine::Ease ease, float delay);
    TweenPtr LocalRotate(Transform* trans, glm::vec3 angle, float duration, Action onComplete,
                         EaseType easeType);
    TweenPtr LocalRotateFast(Transform* trans, glm::vec3 angle, float duration, Action onComplete,
                             EaseType easeType, float delay);
    TweenPtr LocalRotateY(Transform* trans, float cycle, float duration, float dir, Action onComplete,
                          engine::Ease ease, float delay);
    // Turns on by cycle x dir per duration until killed.
    TweenPtr LocalRotateLoop(Transform* trans, float cycle, float duration, float dir, engine::Ease ease,
                             float delay);
    TweenPtr LocalRotateLoopY(Transform* trans, float cycle, float duration, float dir, engine::Ease ease,
                              float delay);
    // action, then onComplete, delay seconds later (real seconds with ignoreTimeScale); dies with trans.
    TweenPtr DelayCall(Transform* trans, float delay, Action action, Action onComplete, bool ignoreTimeScale);
    TweenPtr ValueTo(Transform* callTrans, std::function<float()> targetTween,
                     std::function<void(float)> setter, float endValue, float duration, Action updateAction,
                     Action onComplete, EaseType easeType);
    TweenPtr ValueTo(Transform* callTrans, std::function<void(float)> setter, float start, float end,
                     float duration, Action onComplete, EaseType easeType);
    // Out to target and back to where it was, over and over, until killed.
    TweenPtr PunchPosition(Transform* trans, glm::vec3 target, float duration);
    TweenPtr PunchScale(Transform* trans, glm::vec3 punch, float duration, int vibrato, float elasticity,
                        int loop, engine::LoopType loopType, Action onComplete);
    // An arc of a rectangle: x straight to endPos, y up to mounthPos then down to endPos.
    void MoveFollowBenzier(RectTransform* go, glm::vec3 mounthPos, glm::vec3 endPos, float timeMoveUp,
                           float timeMoveDown, Action callback);
    void MoveFollowBenzierHorizontal(RectTransform* go, glm::vec3 mounthPos, glm::vec3 endPos,
                                     float timeMoveUp, float timeMoveDown, Action callback);

private:
    struct Entry {
        engine::Handle<Transform> trans;
        std::vector<TweenPtr> tweens; // filing order; an ended tween is swapped out
    };
    using Map = std::unordered_map<int, Entry>;
    struct Place {
        Map* map;
        int key;
        size_t index;
        bool movesTrans; // the tween's own target is trans (KillSequence's choice)
    };

    // movesTrans: the tween moves trans itself (KillSequence kills those; timers it only unfiles).
    void File(Map& map, Transform* tr, const TweenPtr& tween, bool movesTrans);
    void Unfile(const engine::Tween* tween);
    // Takes the entry out (its tweens unfiled) and hands its tweens over.
    std::vector<TweenPtr> TakeEntry(Map& map, const Transform* trans);
    const Entry* Find(const Map& map, const Transform* trans) const;
    // Ease, completion callback and delay, then filed.
    TweenPtr Finish(Map& map, Transform* tr, TweenPtr tween, engine::Ease ease, Action onComplete,
                    float delay);
    TweenPtr TurnLoop(Transform* trans, glm::vec3 angle, float duration, engine::Ease ease, float delay);

    Map m_Tweener; // moves, scales, turns, fades, colours, shakes, punches, one value form
    Map m_Tween;   // jumps, delayed calls, the other value form
    std::unordered_map<const engine::Tween*, Place> m_Where;
};

// A free-standing jump: an arc along upVector of height jumpheight to endValue, not filed.
class TweenExtension {
public:
    TweenExtension() = delete;
    static engine::Tweens::TweenPtr DOVectorJump(engine::Transform* transform, glm::vec3 endValue,
                                                 glm::vec3 upVector, float jumpheight, float duration);
    static glm::vec3 CalcJumpVector(glm::vec3 from, glm::vec3 to, float time, glm::vec3 upVector,
                                    float jumpheight);
};

} // namespace Zarvo
