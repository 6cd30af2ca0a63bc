#pragma once
// How wide a line of text is and how tall a line is, at a font size in canvas units. The app installs a
// measure from the real font; without one (headless tests) an even estimate stands in: every character
// 0.6 of the size wide (bold 0.65), lines 1.2 of the size tall.
#include <functional>
#include <string>

namespace engine::UI {

class FontMetrics {
public:
    using WidthFn = std::function<float(const std::string& text, int fontSize, bool bold)>;
    using LineHeightFn = std::function<float(int fontSize, bool bold)>;

    // Returns an id for Uninstall; either function may be empty (the estimate for it).
    static int Install(WidthFn width, LineHeightFn lineHeight);
    // Back to the estimate, when id is the installed measure.
    static void Uninstall(int id);

    static float Width(const std::string& text, int fontSize, bool bold = false);
    static float LineHeight(int fontSize, bool bold = false);
    static float EstimateWidth(const std::string& text, int fontSize, bool bold = false);
    static float EstimateLineHeight(int fontSize);
    // UTF-8 code points in text.
    static int CodePoints(const std::string& text);
};

} // namespace engine::UI
