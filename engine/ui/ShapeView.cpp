/*
 * Projects the 3D shapes below the object onto its rectangle as flat polygons. Populate() collects
 * the visible faces in seen space while growing their common bounds, then scales, centres and
 * tints them, and emits them far to near so that nearer faces cover farther ones. Dropping z gives
 * a view without perspective.
 */
#include "engine/ui/ShapeView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/RenderSystem.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::UI {

namespace {

struct Face {
    std::vector<glm::vec3> points; // seen space: x right, y up, z away from the viewer
    Color color;
    float depth = 0.0f;
};

} // namespace

void ShapeView::Populate(UIMesh& mesh, float) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Transform* self = transform();
    // Undoing the object's own world transform first makes the picture independent of where it
    // sits and how it is turned or scaled.
    const glm::mat4 view = glm::mat4_cast(viewRotation) * glm::inverse(self->localToWorldMatrix());

    std::vector<Face> faces;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const ShapeRenderer* r : gameObject()->GetComponentsInChildren<ShapeRenderer>(false)) {
        if (!r->enabled()) continue;
        const glm::mat4 model = view * r->ShapeToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to their faces under uneven scale.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
        const MeshShape& shape = r->mesh();
        for (const ShapeFace& f : shape.faces()) {
            glm::vec3 n = normals * f.normal;
            const float len = glm::length(n);
            // Written as a negated test so that a NaN length is skipped along with a zero one.
            if (!(len > 0.0f)) continue;
            n /= len;
            // Flat shapes show both sides; closed ones only what faces the viewer (looking along +z).
            if (shape.closed() && n.z >= 0.0f) continue;
            // Turned to the viewer so that shading uses the side that is seen.
            if (!shape.closed() && n.z > 0.0f) n = -n;
            Face face;
            face.color = r->lit ? RenderSystem::Shade(r->color, n) : r->color;
            const glm::vec3* corners = shape.Corners(f);
            glm::vec3 centre(0.0f);
            for (int i = 0; i < f.count; ++i) {
                const glm::vec3 p(model * glm::vec4(corners[i], 1.0f));
                face.points.push_back(p);
                centre += p;
                lo = glm::min(lo, glm::vec2(p));
                hi = glm::max(hi, glm::vec2(p));
            }
            face.depth = centre.z / static_cast<float>(std::max<int>(f.count, 1));
            faces.push_back(std::move(face));
        }
    }
    if (faces.empty()) return;

    const Rect box = rt->rect();
    const glm::vec2 room(box.width - 2.0f * padding, box.height - 2.0f * padding);
    const glm::vec2 size = hi - lo;
    if (room.x <= 0.0f || room.y <= 0.0f || !(size.x > 0.0f) || !(size.y > 0.0f)) return;
    // The smaller ratio keeps the proportions: a 4 by 2 picture in a 100 by 100 room gets min(25,
    // 50) = 25 and fills 100 by 50.
    const float scale = std::min(room.x / size.x, room.y / size.y);
    const glm::vec2 centre = (lo + hi) * 0.5f;

    // Stable, so faces at equal depth keep the order they were collected in.
    std::stable_sort(faces.begin(), faces.end(),
                     [](const Face& a, const Face& b) { return a.depth > b.depth; });
    const Color tint = color();
    for (const Face& face : faces) {
        UIMesh::Polygon poly;
        poly.color = {face.color.r * tint.r, face.color.g * tint.g, face.color.b * tint.b,
                      face.color.a * tint.a};
        for (const glm::vec3& p : face.points)
            poly.points.push_back(box.center() + (glm::vec2(p) - centre) * scale);
        mesh.polygons.push_back(std::move(poly));
    }
}

} // namespace engine::UI
