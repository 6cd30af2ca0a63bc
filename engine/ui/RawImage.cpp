/*
 * Draws the image as one flat-coloured rectangle, adding nothing to the mesh when there is no
 * RectTransform or the width or height is not positive.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine::UI {

void RawImage::Populate(UIMesh& mesh, float /*pixelsPerUnit*/) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    UIMesh::Polygon poly;
    poly.color = color();
    poly.points = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
    mesh.polygons.push_back(std::move(poly));
}

} // namespace engine::UI
