/*
 * Replaces, resets and silences the trail copy under the vehicle's holder. The methods share the
 * Trail handle: ChangeTrail fills it, and the other two do nothing while it is empty. A reset is
 * spread over a coroutine, which clears and stops the effects at once and starts them again after
 * the end of the frame.
 */
#include "core/ui/CarTrail.h"

#include <vector>

#include "core/data/IShopState.h"
#include "core/framework/Controllers.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"

namespace Zarvo {

void CarTrail::ChangeTrail() {
    if (engine::Transform* old = Trail.Get()) old->gameObject()->scene().Destroy(old->gameObject());
    // Emptied before the checks, so each early return below leaves the vehicle without a trail and
    // without a handle to the old one.
    Trail = nullptr;
    const IShopState* shop = Controllers::Get<IShopState>();
    const TrailData* data = shop ? shop->GetCurrentTrailData() : nullptr;
    engine::Transform* holder = TrailHolder.Get();
    // No shop, no equipped trail, no holder or an unregistered prefab all end here.
    if (!data || !holder || !engine::Templates::Has(data->Prefab)) return;
    engine::GameObject* copy = engine::Templates::Instantiate(data->Prefab, holder);
    if (!copy) return;
    copy->transform()->SetLocalPosition(glm::vec3(0.0f));
    Trail = copy->transform();
}

void CarTrail::ResetTrail() {
    if (!Trail) return;
    StartCoroutine(ResetTrailRoutine());
}

engine::Routine CarTrail::ResetTrailRoutine() {
    engine::Transform* trail = Trail.Get();
    if (!trail) co_return;
    // Handles are kept across the wait, since a ChangeTrail in the same frame can destroy the copy
    // they belong to.
    std::vector<engine::Handle<engine::TrailRenderer>> renderers;
    std::vector<engine::Handle<engine::ParticleSystem>> particles;
    float time = DEFAULT_TIME;
    for (engine::TrailRenderer* r :
         trail->gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) {
        r->Clear();
        time = r->time;
        // Nothing is kept from the frame of the jump.
        r->time = 0.0f;
        renderers.emplace_back(r);
    }
    for (engine::ParticleSystem* p :
         trail->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // Stopped for the frame of the jump and played again after the wait.
        p->Stop();
        particles.emplace_back(p);
    }
    const engine::WaitForEndOfFrame endOfFrame;
    co_await endOfFrame;
    for (const auto& r : renderers)
        if (r) r->time = time;
    for (const auto& p : particles)
        if (p) p->Play();
}

// Acts at once, without a coroutine, on inactive children too.
void CarTrail::TurnOffTrail() {
    engine::Transform* trail = Trail.Get();
    if (!trail) return;
    for (engine::TrailRenderer* r :
         trail->gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) {
        r->Clear();
        // Carried off the board, the vehicle draws no streak through the sky.
        r->emitting = false;
    }
    for (engine::ParticleSystem* p :
         trail->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        p->Stop();
}

} // namespace Zarvo
