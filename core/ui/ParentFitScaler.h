#pragma once
// AspectRatioScaler, the parent-fit scaler: scales its own rect (or the cells of a grid layout on its
// object) so content laid out for an origin parent size fits the parent's current size, keeping the
// aspect ratio. Follows the parent's size every frame.
#include <glm/vec2.hpp>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/DrivenRectTransformTracker.h"

namespace engine::UI {
class RectTransform;
}

namespace Zarvo {

class AspectRatioScaler : public engine::Behaviour {
public:
    enum class AspectMode { None = 0, FitInParent = 1 };

    AspectMode m_AspectMode = AspectMode::None;
    // Must be above zero in both axes.
    glm::vec2 m_ParentOriginSize{540.0f, 960.0f};
    bool m_IsScaleScrollGrid = false;
    glm::vec2 m_CellSizeOrigin{100.0f, 100.0f};
    glm::vec2 m_CellSpaceOrigin{0.0f, 0.0f};

    void UpdateRect();
    void SetDirty() { UpdateRect(); }
    void Copy(const AspectRatioScaler& other);
    void ResetParentOriginSize(glm::vec2 size) { m_ParentOriginSize = size; }
    glm::vec2 GetParentOriginSize() const { return m_ParentOriginSize; }
    // The parent rect's size; zero when the parent is not a rect.
    glm::vec2 GetParentSize() const;
    // The smaller of the two axis ratios (the y ratio when equal).
    static float GetScale(glm::vec2 currentSize, glm::vec2 originSize);

    const engine::UI::DrivenRectTransformTracker& tracker() const { return m_Tracker; }
    bool delayedSetDirty() const { return m_DelayedSetDirty; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::UI::RectTransform* Rect();

    engine::Handle<engine::UI::RectTransform> m_Rect;
    bool m_DelayedSetDirty = false;
    glm::vec2 m_LastParentSize{0.0f};
    engine::UI::DrivenRectTransformTracker m_Tracker;
};

} // namespace Zarvo
