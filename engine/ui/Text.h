#pragma once
// A text label: lines of text in the rectangle, set by alignment, wrapped at spaces to the width unless
// overflow is asked for; '\n' breaks lines. Measured through FontMetrics.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
public:
    static constexpr Color DEFAULT_COLOR{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};

    Text() : Graphic(DEFAULT_COLOR) {}
    explicit Text(std::string text, int size = 14)
        : Graphic(DEFAULT_COLOR), fontSize(size), m_Text(std::move(text)) {}

    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;
    // Shrinks (or grows) the size, from the max down to the min, to the largest that fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const std::string& text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }

    struct Layout {
        int fontSize = 0;
        float lineHeight = 0.0f;
        std::vector<std::string> lines;
        std::vector<float> widths;
    };
    // The lines for a box of that size (the size used after best fit).
    Layout LayoutFor(glm::vec2 box) const;
    // Width of the longest line without wrapping, and the height of all lines at the current width.
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(UIMesh& mesh, float pixelsPerUnit) const override;

private:
    Layout LayoutAt(int size, float width) const;

    std::string m_Text;
};

} // namespace engine::UI
