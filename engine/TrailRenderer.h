#pragma once
// A streak behind a moving object: the object's world positions of the last `time` seconds, drawn as a
// ribbon of flat quads that narrows and fades from the newest point to the oldest. The ribbon lies across
// the object's local z axis and shows its face towards local -z (on a board seen along +z, the x-y plane).
//
//   time            seconds a point stays (0 or less: nothing is kept)
//   startWidth / endWidth   ribbon width at the newest and at the oldest point, world units
//   startColor / endColor   colours at the two ends; alpha fades with them
//   minVertexDistance       a new point only after the object moved this far
//   emitting        false: no new points, the old ones still age and go
//   Clear()         forgets every point
// Points are taken in LateUpdate on the scaled frame time; switching the trail off clears it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/RenderSystem.h"

namespace engine {

class TrailRenderer : public Behaviour, public ShapeSource {
public:
    float time = 0.3f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float minVertexDistance = 0.05f;
    bool emitting = true;
    int sortingOrder = 1;

    struct Point {
        glm::vec3 position{0.0f};
        float age = 0.0f; // seconds
    };

    void Clear() { m_Points.clear(); }
    const std::vector<Point>& points() const { return m_Points; }
    size_t positionCount() const { return m_Points.size(); }

    void LateUpdate() override;
    void OnDisable() override { Clear(); }
    void CollectShapes(const Camera& camera, std::vector<ShapeDraw>& out) const override;

private:
    std::vector<Point> m_Points; // oldest first
};

} // namespace engine
