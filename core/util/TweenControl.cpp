/*
 * Builds tweens and keeps a registry of them in two maps keyed by a transform's instance id. Most
 * wrappers make a tween, then go through Finish, which sets ease, callback and delay and calls
 * File. File stores the tween, records its map, key and list index in m_Where, and sets an end
 * watch that calls Unfile. The maps and m_Where must change together: a record with a wrong index
 * would take the wrong tween out. Kills work on lists taken or copied from the maps, because
 * callbacks may file or unfile while a loop runs.
 */
#include "core/util/TweenControl.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/RunContext.h"
#include "engine/Transform.h"
#include "engine/TweenShapes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace Zarvo {
namespace {

using engine::Ease;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using engine::UI::RectTransform;
using engine::UI::UITweens;
using TweenPtr = Tweens::TweenPtr;

// Holds the registry by shared_ptr because File calls weak_from_this, which yields an empty
// pointer for an object no shared_ptr owns; the end watches would then never unfile anything.
struct RunRegistry {
    std::shared_ptr<TweenControl> instance = std::make_shared<TweenControl>();
};

// Dereferences trans, so callers must rule out null first, as File, TakeEntry and Find do.
int KeyOf(const Transform* trans) {
    return trans->GetInstanceID();
}

// Lets the rectangle and graphic wrappers accept null: the null transform travels on to File,
// which ignores it.
Transform* TransformOf(const engine::Component* component) {
    return component ? component->transform() : nullptr;
}

// Turns by `angle` about the local axes per loop, endlessly, each loop from where the last one ended.
class TurnTween final : public Tween {
public:
    // A loop lasts duration seconds and covers angle degrees per axis; the loop count of -1 makes
    // it endless.
    TurnTween(Transform* trans, glm::vec3 angle, float duration)
        : Tween(duration), m_Trans(trans), m_Angle(angle) {
        SetTarget(trans);
        SetLoops(-1);
    }

protected:
    // The starting rotation is read once here and every later pose is computed from it, so
    // rounding errors do not pile up from frame to frame.
    void Startup() override {
        if (const Transform* t = m_Trans.Get()) m_Start = t->localRotation();
    }
    // Turns the loop number plus the eased progress within that loop into one running count. With
    // 90 degrees per loop, half way through the loop numbered 5 gives 5.5 x 90 = 495 degrees,
    // which reduces to 135.
    void Render(double, double toFull, bool) override {
        Transform* t = m_Trans.Get();
        if (!t) return;
        const LoopPoint point = Locate(toFull);
        const double turns = static_cast<double>(point.loop) + Progress(point);
        glm::vec3 degrees;
        // The product is reduced in double before it becomes a float, so a tween that has run for
        // thousands of loops still moves smoothly. fmod keeps the sign, so -495 becomes -135 and
        // backward turns stay backward.
        for (int i = 0; i < 3; ++i)
            degrees[i] = static_cast<float>(std::fmod(m_Angle[i] * turns, 360.0));
        // Multiplying on the right applies the turn in the frame of the starting rotation;
        // swapping the factors would turn about the parent's axes instead.
        t->SetLocalRotation(m_Start * Transform::Euler(degrees));
    }

private:
    engine::Handle<Transform> m_Trans;
    glm::vec3 m_Angle;
    // Identity, with w first, until Startup reads the real rotation.
    glm::quat m_Start{1, 0, 0, 0};
};

} // namespace

// The reference is good only until Init replaces the instance, so fetch it when needed rather than
// keeping it. The delayed callbacks below do the same.
TweenControl& TweenControl::GetInstance() {
    return *engine::RunContext::Get<RunRegistry>().instance;
}

// Replacing the pointer destroys the old registry unless something else still shares it. End
// watches left on its tweens hold weak pointers, so they find nothing to lock and do nothing.
TweenControl& TweenControl::Init() {
    RunRegistry& run = engine::RunContext::Get<RunRegistry>();
    run.instance = std::make_shared<TweenControl>();
    return *run.instance;
}

// The switch has no default label, so a value cast from outside the enum drops through to the
// engine's default ease.
Ease TweenControl::ToEase(EaseType easeType) {
    switch (easeType) {
    case EaseType::Linear:
        return Ease::Linear;
    case EaseType::OutBack:
        return Ease::OutBack;
    case EaseType::InBack:
        return Ease::InBack;
    case EaseType::InOutBack:
        return Ease::InOutBack;
    case EaseType::InOutQuad:
        return Ease::InOutQuad;
    case EaseType::InQuad:
        return Ease::InQuad;
    case EaseType::OutQuad:
        return Ease::OutQuad;
    }
    return engine::DEFAULT_EASE;
}

// Filing -------------------------------------------------------------------------------------------------

void TweenControl::File(Map& map, Transform* tr, const TweenPtr& tween, bool movesTrans) {
    // An ended tween is never filed: nothing would take it out again.
    if (!tr || !tween || !tween->IsActive() || m_Where.count(tween.get())) return;
    // The id, not the pointer, is the key; Place repeats it so that Unfile can find the entry
    // without touching the transform, which may be gone by then.
    const int key = KeyOf(tr);
    // Creates the entry on the first tween of this transform. The reference stays good below
    // because only m_Where is inserted into afterwards, not this map.
    Entry& entry = map[key];
    if (!entry.trans) entry.trans = tr;
    // The index must be taken before push_back: the current size is exactly the slot the new tween
    // will get.
    m_Where.insert_or_assign(tween.get(), Place{&map, key, entry.tweens.size(), movesTrans});
    entry.tweens.push_back(tween);
    // Weak, so that a long-running tween does not keep a replaced registry alive.
    const std::weak_ptr<TweenControl> self = weak_from_this();
    // The watch keeps a raw pointer, used only as a lookup key. Capturing the shared_ptr would
    // make the tween own itself through its own watch and never be freed.
    const Tween* raw = tween.get();
    tween->SetEndWatch([self, raw] {
        if (const auto registry = self.lock()) registry->Unfile(raw);
    });
}

// Runs from the end watch and removes one tween in constant time by moving the last one into its
// slot. Ending A in [A, B, C] gives [C, B], with C's recorded index changed from 2 to 0, so the
// order of filing is not kept. A tween already taken out by TakeEntry or ClearDic has no record
// and is ignored.
void TweenControl::Unfile(const Tween* tween) {
    const auto where = m_Where.find(tween);
    if (where == m_Where.end()) return;
    // Copied, because erasing the record on the next line destroys the original.
    const Place place = where->second;
    m_Where.erase(where);
    const auto it = place.map->find(place.key);
    if (it == place.map->end()) return;
    std::vector<TweenPtr>& list = it->second.tweens;
    // When the tween is already last there is nothing to move. Its own record is gone by now, so
    // the lookup with at() inside this block would throw for it.
    if (place.index + 1 != list.size()) {
        list[place.index] = std::move(list.back());
        m_Where.at(list[place.index].get()).index = place.index;
    }
    list.pop_back();
    // Dropping the empty entry keeps the entry counts equal to the transforms that still have
    // tweens. The list reference is dead after this.
    if (list.empty()) place.map->erase(it);
}

// Unfiles without killing: the list is moved out and the records erased, so a later end watch for
// these tweens finds nothing. The caller holds the returned pointers and decides what happens to
// them. Null or an unfiled transform gives an empty list.
std::vector<TweenPtr> TweenControl::TakeEntry(Map& map, const Transform* trans) {
    if (!trans) return {};
    const auto it = map.find(KeyOf(trans));
    if (it == map.end()) return {};
    std::vector<TweenPtr> tweens = std::move(it->second.tweens);
    map.erase(it);
    for (const TweenPtr& t : tweens)
        m_Where.erase(t.get());
    return tweens;
}

// The pointer refers into the map and must not be held across a kill or anything else that may
// erase the entry.
const TweenControl::Entry* TweenControl::Find(const Map& map, const Transform* trans) const {
    if (!trans) return nullptr;
    const auto it = map.find(KeyOf(trans));
    return it == map.end() ? nullptr : &it->second;
}

// Whether the tween counts as moving tr is read from its target at the time of filing; setting
// another target later does not change the record.
void TweenControl::AddTweener(Transform* tr, const TweenPtr& tweener) {
    File(m_Tweener, tr, tweener, tweener && tweener->target() == tr);
}
void TweenControl::AddTween(Transform* tr, const TweenPtr& tween) {
    File(m_Tween, tr, tween, tween && tween->target() == tr);
}
// Shares m_Tween with AddTween, so KillTween and KillDelayCall reach sequences too.
void TweenControl::AddSequence(Transform* tr, const TweenPtr& sequence) {
    File(m_Tween, tr, sequence, sequence && sequence->target() == tr);
}

// Returns a copy, which lets the loops below go on while a killed tween removes itself from the
// stored list.
std::vector<TweenPtr> TweenControl::GetTweener(const Transform* trans) const {
    const Entry* e = Find(m_Tweener, trans);
    return e ? e->tweens : std::vector<TweenPtr>{};
}
std::vector<TweenPtr> TweenControl::GetTween(const Transform* trans) const {
    const Entry* e = Find(m_Tween, trans);
    return e ? e->tweens : std::vector<TweenPtr>{};
}

// Control ------------------------------------------------------------------------------------------------

void TweenControl::KillTweener(const Transform* trans, bool complete) {
    // Out of the map first: completion callbacks may file new tweens under the same transform.
    for (const TweenPtr& t : TakeEntry(m_Tweener, trans))
        t->Kill(complete);
}

// Takes the entry out first for the same reason as KillTweener: a tween that a completion callback
// files goes into a new entry and survives this call.
void TweenControl::KillTween(const Transform* trans, bool complete) {
    for (const TweenPtr& t : TakeEntry(m_Tween, trans))
        t->Kill(complete);
}

// Kills whatever m_Tween holds for the transform, jumps and filed values included, not just
// delayed calls.
void TweenControl::KillDelayCall(const Transform* trans, bool complete) {
    // Each killed tween leaves its entry by itself.
    for (const TweenPtr& t : GetTween(trans))
        t->Kill(complete);
}

// Kills whatever m_Tweener holds for the transform, so moves and scales stop along with fades.
void TweenControl::KillFadeAnfa(const Transform* trans, bool complete) {
    for (const TweenPtr& t : GetTweener(trans))
        t->Kill(complete);
}

// The choice has to be made before TakeEntry, which erases the records that carry movesTrans.
// Afterwards the surviving tweens can no longer be paused, re-timed or killed through this
// transform.
void TweenControl::KillSequence(const Transform* trans) {
    if (!Find(m_Tween, trans)) return;
    std::vector<TweenPtr> moving;
    for (const TweenPtr& t : GetTween(trans))
        if (const auto w = m_Where.find(t.get()); w != m_Where.end() && w->second.movesTrans)
            moving.push_back(t);
    // The timers stay running, unfiled.
    TakeEntry(m_Tween, trans);
    for (const TweenPtr& t : moving)
        t->Kill(false);
}

// The order matters when completion callbacks file new tweens. What the first kill files in
// m_Tweener is caught by the second, and what the second files in m_Tween is caught by the third.
// A tween filed in m_Tweener during the second or third step stays.
void TweenControl::KillAllTweenTrans(const Transform* trans, bool complete) {
    KillTween(trans, complete);
    KillTweener(trans, complete);
    KillDelayCall(trans, complete);
}

// Reaches tweens that were never filed here as well, since the kill goes through the engine's
// whole set.
void TweenControl::KillAll(bool onComplete) {
    Tweens::KillAll(onComplete);
    ClearDic();
}

// Stops nothing; tweens still running just become unreachable by transform. The three containers
// are cleared together because each Place points into one of the two maps.
void TweenControl::ClearDic() {
    m_Tweener.clear();
    m_Tween.clear();
    m_Where.clear();
}

// Engine-wide, like PlayAll: unfiled tweens are paused too.
void TweenControl::PauseAll() {
    Tweens::PauseAll();
}
void TweenControl::PlayAll() {
    Tweens::PlayAll();
}

void TweenControl::PlayTween(const Transform* trans) {
    for (const TweenPtr& t : GetTween(trans))
        t->Play();
}
void TweenControl::PauseTween(const Transform* trans) {
    for (const TweenPtr& t : GetTween(trans))
        t->Pause();
}
void TweenControl::PauseTweener(const Transform* trans) {
    for (const TweenPtr& t : GetTweener(trans))
        t->Pause();
}
// The same callback is given to each filed tween, so with three of them it can run three times,
// not once after the last.
void TweenControl::PlayTweener(const Transform* trans, Action onComplete) {
    for (const TweenPtr& t : GetTweener(trans)) {
        t->Play();
        if (onComplete) t->OnComplete(onComplete);
    }
}

// Covers both maps, so filed delayed calls and values are re-timed along with the movement.
void TweenControl::SetTimeScaleTrans(const Transform* trans, float value) {
    for (const TweenPtr& t : GetTweener(trans))
        t->SetTimeScale(value);
    for (const TweenPtr& t : GetTween(trans))
        t->SetTimeScale(value);
}

// Wrappers -----------------------------------------------------------------------------------------------

TweenPtr TweenControl::Finish(Map& map, Transform* tr, TweenPtr tween, Ease ease, Action onComplete,
                              float delay) {
    // A null tween is handed straight back, and one whose transform is null is configured and
    // returned but not filed.
    if (!tween) return tween;
    tween->SetEase(ease);
    if (onComplete) tween->OnComplete(std::move(onComplete));
    tween->SetDelay(delay);
    // Filed as moving its transform, so a tween sent through here with m_Tween, such as a jump, is
    // one that KillSequence kills.
    File(map, tr, tween, true);
    return tween;
}

TweenPtr TweenControl::Move(Transform* trans, glm::vec3 targetPoi, float time, Action onComplete,
                            EaseType easeType, float delay) {
    return Finish(m_Tweener, trans, Tweens::DoMove(trans, targetPoi, time), ToEase(easeType),
                  std::move(onComplete), delay);
}

TweenPtr TweenControl::MoveLocal(Transform* trans, glm::vec3 targetPoi, float time, Action onComplete,
                                 EaseType easeType, float delay) {
    return Finish(m_Tweener, trans, Tweens::DoLocalMove(trans, targetPoi, time), ToEase(easeType),
                  std::move(onComplete), delay);
}

// Drives the anchored position and drops the z of targetPoi.
TweenPtr TweenControl::MoveRect(RectTransform* rect, glm::vec3 targetPoi, float time, Action onComplete,
                                EaseType easeType, float delay) {
    return MoveRectXY(rect, glm::vec2(targetPoi), time, std::move(onComplete), easeType, delay);
}

// Sets no loop count: it runs once, just as MoveRect does.
TweenPtr TweenControl::MoveRectLoop(RectTransform* rect, glm::vec3 targetPoi, float time, Action onComplete,
                                    EaseType easeType, float delay) {
    return MoveRectXY(rect, glm::vec2(targetPoi), time, std::move(onComplete), easeType, delay);
}

TweenPtr TweenControl::MoveRectNew(RectTransform* gameObj, glm::vec2 endValue, float time, Action onComplete,
                                   EaseType easeType, float delay) {
    return MoveRectXY(gameObj, endValue, time, std::move(onComplete), easeType, delay);
}

TweenPtr TweenControl::MoveRectXY(RectTransform* rect, glm::vec2 targetPoi, float time, Action onComplete,
                                  EaseType easeType, float delay) {
    return Finish(m_Tweener, TransformOf(rect), UITweens::DoAnchorPos(rect, targetPoi, time),
                  ToEase(easeType), std::move(onComplete), delay);
}

// Moves the transform's own position, z included, where MoveRect moves the anchored position; the
// two targets are in different coordinates.
TweenPtr TweenControl::MoveRect2(RectTransform* rect, glm::vec3 targetPoi, float time, Action onComplete,
                                 EaseType easeType, float delay) {
    Transform* tr = TransformOf(rect);
    return Finish(m_Tweener, tr, Tweens::DoMove(tr, targetPoi, time), ToEase(easeType), std::move(onComplete),
                  delay);
}

// Takes a coordinate of the transform's position; MoveRectX2 is the form for the anchored
// position. MoveRectY and MoveRectY2 differ in the same way.
TweenPtr TweenControl::MoveRectX(RectTransform* gameObj, float X, float time, Action onComplete,
                                 EaseType easeType, float delay) {
    Transform* tr = TransformOf(gameObj);
    return Finish(m_Tweener, tr, Tweens::DoMoveX(tr, X, time), ToEase(easeType), std::move(onComplete),
                  delay);
}

TweenPtr TweenControl::MoveRectY(RectTransform* gameObj, float Y, float time, Action onComplete,
                                 EaseType easeType, float delay) {
    Transform* tr = TransformOf(gameObj);
    return Finish(m_Tweener, tr, Tweens::DoMoveY(tr, Y, time), ToEase(easeType), std::move(onComplete),
                  delay);
}

TweenPtr TweenControl::MoveRectX2(RectTransform* gameObj, float X, float time, Action onComplete,
                                  EaseType easeType, float delay) {
    return Finish(m_Tweener, TransformOf(gameObj), UITweens::DoAnchorPosX(gameObj, X, time), ToEase(easeType),
                  std::move(onComplete), delay);
}

TweenPtr TweenControl::MoveRectY2(RectTransform* gameObj, float Y, float time, Action onComplete,
                                  EaseType easeType, float delay) {
    return Finish(m_Tweener, TransformOf(gameObj), UITweens::DoAnchorPosY(gameObj, Y, time), ToEase(easeType),
                  std::move(onComplete), delay);
}

TweenPtr TweenControl::ChangeRectSize(RectTransform* gameObj, glm::vec2 endValue, float time,
                                      Action onComplete, EaseType easeType, float delay) {
    return Finish(m_Tweener, TransformOf(gameObj), UITweens::DoSizeDelta(gameObj, endValue, time),
                  ToEase(easeType), std::move(onComplete), delay);
}

TweenPtr TweenControl::Scale(engine::GameObject* gameObj, glm::vec3 ScaleTo, float time, Action onComplete,
                             EaseType easeType, float delay) {
    Transform* tr = gameObj ? gameObj->transform() : nullptr;
    return Finish(m_Tweener, tr, Tweens::DoScale(tr, ScaleTo, time), ToEase(easeType), std::move(onComplete),
                  delay);
}

TweenPtr TweenControl::ScaleFromZero(engine::GameObject* gameObj, float time, Action onComplete,
                                     EaseType easeType, float delay) {
    return ScaleFromZero(gameObj, glm::vec3(1.0f), time, std::move(onComplete), easeType, delay);
}

TweenPtr TweenControl::ScaleFromZero(engine::GameObject* gameObj, glm::vec3 scaleTo, float time,
                                     Action onComplete, EaseType easeType, float delay) {
    if (gameObj) {
        // Zeroed before the object is switched on, so it does not appear at its old size first.
        gameObj->transform()->SetLocalScale(glm::vec3(0.0f));
        gameObj->SetActive(true);
    }
    return Scale(gameObj, scaleTo, time, std::move(onComplete), easeType, delay);
}

TweenPtr TweenControl::ScaleFromOne(engine::GameObject* gameObj, float time, Action onComplete,
                                    EaseType easeType, float delay) {
    if (gameObj) gameObj->transform()->SetLocalScale(glm::vec3(1.0f));
    return Scale(gameObj, glm::vec3(0.0f), time, std::move(onComplete), easeType, delay);
}

void TweenControl::HightLight(engine::GameObject* go, float scaleBegin, float scaleEnd, float timePerScale,
                              bool hasTimeHightLight, float timeHightLight, float scaleAfterHighLight,
                              Action callback) {
    if (!go) return;
    Transform* tr = go->transform();
    // Set before the tweens are made, so that they start from scaleBegin.
    tr->SetLocalScale(glm::vec3(scaleBegin));
    TweenPtr pulse = Tweens::DoScale(tr, glm::vec3(scaleEnd), timePerScale);
    pulse->SetLoops(-1, engine::LoopType::Yoyo);
    File(m_Tweener, tr, pulse, true);
    if (!hasTimeHightLight) return;
    // The cast cuts off the fraction: 1.0 second at 0.3 per leg is 3 legs, which end after 0.9
    // seconds. A timePerScale of zero or less gives 0 instead of a division by zero.
    const int legs = timePerScale > 0.0f ? static_cast<int>(timeHightLight / timePerScale) : 0;
    TweenPtr timed = Tweens::DoScale(tr, glm::vec3(scaleEnd), timePerScale);
    timed->SetLoops(legs, engine::LoopType::Yoyo);
    // The callback runs later, when the transform may be gone; the handle then yields null and
    // neither the final scale nor callback is applied.
    const engine::Handle<Transform> h(tr);
    timed->OnComplete([h, scaleAfterHighLight, callback = std::move(callback)] {
        Transform* t = h.Get();
        if (!t) return;
        // Kills the endless pulse before the final scale is set, as the pulse would overwrite that
        // scale on its next step. Everything else in m_Tweener for this transform, such as a
        // running move or fade, is killed as well.
        GetInstance().KillTweener(t, false);
        t->SetLocalScale(glm::vec3(scaleAfterHighLight));
        if (callback) callback();
    });
    // Filed beside the pulse (not left loose), so a kill of the transform stops it too.
    File(m_Tweener, tr, timed, true);
}

// Snapping reaches only the position shake; the other two kinds ignore it.
TweenPtr TweenControl::Shake(Transform* target, float time, float strength, int vibrato, ShakeType shakeType,
                             float randomness, bool snapping, bool fadeOut, Action onComplete,
                             EaseType easeType, float delay) {
    TweenPtr t;
    switch (shakeType) {
    case ShakeType::ShakeTypePosition:
        t = Tweens::DoShakePosition(target, time, strength, vibrato, randomness, snapping, fadeOut);
        break;
    case ShakeType::ShakeTypeRotate:
        t = Tweens::DoShakeRotation(target, time, strength, vibrato, randomness, fadeOut);
        break;
    case ShakeType::ShakeTypeScale:
        t = Tweens::DoShakeScale(target, time, strength, vibrato, randomness, fadeOut);
        break;
    default:
        return nullptr;
    }
    return Finish(m_Tweener, target, t, ToEase(easeType), std::move(onComplete), delay);
}

TweenPtr TweenControl::Flip(Transform* objectTarget, NameAxis temp, int numTurm, float time, bool loop,
                            Action onComplete, EaseType easeType, float delay) {
    glm::vec3 angle(0.0f);
    const int axis = static_cast<int>(temp);
    // Two turns about y become (0, 720, 0). An axis outside 0 to 2 leaves the angle at zero rather
    // than writing past the vector.
    if (axis >= 0 && axis < 3) angle[axis] = static_cast<float>(numTurm) * 360.0f;
    // Here the angle is the amount per loop of time seconds, not an end pose.
    if (loop) return TurnLoop(objectTarget, angle, time, ToEase(easeType), delay);
    return Finish(m_Tweener, objectTarget,
                  Tweens::DoRotate(objectTarget, angle, time, engine::RotateMode::FastBeyond360),
                  ToEase(easeType), std::move(onComplete), delay);
}

// Filed in m_Tween, so KillTweener does not stop a jump while KillTween and KillSequence do.
TweenPtr TweenControl::Jump(Transform* trans, glm::vec3 endValue, float jumpPower, int numJump, float time,
                            bool snapping, Action onComplete, EaseType easeType, float delay) {
    return Finish(m_Tween, trans, Tweens::DoJump(trans, endValue, jumpPower, numJump, time, snapping),
                  ToEase(easeType), std::move(onComplete), delay);
}

TweenPtr TweenControl::JumpRect(RectTransform* trans, glm::vec3 endValue, float jumpPower, int numJump,
                                float time, bool snapping, Action onComplete, EaseType easeType,
                                float delay) {
    if (!trans) return Tweens::DoJump(nullptr, endValue, jumpPower, numJump, time, snapping);
    struct Span {
        glm::vec2 start{0.0f};
    };
    // Shared by the two callbacks below: the first stores the anchored position at the start, the
    // second reads it on each step.
    auto span = std::make_shared<Span>();
    const engine::Handle<RectTransform> h(trans);
    // Keeps x and y only, since an anchored position has no z.
    const glm::vec2 end(endValue);
    auto t = std::make_shared<engine::Tweener>(
        time,
        [h, span](bool) {
            if (const RectTransform* r = h.Get()) span->start = r->anchoredPosition();
        },
        [h, span, end, jumpPower, numJump, snapping](float p) {
            RectTransform* r = h.Get();
            if (!r) return;
            // A straight line from start to end, with the height of the hops added to y alone.
            // Snapping then rounds the sum to whole units.
            glm::vec2 v = span->start + (end - span->start) * p;
            v.y += engine::TweenShapes::JumpHeight(p, jumpPower, numJump);
            r->SetAnchoredPosition(snapping ? glm::round(v) : v);
        });
    // Ties the tween to the rectangle; the handle in the callbacks covers a step that still comes
    // after it is gone.
    t->SetTarget(trans);
    // A tween constructed by hand has to be given to the engine's set here; those made by the Do
    // functions need no such step.
    Tweens::Add(t);
    return Finish(m_Tween, trans->transform(), t, ToEase(easeType), std::move(onComplete), delay);
}

TweenPtr TweenControl::FadeAnfa(engine::UI::Image* image, float endColor, float duration, Action onComplete,
                                Ease ease, float delay) {
    // The cast selects the Graphic overload. Without it this call would pick the Image overload
    // again and recurse without end.
    return FadeAnfa(static_cast<engine::UI::Graphic*>(image), endColor, duration, std::move(onComplete), ease,
                    delay);
}

TweenPtr TweenControl::FadeAnfaText(engine::UI::Text* txt, float endColor, float duration, Action onComplete,
                                    Ease ease, float delay) {
    return FadeAnfa(static_cast<engine::UI::Graphic*>(txt), endColor, duration, std::move(onComplete), ease,
                    delay);
}

TweenPtr TweenControl::FadeAnfa(engine::UI::Graphic* graphic, float endColor, float duration,
                                Action onComplete, Ease ease, float delay) {
    return Finish(m_Tweener, TransformOf(graphic), UITweens::DoFade(graphic, endColor, duration), ease,
                  std::move(onComplete), delay);
}

TweenPtr TweenControl::ColorTo(engine::UI::Graphic* obj, glm::vec4 endColor, float duration,
                               Action onComplete, Ease ease, float delay) {
    // Scales to the engine's 0 to 1 range without clamping: 255 becomes 1 and 51 becomes 0.2.
    const engine::Color end{endColor.r / 255.0f, endColor.g / 255.0f, endColor.b / 255.0f,
                            endColor.a / 255.0f};
    return Finish(m_Tweener, TransformOf(obj), UITweens::DoColor(obj, end, duration), ease,
                  std::move(onComplete), delay);
}

TweenPtr TweenControl::LocalRotate(Transform* trans, glm::vec3 angle, float duration, Action onComplete,
                                   EaseType easeType) {
    return Finish(m_Tweener, trans,
                  Tweens::DoLocalRotate(trans, angle, duration, engine::RotateMode::FastBeyond360),
                  ToEase(easeType), std::move(onComplete), 0.0f);
}

TweenPtr TweenControl::LocalRotateFast(Transform* trans, glm::vec3 angle, float duration, Action onComplete,
                                       EaseType easeType, float delay) {
    return Finish(m_Tweener, trans, Tweens::DoRotate(trans, angle, duration, engine::RotateMode::Fast),
                  ToEase(easeType), std::move(onComplete), delay);
}

// dir multiplies the angle, so a cycle of 90 with dir -1 adds -90 degrees about y; a dir of 2
// would double the turn.
TweenPtr TweenControl::LocalRotateY(Transform* trans, float cycle, float duration, float dir,
                                    Action onComplete, Ease ease, float delay) {
    return Finish(m_Tweener, trans,
                  Tweens::DoLocalRotate(trans, glm::vec3(0.0f, cycle * dir, 0.0f), duration,
                                        engine::RotateMode::LocalAxisAdd),
                  ease, std::move(onComplete), delay);
}

// Turns about z; LocalRotateLoopY is the same about y.
TweenPtr TweenControl::LocalRotateLoop(Transform* trans, float cycle, float duration, float dir, Ease ease,
                                       float delay) {
    return TurnLoop(trans, glm::vec3(0.0f, 0.0f, cycle * dir), duration, ease, delay);
}

TweenPtr TweenControl::LocalRotateLoopY(Transform* trans, float cycle, float duration, float dir, Ease ease,
                                        float delay) {
    return TurnLoop(trans, glm::vec3(0.0f, cycle * dir, 0.0f), duration, ease, delay);
}

// The ease shapes each loop separately, so anything but a linear one speeds up and slows down once
// per loop. No callback is passed because an endless tween does not complete.
TweenPtr TweenControl::TurnLoop(Transform* trans, glm::vec3 angle, float duration, Ease ease, float delay) {
    if (!trans) return Tweens::DoRotate(nullptr, angle, duration);
    auto t = std::make_shared<TurnTween>(trans, angle, duration);
    Tweens::Add(t);
    return Finish(m_Tweener, trans, t, ease, nullptr, delay);
}

// Both actions run inside the one delayed callback, so onComplete follows action at once and is
// not a separate completion callback on the tween.
TweenPtr TweenControl::DelayCall(Transform* trans, float delay, Action action, Action onComplete,
                                 bool ignoreTimeScale) {
    auto call = Tweens::DelayedCall(
        delay,
        [action = std::move(action), onComplete = std::move(onComplete)] {
            if (action) action();
            if (onComplete) onComplete();
        },
        ignoreTimeScale);
    // Dies with its transform, whose work it usually does.
    call->SetTarget(trans);
    // Filed as not moving trans even though trans is its target, so KillSequence leaves the call
    // running. AddTween would have judged by the target and marked it as moving.
    File(m_Tween, trans, call, false);
    return call;
}

// The start value comes from the targetTween getter. callTrans serves only as the filing key and
// is not made the tween's target. This form goes into m_Tween, so KillTween stops it and
// KillTweener does not.
TweenPtr TweenControl::ValueTo(Transform* callTrans, std::function<float()> targetTween,
                               std::function<void(float)> setter, float endValue, float duration,
                               Action updateAction, Action onComplete, EaseType easeType) {
    TweenPtr t = Tweens::DoFloat(std::move(targetTween), std::move(setter), endValue, duration);
    t->SetEase(ToEase(easeType));
    if (updateAction) t->OnUpdate(std::move(updateAction));
    if (onComplete) t->OnComplete(std::move(onComplete));
    File(m_Tween, callTrans, t, false);
    return t;
}

// Starts from a fixed number and goes into m_Tweener, so it is KillTweener that stops this form.
TweenPtr TweenControl::ValueTo(Transform* callTrans, std::function<void(float)> setter, float start,
                               float end, float duration, Action onComplete, EaseType easeType) {
    TweenPtr t = Tweens::DoFloat([start] { return start; }, std::move(setter), end, duration);
    t->SetEase(ToEase(easeType));
    if (onComplete) t->OnComplete(std::move(onComplete));
    File(m_Tweener, callTrans, t, false);
    return t;
}

TweenPtr TweenControl::PunchPosition(Transform* trans, glm::vec3 target, float duration) {
    if (!trans) return Tweens::DoMove(nullptr, target, duration);
    // Out and back in one loop of twice the time, each leg with the default ease, repeated.
    auto home = std::make_shared<glm::vec3>(0.0f);
    const engine::Handle<Transform> h(trans);
    // One loop holds both legs: a duration of 0.5 makes a loop of 1 second.
    auto t = std::make_shared<engine::Tweener>(
        2.0f * duration,
        [h, home](bool) {
            if (const Transform* tr = h.Get()) *home = tr->position();
        },
        [h, home, target](float p) {
            Transform* tr = h.Get();
            if (!tr) return;
            // Each half of the loop is stretched to a full leg: p = 0.25 is half way out and p =
            // 0.75 is half way back, each then eased on its own.
            if (p < 0.5f)
                tr->SetPosition(*home + (target - *home) * engine::EaseValue(engine::DEFAULT_EASE, 2.0f * p));
            else
                tr->SetPosition(target +
                                (*home - target) * engine::EaseValue(engine::DEFAULT_EASE, 2.0f * p - 1.0f));
        });
    // Linear keeps p equal to the elapsed share of the loop. Another ease here would bend the time
    // a second time and move the turning point away from the middle.
    t->SetEase(Ease::Linear);
    t->SetTarget(trans);
    t->SetLoops(-1);
    Tweens::Add(t);
    File(m_Tweener, trans, t, true);
    return t;
}

// loop goes straight to SetLoops, so -1 repeats endlessly and onComplete is then not reached.
TweenPtr TweenControl::PunchScale(Transform* trans, glm::vec3 punch, float duration, int vibrato,
                                  float elasticity, int loop, engine::LoopType loopType, Action onComplete) {
    TweenPtr t = Tweens::DoPunchScale(trans, punch, duration, vibrato, elasticity);
    t->SetLoops(loop, loopType);
    if (onComplete) t->OnComplete(std::move(onComplete));
    File(m_Tweener, trans, t, true);
    return t;
}

void TweenControl::MoveFollowBenzier(RectTransform* go, glm::vec3 mounthPos, glm::vec3 endPos,
                                     float timeMoveUp, float timeMoveDown, Action callback) {
    if (!go) return;
    // The horizontal part lasts for both vertical legs: 0.4 up and 0.6 down give 1.0 second, so x
    // and y arrive together.
    MoveRectX2(go, endPos.x, timeMoveUp + timeMoveDown, nullptr, EaseType::Linear, 0.0f);
    const engine::Handle<RectTransform> h(go);
    // The way down starts from the completion of the way up, as two tweens on y at once would
    // overwrite each other. OutQuad slows to a stop at the top and InQuad starts from rest, so the
    // legs join smoothly. If the first leg is killed without completing, or the rectangle is gone,
    // the second leg does not start and callback does not run.
    MoveRectY2(
        go, mounthPos.y, timeMoveUp,
        [h, endPos, timeMoveDown, callback = std::move(callback)] {
            if (RectTransform* r = h.Get())
                GetInstance().MoveRectY2(r, endPos.y, timeMoveDown, callback, EaseType::InQuad, 0.0f);
        },
        EaseType::OutQuad, 0.0f);
}

// The same arc with the axes swapped: y runs evenly to endPos while x goes out to mounthPos.x and
// back to endPos.x. mounthPos.y is not used.
void TweenControl::MoveFollowBenzierHorizontal(RectTransform* go, glm::vec3 mounthPos, glm::vec3 endPos,
                                               float timeMoveUp, float timeMoveDown, Action callback) {
    if (!go) return;
    MoveRectY2(go, endPos.y, timeMoveUp + timeMoveDown, nullptr, EaseType::Linear, 0.0f);
    const engine::Handle<RectTransform> h(go);
    MoveRectX2(
        go, mounthPos.x, timeMoveUp,
        [h, endPos, timeMoveDown, callback = std::move(callback)] {
            if (RectTransform* r = h.Get())
                GetInstance().MoveRectX2(r, endPos.x, timeMoveDown, callback, EaseType::InQuad, 0.0f);
        },
        EaseType::OutQuad, 0.0f);
}

// Free-standing jump -------------------------------------------------------------------------------------

TweenPtr TweenExtension::DOVectorJump(Transform* transform, glm::vec3 endValue, glm::vec3 upVector,
                                      float jumpheight, float duration) {
    if (!transform) return Tweens::DoMove(nullptr, endValue, duration);
    // Written when the tween starts and read on each step, so the arc begins at the position held
    // at that moment rather than at the time of the call.
    auto from = std::make_shared<glm::vec3>(0.0f);
    const engine::Handle<Transform> h(transform);
    auto t = std::make_shared<engine::Tweener>(
        duration,
        [h, from](bool) {
            if (const Transform* tr = h.Get()) *from = tr->position();
        },
        [h, from, endValue, upVector, jumpheight](float p) {
            if (Transform* tr = h.Get())
                tr->SetPosition(CalcJumpVector(*from, endValue, p, upVector, jumpheight));
        });
    t->SetTarget(transform);
    Tweens::Add(t);
    return t;
}

// Adds a parabola to the straight line. 4t - 4t² is 0 at both ends, 0.75 at t = 0.25 and 1 at t =
// 0.5, so a jumpheight of 2 lifts by 1.5 and then by 2. time is not clamped; past 1 the lift turns
// negative.
glm::vec3 TweenExtension::CalcJumpVector(glm::vec3 from, glm::vec3 to, float time, glm::vec3 upVector,
                                         float jumpheight) {
    const float length = glm::length(upVector);
    // Only the direction of upVector counts, not its length. A vector of almost no length gives a
    // flat path instead of a division by zero.
    const glm::vec3 up = length <= 0.00001f ? glm::vec3(0.0f) : upVector / length;
    const float height = jumpheight * (4.0f * time - 4.0f * time * time);
    return from + (to - from) * time + up * height;
}

} // namespace Zarvo
