/*
 * Links a canvas to its RectTransform and works out the root's size, scale and matrix. Nested
 * canvases climb the parent chain to the root, whose scaler alone sets the scale; size and matrix
 * both derive from that scale and the display size, so they agree.
 */
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::UI {

void Canvas::OnAttached() {
    RectTransform::Of(gameObject())->m_Canvas.Reset(this);
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // No early exit: each canvas found higher up replaces the last, leaving the topmost.
    for (const Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* p = transform()->parent(); p; p = p->parent())
        if (const auto* c = p->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // Read from the root, so a scaler on a nested canvas has no effect here.
    const auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ScaleFor(glm::vec2(Camera::displaySize()));
}

glm::vec2 Canvas::RootSize() const {
    return glm::vec2(Camera::displaySize()) / scaleFactor();
}

glm::mat4 Canvas::RootMatrix() const {
    const float s = scaleFactor();
    const glm::mat4 m =
        glm::translate(glm::mat4(1.0f), glm::vec3(glm::vec2(Camera::displaySize()) * 0.5f, 0.0f));
    // Scale applies first, then the move to the centre. On a 1080x1920 display at scale 2, canvas
    // point (270, 480) becomes (540, 960) and lands on (1080, 1920).
    return glm::scale(m, glm::vec3(s, s, 1.0f));
}

void Canvas::OnEnable() {
    if (isRootCanvas()) UISystem::PlaceRootCanvas(this);
}

void Canvas::ForceUpdateCanvases() {
    UISystem::UpdateCanvases();
}

} // namespace engine::UI
