#pragma once
// Draws the particle system on its own object in the UI: each live particle a small spinning quad (or a
// disc, after the system's renderer shape) at its local position, in canvas units. The system should
// simulate in local space and sit on UI_LAYER, so the board cameras do not draw it as well.
//
//   flutter   quads turn and narrow as they fall, like paper (off: plain squares)
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayer.h"

namespace engine::UI {

class ParticleGraphic : public Graphic {
public:
    bool flutter = true;

    ParticleGraphic() { raycastTarget = false; }

    void Populate(UIMesh& mesh, float pixelsPerUnit) const override;
};

} // namespace engine::UI
