/*
 * Builds the single polygon an image draws. Populate shrinks the rectangle to the sprite's aspect
 * if asked, takes the outline from ShapeOutline, and for a filled image cuts it with a half-plane
 * or an angular sweep. The cutting helpers expect a convex outline, which is what ShapeOutline
 * gives them. Empty results add nothing to the mesh.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"

namespace engine::UI {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Keeps the part of a convex polygon where dot(normal, p) <= limit.
std::vector<glm::vec2> ClipHalfPlane(const std::vector<glm::vec2>& poly, glm::vec2 normal, float limit) {
    std::vector<glm::vec2> out;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = poly[i];
        const glm::vec2 b = poly[(i + 1) % n];
        const float da = glm::dot(normal, a) - limit;
        const float db = glm::dot(normal, b) - limit;
        // Each edge adds its start when that is inside, then the crossing point. Crossings need
        // ends strictly on opposite sides, so a corner exactly on the limit is added once. With da
        // = -1 and db = 3 the cut lies a quarter of the way along the edge.
        if (da <= 0.0f) out.push_back(a);
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f))
            out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// Where a ray from a point inside a convex polygon leaves it.
glm::vec2 RayExit(const std::vector<glm::vec2>& poly, glm::vec2 from, glm::vec2 dir) {
    float best = INFINITY;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = poly[i];
        const glm::vec2 e = poly[(i + 1) % n] - a;
        const float denom = dir.x * e.y - dir.y * e.x;
        // The edge runs parallel to the ray and has no single crossing; a neighbouring edge gives
        // the exit.
        if (std::abs(denom) < 1e-12f) continue;
        const glm::vec2 w = a - from;
        const float t = (w.x * e.y - w.y * e.x) / denom;
        const float s = (w.x * dir.y - w.y * dir.x) / denom;
        // t is the distance along the ray and s the place along the edge. The slack in s keeps a
        // ray through a corner from slipping between the two edges that meet there.
        if (t > 0.0f && s >= -1e-5f && s <= 1.0f + 1e-5f) best = std::min(best, t);
    }
    return std::isfinite(best) ? from + dir * best : from;
}

// The part of a convex polygon swept by an angle from start (radians, counter-clockwise from +x), as a
// fan around the centre.
std::vector<glm::vec2> RadialPart(const std::vector<glm::vec2>& poly, glm::vec2 centre, float start,
                                  float sweep, bool clockwise) {
    const float dirSign = clockwise ? -1.0f : 1.0f;
    auto at = [&](float offset) {
        const float a = start + dirSign * offset;
        return RayExit(poly, centre, {std::cos(a), std::sin(a)});
    };
    struct Corner {
        float offset;
        glm::vec2 p;
    };
    std::vector<Corner> inside;
    for (const glm::vec2& p : poly) {
        const glm::vec2 d = p - centre;
        if (glm::dot(d, d) < 1e-12f) continue;
        // Measures how far the corner lies from the start in the direction of the sweep, brought
        // into 0 to a full turn. Clockwise from the bottom (-90 degrees), a point on the left
        // (180) gives -270, which becomes 90.
        float off = dirSign * (std::atan2(d.y, d.x) - start);
        off = std::fmod(off, 2.0f * PI);
        if (off < 0.0f) off += 2.0f * PI;
        // Corners on either end of the sweep are left out, because the exit points added below
        // already cover them.
        if (off > 1e-6f && off < sweep - 1e-6f) inside.push_back({off, p});
    }
    // The outline begins at an unrelated corner and runs counter-clockwise, so a fan needs its
    // corners put in sweep order.
    std::sort(inside.begin(), inside.end(),
              [](const Corner& a, const Corner& b) { return a.offset < b.offset; });
    std::vector<glm::vec2> out{centre, at(0.0f)};
    for (const Corner& c : inside)
        out.push_back(c.p);
    out.push_back(at(sweep));
    return out;
}

} // namespace

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!m_Sprite) return;
    if (RectTransform* rt = rectTransform()) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_Sprite->nativeSize.x);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_Sprite->nativeSize.y);
    }
}

std::vector<glm::vec2> Image::ShapeOutline(SpriteShape shape, const Rect& r, float cornerRadius,
                                           float pixelsPerUnit) {
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    if (shape == SpriteShape::Circle) {
        const glm::vec2 c = r.center();
        const glm::vec2 radii = r.size() * 0.5f;
        const float perimeterPx = 2.0f * PI * std::max(radii.x, radii.y) * ppu;
        // About one step per 4 pixels of the larger radius's circle: radius 50 at one pixel per
        // unit gives 314 / 4, so 78 steps. The limits keep small circles round and large ones
        // cheap.
        const int steps = std::clamp(static_cast<int>(perimeterPx / 4.0f), 16, 128);
        std::vector<glm::vec2> out;
        out.reserve(steps);
        for (int i = 0; i < steps; ++i) {
            const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(steps);
            out.push_back(c + radii * glm::vec2(std::cos(a), std::sin(a)));
        }
        return out;
    }
    // Half the shorter side is the most a corner can take before neighbouring arcs overlap.
    const float radius = std::min({cornerRadius, r.width * 0.5f, r.height * 0.5f});
    if (shape == SpriteShape::Rect || radius <= 0.0f)
        return {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
    // Radius 10 at one pixel per unit gives 5 + 2 = 7 segments per corner.
    const int steps = std::clamp(static_cast<int>(radius * ppu / 2.0f) + 2, 3, 16);
    const glm::vec2 centres[4] = {{r.xMax() - radius, r.yMin() + radius},
                                  {r.xMax() - radius, r.yMax() - radius},
                                  {r.xMin() + radius, r.yMax() - radius},
                                  {r.xMin() + radius, r.yMin() + radius}};
    std::vector<glm::vec2> out;
    out.reserve(4 * (steps + 1));
    for (int corner = 0; corner < 4; ++corner) {
        // Corner 0 is the bottom right, starting straight down at -90 degrees, and each next
        // corner starts a quarter turn later. Both ends of an arc are included, so the straight
        // sides arise from joining one arc to the next.
        const float a0 = -0.5f * PI + 0.5f * PI * static_cast<float>(corner);
        for (int i = 0; i <= steps; ++i) {
            const float a = a0 + 0.5f * PI * static_cast<float>(i) / static_cast<float>(steps);
            out.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return out;
}

void Image::Populate(UIMesh& mesh, float pixelsPerUnit) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (preserveAspect && m_Sprite && m_Sprite->nativeSize.x > 0.0f && m_Sprite->nativeSize.y > 0.0f &&
        r.width > 0.0f && r.height > 0.0f) {
        const float aspect = m_Sprite->nativeSize.x / m_Sprite->nativeSize.y;
        const glm::vec2 c = r.center();
        glm::vec2 size = r.size();
        // The longer side gives way: a square sprite in 200 by 100 is drawn 100 by 100.
        if (size.x / size.y > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        r = Rect::MinMax(c - size * 0.5f, c + size * 0.5f);
    }
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const SpriteShape shape = m_Sprite ? m_Sprite->shape : SpriteShape::Rect;
    UIMesh::Polygon poly;
    poly.color = color();
    poly.points = ShapeOutline(shape, r, m_Sprite ? m_Sprite->cornerRadius : 0.0f, pixelsPerUnit);
    poly.antialias = shape != SpriteShape::Rect;
    if (type == Type::Filled && m_FillAmount < 1.0f) {
        // Nothing is drawn, yet the pointer still hits the rectangle, since HitTest does not look
        // at the fill.
        if (m_FillAmount <= 0.0f) return;
        switch (fillMethod) {
        case FillMethod::Horizontal:
            // ClipHalfPlane keeps the side below its limit, so filling from the right negates both
            // normal and limit. For x from 0 to 100 and an amount of 0.25, it keeps -x <= -75,
            // that is x >= 75. The edges are those of the shape after any aspect fit.
            poly.points =
                fillOrigin == 1
                    ? ClipHalfPlane(poly.points, {-1.0f, 0.0f}, -(r.xMax() - r.width * m_FillAmount))
                    : ClipHalfPlane(poly.points, {1.0f, 0.0f}, r.xMin() + r.width * m_FillAmount);
            break;
        case FillMethod::Vertical:
            poly.points =
                fillOrigin == 1
                    ? ClipHalfPlane(poly.points, {0.0f, -1.0f}, -(r.yMax() - r.height * m_FillAmount))
                    : ClipHalfPlane(poly.points, {0.0f, 1.0f}, r.yMin() + r.height * m_FillAmount);
            break;
        case FillMethod::Radial360: {
            const float starts[4] = {-0.5f * PI, 0.0f, 0.5f * PI, PI};
            // An origin outside 0 to 3 takes the nearest valid one, which keeps the index in
            // range.
            const float start = starts[std::clamp(fillOrigin, 0, 3)];
            poly.points = RadialPart(poly.points, r.center(), start, 2.0f * PI * m_FillAmount, fillClockwise);
            // Past half a turn the fan has a notch at the centre, so it must not be treated as
            // convex.
            poly.convex = false;
            poly.antialias = false;
            break;
        }
        }
        // A cut that leaves fewer than three points has no area to draw.
        if (poly.points.size() < 3) return;
    }
    mesh.polygons.push_back(std::move(poly));
}

} // namespace engine::UI
