/*
 * Works out where a scroll view's content must sit to show an item, then tweens it there under one
 * shared identifier. The layout is refreshed first, since the target comes from current positions.
 */
#include "core/util/ScrollExtension.h"

#include <glm/vec3.hpp>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Zarvo {

void ScrollExtension::ScrollTo(engine::UI::ScrollRect* scrollRect, engine::Transform* item, float time,
                               engine::Ease ease, std::function<void()> action) {
    if (!scrollRect || !scrollRect->content() || !item) return;
    // Positions are read from the layout as it stands after this frame's changes.
    engine::UI::Canvas::ForceUpdateCanvases();
    // The identifier is shared by all scroll views, so a scroll started on one also ends a scroll
    // running on another.
    engine::Tweens::Kill(SROLL_EXTENSION_TWEEN, false);

    engine::UI::RectTransform* content = scrollRect->content();
    const engine::Transform* view = scrollRect->transform();
    // Both points go into the view's local space, so their difference is in the view's own units.
    const glm::vec3 c = view->InverseTransformPoint(content->transform()->position());
    const glm::vec3 p = view->InverseTransformPoint(item->position());
    const auto* layout = content->gameObject()->GetComponent<engine::UI::VerticalLayoutGroup>();
    const float b = layout ? layout->padding.bottom : 0.0f;
    // With c.y 100, p.y -150 and bottom padding 20, the vertical target is 230. An axis that does
    // not scroll ignores the item.
    const glm::vec2 target{scrollRect->horizontal ? c.x - p.x : 0.0f,
                           scrollRect->vertical ? c.y - p.y - b : -b};

    engine::Handle<engine::UI::ScrollRect> scroll(scrollRect);
    engine::UI::UITweens::DoAnchorPos(content, target, time)
        ->SetEase(ease)
        .SetId(SROLL_EXTENSION_TWEEN)
        .OnComplete([action] {
            if (action) action();
        })
        .OnUpdate([scroll, action] {
            // A horizontal-only view never takes this early exit and runs to completion.
            if (!scroll || !scroll->vertical || scroll->verticalNormalizedPosition() > 0.0f) return;
            // At the bottom: the content can go no further.
            engine::Tweens::Kill(SROLL_EXTENSION_TWEEN, false);
            if (action) action();
        });
}

} // namespace Zarvo
