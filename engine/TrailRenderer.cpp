/*
 * Records where a moving object has been and turns that record into flat quads. LateUpdate ages
 * the stored points, drops the expired ones and then may append the current position;
 * CollectShapes reads the same list and emits at most one quad per pair of neighbours. Both rely
 * on the list staying oldest first, which holds because points are only appended at the back.
 */
#include "engine/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const float dt = Time::deltaTime();
    for (Point& p : m_Points)
        p.age += dt;
    const float life = std::max(time, 0.0f);
    // The negated test also removes a point whose age is NaN, and with a life of 0 it empties the
    // list.
    m_Points.erase(
        std::remove_if(m_Points.begin(), m_Points.end(), [life](const Point& p) { return !(p.age < life); }),
        m_Points.end());
    if (!emitting || !(life > 0.0f) || !transform()) return;
    const glm::vec3 at = transform()->position();
    // Measured from the last stored point, not the last frame, so slow movement adds up until it
    // counts.
    if (!m_Points.empty() && glm::length(at - m_Points.back().position) < minVertexDistance) return;
    m_Points.push_back({at, 0.0f});
}

void TrailRenderer::CollectShapes(const Camera& /*camera*/, std::vector<ShapeDraw>& out) const {
    const float life = time;
    if (m_Points.size() < 2 || !(life > 0.0f) || !transform()) return;
    // The ribbon lies across the object's local z: its face shows towards local -z.
    const glm::vec3 facing = glm::normalize(transform()->rotation() * glm::vec3(0.0f, 0.0f, -1.0f));
    for (size_t i = 1; i < m_Points.size(); ++i) {
        const Point& older = m_Points[i - 1];
        const Point& newer = m_Points[i];
        glm::vec3 along = newer.position - older.position;
        // Removing the part along facing keeps the quad's long side square to its normal.
        along -= facing * glm::dot(along, facing);
        const float length = glm::length(along);
        if (!(length > 1e-5f)) continue;
        // 0 at the newest point, 1 at the end of its life.
        const float t = std::clamp((older.age + newer.age) * 0.5f / life, 0.0f, 1.0f);
        // Ages 0.2 and 0.1 with a life of 0.3 give t = 0.5, so widths 0.3 and 0 give 0.15.
        const float width = startWidth + (endWidth - startWidth) * t;
        if (!(width > 0.0f)) continue;
        const glm::vec3 x = along / length;
        const glm::vec3 z = -facing;
        const glm::vec3 y = glm::cross(z, x);
        glm::mat4 model(1.0f);
        model[0] = glm::vec4(x * length, 0.0f);
        model[1] = glm::vec4(y * width, 0.0f);
        model[2] = glm::vec4(z, 0.0f);
        model[3] = glm::vec4((older.position + newer.position) * 0.5f, 1.0f);
        ShapeDraw d;
        d.shape = ShapeKind::Quad;
        d.model = model;
        d.color = Color::Lerp(startColor, endColor, t);
        d.lit = false;
        d.sortingOrder = sortingOrder;
        out.push_back(d);
    }
}

} // namespace engine
