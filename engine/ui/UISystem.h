#pragma once
// The UI of the current scene as a whole: the layout pass, the graphics in drawing order, and the draw
// list.
//
//   UpdateCanvases()    every root canvas (active, enabled) is placed over the display and laid out:
//                       content size fitters children first, then anchors and layout groups from the top
//   CollectGraphics()   every enabled graphic under an active canvas, in drawing order: canvases by
//                       sortingOrder (ties in hierarchy order; a nested canvas with overrideSorting
//                       counts apart), within a canvas in hierarchy pre-order
//   BuildDrawList(out)  both of the above, then the triangles and text runs for the display
//                       (Camera::displaySize), pixels with the origin at the top-left
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/UIDrawList.h"

namespace engine::UI {

class Canvas;
class Graphic;

struct UIGraphicEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr; // the canvas it sorts with
    glm::mat4 matrix{1.0f};   // rectangle space to canvas space (screen pixels, bottom-left origin)
    float alpha = 1.0f;       // the canvas groups' alpha
    bool raycastable = true;  // no canvas group above blocks the pointer
    bool clipped = false;
    Rect clip; // canvas space, when clipped
    int sortingOrder = 0;
};

class UISystem {
public:
    static void UpdateCanvases();
    // Puts a root canvas' Transform at the display centre with its scale factor.
    static void PlaceRootCanvas(Canvas* canvas);
    static std::vector<UIGraphicEntry> CollectGraphics();
    static void BuildDrawList(UIDrawList& out);
    // One graphic's shapes into the list (screenHeight flips y to the top-left origin).
    static void AppendGraphic(const UIGraphicEntry& entry, int screenHeight, UIDrawList& out);
    // A convex polygon (its corners pts, numbered from first in the vertex list) as triangles in bands
    // down its two chains from the topmost corner, keeping its winding.
    static void AppendConvexTriangles(const std::vector<glm::vec2>& pts, int first,
                                      std::vector<int>& indices);
};

} // namespace engine::UI
