/*
 * Offers two separate shows: the main effect with its sound event, and a routine that scatters the
 * child systems one after another. LocateGroup puts the group in the pool under its type. The
 * routine has to run as a coroutine of this object for StopConfetti to end it.
 */
#include "core/ui/ConfettiGroup.h"

#include <vector>

#include <glm/glm.hpp>

#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace Zarvo {

void ConfettiGroup::LocateGroup() {
    Pool::Set<ConfettiGroup>(this);
}

void ConfettiGroup::ShowConfetti() {
    if (mainVfx) mainVfx->Play();
    EventController::RaiseEvent(SOUND_CONFETTI);
}

// Ends the coroutines only: systems that have started are not told to stop.
void ConfettiGroup::StopConfetti() {
    StopAllCoroutines();
}

engine::Routine ConfettiGroup::IEShowConfetti() {
    std::vector<glm::vec3> used;
    // The children are read once: the routine keeps handles, so a child destroyed meanwhile is skipped.
    std::vector<engine::Handle<engine::ParticleSystem>> systems;
    for (engine::Transform* child : transform()->children())
        if (auto* system = child->gameObject()->GetComponent<engine::ParticleSystem>())
            systems.emplace_back(system);
    for (const auto& handle : systems) {
        engine::ParticleSystem* system = handle.Get();
        if (!system) continue;
        glm::vec3 point(0.0f);
        // When all ten draws fall too close, the last one is used anyway, so the loop ends even if
        // the area is too small for the radius.
        for (int draw = 0; draw < MAX_DRAWS; ++draw) {
            point = {engine::Random::Range(areaX.x, areaX.y), engine::Random::Range(areaY.x, areaY.y),
                     POINT_Z};
            bool clear = true;
            for (const glm::vec3& p : used)
                if (glm::distance(p, point) < radiusNoOverlap) {
                    clear = false;
                    break;
                }
            if (clear) break;
        }
        system->transform()->SetLocalPosition(point);
        system->Play();
        used.push_back(point);
        co_await engine::WaitForSeconds{TIME_BETWEEN};
    }
}

} // namespace Zarvo
