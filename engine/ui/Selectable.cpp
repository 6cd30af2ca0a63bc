/*
 * Decides which colour a control shows and whether a press counts; m_Pressed is set only by
 * OnPointerDown() while interactable, and release, disabling or SetInteractable(false) clears it.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::UI {

void Selectable::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    if (!interactable) m_Pressed = false;
}

bool Selectable::IsInteractable() const {
    return m_Interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    // Once SetTargetGraphic() has been called, even with null, the object's own Graphic is no
    // longer used as a fallback.
    if (m_HasTarget) return m_TargetGraphic.Get();
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_HasTarget = true;
    m_TargetGraphic.Reset(graphic);
    if (graphic) graphic->m_TintSource.Reset(this);
}

Color Selectable::CurrentTint() const {
    if (transition != Transition::ColorTint) return Color::White();
    // Disabled wins over pressed, since m_Pressed can still be set when a canvas group above stops
    // allowing interaction.
    const Color c = !IsInteractable() ? colors.disabledColor
                    : m_Pressed       ? colors.pressedColor
                                      : colors.normalColor;
    // The multiplier scales alpha as well.
    const float k = colors.colorMultiplier;
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}

void Selectable::OnPointerDown() {
    if (IsInteractable()) m_Pressed = true;
}

void Selectable::OnPointerUp() {
    m_Pressed = false;
}

void Selectable::OnDisable() {
    m_Pressed = false;
}

void SetInteractableRecursive(GameObject* object, bool interactable, bool includeInactive) {
    if (!object) return;
    for (Selectable* s : object->GetComponentsInChildren<Selectable>(includeInactive))
        s->SetInteractable(interactable);
}

} // namespace engine::UI
