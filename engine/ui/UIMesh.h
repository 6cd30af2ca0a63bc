#pragma once
// What one graphic gives to draw, in its own rectangle's space (units, y up): filled polygons and lines
// of text. The UI system turns it into screen pixels with the graphic's tint and group alpha.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIDrawList.h"

namespace engine::UI {

struct UIMesh {
    struct Polygon {
        std::vector<glm::vec2> points;
        Color color = Color::White();
        // Convex, or (false) a fan around points[0] that every edge can see.
        bool convex = true;
        // A soft one-pixel rim outside (curved shapes), only for convex polygons.
        bool antialias = false;
    };
    struct TextLine {
        std::string text;
        Rect box; // the line's box; the text is set in it by align
        int fontSize = 14;
        bool bold = false;
        Color color = Color::Black();
        TextAlign align = TextAlign::Left;
    };

    std::vector<Polygon> polygons;
    std::vector<TextLine> lines;

    void Clear() {
        polygons.clear();
        lines.clear();
    }
};

} // namespace engine::UI
