/*
 * Resizes the object's rectangle to its content's preferred size, on the axes set to
 * PreferredSize. Without a RectTransform or a content source it changes nothing.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/GameObject.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::UI {

void ContentSizeFitter::Fit() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    glm::vec2 preferred;
    // An enabled group wins over a text on the same object; a disabled one leaves the choice to
    // the text.
    if (const auto* group = GetComponent<LayoutGroup>(); group && group->enabled())
        preferred = group->PreferredSize();
    else if (const auto* text = GetComponent<Text>())
        preferred = {text->preferredWidth(), text->preferredHeight()};
    else
        return;
    // An axis already at its preferred size is not set again.
    if (horizontalFit == FitMode::PreferredSize && rt->rect().width != preferred.x)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize && rt->rect().height != preferred.y)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

} // namespace engine::UI
