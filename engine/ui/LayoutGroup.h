#pragma once
// Base of the layout groups: places the active children of its object (those with a RectTransform and
// not ignoring layout) inside its rectangle less the padding. The canvas layout runs Rebuild on every
// enabled group before each UI draw and raycast; code may run it at once.
//
// Placed children hang on the top-left corner of the group (anchors (0,1)), as their x and y offsets
// from the left and top edges say.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::UI {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void Rebuild() = 0;
    // The size that holds every child with the padding (what a ContentSizeFitter gives the group).
    virtual glm::vec2 PreferredSize() const = 0;

    RectTransform* rectTransform() const;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // The child's size along an axis: a LayoutElement's preferred size, else its current size.
    static float ChildSize(const RectTransform* child, int axis);
    // Hangs the child on the left (axis 0) or top (axis 1) edge at an offset, with a size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float offset, float size);
    // 0, 0.5 or 1 of the free space before the children, by childAlignment along an axis.
    float AlignmentFraction(int axis) const;
};

} // namespace engine::UI
