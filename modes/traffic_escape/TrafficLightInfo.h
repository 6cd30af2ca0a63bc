#pragma once
// The data and look of a traffic light: its phase lengths and what is left of them, the direction and lane
// cover read from its cell code ("TL-<direction>-<lanes>"), the lamp models per lane count and the lane
// triggers that a car meets while the light is red.
//
//   SetData(cellData)        direction and lane cover; a full green phase; SetRotation
//   SetRotation()            model index and the turn of the light (half a turn more on a pedestrian level)
//   PlaceLaneTrigger(offset, laneAxis)   puts the triggers on the guarded road cell, across its traffic
//   SetGreenLight(isGreen)   green lamp, or red lamp with the lane trigger switched on
//   HitEffect(transform)     the lost-moves mark rising and fading where a car ran the red light
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Collider.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Zarvo::TrafficEscape {

class TrafficLightInfo : public _BaseBehaviour {
public:
    static constexpr const char* TEXT_GO = "GO!";
    static constexpr const char* TEXT_STOP = "STOP!";
    static constexpr float HIT_EFFECT_RISE = 1.0f;
    static constexpr float HIT_EFFECT_TIME = 1.0f; // seconds of the rise, and again of the fade

    float maxTime = 4.0f; // green phase, seconds
    float time = 0.0f;    // green left
    float maxTimeRedLight = 3.0f;
    float delayTime = 0.0f; // red left
    std::string Dir;        // "D", "U", "L" or "R"
    std::string LaneCover;  // "1": one lane; anything else: two lanes
    int index = 0;          // which of the alternative models shows
    engine::Handle<engine::Transform> colliderTrans;
    engine::Handle<engine::BoxCollider> oneLaneCollider;
    engine::Handle<engine::BoxCollider> duoLaneCollider;
    std::vector<engine::Handle<engine::GameObject>> oneLaneLightRed, duoLaneLightRed;
    std::vector<engine::Handle<engine::GameObject>> oneLaneLightGreen, duoLaneLightGreen;
    std::string textMoveEffect; // template of the lost-moves mark
    // The count-down labels of the green and the red lamp.
    std::string greenText;
    std::string redText;

    bool IsOneLane() const { return LaneCover == "1"; }
    engine::BoxCollider* LaneCollider() const;
    engine::GameObject* GreenLight() const;
    engine::GameObject* RedLight() const;

    void SetData(const std::string& data);
    void SetRotation();
    // offset: the guarded road cell from the light's own cell; laneAxis: the guarded traffic's heading.
    void PlaceLaneTrigger(const glm::vec2& offset, const glm::vec2& laneAxis);
    void SetGreenLight(bool isActive);
    void HitEffect(engine::Transform* tran);

private:
    void ShowOnly(engine::GameObject* lit);
};

} // namespace Zarvo::TrafficEscape
