/*
 * Breaks a string into lines, measures them and places them in the rectangle. LayoutAt() does the
 * breaking for one font size, LayoutFor() tries sizes with it when best fit is on, and Populate()
 * turns the result into one mesh entry for each line that isn't empty. The preferred sizes use
 * fontSize directly, so best fit doesn't affect them.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"

namespace engine::UI {

namespace {
// Keeps empty pieces: "a,,b" split at commas gives "a", "" and "b", and an empty string gives one
// empty piece. Blank lines therefore still take up height.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}
} // namespace

Text::Layout Text::LayoutAt(int size, float width) const {
    Layout layout;
    layout.fontSize = size;
    const bool bold = fontStyle == FontStyle::Bold;
    layout.lineHeight = FontMetrics::LineHeight(size, bold) * lineSpacing;
    auto push = [&](std::string line) {
        layout.widths.push_back(FontMetrics::Width(line, size, bold));
        layout.lines.push_back(std::move(line));
    };
    for (const std::string& paragraph : Split(m_Text, '\n')) {
        if (horizontalOverflow == HorizontalWrapMode::Overflow) {
            push(paragraph);
            continue;
        }
        std::string line;
        for (const std::string& word : Split(paragraph, ' ')) {
            std::string candidate = line.empty() ? word : line + " " + word;
            // A word wider than the box gets a line to itself and is not broken, because an empty
            // line accepts anything.
            if (!line.empty() && FontMetrics::Width(candidate, size, bold) > width) {
                push(line);
                line = word;
            } else {
                line = std::move(candidate);
            }
        }
        push(line);
    }
    return layout;
}

Text::Layout Text::LayoutFor(glm::vec2 box) const {
    if (!resizeTextForBestFit) return LayoutAt(fontSize, box.x);
    const int lo = std::max(1, resizeTextMinSize);
    // Goes from the largest size down, so the first that fits is the answer. lo is left out of the
    // loop and returned below without a check, so text too big at the minimum overflows.
    for (int size = std::max(lo, resizeTextMaxSize); size > lo; --size) {
        Layout layout = LayoutAt(size, box.x);
        const bool fitsHeight = layout.lineHeight * static_cast<float>(layout.lines.size()) <= box.y;
        const bool fitsWidth =
            std::all_of(layout.widths.begin(), layout.widths.end(), [&](float w) { return w <= box.x; });
        if (fitsHeight && fitsWidth) return layout;
    }
    return LayoutAt(lo, box.x);
}

float Text::preferredWidth() const {
    const bool bold = fontStyle == FontStyle::Bold;
    float w = 0.0f;
    for (const std::string& line : Split(m_Text, '\n'))
        w = std::max(w, FontMetrics::Width(line, fontSize, bold));
    return w;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const Layout layout = LayoutAt(fontSize, rt ? rt->rect().width : 0.0f);
    return layout.lineHeight * static_cast<float>(layout.lines.size());
}

void Text::Populate(UIMesh& mesh, float) const {
    const RectTransform* rt = rectTransform();
    if (!rt || m_Text.empty()) return;
    const Rect r = rt->rect();
    const Layout layout = LayoutFor(r.size());
    // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so
    // column is 5 % 3 = 2 and row is 5 / 3 = 1.
    const int a = static_cast<int>(alignment);
    const int column = a % 3;
    const int row = a / 3;
    const float total = layout.lineHeight * static_cast<float>(layout.lines.size());
    // y points up, so this is the upper edge of the block: for a rectangle from 0 to 100 and a
    // total of 40 it is 100, 70 or 40.
    const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total * 0.5f : r.yMin() + total;
    const TextAlign align = column == 0   ? TextAlign::Left
                            : column == 1 ? TextAlign::Center
                                          : TextAlign::Right;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // A skipped line still uses up its i, so the gap stays.
        if (layout.lines[i].empty()) continue;
        UIMesh::TextLine line;
        line.text = layout.lines[i];
        line.box = {r.xMin(), top - layout.lineHeight * static_cast<float>(i + 1), r.width,
                    layout.lineHeight};
        line.fontSize = layout.fontSize;
        line.bold = fontStyle == FontStyle::Bold;
        line.color = color();
        line.align = align;
        mesh.lines.push_back(std::move(line));
    }
}

} // namespace engine::UI
