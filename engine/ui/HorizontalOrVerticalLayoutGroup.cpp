/*
 * Lays children out one after another along a main axis and aligns each by itself on the cross
 * axis. Rebuild first settles every main size, because the total decides where the first child
 * starts, then places the children in a second pass. PreferredSize uses the same child sizes but
 * leaves out force-expand.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

namespace engine::UI {

void HorizontalOrVerticalLayoutGroup::Rebuild() {
    const RectTransform* self = rectTransform();
    if (!self) return;
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    // Axis 0 is x and 1 is y, so the same code serves rows and columns by indexing.
    const int main = m_Vertical ? 1 : 0;
    const int cross = 1 - main;
    const glm::vec2 size = self->rect().size();
    const glm::vec2 inner{size.x - padding.horizontal(), size.y - padding.vertical()};
    const glm::vec2 start{padding.left, padding.top};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const float n = static_cast<float>(children.size());

    std::vector<float> sizes;
    for (RectTransform* c : children) {
        float s = ChildSize(c, main);
        // The gaps come off before the split: 320 inside, spacing 10 and 3 children give (320 -
        // 20) / 3 = 100 each. Gaps wider than the space give 0, not a negative size.
        if (control[main] && expand[main]) s = std::max(0.0f, (inner[main] - spacing * (n - 1.0f)) / n);
        sizes.push_back(s);
    }
    float total = spacing * (n - 1.0f);
    for (float s : sizes)
        total += s;
    // Top alignment is fraction 0 along y: offsets run down from the top edge.
    const float mainFraction = AlignmentFraction(main);
    // Children longer than the space start at the padding whatever the alignment, and run over the
    // far end.
    float offset = start[main] + std::max(0.0f, inner[main] - total) * mainFraction;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        SetChildAlongAxis(c, main, offset, sizes[i]);
        offset += sizes[i] + spacing;
        float cs = ChildSize(c, cross);
        if (control[cross] && expand[cross]) cs = inner[cross];
        // No clamp here: a child larger than the space, when centred, overhangs both sides
        // equally.
        SetChildAlongAxis(c, cross, start[cross] + (inner[cross] - cs) * AlignmentFraction(cross), cs);
    }
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const std::vector<RectTransform*> children = LayoutChildren();
    const int main = m_Vertical ? 1 : 0;
    const int cross = 1 - main;
    glm::vec2 out(0.0f);
    for (const RectTransform* c : children) {
        out[main] += ChildSize(c, main);
        out[cross] = std::max(out[cross], ChildSize(c, cross));
    }
    // The check matters because size() - 1 is unsigned and would wrap for an empty list. Children
    // of 50 and 70 with spacing 10 give 130 before padding.
    if (!children.empty()) out[main] += spacing * static_cast<float>(children.size() - 1);
    return out + glm::vec2(padding.horizontal(), padding.vertical());
}

} // namespace engine::UI
