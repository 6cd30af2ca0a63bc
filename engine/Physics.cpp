/*
 * Keeps the run's colliders as handles in creation order and answers ray, box and sphere queries
 * by walking that list. Simulate, called by a hook in the player loop, gathers the colliders that
 * take part, finds the overlapping pairs, or reuses the last search when nothing that decides them
 * changed, and merges them with the previous step's sorted pairs to tell enter, stay and exit
 * apart. The new pairs are stored before listeners are called, and a flag keeps a listener from
 * starting a step inside a step. DispatchPointer builds on the same ray query and remembers which
 * object each pointer went down on, so that the later up goes there.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/PlayerLoop.h"
#include "engine/PointerEvents.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Two colliders in contact; first is the older (lower sequence).
struct Pair {
    // Sequence numbers of first and second, kept beside the handles so that pairs can still be
    // ordered and compared after a collider has been destroyed.
    long a = 0;
    long b = 0;
    Handle<Collider> first;
    Handle<Collider> second;

    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool SameAs(const Pair& o) const { return a == o.a && b == o.b; }
};

// One collider's world volume for the length of a step.
struct Entry {
    Collider* collider;
    const GameObject* object;
    bool trigger;
    const Collider::KeptShape* kept;
};

// What decides an entry's pairs: which collider, whether it is a trigger, and its volume.
struct EntryKey {
    // Stands in for the full entry when two steps are compared. An equal shape serial is taken to
    // mean an unchanged volume, so whatever alters a collider's kept shape has to change its
    // serial too.
    long sequence;
    uint64_t shape;
    bool trigger;
    bool operator==(const EntryKey&) const = default;
};

// The raw listener pointer is good only while owner is alive; check owner before each use.
struct Listener {
    Handle<Component> owner;
    ITriggerListener* listener;
};

// At most one per pointerId: a new down removes the pointer's earlier press before adding its own.
struct Press {
    int pointerId;
    Handle<GameObject> target;
};

struct PhysicsState {
    std::vector<Handle<Collider>> colliders; // creation order
    std::vector<Pair> pairs;                 // sorted, as of the last step
    std::vector<Pair> next;
    std::vector<Entry> entries;
    // The entries of the last search for pairs and what it found: the same entries find the same pairs
    // (a board standing still).
    std::vector<EntryKey> keys;
    std::vector<EntryKey> searchedKeys;
    std::vector<Pair> searchedPairs;
    std::vector<int> order;
    std::vector<int> sweep;
    std::vector<std::pair<int, int>> found; // entry indexes of overlapping pairs
    std::vector<Pair> previous;
    std::vector<Press> presses;
    // Trigger listeners of each notified collider's object, looked up once per step.
    std::vector<Listener> listeners;
    // Half-open index ranges [first, second) into listeners. Both containers must be cleared
    // together, or the ranges point at the wrong entries.
    std::unordered_map<const Collider*, std::pair<size_t, size_t>> listenerRanges;
    // The scene the listener lists were looked up in: they hold while it does not change, as components
    // come and go only with a change of the scene.
    uint64_t listenersSerial = 0;
    uint64_t listenersVersion = 0;
    std::weak_ptr<const int> hook; // expires when the player loop drops the hook
    bool stepping = false;
    bool resetWhileStepping = false;
};

PhysicsState& State() {
    return RunContext::Get<PhysicsState>();
}

enum class TriggerEvent { Enter, Stay, Exit };

// Logs what a callback throws and carries on, so the remaining listeners are still called. An
// exception escaping through Simulate would also leave stepping set, and every later step would
// return at once.
template <class F> void Guarded(F&& f, const char* what) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(what) + ": " + e.what());
    } catch (...) {
        Debug::LogException(std::string(what) + ": unknown exception");
    }
}

bool InLayerMask(const GameObject* object, int layerMask) {
    const int layer = object->layer();
    // A layer outside 0 to 31 has no bit in the mask, and shifting by it would be undefined; such
    // an object matches only the full mask.
    if (layer < 0 || layer > 31) return layerMask == Physics::ALL_LAYERS;
    // Layer 3 with mask 8: 8 >> 3 is 1, a match; layer 2 gives 8 >> 2 = 2, whose lowest bit is 0,
    // no match.
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

bool Participates(const Collider* c) {
    if (!c || !c->isActiveAndEnabled()) return false;
    const Scene* current = Scene::Current();
    // With no current scene, colliders of any scene take part.
    return !current || &c->gameObject()->scene() == current;
}

// Participates must stay first: it rejects null, and the later tests dereference c.
bool Queryable(const Collider* c, int layerMask, bool hitTriggers) {
    return Participates(c) && (hitTriggers || !c->isTrigger()) && InLayerMask(c->gameObject(), layerMask);
}

// Components that would take a call now: behaviours only while active and enabled.
bool Usable(const Component* c) {
    if (!c || !c->IsAlive()) return false;
    if (const Behaviour* b = c->AsBehaviour()) return b->isActiveAndEnabled();
    return c->gameObject() && c->gameObject()->activeInHierarchy();
}

// Handles rather than pointers, because a call made on one component may destroy another in the
// list.
template <class T> std::vector<Handle<T>> HandlesOf(const GameObject* object) {
    std::vector<Handle<T>> out;
    for (T* t : object->GetComponents<T>())
        out.emplace_back(t);
    return out;
}

// Gives the collider's range in the listener list, filling it on first use. With 5 listeners
// stored and 2 on this object, the range starts as [5, 5) and ends as [5, 7). An object without
// listeners keeps an empty range, which also spares the next lookup.
std::pair<size_t, size_t> ListenersOf(PhysicsState& s, Collider* collider) {
    const auto [it, added] = s.listenerRanges.try_emplace(collider, s.listeners.size(), s.listeners.size());
    if (added) {
        for (const auto& c : collider->gameObject()->components())
            if (auto* l = ComponentAs<ITriggerListener>(c.get()))
                s.listeners.push_back({Handle<Component>(c.get()), l});
        it->second.second = s.listeners.size();
    }
    return it->second;
}

// Calls the listeners on self's object about other. It asks whether the object is active, not
// whether the collider is enabled, so an object whose collider was just disabled still hears the
// exit.
void Notify(PhysicsState& s, TriggerEvent event, const Handle<Collider>& self,
            const Handle<Collider>& other) {
    Collider* me = self.Get();
    if (!me || !other) return;
    GameObject* object = me->gameObject();
    if (!object->activeInHierarchy()) return;
    const auto [first, last] = ListenersOf(s, me);
    // Listeners may destroy or deactivate either side; each call checks again. Indexes: the list may grow.
    for (size_t i = first; i < last; ++i) {
        const Listener& entry = s.listeners[i];
        ITriggerListener* l = entry.listener;
        Collider* them = other.Get();
        // self is tested before object is read, since object was taken from self and is used only
        // while self is alive.
        if (!entry.owner || !them || !self || !object->activeInHierarchy()) continue;
        Guarded(
            [&] {
                switch (event) {
                case TriggerEvent::Enter:
                    l->OnTriggerEnter(them);
                    break;
                case TriggerEvent::Stay:
                    l->OnTriggerStay(them);
                    break;
                case TriggerEvent::Exit:
                    l->OnTriggerExit(them);
                    break;
                }
            },
            "trigger listener");
    }
}

void NotifyBoth(PhysicsState& s, TriggerEvent event, const Pair& pair) {
    // A destroyed collider ends its contacts silently.
    if (!pair.first || !pair.second) return;
    Notify(s, event, pair.first, pair.second);
    Notify(s, event, pair.second, pair.first);
}

// Overlapping pairs of the entries, sorted; sort and sweep along x.
void FindPairs(PhysicsState& s) {
    // Entries are visited by the left edge of their boxes, while sweep holds the earlier ones
    // whose x range may still reach the current one. Only those are tested, instead of every pair.
    s.next.clear();
    s.found.clear();
    s.order.resize(s.entries.size());
    for (size_t i = 0; i < s.order.size(); ++i)
        s.order[i] = static_cast<int>(i);
    // Sorts indexes and leaves entries in creation order, which the ordering of the result relies
    // on. Equal edges fall back to the index.
    std::sort(s.order.begin(), s.order.end(), [&s](int l, int r) {
        const float lx = s.entries[l].kept->box.min().x, rx = s.entries[r].kept->box.min().x;
        return lx != rx ? lx < rx : l < r;
    });
    s.sweep.clear();
    for (const int index : s.order) {
        const Entry& e = s.entries[index];
        const float minX = e.kept->box.min().x;
        // Later entries start at this x or further right, so a box ending before it can meet none
        // of them. With x ranges [0, 2], [1, 3] and [2.5, 4], the first is dropped on reaching 2.5
        // and the second stays. The strict comparison keeps boxes that just touch.
        std::erase_if(s.sweep, [&s, minX](int k) { return s.entries[k].kept->box.max().x < minX; });
        for (const int k : s.sweep) {
            const Entry& o = s.entries[k];
            if (!e.trigger && !o.trigger) continue;
            if (e.object == o.object) continue;
            if (!e.kept->box.Intersects(o.kept->box) || !Collider::Overlaps(e.kept->shape, o.kept->shape))
                continue;
            // The sweep meets entries by position, so the smaller index, the older collider, is
            // put first here.
            s.found.emplace_back(std::min(index, k), std::max(index, k));
        }
        s.sweep.push_back(index);
    }
    // Entries are in creation order, so their indexes sort the pairs by sequence.
    std::sort(s.found.begin(), s.found.end());
    for (const auto& [a, b] : s.found) {
        Collider* first = s.entries[a].collider;
        Collider* second = s.entries[b].collider;
        s.next.push_back(
            {first->sequence(), second->sequence(), Handle<Collider>(first), Handle<Collider>(second)});
    }
}

// Compares bounding boxes before the exact shapes to spare the dearer test. Walking the collider
// list in order makes the result come out in creation order.
std::vector<Collider*> Overlapping(const Collider::WorldShape& query, int layerMask, bool hitTriggers) {
    std::vector<Collider*> out;
    const Bounds box = Collider::BoundsOf(query);
    for (const Handle<Collider>& h : State().colliders) {
        Collider* c = h.Get();
        if (!Queryable(c, layerMask, hitTriggers)) continue;
        const Collider::WorldShape shape = c->worldShape();
        if (box.Intersects(Collider::BoundsOf(shape)) && Collider::Overlaps(query, shape)) out.push_back(c);
    }
    return out;
}

// Either kind of handler is enough: an object with only an up handler still takes the press and so
// receives the up later.
bool HasPointerHandler(const GameObject* object) {
    for (const auto& c : object->components())
        if ((dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<IPointerUpHandler*>(c.get())) &&
            Usable(c.get()))
            return true;
    return false;
}

// All handles are taken before the first call and resolved again at their turn, so a handler
// destroyed or disabled by an earlier one is skipped. The cast from the interface to Component
// gives null for anything that is no component, which Usable refuses.
template <class T, class F> void CallHandlers(GameObject* object, F&& call) {
    for (const Handle<T>& h : HandlesOf<T>(object)) {
        T* handler = h.Get();
        if (handler && Usable(dynamic_cast<Component*>(handler)))
            Guarded([&] { call(*handler); }, "pointer handler");
    }
}

} // namespace

// Appending keeps the list in creation order, which ray ties and the order of pairs depend on.
void Physics::Register(Collider* collider) {
    State().colliders.emplace_back(collider);
    EnsureHook();
}

void Physics::EnsureHook() {
    PhysicsState& s = State();
    if (!s.hook.expired()) return;
    // Only the token's lifetime matters, not its value. Once this function returns, the hook's
    // closure holds the strong reference; when the player loop drops the hook the token dies,
    // s.hook expires and the next call installs a new one.
    auto token = std::make_shared<const int>(0);
    s.hook = token;
    PlayerLoop::AddHook(PlayerLoop::Stage::FixedStep, [token] { Physics::Simulate(); });
}

// Clears contacts without sending exits, so colliders still overlapping get an enter in the next
// step rather than a stay. During a step the pairs are being walked by reference, so clearing them
// is left to the end of Simulate.
void Physics::Reset() {
    PhysicsState& s = State();
    // A listener may reset; the step in progress finishes on its own lists first.
    if (s.stepping)
        s.resetWhileStepping = true;
    else
        s.pairs.clear();
    // Empty keys go with empty pairs, so the two caches must be cleared together.
    s.searchedKeys.clear();
    s.searchedPairs.clear();
    s.presses.clear();
    std::erase_if(s.colliders, [](const Handle<Collider>& h) { return !h; });
    if (!s.colliders.empty()) EnsureHook();
}

int Physics::ContactCount() {
    return static_cast<int>(State().pairs.size());
}

void Physics::Simulate() {
    PhysicsState& s = State();
    // A nested step would swap the lists that the outer one is still walking.
    if (s.stepping) return;
    s.stepping = true;
    // With dead handles removed first, Get() in the loop below needs no null check.
    std::erase_if(s.colliders, [](const Handle<Collider>& h) { return !h; });
    const Scene* scene = Scene::Current();
    s.entries.clear();
    s.keys.clear();
    for (const Handle<Collider>& h : s.colliders) {
        Collider* c = h.Get();
        // A collider skipped here is missing from the new pairs, which is how disabling it turns
        // its contacts into exits.
        if (!c->isActiveAndEnabled() || (scene && &c->gameObject()->scene() != scene)) continue;
        const Collider::KeptShape& kept = c->keptShape();
        s.entries.push_back({c, c->gameObject(), c->isTrigger(), &kept});
        s.keys.push_back({c->sequence(), kept.serial, c->isTrigger()});
    }
    if (s.keys == s.searchedKeys) {
        // A copy, because next is swapped into pairs below while the search result must last for
        // later steps.
        s.next = s.searchedPairs;
    } else {
        FindPairs(s);
        s.searchedKeys.swap(s.keys);
        s.searchedPairs = s.next;
    }

    // The new contacts are in place before any listener runs.
    s.previous.swap(s.pairs);
    // After both swaps previous holds the last step's contacts and pairs the new ones; the vectors
    // trade storage instead of allocating each step.
    s.pairs.swap(s.next);
    // Without a scene there is no version to compare, so the lists are rebuilt every step.
    if (!scene || scene->serial() != s.listenersSerial || scene->version() != s.listenersVersion) {
        s.listeners.clear();
        s.listenerRanges.clear();
        s.listenersSerial = scene ? scene->serial() : 0;
        s.listenersVersion = scene ? scene->version() : 0;
    }
    const std::vector<Pair>& previous = s.previous;
    const std::vector<Pair>& current = s.pairs;
    // Merges two sorted lists. Previous (1,2), (1,4) against current (1,3), (1,4): (1,2) is
    // smaller and exits, (1,3) is then smaller and enters, and (1,4) is in both and stays.
    // Unsorted input would report false exits and enters.
    size_t i = 0, j = 0;
    while (i < previous.size() || j < current.size()) {
        if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
            NotifyBoth(s, TriggerEvent::Exit, previous[i++]);
        } else if (i == previous.size() || current[j] < previous[i]) {
            NotifyBoth(s, TriggerEvent::Enter, current[j++]);
        } else {
            NotifyBoth(s, TriggerEvent::Stay, current[j]);
            ++i;
            ++j;
        }
    }
    s.previous.clear();
    s.stepping = false;
    if (s.resetWhileStepping) {
        s.resetWhileStepping = false;
        s.pairs.clear();
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    // Written as a negation so that NaN is refused along with negative distances; hit is left
    // untouched.
    if (!(maxDistance >= 0.0f)) return false;
    bool found = false;
    float best = maxDistance;
    for (const Handle<Collider>& h : State().colliders) {
        Collider* c = h.Get();
        if (!Queryable(c, layerMask, hitTriggers)) continue;
        float distance = 0.0f;
        glm::vec3 normal{0.0f};
        // best is passed as the limit, so the search shortens with each nearer hit.
        if (!Collider::Raycast(c->worldShape(), ray, best, distance, normal)) continue;
        // Testing found lets a first hit exactly at maxDistance count: with a limit of 10, a hit
        // at 10 is taken, and a second at 10 is a tie and skipped.
        if (found && distance >= best) continue; // a tie keeps the older collider
        found = true;
        best = distance;
        hit.collider = c;
        hit.distance = distance;
        hit.point = ray.GetPoint(distance);
        hit.normal = normal;
    }
    return found;
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, int layerMask, bool hitTriggers) {
    Collider::WorldShape query;
    query.shape = Collider::Shape::Box;
    query.center = center;
    // Normalised first, as a quaternion of another length would not give unit axes.
    query.axes = glm::mat3_cast(glm::normalize(rotation));
    query.halfExtents = glm::abs(halfExtents);
    return Overlapping(query, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              bool hitTriggers) {
    Collider::WorldShape query;
    query.shape = Collider::Shape::Sphere;
    query.center = center;
    query.radius = std::abs(radius);
    return Overlapping(query, layerMask, hitTriggers);
}

// The pointer's old press is removed before any handler runs, for a down as well as an up, so a
// second up finds nothing and returns false.
bool Physics::DispatchPointer(const glm::vec2& screenPoint, bool down, int pointerId) {
    PhysicsState& s = State();
    const auto pressed = std::find_if(s.presses.begin(), s.presses.end(),
                                      [pointerId](const Press& p) { return p.pointerId == pointerId; });
    Handle<GameObject> previous;
    if (pressed != s.presses.end()) {
        previous = pressed->target;
        s.presses.erase(pressed);
    }
    if (!down) {
        // No ray is cast for an up: it goes to the pressed object wherever the pointer is now, and
        // returns true even if that object has no up handler.
        GameObject* target = previous.Get();
        if (!target || !target->activeInHierarchy()) return false;
        CallHandlers<IPointerUpHandler>(target, [](IPointerUpHandler& h) { h.OnPointerUp(); });
        return true;
    }

    Camera* mainCamera = Camera::main();
    if (!mainCamera) return false;
    // The cameras drawn over the main one see their objects first, the topmost first.
    std::vector<Camera*> cameras = Camera::overlayCameras();
    std::reverse(cameras.begin(), cameras.end());
    cameras.push_back(mainCamera);
    RaycastHit hit;
    bool isHit = false;
    for (Camera* camera : cameras) {
        const Ray ray = camera->ScreenPointToRay(glm::vec3(screenPoint, 0.0f));
        // The first camera whose ray hits anything ends the search, so an object without handlers
        // still covers what lies behind it or under a lower camera.
        if ((isHit = Raycast(ray, hit, camera->farClipPlane(), camera->cullingMask()))) break;
    }
    if (!isHit) return false;
    GameObject* target = nullptr;
    for (Transform* t = hit.transform(); t && !target; t = t->parent())
        if (HasPointerHandler(t->gameObject())) target = t->gameObject();
    if (!target) return false;
    // Recorded before the down handlers run, so the press is already known to them. If one
    // destroys the object, the handle goes empty and the later up returns false.
    s.presses.push_back({pointerId, Handle<GameObject>(target)});
    CallHandlers<IPointerDownHandler>(target, [](IPointerDownHandler& h) { h.OnPointerDown(); });
    return true;
}

} // namespace engine
