#pragma once
// A scroll view: content moved inside a viewport (its own rectangle unless one is set) by dragging, on
// the axes allowed, kept inside the viewport's bounds; it glides on after a drag while inertia is on.
// A press that starts inside the view and moves DRAG_THRESHOLD pixels becomes a drag, and its up then
// clicks nothing. The mouse wheel over the view glides the content scrollSensitivity units a notch (on a
// view that scrolls one way only, either wheel axis drives it). Put a RectMask2D on the viewport to clip
// the content.
//
//   normalizedPosition   0..1 on each axis: x 0 shows the left end, y 0 the bottom and 1 the top
#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"

namespace engine::UI {

class RectTransform;

class ScrollRect : public Behaviour {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;

    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // Part of the speed kept after one second of gliding.
    float decelerationRate = 0.135f;
    // Canvas units one wheel notch moves the content.
    float scrollSensitivity = 90.0f;
    UIEvent<glm::vec2> onValueChanged;

    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* content) { m_Content.Reset(content); }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { m_Viewport.Reset(viewport); }

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    bool dragging() const { return m_Dragging; }
    glm::vec2 velocity() const { return m_Velocity; }
    void StopMovement() {
        m_Velocity = glm::vec2(0.0f);
        m_WheelPending = glm::vec2(0.0f);
    }

    void Update() override;
    void OnDisable() override;

private:
    // The content's and the viewport's rectangles in the viewport's space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    // Moves the content by a step in the viewport's space.
    void MoveContent(glm::vec2 viewDelta);
    float AxisPosition(int axis) const;
    void SetAxisPosition(int axis, float value);
    // Pulls the content back inside the view; true when it had to.
    bool Clamp();
    // The wheel's notches of this frame, when the pointer is over this view and nothing covers it.
    glm::vec2 WheelOverView() const;

    Handle<RectTransform> m_Content;
    Handle<RectTransform> m_Viewport;
    bool m_Dragging = false;
    glm::vec2 m_LastPointer{0.0f};
    glm::vec2 m_Velocity{0.0f};
    glm::vec2 m_WheelPending{0.0f}; // wheel travel still to glide, in viewport units
};

} // namespace engine::UI
