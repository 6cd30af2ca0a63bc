/*
 * Keeps content fitted to its parent by comparing the parent's size with the last one applied on
 * each Update. UpdateRect does the work: it releases the driven scale, checks mode and origin
 * size, then scales either the rect or the grid's cells. Enabling only raises a flag, so the first
 * fit happens in the next Update.
 */
#include "core/ui/ParentFitScaler.h"

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Zarvo {

// Looked up again whenever the cached handle is empty.
engine::UI::RectTransform* AspectRatioScaler::Rect() {
    if (!m_Rect) m_Rect.Reset(engine::UI::RectTransform::Of(gameObject()));
    return m_Rect.Get();
}

// The smaller ratio keeps both axes inside: 1080 x 1440 over 540 x 960 gives 2 and 1.5, so 1.5 is
// used.
float AspectRatioScaler::GetScale(glm::vec2 currentSize, glm::vec2 originSize) {
    const float x = currentSize.x / originSize.x;
    const float y = currentSize.y / originSize.y;
    return x < y ? x : y;
}

glm::vec2 AspectRatioScaler::GetParentSize() const {
    const engine::Transform* parent = transform()->parent();
    const auto* parentRect =
        parent ? parent->gameObject()->GetComponent<engine::UI::RectTransform>() : nullptr;
    return parentRect ? parentRect->rect().size() : glm::vec2(0.0f);
}

void AspectRatioScaler::Copy(const AspectRatioScaler& other) {
    m_AspectMode = other.m_AspectMode;
    m_ParentOriginSize = other.m_ParentOriginSize;
}

void AspectRatioScaler::UpdateRect() {
    if (!isActiveAndEnabled()) return;
    m_DelayedSetDirty = false;
    // Cleared before the mode check, so switching to None also releases the scale.
    m_Tracker.Clear();
    if (m_AspectMode != AspectMode::FitInParent) return;
    engine::UI::RectTransform* rect = Rect();
    const glm::vec2 parentSize = GetParentSize();
    // A zero origin would give an endless scale; the rect is left as it is.
    if (!(m_ParentOriginSize.x > 0.0f && m_ParentOriginSize.y > 0.0f)) {
        engine::Debug::LogError("AspectRatioScaler on " + gameObject()->name() +
                                ": the origin size must be above zero");
        // Recorded here too, so the error is not logged again every frame while the parent keeps
        // its size.
        m_LastParentSize = parentSize;
        return;
    }
    m_Tracker.Add(this, rect, engine::UI::DrivenTransformProperties::Scale);
    const float scale = GetScale(parentSize, m_ParentOriginSize);
    // In grid mode the rect stays at 1, or the cells would be scaled twice.
    rect->transform()->SetLocalScale(glm::vec3(1.0f));
    m_LastParentSize = parentSize;
    if (m_IsScaleScrollGrid) {
        if (auto* grid = gameObject()->GetComponent<engine::UI::GridLayoutGroup>()) {
            grid->cellSize = scale * m_CellSizeOrigin;
            grid->spacing = scale * m_CellSpaceOrigin;
        }
        return;
    }
    rect->transform()->SetLocalScale(glm::vec3(scale));
}

void AspectRatioScaler::Update() {
    if (m_DelayedSetDirty) {
        m_DelayedSetDirty = false;
        UpdateRect();
    }
    const glm::vec2 d = GetParentSize() - m_LastParentSize;
    // Compares squared length, so the threshold is a change of about 0.00001 units.
    if (glm::dot(d, d) >= 1e-10f) UpdateRect();
}

void AspectRatioScaler::OnEnable() {
    m_DelayedSetDirty = true;
}

// The canvas lays the rect out again before every draw, so letting go is enough.
void AspectRatioScaler::OnDisable() {
    m_Tracker.Clear();
}

} // namespace Zarvo
