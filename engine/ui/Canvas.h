#pragma once
// The root of a UI: a canvas over the whole screen (screen-space overlay) or, nested inside another
// canvas, a sub-canvas that may draw in its own sorting order.
//
// A root canvas covers the display (Camera::displaySize) divided by its scale factor, which a
// CanvasScaler on the same object gives (1 without one). Canvases draw in sortingOrder, lower first,
// ties in hierarchy order; UI draws over the board.
#include <glm/glm.hpp>

#include "engine/Behaviour.h"

namespace engine::UI {

class RectTransform;

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    // A nested canvas with this set draws (and takes the pointer) at its own sortingOrder.
    bool overrideSorting = false;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    // The topmost enabled canvas at or above this one.
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;
    // Canvas units to screen pixels (of the root canvas).
    float scaleFactor() const;
    // The size in canvas units a root canvas covers.
    glm::vec2 RootSize() const;
    // Canvas space of a root canvas: centred on the display and scaled by the scale factor.
    glm::mat4 RootMatrix() const;
    RectTransform* rectTransform() const;

    // Lays out every canvas of the current scene now (anchors, layout groups, size fitters).
    static void ForceUpdateCanvases();

    // A root canvas takes its place over the display at once.
    void OnEnable() override;

private:
    void OnAttached() override;
};

} // namespace engine::UI
