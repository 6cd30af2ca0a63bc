#pragma once
// Pooled copies of templates (the engine's templates, named by path). A copy handed back with Destroy is
// switched off and kept for the next Clone of the same template instead of being destroyed; pools are
// made on first use, so SetUpPrefab is only needed to build copies in advance.
//
//   SetUpPrefab(path[, initNumber])   makes the pool; with initNumber, that many idle copies at least
//   Clone(path[, parent])             an idle copy (or a new one), switched on, at the template's own pose,
//                                     a root or under parent (local pose kept); null for an unknown template
//   Clone<T>(path)                    the copy's component T
//   CloneTransform(path)              a copy at the template's world position and rotation
//   Destroy(instance)                 back to its pool; an object from no pool is destroyed; a second
//                                     Destroy of an idle copy does nothing
// Idle copies stay where they were, switched off; one destroyed with its parent is simply forgotten.
#include <string>

#include "engine/GameObject.h"

namespace engine {
class Transform;
}

namespace Zarvo {

class PrefabHelper {
public:
    PrefabHelper() = delete;

    static void SetUpPrefab(const std::string& prefab);
    static void SetUpPrefab(const std::string& prefab, int initNumber);

    static engine::GameObject* Clone(const std::string& prefab);
    static engine::GameObject* Clone(const std::string& prefab, engine::Transform* parent);
    template <class T> static T* Clone(const std::string& prefab) {
        engine::GameObject* instance = Clone(prefab);
        return instance ? instance->GetComponent<T>() : nullptr;
    }
    static engine::GameObject* CloneTransform(const std::string& prefab);

    static void Destroy(engine::GameObject* instance);

    // Idle copies of the template that are still alive in the current scene.
    static int IdleCount(const std::string& prefab);
    // Forgets every pool (a new run or a test); the copies themselves stay in their scene.
    static void ClearPools();
};

} // namespace Zarvo
