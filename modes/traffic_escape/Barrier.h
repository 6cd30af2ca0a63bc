#pragma once
// A gate across a road: two pillars at the ends of its cells, two booms that lie across the road when it
// is closed and rise by OPEN_ANGLE when it is open, and a lamp with a glow on each pillar (green open, red
// closed). A car that meets a closed gate loses the level (Barrier); in the barrier mode every gate of the
// board turns over as cars start and pass (the cars controller).
//
// Cell code "BR-<O open | other closed>-<direction>-<size>": the gate covers size cells from its own
// cell in the direction. The object faces that direction (its up axis), so its cells run along local +y.
//
//   SetBarrierDataInfo()            covered cells, bar size, start state and pillars from cellData
//   SetOpenClose(isOpen, isTween)   state, lamps, glows and the bars' turn (always a 0.4-s tween)
//   ToggleOpenClose()               the other state
//   GetBarSize(size)                2 cells 0.8, 3 cells 1.0, 4 cells 1.6, any other 0.5
#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Handle.h"
#include "modes/traffic_escape/GridPos.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"

namespace engine {
class ParticleSystem;
class ShapeRenderer;
class Transform;
} // namespace engine

namespace Zarvo::TrafficEscape {

class Barrier : public TrafficEscapeObject {
public:
    static constexpr float TWEEN_TIME = 0.4f;
    static constexpr float OPEN_ANGLE = -50.0f; // degrees about the hinge: the tip rises off the board
    static constexpr float BAR_COLLIDER_STRETCH = 1.1f;

    engine::Handle<engine::Transform> barCollider;
    engine::Handle<engine::Transform> firstPillar, secondPillar;
    engine::Handle<engine::Transform> firstBar, secondBar;
    engine::Handle<engine::ShapeRenderer> firstLight, secondLight;
    engine::Color matLightGreen = engine::Color::White();
    engine::Color matLightRed = engine::Color::White();
    engine::Handle<engine::ParticleSystem> firstLightGlow, secondLightGlow;
    engine::Color colorOpen = engine::Color::White();
    engine::Color colorClose = engine::Color::White();

    bool IsOpen() const { return m_IsOpen; }
    bool IsClose() const { return !m_IsOpen; }
    float BarScaleX() const { return m_BarScaleX; }

    void SetBarrierDataInfo();
    void SetSize(bool isOpen, int size);
    void SetPillarToGrid(GridPos gridPos, GridPos innerDirection, engine::Transform* pillar);
    void SetPillarPosition(const glm::vec3& pos, engine::Transform* pillarA, engine::Transform* pillarB);
    void SetOpenClose(bool isOpen, bool isTween);
    void ToggleOpenClose() { SetOpenClose(!m_IsOpen, false); }
    void ScaleBar(engine::Transform* bar, float scaleTarget, bool isOpen);
    static void SetStartColor(engine::ParticleSystem* ps, const engine::Color& color);
    void SetLightStop();
    static float GetBarSize(int barrierSize);

private:
    bool m_IsOpen = false;
    float m_BarScaleX = 0.5f;
};

} // namespace Zarvo::TrafficEscape
