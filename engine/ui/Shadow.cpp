/*
 * Rebuilds a mesh with tinted, shifted copies of its shapes placed ahead of the originals, so the
 * originals draw on top.
 */
#include "engine/ui/Shadow.h"

namespace engine::UI {

void Shadow::ModifyMesh(UIMesh& mesh) const {
    // Collected apart from mesh, so each offset copies the original shapes and not earlier copies.
    UIMesh out;
    auto shade = [this](const Color& own) {
        Color c = effectColor;
        // With both alphas at 0.5 the copy gets 0.25.
        if (useGraphicAlpha) c.a *= own.a;
        return c;
    };
    for (const glm::vec2& offset : Offsets()) {
        for (const UIMesh::Polygon& p : mesh.polygons) {
            UIMesh::Polygon copy = p;
            for (glm::vec2& v : copy.points)
                v += offset;
            copy.color = shade(p.color);
            out.polygons.push_back(std::move(copy));
        }
        for (const UIMesh::TextLine& l : mesh.lines) {
            UIMesh::TextLine copy = l;
            copy.box.x += offset.x;
            copy.box.y += offset.y;
            copy.color = shade(l.color);
            out.lines.push_back(std::move(copy));
        }
    }
    out.polygons.insert(out.polygons.end(), mesh.polygons.begin(), mesh.polygons.end());
    out.lines.insert(out.lines.end(), mesh.lines.begin(), mesh.lines.end());
    mesh = std::move(out);
}

} // namespace engine::UI
