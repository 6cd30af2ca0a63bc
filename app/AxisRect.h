#pragma once
// Two triangles of one colour that together cover an axis-aligned rectangle: the software renderer
// fills such a pair far faster as one rectangle than as two triangles, each scanned over its whole box.
//
//   AxisRect(vertices, sixIndices)   the rectangle, or nothing when the pair is anything else
//   PixelRect(rect)                  the pixels whose centres lie inside, as triangle filling picks them
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Zarvo::App {

template <class Vertex> std::optional<SDL_FRect> AxisRect(const Vertex* vertices, const int* indices) {
    const Vertex& first = vertices[indices[0]];
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (int i = 1; i < 6; ++i) {
        const Vertex& v = vertices[indices[i]];
        if (v.r != first.r || v.g != first.g || v.b != first.b || v.a != first.a) return std::nullopt;
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    if (!(maxX > minX && maxY > minY)) return std::nullopt;
    unsigned corners = 0; // one bit per corner touched: the two triangles must be the two halves
    float covered = 0.0f;
    for (int t = 0; t < 6; t += 3) {
        const Vertex* tri[] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
        for (const Vertex* v : tri) {
            if ((v->x != minX && v->x != maxX) || (v->y != minY && v->y != maxY)) return std::nullopt;
            corners |= 1u << ((v->x == maxX ? 1 : 0) + (v->y == maxY ? 2 : 0));
        }
        covered += std::abs((tri[1]->x - tri[0]->x) * (tri[2]->y - tri[0]->y) -
                            (tri[2]->x - tri[0]->x) * (tri[1]->y - tri[0]->y)) *
                   0.5f;
    }
    const float area = (maxX - minX) * (maxY - minY);
    if (corners != 0xFu || std::abs(covered - area) > area * 1e-4f) return std::nullopt;
    return SDL_FRect{minX, minY, maxX - minX, maxY - minY};
}

inline SDL_Rect PixelRect(const SDL_FRect& r) {
    const int x0 = static_cast<int>(std::ceil(r.x - 0.5f));
    const int y0 = static_cast<int>(std::ceil(r.y - 0.5f));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w - 0.5f));
    const int y1 = static_cast<int>(std::ceil(r.y + r.h - 0.5f));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace Zarvo::App
