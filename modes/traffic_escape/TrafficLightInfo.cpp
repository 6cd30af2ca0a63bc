/*
 * Turns a light's cell code into a lamp choice, a model rotation and stop-line colliders, and
 * switches them as the phases change. SetData stores direction and lane cover and then calls
 * SetRotation, which sets index; lane cover and index together select the lamp that SetGreenLight
 * shows. PlaceLaneTrigger shapes both colliders once the guarded road cell is known, and
 * SetGreenLight enables the one that matches the lane cover while the light is red. HitEffect
 * stands apart and runs its own short-lived mark.
 */
#include "modes/traffic_escape/TrafficLightInfo.h"

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/LevelRules.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"

namespace Zarvo::TrafficEscape {

namespace {

// How thick the stop line is along the traffic it guards, and how far off the road surface it reaches.
constexpr float TRIGGER_LENGTH = 0.3f;
constexpr float TRIGGER_DEPTH = 0.5f;

// An index outside the list gives null, as does an empty handle, so a light with fewer lamp models
// than directions shows no lamp instead of reading past the end.
engine::GameObject* Entry(const std::vector<engine::Handle<engine::GameObject>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

// One row of the direction table: the lamp index on a normal board, the lamp index on a pedestrian
// board, and the z turn of the model in degrees.
struct Turn {
    int index;
    int pedestrianIndex;
    float lightZ;
};

// An empty or unknown direction falls through to lamp 0 without a turn.
Turn TurnOf(const std::string& dir) {
    if (dir == "D") return {0, 3, 90.0f};
    if (dir == "U") return {0, 0, 270.0f};
    if (dir == "L") return {2, 1, 90.0f};
    if (dir == "R") return {1, 2, 90.0f};
    return {0, 0, 0.0f};
}

} // namespace

engine::BoxCollider* TrafficLightInfo::LaneCollider() const {
    return IsOneLane() ? oneLaneCollider.Get() : duoLaneCollider.Get();
}

engine::GameObject* TrafficLightInfo::GreenLight() const {
    return Entry(IsOneLane() ? oneLaneLightGreen : duoLaneLightGreen, index);
}

engine::GameObject* TrafficLightInfo::RedLight() const {
    return Entry(IsOneLane() ? oneLaneLightRed : duoLaneLightRed, index);
}

// Token 0 is skipped. Missing tokens become empty strings, which means no turn and two lanes.
// delayTime needs no reset, because the cycle refills it when red begins.
void TrafficLightInfo::SetData(const std::string& data) {
    const std::vector<std::string> tokens = LevelRules::SplitCellData(data);
    Dir = tokens.size() > 1 ? tokens[1] : std::string();
    LaneCover = tokens.size() > 2 ? tokens[2] : std::string();
    time = maxTime;
    SetRotation();
}

void TrafficLightInfo::SetRotation() {
    // A pedestrian board is seen through the flipped camera: the light turns half a turn more.
    const TrafficEscapeGroup* group = TrafficEscape();
    const bool isFlipped = group && group->isPedestrianLevel;
    const Turn turn = TurnOf(Dir);
    index = isFlipped ? turn.pedestrianIndex : turn.index;
    // For "L" a normal board uses lamp 2 at 90 degrees, a pedestrian board lamp 1 at 270.
    const float flip = isFlipped ? 180.0f : 0.0f;
    // The lamp head turns; the lane triggers are laid over the road by PlaceLaneTrigger.
    if (engine::Transform* model = transform()->GetChild(0))
        model->SetLocalEulerAngles({0.0f, 0.0f, turn.lightZ + flip});
}

// Expects laneAxis to be a unit step along x or y, since it both picks the long side of the boxes
// and scales their sideways shift. Both boxes are laid out whatever the lane cover is;
// SetGreenLight chooses between them.
void TrafficLightInfo::PlaceLaneTrigger(const glm::vec2& offset, const glm::vec2& laneAxis) {
    engine::Transform* colliders = colliderTrans.Get();
    if (!colliders) return;
    colliders->SetLocalPosition({offset.x, offset.y, 0.0f});
    // Across the traffic: long along the road's width, thin along its heading.
    const bool isAlongX = laneAxis.x != 0.0f;
    const auto lay = [&](engine::BoxCollider* box, float width, float shift) {
        if (!box) return;
        // One lane: the half of the road where the guarded traffic keeps to the right.
        const glm::vec2 right(laneAxis.y, -laneAxis.x);
        // For traffic heading (0, 1), right is (1, 0): the one-lane box is centred at x 0.25 with
        // width 0.5 and covers x 0 to 0.5. In depth it spans z -0.5 to 0, from the road surface
        // towards the camera.
        box->SetCenter({right.x * shift, right.y * shift, -TRIGGER_DEPTH * 0.5f});
        box->SetSize(isAlongX ? glm::vec3(TRIGGER_LENGTH, width, TRIGGER_DEPTH)
                              : glm::vec3(width, TRIGGER_LENGTH, TRIGGER_DEPTH));
    };
    lay(oneLaneCollider.Get(), 0.5f, 0.25f);
    lay(duoLaneCollider.Get(), 1.0f, 0.0f);
}

// Looks through all four lists, so a lamp left on from another lane cover or index goes out too. A
// null lit turns every lamp off. The activeSelf tests skip lamps already in the right state, as
// this runs on each step of the cycle.
void TrafficLightInfo::ShowOnly(engine::GameObject* lit) {
    for (const auto* list : {&oneLaneLightRed, &duoLaneLightRed, &oneLaneLightGreen, &duoLaneLightGreen})
        for (const auto& lamp : *list)
            if (lamp && lamp.Get() != lit && lamp->activeSelf()) lamp->SetActive(false);
    if (lit && !lit->activeSelf()) lit->SetActive(true);
}

void TrafficLightInfo::SetGreenLight(bool isActive) {
    ShowOnly(isActive ? GreenLight() : RedLight());
    engine::BoxCollider* lane = LaneCollider();
    for (engine::BoxCollider* box : {oneLaneCollider.Get(), duoLaneCollider.Get()}) {
        if (!box) continue;
        // The collider of the other lane count is kept off even during red.
        const bool on = !isActive && box == lane;
        if (box->enabled() != on) box->SetEnabled(on);
    }
}

void TrafficLightInfo::HitEffect(engine::Transform* tran) {
    if (!tran || textMoveEffect.empty() || !engine::Templates::Has(textMoveEffect)) return;
    engine::Transform* parent = transform()->GetChild(0);
    engine::GameObject* mark = engine::Templates::Instantiate(textMoveEffect, parent ? parent : transform());
    if (!mark) return;
    mark->SetActive(true);
    engine::Transform* t = mark->transform();
    // The world position is set before the rise is built, because the rise takes its end height
    // from it.
    t->SetPosition(tran->position());
    std::vector<engine::ShapeRenderer*> renderers =
        mark->GetComponentsInChildren<engine::ShapeRenderer>(true);
    auto alpha = std::make_shared<float>(1.0f);
    std::vector<float> baseAlpha;
    // The starting alphas are kept so that the fade scales them: a part at 0.5 stands at 0.2 when
    // the fade value is 0.4.
    for (const engine::ShapeRenderer* r : renderers)
        baseAlpha.push_back(r->color.a);
    const engine::Handle<engine::GameObject> handle(mark);
    auto fade = engine::Tweens::DoFloat([alpha] { return *alpha; },
                                        [alpha, handle, baseAlpha](float a) {
                                            *alpha = a;
                                            engine::GameObject* o = handle.Get();
                                            if (!o) return;
                                            const auto all =
                                                o->GetComponentsInChildren<engine::ShapeRenderer>(true);
                                            // Renderers are fetched again on each step and matched
                                            // to baseAlpha by position; the double bound covers a
                                            // changed count.
                                            for (size_t i = 0; i < all.size() && i < baseAlpha.size(); ++i)
                                                all[i]->color.a = baseAlpha[i] * a;
                                        },
                                        0.0f, HIT_EFFECT_TIME);
    fade->SetTarget(mark);
    auto rise = engine::Tweens::DoMoveY(t, t->position().y + HIT_EFFECT_RISE, HIT_EFFECT_TIME);
    rise->SetEase(engine::Ease::OutQuad);
    auto sequence = engine::Tweens::CreateSequence();
    // The fade starts after the rise has ended, so the mark lives for twice HIT_EFFECT_TIME.
    sequence->Append(rise).Append(fade);
    sequence->SetTarget(mark);
    sequence->OnComplete([handle] {
        if (engine::GameObject* o = handle.Get()) o->scene().Destroy(o);
    });
}

} // namespace Zarvo::TrafficEscape
