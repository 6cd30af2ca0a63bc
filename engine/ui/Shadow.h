#pragma once
// Copies of the graphic's shapes drawn under it, shifted by effectDistance (canvas units, y up) in
// effectColor; with useGraphicAlpha the copies fade with the shapes' own alpha.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/BaseMeshEffect.h"

namespace engine::UI {

class Shadow : public BaseMeshEffect {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    void ModifyMesh(UIMesh& mesh) const override;

protected:
    virtual std::vector<glm::vec2> Offsets() const { return {effectDistance}; }
};

} // namespace engine::UI
