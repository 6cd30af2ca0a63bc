/*
 * Holds the on/off state and mirrors it in the graphic's canvas alpha; every change goes through
 * ShowState(), so the two stay in step.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::UI {

void Toggle::SetIsOn(bool on) {
    // A listener that sets the same value again ends here instead of recursing.
    if (on == m_IsOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    ShowState();
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_Graphic.Reset(graphic);
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = m_Graphic.Get()) g->SetCanvasAlpha(m_IsOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick() {
    if (!IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

} // namespace engine::UI
