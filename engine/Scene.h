#pragma once
// The scene owns every GameObject and drives the lifecycle of their behaviours.
//
//   Scene::Current()                    the scene the player loop runs (set by SetCurrent)
//   CreateGameObject(name, parent)      a new active object (Awake of its behaviours as they are added)
//   BuildScope                          while one is open, creation steps wait; closing it runs them for
//                                       the whole new hierarchy in pre-order ("the scene exists first")
//   Destroy(obj) / Destroy(component)   deferred to the end of the frame; DestroyImmediate now
//   FindObjectOfType<T>() / FindObjectsOfType<T>(includeInactive)   hierarchy pre-order
//   Find(name)                          first active object of that name
//   DontDestroyOnLoad(obj)              a root kept by LoadScene
//   LoadScene(build)                    destroys the rest, then builds the new scene in a BuildScope
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();
    static void SetCurrent(Scene* scene);

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    class BuildScope {
    public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& m_Scene;
    };
    bool building() const { return m_BuildDepth > 0; }

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    void LoadScene(const std::function<void(Scene&)>& build);

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* root : m_Roots)
            if (T* t = root->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* root : m_Roots)
            root->gameObject()->CollectInChildren(includeInactive, out);
        return out;
    }
    GameObject* Find(const std::string& name) const;
    // FindObjectsOfType<T>(), searched again only after the scene changed since the last search.
    template <class T> std::vector<T*> KeptObjectsOfType() {
        struct Kept {
            uint64_t serial = 0;
            uint64_t version = 0;
            std::vector<T*> list;
        };
        static Kept s_Kept;
        if (s_Kept.serial != m_Serial || s_Kept.version != m_Version) {
            s_Kept.list = FindObjectsOfType<T>();
            s_Kept.serial = m_Serial;
            s_Kept.version = m_Version;
        }
        return s_Kept.list;
    }

    // Which scene this is, never reused; and a count that moves with everything a search over the scene
    // can see (objects, parents, sibling order, activation, tags, components, enabled flags), so a
    // result kept with both is still the search's answer while they hold.
    uint64_t serial() const { return m_Serial; }
    uint64_t version() const { return m_Version; }
    void Touch() { ++m_Version; }

    std::vector<Transform*>& RootTransforms() { return m_Roots; }
    const std::vector<Transform*>& RootTransforms() const { return m_Roots; }
    size_t ObjectCount() const { return m_Objects.size(); }
    RoutineScheduler& Routines() { return m_Routines; }

    // Player loop steps, in the order the loop calls them.
    void RunStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void ProcessDestroys();
    void ApplicationPause(bool paused);
    void ApplicationQuit();

private:
    friend class GameObject;
    friend class Behaviour;
    void Register(Behaviour* behaviour);
    // An object made, given a component or switched on while a build is open: woken when it closes.
    void NoteBuilt(GameObject* object);
    void Unregister(Behaviour* behaviour);
    // Runs Awake/OnEnable (activating) or OnDisable (deactivating) over the subtree of object.
    void Activate(GameObject* object);
    // Awake/OnEnable of the object's own behaviours; false when a callback switched the object off.
    bool ActivateComponents(GameObject* object);
    void ActivateChildren(GameObject* object);
    void ActivateBehaviour(Behaviour* behaviour);
    void Deactivate(GameObject* object);
    // After object's own flag or parent changed while it was active: brings the cached state of its
    // subtree up to date, then runs OnDisable over what that switched off.
    void SwitchOff(GameObject* object);
    void DeactivateBehaviour(Behaviour* behaviour);
    // quietSince: the count of enables delivered when a parent's deactivation covered this subtree.
    static constexpr uint64_t NOT_QUIET = ~uint64_t{0};
    void Kill(GameObject* object, uint64_t quietSince = NOT_QUIET);
    // Start queue: behaviours enabled and not yet started, whether or not they are on now.
    void Queue(Behaviour* behaviour);
    void JoinStartRound(Behaviour* behaviour);
    void Unqueue(Behaviour* behaviour);
    static bool StartsBefore(const Behaviour* a, const Behaviour* b) {
        return a->m_Order != b->m_Order ? a->m_Order < b->m_Order : a->m_Sequence < b->m_Sequence;
    }
    template <class F> void ForEachRunning(int list, F&& f);

    // A behaviour's place in the update order: (ExecutionOrder, creation sequence), unique in a scene.
    struct Entry {
        Behaviour* behaviour = nullptr;
        int order = 0;
        long sequence = 0;
        bool listed = true; // false once taken out; the slot keeps its key so the list stays sorted
    };
    static bool Before(const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    }
    // One pass over a list of running behaviours, as it stood when the pass began; a behaviour that
    // starts running meanwhile joins it when its place is still ahead.
    struct Pass {
        int list = 0;
        std::vector<Entry> entries;
        size_t cursor = 0;
    };
    // Running: started, with OnEnable delivered. Each step's list leaves out the types without that step.
    struct RunList {
        std::vector<Entry> entries; // sorted by (ExecutionOrder, sequence)
        size_t holes = 0;
    };
    void AddRunning(Behaviour* behaviour);
    void RemoveRunning(Behaviour* behaviour);
    void AddTo(int list, Behaviour* behaviour);
    void RemoveFrom(int list, Behaviour* behaviour);

    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Transform*> m_Roots;
    std::vector<Behaviour*> m_StartQueue; // in no order
    std::vector<Behaviour*> m_Snapshot;   // what one start round walks, in update order; entries may die
    bool m_StartRoundOpen = false;
    long m_StartRoundSequence = 0; // behaviours made since the round began wait for the next
    size_t m_StartRoundCursor = 0;
    RunList m_Running[Behaviour::RUN_LISTS];
    std::vector<std::unique_ptr<Pass>> m_Passes; // buffers of the passes, outermost first
    size_t m_PassesRunning = 0;
    uint64_t m_Serial;
    uint64_t m_Version = 1;
    uint64_t m_EnablesDelivered = 0; // OnEnable calls so far
    std::vector<GameObject*> m_Walk; // the activation walks' copies of children, as a stack
    // Asks for what the walk reads of the objects after m_Walk[i], of those before m_Walk[to].
    void PrefetchAhead(size_t i, size_t to) const;
    // Dead objects, freed at the end of the frame: a chain through the objects themselves from the one
    // that died last, so clearing a board needs no list of its own.
    GameObject* m_LastDead = nullptr;
    void FreeDead();
    std::vector<std::unique_ptr<Component>> m_DeadComponents;
    std::vector<Handle<GameObject>> m_PendingObjects;
    std::vector<Handle<Component>> m_PendingComponents;
    // Plain pointers: one destroyed meanwhile stays in the graveyard while a build is open.
    std::vector<GameObject*> m_BuildTouched;
    RoutineScheduler m_Routines;
    int m_BuildDepth = 0;
    long m_NextSequence = 1;
    long m_BuildFirstSequence = 1; // the sequence of the first behaviour the open build made
};

} // namespace engine
