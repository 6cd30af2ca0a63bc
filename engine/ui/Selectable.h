#pragma once
// Something the pointer works: interactable or not (its own flag, and the canvas groups above it), and a
// colour tint on its target graphic for its state (normal, pressed, disabled).
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Handle.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class GameObject;
}

namespace engine::UI {

class Graphic;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::White();
        Color pressedColor = Color::FromBytes(200, 200, 200);
        Color disabledColor = Color::FromBytes(200, 200, 200, 128);
        float colorMultiplier = 1.0f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Own flag, every canvas group above, and active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return m_Pressed && IsInteractable(); }

    // The graphic that shows the state: the one set, else the Graphic on this object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Color CurrentTint() const;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnDisable() override;

private:
    bool m_Interactable = true;
    bool m_Pressed = false;
    bool m_HasTarget = false;
    Handle<Graphic> m_TargetGraphic;
};

// Sets interactable on every selectable at and below object (inactive ones too unless told otherwise).
void SetInteractableRecursive(GameObject* object, bool interactable, bool includeInactive = true);

} // namespace engine::UI
