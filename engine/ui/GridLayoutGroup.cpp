/*
 * Places children in equal cells. CellCounts turns the child count and the constraint into columns
 * and rows; Rebuild uses them to align the block of cells and place each child, and PreferredSize
 * uses them to report the space needed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::UI {

glm::ivec2 GridLayoutGroup::CellCounts(int n) const {
    if (n <= 0) return {0, 0};
    const RectTransform* self = rectTransform();
    const glm::vec2 size = self ? self->rect().size() : glm::vec2(0.0f);
    // A count of zero or less becomes 1, which keeps the divisions below valid.
    const int fixed = std::max(1, constraintCount);
    auto fit = [&](int axis) {
        // n cells need n * cell + (n - 1) * spacing, so one extra spacing in the room makes it a
        // plain division: width 320, cells 100 and spacing 10 give 330 / 110 = 3. The small addend
        // keeps rounding from turning an exact fit into 2.
        const float step = cellSize[axis] + spacing[axis];
        const float room =
            size[axis] - (axis == 0 ? padding.horizontal() : padding.vertical()) + spacing[axis];
        return step > 0.0f ? std::max(1, static_cast<int>(std::floor(room / step + 0.001f))) : 1;
    };
    // Rounds up so that a partly filled line gets its own row: 7 children in 3 columns give 9 / 3
    // = 3.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    int cols = 1;
    int rows = 1;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        cols = fixed;
        rows = ceilDiv(n, cols);
        break;
    case Constraint::FixedRowCount:
        rows = fixed;
        cols = ceilDiv(n, rows);
        break;
    case Constraint::Flexible:
        if (startAxis == Axis::Horizontal) {
            cols = fit(0);
            rows = ceilDiv(n, cols);
        } else {
            rows = fit(1);
            cols = ceilDiv(n, rows);
        }
        break;
    }
    return {cols, rows};
}

void GridLayoutGroup::Rebuild() {
    const RectTransform* self = rectTransform();
    if (!self) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const glm::ivec2 counts = CellCounts(n);
    // Cells actually used along each axis, for alignment.
    const int usedCols = startAxis == Axis::Horizontal ? std::min(counts.x, n) : counts.x;
    const int usedRows = startAxis == Axis::Vertical ? std::min(counts.y, n) : counts.y;
    // Two children where five columns fit make a block two cells wide, so alignment centres the
    // cells in use and not the empty ones.
    const glm::vec2 block{usedCols * cellSize.x + (usedCols - 1) * spacing.x,
                          usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    const glm::vec2 size = self->rect().size();
    const glm::vec2 inner{size.x - padding.horizontal(), size.y - padding.vertical()};
    // The free space may be negative; a block too large then overhangs the start side unless the
    // fraction is 0.
    const glm::vec2 start{padding.left + (inner.x - block.x) * AlignmentFraction(0),
                          padding.top + (inner.y - block.y) * AlignmentFraction(1)};
    for (int i = 0; i < n; ++i) {
        // With 3 columns filled row by row, child 4 lands in column 1, row 1.
        const int col = startAxis == Axis::Horizontal ? i % counts.x : i / counts.y;
        const int row = startAxis == Axis::Horizontal ? i / counts.x : i % counts.y;
        SetChildAlongAxis(children[i], 0, start.x + col * (cellSize.x + spacing.x), cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    // For a Flexible grid the counts come from the current rectangle, so the preferred size
    // changes with it.
    const glm::ivec2 counts = CellCounts(n);
    // Without this, zero cells would subtract one spacing from the padding.
    if (n == 0) return {padding.horizontal(), padding.vertical()};
    return {padding.horizontal() + counts.x * cellSize.x + (counts.x - 1) * spacing.x,
            padding.vertical() + counts.y * cellSize.y + (counts.y - 1) * spacing.y};
}

} // namespace engine::UI
