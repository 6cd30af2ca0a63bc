#pragma once
// Children in a grid of equal cells, filled row by row (startAxis Horizontal) or column by column, from
// the top-left. The column (or row) count is fixed, or as many as fit the width (height).
#include "engine/ui/LayoutGroup.h"

namespace engine::UI {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Rebuild() override;
    glm::vec2 PreferredSize() const override;

    // Columns and rows for n children in the group's current rectangle.
    glm::ivec2 CellCounts(int n) const;
};

} // namespace engine::UI
