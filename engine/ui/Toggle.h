#pragma once
// An on/off switch: a click while interactable flips isOn; its graphic (a check mark) shows while on.
#include "engine/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::UI {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    // Runs onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* graphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick() override;

private:
    void ShowState();

    bool m_IsOn = false;
    Handle<Graphic> m_Graphic;
};

} // namespace engine::UI
