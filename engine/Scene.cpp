#include "engine/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/RunContext.h"

namespace engine {
namespace {
// The scene the player loop runs: the run's, not the process's.
struct CurrentScene {
    Scene* scene = nullptr;
};
Scene*& CurrentSlot() {
    return RunContext::Get<CurrentScene>().scene;
}

// A fault in one behaviour's callback is logged and the frame goes on, as the original engine does.
template <class F> void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e.what());
    } catch (...) {
        Debug::LogException("unknown exception in a lifecycle call");
    }
}

std::vector<Handle<GameObject>> ObjectsOfGameObjects(const std::vector<GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}

// The walk's own copy: a callback may destroy or move siblings, and none may be skipped.
std::vector<Handle<GameObject>> ObjectsOf(const std::vector<Transform*>& transforms) {
    std::vector<Handle<GameObject>> out;
    out.reserve(transforms.size());
    for (Transform* t : transforms)
        out.emplace_back(t->gameObject());
    return out;
}

GameObject* FindIn(Transform* t, const std::string& name) {
    GameObject* object = t->gameObject();
    if (!object->activeSelf()) return nullptr;
    if (object->name() == name) return object;
    for (Transform* child : t->children())
        if (GameObject* found = FindIn(child, name)) return found;
    return nullptr;
}
} // namespace

Scene::Scene() = default;

Scene::~Scene() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
    while (!m_Roots.empty())
        Kill(m_Roots.back()->gameObject());
    m_Routines.Clear();
    m_Graveyard.clear();
    m_DeadComponents.clear();
    m_Objects.clear();
}

Scene* Scene::Current() {
    return CurrentSlot();
}
void Scene::SetCurrent(Scene* scene) {
    CurrentSlot() = scene;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->m_Index = m_Objects.size();
    m_Objects.push_back(std::move(object));
    m_Roots.push_back(raw->transform());
    if (parent) raw->transform()->SetParent(parent, false);
    if (building()) NoteBuilt(raw);
    return raw;
}

void Scene::NoteBuilt(GameObject* object) {
    if (object->m_BuildNoted) return;
    object->m_BuildNoted = true;
    m_BuildTouched.emplace_back(object);
}

Scene::BuildScope::BuildScope(Scene& scene) : m_Scene(scene) {
    ++m_Scene.m_BuildDepth;
}

Scene::BuildScope::~BuildScope() {
    if (--m_Scene.m_BuildDepth > 0) return;
    // Creation steps of everything built or switched on meanwhile, each subtree in pre-order; only what
    // the build touched is walked, so a template copy costs its own size, not the scene's. Objects an
    // Awake makes are no longer in a build, so they wake as they are made.
    std::vector<Handle<GameObject>> touched = std::move(m_Scene.m_BuildTouched);
    m_Scene.m_BuildTouched.clear();
    std::vector<GameObject*> tops;
    for (const Handle<GameObject>& h : touched) {
        GameObject* o = h.Get();
        if (!o) continue;
        bool underTouched = false;
        for (const Transform* t = o->transform()->parent(); t && !underTouched; t = t->parent())
            underTouched = t->gameObject()->m_BuildNoted;
        if (!underTouched) tops.push_back(o);
    }
    for (const Handle<GameObject>& h : touched)
        if (GameObject* o = h.Get()) o->m_BuildNoted = false;
    for (const Handle<GameObject>& top : ObjectsOfGameObjects(tops))
        if (GameObject* o = top.Get()) m_Scene.Activate(o);
}

void Scene::Register(Behaviour* behaviour) {
    behaviour->m_Sequence = m_NextSequence++;
    m_Behaviours.push_back(behaviour);
    m_Dirty = true;
}

void Scene::Unregister(Behaviour* behaviour) {
    std::erase(m_Behaviours, behaviour);
}

void Scene::ActivateBehaviour(Behaviour* b) {
    if (!b->IsAlive() || !b->gameObject()->activeInHierarchy()) return;
    if (!b->m_Awoken) {
        b->m_Awoken = true;
        Guarded([b] { b->Awake(); });
        if (!b->IsAlive() || !b->gameObject()->activeInHierarchy()) return;
    }
    if (b->m_Enabled && !b->m_EnabledCalled) {
        b->m_EnabledCalled = true;
        Guarded([b] { b->OnEnable(); });
        if (!b->m_Started) b->m_StartQueued = true;
    }
}

void Scene::Activate(GameObject* object) {
    if (!object->IsAlive()) return;
    if (building()) {
        NoteBuilt(object); // woken when the build closes
        return;
    }
    if (!object->activeInHierarchy()) return;
    // Indexes, not iterators: creation steps may add components and children.
    for (size_t i = 0; i < object->m_Components.size(); ++i) {
        if (!object->activeInHierarchy()) return;
        if (auto* b = dynamic_cast<Behaviour*>(object->m_Components[i].get())) ActivateBehaviour(b);
    }
    for (const Handle<GameObject>& child : ObjectsOf(object->transform()->children()))
        if (GameObject* c = child.Get(); c && c->transform()->parent() == object->transform()) Activate(c);
}

void Scene::DeactivateBehaviour(Behaviour* b) {
    m_Routines.StopAll(b);
    if (b->m_EnabledCalled) {
        b->m_EnabledCalled = false;
        Guarded([b] { b->OnDisable(); });
    }
}

void Scene::Deactivate(GameObject* object) {
    for (size_t i = 0; i < object->m_Components.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(object->m_Components[i].get())) DeactivateBehaviour(b);
    for (const Handle<GameObject>& child : ObjectsOf(object->transform()->children()))
        if (GameObject* c = child.Get();
            c && c->activeSelf() && c->transform()->parent() == object->transform())
            Deactivate(c);
}

void Scene::Destroy(GameObject* object) {
    if (!object || !object->IsAlive() || object->m_PendingDestroy) return;
    object->m_PendingDestroy = true;
    m_PendingObjects.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    if (component == component->transform()) {
        Destroy(component->gameObject());
        return;
    }
    m_PendingComponents.emplace_back(component);
}

void Scene::DestroyImmediate(GameObject* object) {
    // One being destroyed right now dies with its parents anyway.
    if (object && object->IsAlive() && !object->Dying()) Kill(object);
}

void Scene::DestroyImmediate(Component* component) {
    if (!component || !component->IsAlive()) return;
    GameObject* object = component->gameObject();
    if (object->Dying()) return;
    if (component == object->transform()) {
        Kill(object);
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        DeactivateBehaviour(b);
        if (b->m_Awoken) Guarded([b] { b->OnDestroy(); });
        Unregister(b);
    }
    component->OnDestroyInternal();
    component->Kill();
    auto& list = object->m_Components;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        m_DeadComponents.push_back(std::move(*it));
        list.erase(it);
    }
}

void Scene::Kill(GameObject* object) {
    object->m_Dying = true;
    if (object->activeInHierarchy()) Deactivate(object);
    // Children first, then this object's components; each object leaves the scene list.
    while (!object->transform()->children().empty())
        Kill(object->transform()->children().back()->gameObject());
    // The transform goes last: OnDestroy may still read the pose or add children.
    for (size_t i = 0; i < object->m_Components.size(); ++i) {
        Component* c = object->m_Components[i].get();
        if (!c->IsAlive() || c == object->transform()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (b->m_Awoken) Guarded([b] { b->OnDestroy(); });
            Unregister(b);
        }
        c->OnDestroyInternal();
        c->Kill();
    }
    // An OnDestroy may have made children; none may outlive this object.
    while (!object->transform()->children().empty())
        Kill(object->transform()->children().back()->gameObject());
    object->transform()->Kill();
    object->transform()->Detach();
    object->Kill();
    const size_t index = object->m_Index;
    std::unique_ptr<GameObject> owned = std::move(m_Objects[index]);
    if (index + 1 != m_Objects.size()) {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_Index = index;
    }
    m_Objects.pop_back();
    m_Graveyard.push_back(std::move(owned));
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform()->root();
    root->gameObject()->m_DontDestroyOnLoad = true;
}

void Scene::LoadScene(const std::function<void(Scene&)>& build) {
    std::vector<GameObject*> doomed;
    for (Transform* root : m_Roots)
        if (!root->gameObject()->m_DontDestroyOnLoad) doomed.push_back(root->gameObject());
    for (GameObject* object : doomed)
        DestroyImmediate(object);
    BuildScope scope(*this);
    if (build) build(*this);
}

GameObject* Scene::Find(const std::string& name) const {
    for (Transform* root : m_Roots)
        if (GameObject* found = FindIn(root, name)) return found;
    return nullptr;
}

void Scene::Snapshot() {
    if (m_Dirty) {
        std::sort(m_Behaviours.begin(), m_Behaviours.end(), [](const Behaviour* a, const Behaviour* b) {
            const int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
            return oa != ob ? oa < ob : a->m_Sequence < b->m_Sequence;
        });
        m_Dirty = false;
    }
    m_Snapshot.assign(m_Behaviours.begin(), m_Behaviours.end());
}

template <class F> void Scene::ForEachRunning(F&& f) {
    // A nested pass (a pause raised from an update) walks its own copy.
    std::vector<Behaviour*> local;
    std::vector<Behaviour*>* list = &m_Snapshot;
    if (m_PassDepth > 0) {
        local.assign(m_Behaviours.begin(), m_Behaviours.end());
        list = &local;
    } else {
        Snapshot();
    }
    ++m_PassDepth;
    for (size_t i = 0; i < list->size(); ++i) {
        Behaviour* b = (*list)[i];
        if (b->IsAlive() && b->m_Started && b->isActiveAndEnabled()) Guarded([&f, b] { f(b); });
    }
    --m_PassDepth;
}

void Scene::RunStarts() {
    // Starts queued by a Start run in the same frame, a few rounds at most.
    for (int round = 0; round < 8; ++round) {
        Snapshot();
        bool any = false;
        ++m_PassDepth;
        for (size_t i = 0; i < m_Snapshot.size(); ++i) {
            Behaviour* b = m_Snapshot[i];
            if (!b->IsAlive() || !b->m_StartQueued || b->m_Started || !b->isActiveAndEnabled()) continue;
            b->m_Started = true;
            b->m_StartQueued = false;
            any = true;
            Guarded([b] { b->Start(); });
        }
        --m_PassDepth;
        if (!any) break;
    }
}

void Scene::FixedUpdate() {
    ForEachRunning([](Behaviour* b) { b->FixedUpdate(); });
}
void Scene::Update() {
    ForEachRunning([](Behaviour* b) { b->Update(); });
}
void Scene::LateUpdate() {
    ForEachRunning([](Behaviour* b) { b->LateUpdate(); });
}

void Scene::ApplicationPause(bool paused) {
    ForEachRunning([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Scene::ApplicationQuit() {
    ForEachRunning([](Behaviour* b) { b->OnApplicationQuit(); });
}

void Scene::ProcessDestroys() {
    // Destroys requested while destroying are handled in the same pass.
    while (!m_PendingObjects.empty() || !m_PendingComponents.empty()) {
        auto components = std::move(m_PendingComponents);
        m_PendingComponents.clear();
        for (auto& h : components)
            if (Component* c = h.Get()) DestroyImmediate(c);
        auto objects = std::move(m_PendingObjects);
        m_PendingObjects.clear();
        for (auto& h : objects)
            if (GameObject* o = h.Get()) DestroyImmediate(o);
    }
    m_Graveyard.clear();
    m_DeadComponents.clear();
}

} // namespace engine
