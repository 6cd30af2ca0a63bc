#pragma once
// The confetti of a win.
//
//   ShowConfetti()     plays the main effect (with the systems below it) and asks for "Sound.CONFETTI"
//   IEShowConfetti()   a routine that puts each direct child's particle system at a random point of the
//                      area (kept radiusNoOverlap from the points used, within ten draws) and plays it,
//                      0.5 s of game time apart
//   StopConfetti()     stops that routine
#include "core/framework/IGroup.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

#include <glm/vec2.hpp>

namespace engine {
class ParticleSystem;
}

namespace Zarvo {

class ConfettiGroup : public _BaseBehaviour, public IGroup {
public:
    static constexpr const char* SOUND_CONFETTI = "Sound.CONFETTI";
    static constexpr int MAX_DRAWS = 10;
    static constexpr float TIME_BETWEEN = 0.5f;
    static constexpr float POINT_Z = 5.0f;

    // Editor fields: (minimum, maximum) of the local x and y the children are put at.
    glm::vec2 areaX{0.0f};
    glm::vec2 areaY{0.0f};
    float radiusNoOverlap = 0.0f;
    engine::Handle<engine::ParticleSystem> mainVfx;

    void LocateGroup() override;
    void ShowConfetti();
    void StopConfetti();
    engine::Routine IEShowConfetti();
};

} // namespace Zarvo
