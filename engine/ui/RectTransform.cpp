/*
 * Works out a UI rectangle from its parent's and keeps it in step with the object's Transform.
 * Sizes and anchor points are computed on demand by walking up the parents, so no cached size can
 * go stale. The anchored position is stored, and Adopt and ApplyPosition carry it to and from the
 * Transform, using m_Written to tell an outside move from their own. The matrix methods chain the
 * same values up to the root canvas for corners and hit tests.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::UI {

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

// Derives the anchored position from where the Transform already is, so adding the component does
// not move the object.
void RectTransform::OnAttached() {
    m_Written = glm::vec2(transform()->localPosition());
    m_AnchoredPosition = m_Written - AnchorReference();
}

bool RectTransform::IsRootCanvas() const {
    const Canvas* c = m_Canvas.Get();
    return c && c->isRootCanvas();
}

glm::vec2 RectTransform::ParentSize() const {
    const Transform* parent = transform() ? transform()->parent() : nullptr;
    if (!parent) return glm::vec2(0.0f);
    const auto* rt = parent->gameObject()->GetComponent<RectTransform>();
    return rt ? rt->rect().size() : glm::vec2(0.0f);
}

glm::vec2 RectTransform::AnchorReference() const {
    const Transform* parent = transform() ? transform()->parent() : nullptr;
    if (!parent) return glm::vec2(0.0f);
    const auto* rt = parent->gameObject()->GetComponent<RectTransform>();
    if (!rt) return glm::vec2(0.0f);
    const Rect pr = rt->rect();
    // Between the anchors the reference point lies at the pivot's fraction: with a parent 200 wide
    // and centred, anchors 0 and 0.5 and pivot 0.5, x is -100 + 200 * 0.25 = -50.
    return pr.min() + pr.size() * (m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot);
}

void RectTransform::Adopt() const {
    if (!transform()) return;
    const glm::vec2 lp(transform()->localPosition());
    // A local position other than the last one written means something else moved the Transform,
    // and that move becomes the new anchored position. A parent's resize leaves the two equal, so
    // the anchored position is kept.
    if (lp != m_Written) {
        m_AnchoredPosition = lp - AnchorReference();
        m_Written = lp;
    }
}

void RectTransform::ApplyPosition() {
    Adopt();
    // A root canvas gets its place from RootMatrix, so its Transform is not written here.
    if (!transform() || IsRootCanvas()) return;
    const glm::vec2 p = AnchorReference() + m_AnchoredPosition;
    const glm::vec3 lp = transform()->localPosition();
    if (p != glm::vec2(lp)) transform()->SetLocalPosition(glm::vec3(p, lp.z));
    m_Written = p;
}

glm::vec2 RectTransform::anchoredPosition() const {
    Adopt();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    // Adopt has to come before the change, as it measures an outside move against the old anchors.
    // It also brings m_Written up to date, so the Adopt inside ApplyPosition finds nothing to take
    // over and cannot overwrite the new values. The other setters follow the same order.
    Adopt();
    m_AnchorMin = v;
    ApplyPosition();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    Adopt();
    m_AnchorMax = v;
    ApplyPosition();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Adopt();
    m_AnchorMin = min;
    m_AnchorMax = max;
    ApplyPosition();
}
void RectTransform::SetPivot(glm::vec2 v) {
    Adopt();
    m_Pivot = v;
    ApplyPosition();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Adopt();
    m_AnchoredPosition = v;
    ApplyPosition();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    Adopt();
    m_SizeDelta = v;
    ApplyPosition();
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - m_SizeDelta * m_Pivot;
}
glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + m_SizeDelta * (glm::vec2(1.0f) - m_Pivot);
}
void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, size
    // 100 and position 0, going from -50 to -30 gives d = 20, size 80 and position 10, so the far
    // corner stays at 50.
    const glm::vec2 d = v - offsetMin();
    m_SizeDelta -= d;
    SetAnchoredPosition(anchoredPosition() + d * (glm::vec2(1.0f) - m_Pivot));
}
void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 d = v - offsetMax();
    m_SizeDelta += d;
    SetAnchoredPosition(anchoredPosition() + d * m_Pivot);
}
void RectTransform::Stretch() {
    Adopt();
    m_AnchorMin = glm::vec2(0.0f);
    m_AnchorMax = glm::vec2(1.0f);
    m_SizeDelta = glm::vec2(0.0f);
    m_AnchoredPosition = glm::vec2(0.0f);
    ApplyPosition();
}

Rect RectTransform::rect() const {
    glm::vec2 size;
    if (IsRootCanvas())
        size = m_Canvas->RootSize();
    else
        size = ParentSize() * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    // The origin is the pivot: a parent 200 wide, anchors 0.25 and 0.75 and a size delta of -20
    // give a width of 80, and pivot 0.5 puts x at -40.
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 sd = m_SizeDelta;
    // Solves the size formula of rect() for the delta: to be 150 wide over the full span of a 200
    // wide parent takes -50.
    sd[i] = size - ParentSize()[i] * (m_AnchorMax[i] - m_AnchorMin[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    Adopt();
    m_AnchorMin[i] = m_AnchorMax[i] = end ? 1.0f : 0.0f;
    m_SizeDelta[i] = size;
    // From a top or right edge the inset runs in the negative direction: inset 10, size 40 and
    // pivot 0.5 give -30, against 30 from the left or bottom.
    m_AnchoredPosition[i] = end ? -inset - size * (1.0f - m_Pivot[i]) : inset + size * m_Pivot[i];
    ApplyPosition();
}

glm::mat4 RectTransform::LocalMatrix() const {
    const Transform* t = transform();
    // The place comes from the anchors and not from the Transform, so the matrix is right even
    // before ApplyPosition has followed a parent's resize.
    const glm::vec2 p = AnchorReference() + anchoredPosition();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p, t->localPosition().z));
    m *= glm::mat4_cast(t->localRotation());
    return glm::scale(m, t->localScale());
}

glm::mat4 RectTransform::CanvasMatrix() const {
    if (IsRootCanvas()) return m_Canvas->RootMatrix();
    glm::mat4 local = LocalMatrix();
    const Transform* parent = transform()->parent();
    if (!parent) return local;
    if (const auto* rt = parent->gameObject()->GetComponent<RectTransform>())
        return rt->CanvasMatrix() * local;
    return parent->localToWorldMatrix() * local;
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f),
            glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const glm::mat4 m = CanvasMatrix();
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    for (glm::vec3& c : corners)
        c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

Rect RectTransform::WorldRect() const {
    const auto corners = GetWorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
    const glm::mat4 m = CanvasMatrix();
    // The rectangle's plane seen straight down the screen's z axis.
    const glm::mat2 axes{glm::vec2(m[0]), glm::vec2(m[1])};
    // With z dropped, the two axes span no area when the rectangle is edge-on or scaled to zero,
    // and the matrix has no inverse.
    if (std::abs(glm::determinant(axes)) < 1e-12f) return false;
    local = glm::inverse(axes) * (screenPoint - glm::vec2(m[3]));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

} // namespace engine::UI
