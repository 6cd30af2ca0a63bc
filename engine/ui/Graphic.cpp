/*
 * Supplies what drawn elements share: a rectangle, the canvas lookup, a rectangular hit test and
 * the tint of a Selectable.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::UI {

void Graphic::OnAttached() {
    RectTransform::Of(gameObject());
}

void Graphic::SetCanvasAlpha(float alpha) {
    m_CanvasAlpha = std::clamp(alpha, 0.0f, 1.0f);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

bool Graphic::HitTest(glm::vec2 local) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->rect().Contains(local);
}

Color Graphic::tint() const {
    // The stored source counts only while it still targets this graphic. Otherwise a Selectable on
    // the same object is tried under the same condition, so one that targets another graphic
    // leaves this one white.
    const Selectable* source = m_TintSource.Get();
    if (!source || source->targetGraphic() != this) {
        source = GetComponent<Selectable>();
        if (source && source->targetGraphic() != this) source = nullptr;
    }
    return source ? source->CurrentTint() : Color::White();
}

} // namespace engine::UI
