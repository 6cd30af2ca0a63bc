/*
 * Measures the content in the viewport's space, moves it there and keeps its edges from leaving a
 * gap. Bounds() feeds the position queries, the position setters and Clamp(); movement goes
 * through MoveContent(), which turns a viewport-space step into an anchored-position change. Each
 * frame Update() picks one source of motion: the drag, then pending wheel travel, then leftover
 * velocity. It clamps after moving and reports the position at most once. m_Velocity and
 * m_WheelPending carry motion between frames, so whatever stops the view has to clear both.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::UI {

namespace {
// Rate of the wheel's glide, per second: about 90% of a notch's travel in a sixth of a second.
constexpr float WHEEL_EASE = 14.0f;
} // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_Viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Content corners go through canvas space into the viewport's space, and the box around them is
// taken, so scaled or rotated content still gets an axis-aligned rectangle. Returns false, with
// both outputs untouched, when either transform is missing.
bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return false;
    viewBounds = v->rect();
    const glm::mat4 toView = glm::inverse(v->CanvasMatrix()) * c->CanvasMatrix();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : c->GetLocalCorners()) {
        const glm::vec2 p(toView * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    contentBounds = Rect::MinMax(lo, hi);
    return true;
}

void ScrollRect::MoveContent(glm::vec2 viewDelta) {
    RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return;
    // From the viewport's space to the space of the content's parent.
    glm::mat4 parentMatrix(1.0f);
    if (const Transform* p = c->transform()->parent()) {
        const auto* prt = p->gameObject()->GetComponent<RectTransform>();
        parentMatrix = prt ? prt->CanvasMatrix() : p->localToWorldMatrix();
    }
    // w is 0 because this is a direction: the matrices' translations must not shift it. With an
    // unscaled viewport and a parent scaled by 2, a step of 10 becomes 5 in the parent's space.
    const glm::vec4 canvasDelta = v->CanvasMatrix() * glm::vec4(viewDelta, 0.0f, 0.0f);
    const glm::vec2 local(glm::inverse(parentMatrix) * canvasDelta);
    c->SetAnchoredPosition(c->anchoredPosition() + local);
}

// Share of the hidden length lying before the view's min edge. Content from -50 to 250 in a view
// from 0 to 100 hides 200, so the result is 50 / 200 = 0.25. Content that fits gives 0.
float ScrollRect::AxisPosition(int axis) const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return 0.0f;
    const float hidden = cb.size()[axis] - vb.size()[axis];
    if (hidden <= 0.0f) return 0.0f;
    return (vb.min()[axis] - cb.min()[axis]) / hidden;
}

void ScrollRect::SetAxisPosition(int axis, float value) {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    const float hidden = cb.size()[axis] - vb.size()[axis];
    if (hidden <= 0.0f) return;
    const float wanted = vb.min()[axis] - std::clamp(value, 0.0f, 1.0f) * hidden;
    glm::vec2 delta(0.0f);
    delta[axis] = wanted - cb.min()[axis];
    if (delta[axis] == 0.0f) return;
    MoveContent(delta);
    onValueChanged.Invoke(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
    return {AxisPosition(0), AxisPosition(1)};
}

// Each axis that moves raises onValueChanged by itself, so listeners can run twice, the first time
// with the old y.
void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetAxisPosition(0, position.x);
    SetAxisPosition(1, position.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetAxisPosition(0, x);
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetAxisPosition(1, y);
}

bool ScrollRect::Clamp() {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return false;
    glm::vec2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (cb.size()[axis] <= vb.size()[axis]) continue;
        if (cb.min()[axis] > vb.min()[axis])
            delta[axis] = vb.min()[axis] - cb.min()[axis];
        else if (cb.max()[axis] < vb.max()[axis])
            delta[axis] = vb.max()[axis] - cb.max()[axis];
    }
    if (delta == glm::vec2(0.0f)) return false;
    MoveContent(delta);
    return true;
}

glm::vec2 ScrollRect::WheelOverView() const {
    const glm::vec2 wheel = Input::mouseScrollDelta();
    if (wheel == glm::vec2(0.0f)) return wheel;
    // The topmost graphic under the pointer decides, so a popup over the view keeps the wheel.
    const std::vector<RaycastResult> hits = EventSystem::RaycastAll(Input::mousePosition());
    if (hits.empty() || !hits.front().gameObject->transform()->IsChildOf(transform())) return glm::vec2(0.0f);
    return wheel;
}

void ScrollRect::Update() {
    const RectTransform* v = viewport();
    if (!content() || !v) return;
    const GameObject* raw = EventSystem::pressedRawObject();
    const bool pressed = raw && raw->transform()->IsChildOf(transform());
    const glm::vec2 pointer = Input::mousePosition();
    const float dt = Time::unscaledDeltaTime();
    const glm::vec2 mask(horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f);
    // Screen pixels to viewport units.
    const glm::mat2 axes{glm::vec2(v->CanvasMatrix()[0]), glm::vec2(v->CanvasMatrix()[1])};
    const bool invertible = std::abs(glm::determinant(axes)) > 1e-12f;
    bool moved = false;
    if (pressed && !m_Dragging && glm::distance(pointer, EventSystem::pressPosition()) >= DRAG_THRESHOLD) {
        m_Dragging = true;
        // Measuring starts here rather than at the press, so the content doesn't jump by the
        // threshold distance.
        m_LastPointer = pointer;
        m_Velocity = glm::vec2(0.0f);
        EventSystem::CancelClick();
    }
    if (m_Dragging && !pressed) m_Dragging = false;
    if (!m_Dragging) {
        glm::vec2 wheel = WheelOverView();
        // A view that scrolls one way takes either wheel axis (a sideways wheel, or a plain one).
        if (horizontal != vertical)
            wheel = horizontal ? glm::vec2(wheel.x - wheel.y, 0.0f) : glm::vec2(0.0f, wheel.y - wheel.x);
        if (wheel != glm::vec2(0.0f)) {
            // Turning the wheel away (or right) shows what lies above (or to the right): the content
            // moves down (or left).
            m_WheelPending += -wheel * scrollSensitivity;
            m_Velocity = glm::vec2(0.0f);
        }
    } else {
        m_WheelPending = glm::vec2(0.0f);
    }
    if (m_Dragging && invertible) {
        const glm::vec2 step = glm::inverse(axes) * (pointer - m_LastPointer) * mask;
        m_LastPointer = pointer;
        if (step != glm::vec2(0.0f)) {
            MoveContent(step);
            moved = true;
        }
        // Averages in half of this frame's speed: a steady 500 units a second from rest gives 250,
        // then 375. Holding the pointer still halves it each frame, so a pause before release
        // leaves little glide.
        if (dt > 0.0f) m_Velocity = glm::mix(m_Velocity, step / dt, 0.5f);
    } else if (m_WheelPending != glm::vec2(0.0f) && dt > 0.0f) {
        // Eased: most of the way in a few frames, the rest at once when under half a unit.
        glm::vec2 step = m_WheelPending * (1.0f - std::exp(-WHEEL_EASE * dt));
        if (glm::length(m_WheelPending - step) < 0.5f) step = m_WheelPending;
        // Taken off before masking, so travel on a disallowed axis also drains instead of holding
        // this branch and blocking inertia.
        m_WheelPending -= step;
        MoveContent(step * mask);
        moved = true;
    } else if (inertia && glm::length(m_Velocity) > 1.0f && dt > 0.0f) {
        // Raising to dt makes the decay independent of frame rate: at 0.135, 100 units a second
        // fall to 13.5 after one second however many frames it takes.
        m_Velocity *= std::pow(decelerationRate, dt);
        MoveContent(m_Velocity * dt * mask);
        moved = true;
    } else {
        m_Velocity = glm::vec2(0.0f);
    }
    // Runs even on frames without motion, so content resized or moved elsewhere is pulled back
    // too; hitting an edge ends the glide.
    if (Clamp()) {
        m_Velocity = glm::vec2(0.0f);
        m_WheelPending = glm::vec2(0.0f);
        moved = true;
    }
    if (moved) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDisable() {
    m_Dragging = false;
    m_Velocity = glm::vec2(0.0f);
    m_WheelPending = glm::vec2(0.0f);
}

} // namespace engine::UI
