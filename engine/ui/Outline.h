#pragma once
// Four shadow copies, one towards each diagonal by effectDistance: an outline round the shapes.
#include "engine/ui/Shadow.h"

namespace engine::UI {

class Outline : public Shadow {
protected:
    std::vector<glm::vec2> Offsets() const override {
        const glm::vec2 d = effectDistance;
        return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    }
};

} // namespace engine::UI
