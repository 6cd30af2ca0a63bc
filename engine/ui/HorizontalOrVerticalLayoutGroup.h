#pragma once
// Base of HorizontalLayoutGroup and VerticalLayoutGroup: children in a row (horizontal) or a column
// (vertical), spacing apart. Along either axis a group may
// control the children's size: with force-expand they share the space evenly, without they take their
// own (preferred) size; a group that does not control a size leaves it and only places the child.
#include "engine/ui/LayoutGroup.h"

namespace engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void Rebuild() override;
    glm::vec2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}

private:
    bool m_Vertical;
};

} // namespace engine::UI
