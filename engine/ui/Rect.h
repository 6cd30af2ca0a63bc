#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size.
#include <algorithm>

#include <glm/glm.hpp>

namespace engine::UI {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    // The overlap; empty (zero size) when the two do not meet.
    Rect Intersect(const Rect& o) const {
        const glm::vec2 lo{std::max(x, o.x), std::max(y, o.y)};
        const glm::vec2 hi{std::min(xMax(), o.xMax()), std::min(yMax(), o.yMax())};
        return MinMax(lo, glm::max(lo, hi));
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine::UI
