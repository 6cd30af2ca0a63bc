/*
 * Recycles instances through one idle list per template, plus an owner table keyed by instance id
 * that tells pooled copies from foreign objects. Clone takes an idle copy or builds one, and
 * Destroy looks the object up in the table to choose between shelving and real destruction. The
 * idle list and the owner's idle flag describe the same state, so code that moves a copy in or out
 * of a pool must update both.
 */
#include "core/util/PrefabHelper.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Transform.h"

namespace Zarvo {

namespace {

struct TemplatePool {
    std::vector<engine::Handle<engine::GameObject>> idle;
    // The pose a fresh copy is built with; a recycled copy gets it back.
    bool poseKnown = false;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Ties a copy to its pool. The handle confirms that an id still means the same object, and the
// flag marks copies already handed back.
struct Owner {
    std::string prefab;
    engine::Handle<engine::GameObject> instance;
    bool idle = false;
};

struct PoolState {
    std::unordered_map<std::string, TemplatePool> pools;
    std::unordered_map<int, Owner> owners; // by instance id
    size_t pruneAt = 64;
};

PoolState& State() {
    return engine::RunContext::Get<PoolState>();
}

bool InCurrentScene(const engine::GameObject* object) {
    return object && &object->scene() == engine::Scene::Current();
}

// Drops the records of copies that no longer exist, once the table has grown enough to matter.
void PruneOwners(PoolState& state) {
    if (state.owners.size() < state.pruneAt) return;
    std::erase_if(state.owners, [](const auto& entry) { return !entry.second.instance; });
    // Doubling spreads the cost of the sweep: with 100 survivors the next one waits until the
    // table holds 200 records.
    state.pruneAt = std::max<size_t>(64, state.owners.size() * 2);
}

bool CheckTemplate(const std::string& prefab) {
    if (prefab.empty()) {
        engine::Debug::LogError("prefab is null");
        return false;
    }
    if (!engine::Templates::Has(prefab)) {
        engine::Debug::LogError("PrefabHelper: no template \"" + prefab + "\"");
        return false;
    }
    return true;
}

// Makes a copy and registers it as in use. The pose is read from the first copy only, before any
// caller can move it. Returns null, with nothing recorded, when instantiation fails.
engine::GameObject* Build(PoolState& state, const std::string& prefab, TemplatePool& pool) {
    engine::GameObject* instance = engine::Templates::Instantiate(prefab);
    if (!instance) return nullptr;
    engine::Transform* t = instance->transform();
    if (!pool.poseKnown) {
        pool.poseKnown = true;
        pool.position = t->localPosition();
        pool.rotation = t->localRotation();
        pool.scale = t->localScale();
    }
    PruneOwners(state);
    state.owners[instance->GetInstanceID()] = Owner{prefab, instance, false};
    return instance;
}

// Takes the most recently shelved copy first. Each entry is popped before it is checked, so dead
// copies and those of another scene leave the list as they are met; null means a new copy has to
// be built.
engine::GameObject* TakeIdle(PoolState& state, TemplatePool& pool) {
    while (!pool.idle.empty()) {
        engine::GameObject* candidate = pool.idle.back().Get();
        pool.idle.pop_back();
        if (!InCurrentScene(candidate)) continue;
        const auto it = state.owners.find(candidate->GetInstanceID());
        if (it == state.owners.end()) continue;
        it->second.idle = false;
        return candidate;
    }
    return nullptr;
}

} // namespace

void PrefabHelper::SetUpPrefab(const std::string& prefab) {
    SetUpPrefab(prefab, 0);
}

void PrefabHelper::SetUpPrefab(const std::string& prefab, int initNumber) {
    if (!CheckTemplate(prefab)) return;
    PoolState& state = State();
    TemplatePool& pool = state.pools[prefab];
    // Counts from the usable idle copies: asking for 5 with 2 idle builds 3, and asking for 0
    // builds none but still leaves a pool entry.
    for (int made = IdleCount(prefab); made < initNumber; ++made) {
        engine::GameObject* instance = Build(state, prefab, pool);
        if (!instance) return;
        instance->SetActive(false);
        state.owners[instance->GetInstanceID()].idle = true;
        pool.idle.emplace_back(instance);
    }
}

engine::GameObject* PrefabHelper::Clone(const std::string& prefab) {
    return Clone(prefab, nullptr);
}

engine::GameObject* PrefabHelper::Clone(const std::string& prefab, engine::Transform* parent) {
    if (!CheckTemplate(prefab)) return nullptr;
    PoolState& state = State();
    TemplatePool& pool = state.pools[prefab];
    engine::GameObject* instance = TakeIdle(state, pool);
    if (!instance) {
        instance = Build(state, prefab, pool);
        if (!instance) return nullptr;
    } else {
        // A recycled copy may still carry the parent and pose of its last use. Both are reset
        // while it is switched off, so it is activated only once it is in place.
        engine::Transform* t = instance->transform();
        t->SetParent(nullptr, false);
        t->SetLocalPosition(pool.position);
        t->SetLocalRotation(pool.rotation);
        t->SetLocalScale(pool.scale);
    }
    if (parent) instance->transform()->SetParent(parent, false);
    instance->SetActive(true);
    return instance;
}

engine::GameObject* PrefabHelper::CloneTransform(const std::string& prefab) {
    engine::GameObject* instance = Clone(prefab);
    if (!instance) return nullptr;
    // Clone has already created this entry and filled in its pose, so the lookup finds it.
    const TemplatePool& pool = State().pools[prefab];
    instance->transform()->SetPosition(pool.position);
    instance->transform()->SetRotation(pool.rotation);
    return instance;
}

void PrefabHelper::Destroy(engine::GameObject* instance) {
    if (!instance || !instance->IsAlive()) return;
    PoolState& state = State();
    const auto it = state.owners.find(instance->GetInstanceID());
    // An unknown id, or a record whose handle points to a different object, means the instance is
    // not pooled, so its own scene destroys it.
    if (it == state.owners.end() || it->second.instance.Get() != instance) {
        instance->scene().Destroy(instance);
        return;
    }
    // Without this check a copy could enter the idle list twice, and two later Clone calls would
    // return the same object.
    if (it->second.idle) return;
    it->second.idle = true;
    instance->SetActive(false);
    state.pools[it->second.prefab].idle.emplace_back(instance);
}

int PrefabHelper::IdleCount(const std::string& prefab) {
    const auto it = State().pools.find(prefab);
    if (it == State().pools.end()) return 0;
    // Stale handles are skipped but not removed, so the result can be lower than the list's size.
    return static_cast<int>(std::count_if(it->second.idle.begin(), it->second.idle.end(),
                                          [](const auto& handle) { return InCurrentScene(handle.Get()); }));
}

void PrefabHelper::ClearPools() {
    PoolState& state = State();
    state.pools.clear();
    // Copies still in use lose their record here, so a later Destroy really destroys them instead
    // of pooling them.
    state.owners.clear();
    state.pruneAt = 64;
}

} // namespace Zarvo
