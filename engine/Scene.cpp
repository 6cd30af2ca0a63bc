#include "engine/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Prefetch.h"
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

// What a walk reads of an object beyond the object itself: its transform (parent and children) and the
// list of its components.
void PrefetchParts(const GameObject* object) {
    PrefetchWhole(object->transform());
    PrefetchLine(object->components().data());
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

namespace {
uint64_t s_NextSerial = 1;
}

Scene::Scene() : m_Serial(s_NextSerial++) {}

Scene::~Scene() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
    while (!m_Roots.empty())
        Kill(m_Roots.back()->gameObject());
    m_Routines.Clear();
    FreeDead();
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
    Touch();
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->m_Index = m_Objects.size();
    m_Objects.push_back(std::move(object));
    Transform* t = raw->transform();
    if (parent && parent->gameObject()->IsAlive()) {
        // Made under its parent at once: a new object has no world pose to keep and nothing to wake yet.
        t->m_Parent = parent;
        t->Moved();
        // Room for the few children most board pieces get, in one allocation.
        if (parent->m_Children.capacity() == 0) parent->m_Children.reserve(4);
        parent->m_Children.push_back(t);
        // Active itself and with no children yet: it is as active as its parent.
        raw->m_ActiveInHierarchy = parent->gameObject()->m_ActiveInHierarchy;
    } else {
        m_Roots.push_back(t);
        if (parent) t->SetParent(parent, false); // refused with its message
    }
    if (building()) NoteBuilt(raw);
    return raw;
}

void Scene::NoteBuilt(GameObject* object) {
    if (object->m_BuildNoted) return;
    object->m_BuildNoted = true;
    m_BuildTouched.emplace_back(object);
}

Scene::BuildScope::BuildScope(Scene& scene) : m_Scene(scene) {
    if (m_Scene.m_BuildDepth++ == 0) m_Scene.m_BuildFirstSequence = m_Scene.m_NextSequence;
}

Scene::BuildScope::~BuildScope() {
    if (--m_Scene.m_BuildDepth > 0) return;
    // Creation steps of everything built or switched on meanwhile, each subtree in pre-order; only what
    // the build touched is walked, so a template copy costs its own size, not the scene's. Objects an
    // Awake makes are no longer in a build, so they wake as they are made.
    std::vector<GameObject*> touched = std::move(m_Scene.m_BuildTouched);
    m_Scene.m_BuildTouched.clear();
    std::vector<GameObject*> tops;
    for (GameObject* o : touched) {
        if (!o->IsAlive()) continue;
        bool underTouched = false;
        for (const Transform* t = o->transform()->parent(); t && !underTouched; t = t->parent())
            underTouched = t->gameObject()->m_BuildNoted;
        if (!underTouched) tops.push_back(o);
    }
    for (GameObject* o : touched)
        o->m_BuildNoted = false;
    // Room at once for every behaviour the build made: most of them join the start queue now.
    m_Scene.m_StartQueue.reserve(m_Scene.m_StartQueue.size() +
                                 static_cast<size_t>(m_Scene.m_NextSequence - m_Scene.m_BuildFirstSequence));
    for (const Handle<GameObject>& top : ObjectsOfGameObjects(tops))
        if (GameObject* o = top.Get()) m_Scene.Activate(o);
}

void Scene::Register(Behaviour* behaviour) {
    behaviour->m_Sequence = m_NextSequence++;
    behaviour->m_Order = behaviour->ExecutionOrder();
}

void Scene::Unregister(Behaviour* behaviour) {
    if (behaviour->m_Started) RemoveRunning(behaviour);
    Unqueue(behaviour);
}

void Scene::Queue(Behaviour* b) {
    b->m_StartQueued = true;
    b->m_QueueIndex = m_StartQueue.size();
    m_StartQueue.push_back(b);
    if (m_StartRoundOpen) JoinStartRound(b);
}

void Scene::JoinStartRound(Behaviour* b) {
    // The round in progress takes it too when it stood in the scene as the round began and its place
    // is still ahead, as a walk over every behaviour would.
    if (b->m_Sequence >= m_StartRoundSequence) return;
    if (StartsBefore(b, m_Snapshot[m_StartRoundCursor])) return;
    const auto it = std::lower_bound(m_Snapshot.begin() + static_cast<std::ptrdiff_t>(m_StartRoundCursor) + 1,
                                     m_Snapshot.end(), b, StartsBefore);
    m_Snapshot.insert(it, b);
}

void Scene::Unqueue(Behaviour* b) {
    if (!b->m_StartQueued) return;
    b->m_StartQueued = false;
    const size_t at = b->m_QueueIndex;
    if (at + 1 != m_StartQueue.size()) {
        m_StartQueue[at] = m_StartQueue.back();
        m_StartQueue[at]->m_QueueIndex = at;
    }
    m_StartQueue.pop_back();
    b->m_QueueIndex = Behaviour::NOT_LISTED;
}

void Scene::AddRunning(Behaviour* b) {
    for (int list = 0; list < Behaviour::RUN_LISTS; ++list)
        if (!b->m_NoStep[list]) AddTo(list, b);
}

void Scene::RemoveRunning(Behaviour* b) {
    for (int list = 0; list < Behaviour::RUN_LISTS; ++list)
        if (b->m_RunIndex[list] != Behaviour::NOT_LISTED) RemoveFrom(list, b);
}

void Scene::AddTo(int list, Behaviour* b) {
    if (b->m_RunIndex[list] != Behaviour::NOT_LISTED) return;
    RunList& run = m_Running[list];
    std::vector<Entry>& entries = run.entries;
    const Entry entry{b, b->m_Order, b->m_Sequence, true};
    if (entries.empty() || Before(entries.back(), entry)) {
        b->m_RunIndex[list] = entries.size();
        entries.push_back(entry);
    } else {
        const auto it = std::lower_bound(entries.begin(), entries.end(), entry, Before);
        const size_t at = static_cast<size_t>(it - entries.begin());
        if (it != entries.end() && it->sequence == entry.sequence) {
            // Its own slot from before it was switched off.
            *it = entry;
            --run.holes;
            b->m_RunIndex[list] = at;
        } else {
            entries.insert(it, entry);
            for (size_t i = at; i < entries.size(); ++i)
                if (entries[i].listed) entries[i].behaviour->m_RunIndex[list] = i;
        }
    }
    // A pass in progress runs it too when its place is still ahead, as a walk over every behaviour would.
    for (size_t p = 0; p < m_PassesRunning; ++p) {
        Pass& pass = *m_Passes[p];
        if (pass.list != list) continue;
        const auto it = std::lower_bound(pass.entries.begin(), pass.entries.end(), entry, Before);
        if (static_cast<size_t>(it - pass.entries.begin()) <= pass.cursor) continue;
        if (it != pass.entries.end() && it->sequence == entry.sequence) continue;
        pass.entries.insert(it, entry);
    }
}

void Scene::RemoveFrom(int list, Behaviour* b) {
    const size_t at = b->m_RunIndex[list];
    if (at == Behaviour::NOT_LISTED) return;
    RunList& run = m_Running[list];
    run.entries[at].listed = false;
    b->m_RunIndex[list] = Behaviour::NOT_LISTED;
    if (++run.holes > 64 && run.holes * 2 > run.entries.size()) {
        std::erase_if(run.entries, [](const Entry& e) { return !e.listed; });
        for (size_t i = 0; i < run.entries.size(); ++i)
            run.entries[i].behaviour->m_RunIndex[list] = i;
        run.holes = 0;
    }
}

void Scene::ActivateBehaviour(Behaviour* b) {
    if (!b->IsAlive() || !b->gameObject()->activeInHierarchy()) return;
    if (!b->m_Awoken) {
        b->m_Awoken = true;
        if (b->m_Own & Behaviour::OWN_AWAKE) {
            Guarded([b] { b->Awake(); });
            if (!b->IsAlive() || !b->gameObject()->activeInHierarchy()) return;
        }
    }
    if (b->m_Enabled && !b->m_EnabledCalled) {
        b->m_EnabledCalled = true;
        ++m_EnablesDelivered;
        if (b->m_Started) AddRunning(b);
        if (b->m_Own & Behaviour::OWN_ENABLE) Guarded([b] { b->OnEnable(); });
        if (!b->m_Started && !b->m_StartQueued && b->IsAlive()) Queue(b);
    }
}

void Scene::PrefetchAhead(size_t i, size_t to) const {
    // The next object's transform and lists, the one after's object.
    if (i + 1 < to) PrefetchParts(m_Walk[i + 1]);
    if (i + 2 < to) PrefetchWhole(m_Walk[i + 2]);
}

void Scene::Activate(GameObject* object) {
    if (!object->IsAlive()) return;
    if (building()) {
        NoteBuilt(object); // woken when the build closes
        return;
    }
    if (object->activeInHierarchy() && ActivateComponents(object)) ActivateChildren(object);
}

void Scene::ActivateChildren(GameObject* object) {
    const Transform* self = object->transform();
    if (self->children().empty()) return;
    // The walk's own copy: a callback may destroy or move siblings, and none may be skipped. A destroyed
    // object stays in memory until the end of the frame, so its liveness can still be read.
    const size_t from = m_Walk.size();
    for (Transform* t : self->children())
        m_Walk.push_back(t->gameObject());
    const size_t to = m_Walk.size();
    for (size_t i = from; i < to; ++i) {
        PrefetchAhead(i, to);
        GameObject* c = m_Walk[i];
        if (!c->IsAlive() || c->transform()->parent() != self) continue;
        // What Activate(c) does, here: most of a board's objects are leaves, with no walk of their own.
        if (building()) {
            NoteBuilt(c);
        } else if (c->activeInHierarchy() && ActivateComponents(c) && !c->transform()->children().empty()) {
            ActivateChildren(c);
        }
    }
    m_Walk.resize(from);
}

bool Scene::ActivateComponents(GameObject* object) {
    // Indexes, not iterators: creation steps may add components.
    for (size_t i = 0; i < object->m_Components.size(); ++i) {
        if (!object->activeInHierarchy()) return false;
        if (Behaviour* b = object->m_Components[i]->AsBehaviour()) ActivateBehaviour(b);
    }
    return true;
}

void Scene::DeactivateBehaviour(Behaviour* b) {
    m_Routines.StopAll(b);
    if (b->m_EnabledCalled) {
        b->m_EnabledCalled = false;
        // Only a started behaviour runs: most leave before they ever ran, with nothing to take out.
        if (b->m_Started) RemoveRunning(b);
        if (b->m_Own & Behaviour::OWN_DISABLE) Guarded([b] { b->OnDisable(); });
    }
}

void Scene::Deactivate(GameObject* object) {
    for (size_t i = 0; i < object->m_Components.size(); ++i)
        if (Behaviour* b = object->m_Components[i]->AsBehaviour()) DeactivateBehaviour(b);
    if (object->transform()->children().empty()) return;
    const size_t from = m_Walk.size();
    for (Transform* t : object->transform()->children())
        m_Walk.push_back(t->gameObject());
    const size_t to = m_Walk.size();
    for (size_t i = from; i < to; ++i) {
        PrefetchAhead(i, to);
        if (GameObject* c = m_Walk[i];
            c->IsAlive() && c->activeSelf() && c->transform()->parent() == object->transform())
            Deactivate(c);
    }
    m_Walk.resize(from);
}

void Scene::SwitchOff(GameObject* object) {
    // One walk sets the flags of the whole subtree, so every OnDisable sees all of it inactive, and
    // lists its behaviours in pre-order; the calls then walk the list, not the hierarchy again. The
    // list is a stack kept by the thread, so no scene grows one of its own for each board it clears.
    thread_local std::vector<Behaviour*> t_SwitchedOff;
    std::vector<Behaviour*>& list = t_SwitchedOff;
    const size_t from = list.size();
    object->UpdateActiveInHierarchy(&list);
    const size_t to = list.size();
    const uint64_t version = m_Version;
    for (size_t i = from; i < to; ++i) {
        if (i + 2 < to) PrefetchWhole(list[i + 2]);
        Behaviour* b = list[i];
        // A callback before may have destroyed it, or moved or switched its object back on; while the
        // scene is as the walk left it, none did.
        if (m_Version != version && (!b->IsAlive() || b->gameObject()->activeInHierarchy())) continue;
        DeactivateBehaviour(b);
    }
    list.resize(from);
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
    Touch();
    GameObject* object = component->gameObject();
    if (object->Dying()) return;
    if (component == object->transform()) {
        Kill(object);
        return;
    }
    if (Behaviour* b = component->AsBehaviour()) {
        DeactivateBehaviour(b);
        if (b->m_Awoken && (b->m_Own & Behaviour::OWN_DESTROY)) Guarded([b] { b->OnDestroy(); });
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

void Scene::Kill(GameObject* object, uint64_t quietSince) {
    Touch();
    object->m_Dying = true;
    // A parent's deactivation covered this subtree unless something was enabled since.
    if (object->activeInHierarchy() && quietSince != m_EnablesDelivered) Deactivate(object);
    const uint64_t quiet = m_EnablesDelivered;
    // Children first, last first, then this object's components; each object leaves the scene list.
    // While one child is killed the next two are on their way in: the one after next's object, the
    // next one's transform and lists.
    const auto& children = object->transform()->children();
    while (!children.empty()) {
        const size_t n = children.size();
        if (n >= 2) PrefetchParts(children[n - 2]->gameObject());
        if (n >= 3) PrefetchWhole(children[n - 3]->gameObject());
        if (n >= 4) PrefetchLine(children[n - 4]);
        Kill(children.back()->gameObject(), object->activeInHierarchy() ? quiet : NOT_QUIET);
    }
    // The transform goes last: OnDestroy may still read the pose or add children.
    for (size_t i = 0; i < object->m_Components.size(); ++i) {
        Component* c = object->m_Components[i].get();
        if (!c->IsAlive() || c == object->transform()) continue;
        if (Behaviour* b = c->AsBehaviour()) {
            if (b->m_Awoken && (b->m_Own & Behaviour::OWN_DESTROY)) Guarded([b] { b->OnDestroy(); });
            Unregister(b);
            // What its OnDestroyInternal does (a behaviour's is final), without the call.
            m_Routines.StopAll(b);
        } else {
            c->OnDestroyInternal();
        }
        c->Kill();
    }
    // An OnDestroy may have made children; none may outlive this object.
    while (!object->transform()->children().empty())
        Kill(object->transform()->children().back()->gameObject());
    object->transform()->Kill();
    object->transform()->Detach();
    // A root now, with no children left: as active as its own flag.
    object->m_ActiveInHierarchy = object->m_ActiveSelf;
    object->Kill();
    const size_t index = object->m_Index;
    GameObject* dead = m_Objects[index].release();
    if (index + 1 != m_Objects.size()) {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_Index = index;
    }
    m_Objects.pop_back();
    dead->m_NextDead = m_LastDead;
    m_LastDead = dead;
}

void Scene::FreeDead() {
    // Newest first: the last objects to die are the ones still in the caches, and a walk in the order
    // they died would find each evicted by the ones after it. Whatever a destructor might send here
    // meanwhile lands on top and is freed in the same call.
    // Each object's memory is asked for two steps ahead of its destructor, its component list one.
    if (m_LastDead) PrefetchWhole(m_LastDead);
    while (GameObject* object = m_LastDead) {
        m_LastDead = object->m_NextDead;
        if (GameObject* next = m_LastDead) {
            if (next->m_NextDead) PrefetchWhole(next->m_NextDead);
            PrefetchLine(next->m_Components.data());
            PrefetchLine(next->m_Transform);
        }
        for (const auto& c : object->m_Components)
            PrefetchLine(c.get());
        delete object;
    }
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

template <class F> void Scene::ForEachRunning(int list, F&& f) {
    // Each pass walks its own copy (a pause raised from an update is a pass inside a pass).
    if (m_Passes.size() == m_PassesRunning) m_Passes.push_back(std::make_unique<Pass>());
    Pass& pass = *m_Passes[m_PassesRunning];
    const RunList& run = m_Running[list];
    pass.list = list;
    pass.entries.clear();
    pass.entries.reserve(run.entries.size() - run.holes);
    for (const Entry& e : run.entries)
        if (e.listed) pass.entries.push_back(e);
    ++m_PassesRunning;
    for (pass.cursor = 0; pass.cursor < pass.entries.size(); ++pass.cursor) {
        Behaviour* b = pass.entries[pass.cursor].behaviour;
        // Callbacks before this one may have switched it off or destroyed it.
        if (!b->m_Enabled || !b->IsAlive() || !b->m_Started) continue;
        if (const GameObject* o = b->gameObject(); !o || !o->m_ActiveInHierarchy) continue;
        Guarded([&f, b] { f(b); });
        if (b->m_NoStep[list]) RemoveFrom(list, b);
    }
    --m_PassesRunning;
}

void Scene::RunStarts() {
    if (m_StartQueue.empty() || m_StartRoundOpen) return;
    // Starts queued by a Start run in the same frame, a few rounds at most. Each round walks what is queued
    // in update order; one queued but switched off waits in the queue until it is on again.
    for (int round = 0; round < 8; ++round) {
        // A round with none that can start now would start nothing.
        if (std::none_of(m_StartQueue.begin(), m_StartQueue.end(),
                         [](const Behaviour* b) { return b->IsAlive() && b->isActiveAndEnabled(); }))
            break;
        m_Snapshot.assign(m_StartQueue.begin(), m_StartQueue.end());
        std::sort(m_Snapshot.begin(), m_Snapshot.end(), StartsBefore);
        m_StartRoundOpen = true;
        m_StartRoundSequence = m_NextSequence;
        bool any = false;
        for (size_t i = 0; i < m_Snapshot.size(); ++i) {
            m_StartRoundCursor = i;
            Behaviour* b = m_Snapshot[i];
            if (!b->IsAlive() || !b->m_StartQueued || b->m_Started || !b->isActiveAndEnabled()) continue;
            b->m_Started = true;
            Unqueue(b);
            if (b->m_EnabledCalled) AddRunning(b);
            any = true;
            if (b->m_Own & Behaviour::OWN_START) Guarded([b] { b->Start(); });
        }
        m_StartRoundOpen = false;
        if (!any) break;
    }
}

void Scene::FixedUpdate() {
    ForEachRunning(Behaviour::FIXED_STEP, [](Behaviour* b) { b->FixedUpdate(); });
}
void Scene::Update() {
    ForEachRunning(Behaviour::UPDATE_STEP, [](Behaviour* b) { b->Update(); });
}
void Scene::LateUpdate() {
    ForEachRunning(Behaviour::LATE_STEP, [](Behaviour* b) { b->LateUpdate(); });
}

void Scene::ApplicationPause(bool paused) {
    ForEachRunning(Behaviour::RUNNING, [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Scene::ApplicationQuit() {
    ForEachRunning(Behaviour::RUNNING, [](Behaviour* b) { b->OnApplicationQuit(); });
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
    // An open build still reads the liveness of what it made.
    if (building()) return;
    FreeDead();
    m_DeadComponents.clear();
}

} // namespace engine
