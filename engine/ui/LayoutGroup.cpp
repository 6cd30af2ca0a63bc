/*
 * Gathers, measures and places children for the layout groups built on it. A group takes the list
 * from LayoutChildren, reads sizes with ChildSize and hands the offsets it works out to
 * SetChildAlongAxis, one axis per call. AlignmentFraction tells it how much free space to leave in
 * front.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine::UI {

RectTransform* LayoutGroup::rectTransform() const {
    return GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        if (const auto* le = go->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout)
            continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::ChildSize(const RectTransform* child, int axis) {
    if (const auto* le = child->GetComponent<LayoutElement>(); le && le->enabled()) {
        const float preferred = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (preferred >= 0.0f) return preferred;
    }
    return child->rect().size()[axis];
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float offset, float size) {
    glm::vec2 amin = child->anchorMin(), amax = child->anchorMax(), sd = child->sizeDelta();
    glm::vec2 pos = child->anchoredPosition();
    const float edge = axis == 0 ? 0.0f : 1.0f;
    amin[axis] = amax[axis] = edge;
    sd[axis] = size;
    // Offsets grow downwards but y grows upwards, hence the minus signs: offset 10, size 40 and
    // pivot 0.5 put the pivot at -30.
    pos[axis] = axis == 0 ? offset + size * child->pivot().x : -offset - size * (1.0f - child->pivot().y);
    if (amin != child->anchorMin() || amax != child->anchorMax()) child->SetAnchors(amin, amax);
    if (sd != child->sizeDelta()) child->SetSizeDelta(sd);
    if (pos != child->anchoredPosition()) child->SetAnchoredPosition(pos);
}

float LayoutGroup::AlignmentFraction(int axis) const {
    const int a = static_cast<int>(childAlignment);
    // The enum value is read as a cell of a three-column grid: 5 is column 2, row 1, giving 1.0
    // across and 0.5 down.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

} // namespace engine::UI
