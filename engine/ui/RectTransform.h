#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle, beside the object's Transform.
//
//   anchors (min, max)   fractions of the parent rectangle the corners hang on
//   pivot                the point (fractions of its own rectangle) that position, rotation and scale use
//   anchoredPosition     the pivot relative to the anchors' reference point
//   sizeDelta            the size beyond the span of the anchors (the size itself for equal anchors)
//   rect                 the rectangle in its own space, relative to the pivot
//
// Canvas space is screen pixels with (0,0) at the bottom-left, as Input and Camera use them: the root
// canvas sits at the screen centre scaled by its scale factor, so a UI object's Transform::position() is
// a screen point once the canvases are laid out (Canvas::ForceUpdateCanvases, done before every UI draw
// and raycast).
//
// The Transform's local position stays the pivot's place in the parent's space. Moving the Transform
// (a move tween, a reparent) is taken over as a new anchored position; when the parent's size changes,
// the next layout keeps the anchored position and moves the Transform.
#include <array>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
}

namespace engine::UI {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    // The object's rect transform, added when it has none (null for a null object).
    static RectTransform* Of(GameObject* object);

    glm::vec2 anchorMin() const { return m_AnchorMin; }
    glm::vec2 anchorMax() const { return m_AnchorMax; }
    glm::vec2 pivot() const { return m_Pivot; }
    glm::vec2 anchoredPosition() const;
    glm::vec2 sizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    // Corners relative to their anchors (lower-left and upper-right), as a stretching layout sets them.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Anchors over the whole parent with no offsets.
    void Stretch();

    Rect rect() const;
    // Makes the rectangle this size along an axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Hangs the rectangle on one edge of the parent, inset from it, with this size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // The parent's rectangle size (zero when the parent is no rect).
    glm::vec2 ParentSize() const;

    // From this rectangle's space to canvas space (screen pixels, bottom-left origin).
    glm::mat4 CanvasMatrix() const;
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    std::array<glm::vec3, 4> GetLocalCorners() const;
    // The bounding box of the world corners.
    Rect WorldRect() const;
    // A screen point in this rectangle's space; false when the rectangle is turned edge-on.
    bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // From the parent's space to this rectangle's space: pivot place, rotation and scale of the Transform.
    glm::mat4 LocalMatrix() const;
    // Writes the pivot's place into the Transform (after a parent's change of size).
    void ApplyPosition();

private:
    friend class Canvas;
    void OnAttached() override;
    glm::vec2 AnchorReference() const;
    void Adopt() const;
    bool IsRootCanvas() const;

    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_SizeDelta{100.0f};
    mutable glm::vec2 m_AnchoredPosition{0.0f};
    mutable glm::vec2 m_Written{0.0f}; // the Transform's local x, y as last written or taken over
    Handle<Canvas> m_Canvas;           // the canvas on this object, when there is one
};

} // namespace engine::UI
