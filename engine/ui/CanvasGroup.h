#pragma once
// Alpha, interaction and pointer blocking for a whole subtree. Groups multiply their alpha down the
// hierarchy; one group that is not interactable makes the selectables below it not interactable; one
// that does not block raycasts lets the pointer through every graphic below it. A group with
// ignoreParentGroups stops the walk: the groups above it have no say below it. Disabled groups count
// for nothing.
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace engine::UI {

class CanvasGroup : public Behaviour {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return m_Alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);

    // What the groups at and above an object say.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

private:
    float m_Alpha = 1.0f;
};

} // namespace engine::UI
