/*
 * Keeps the cached active state of an object and its subtree right, and hands the resulting
 * switch-on and switch-off work to the scene. SetActive and OnParentChanged follow one pattern: an
 * object that was active goes to SwitchOff, while any other has its cache refreshed here and is
 * activated if that made it active.
 */
#include "engine/GameObject.h"

#include <unordered_set>

#include "engine/Behaviour.h"
#include "engine/Prefetch.h"
#include "engine/Scene.h"

namespace engine {

GameObject::~GameObject() = default;

// Reads the parent's cached flag, so the parent must be up to date first; each call therefore
// stores its own before going down.
void GameObject::UpdateActiveInHierarchy(std::vector<Behaviour*>* switchedOff) {
    const Transform* parent = m_Transform->parent();
    const bool now = m_ActiveSelf && (!parent || parent->gameObject()->m_ActiveInHierarchy);
    // From above, the children depend only on this flag, so an unchanged one ends the walk.
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    if (switchedOff && !now)
        for (const auto& c : m_Components)
            if (Behaviour* b = c->AsBehaviour()) switchedOff->push_back(b);
    const auto& children = m_Transform->children();
    const size_t n = children.size();
    for (size_t i = 0; i < n; ++i) {
        // The next child's object and transform, the one after's transform.
        if (i + 1 < n) {
            PrefetchWhole(children[i + 1]->gameObject());
            PrefetchWhole(children[i + 1]);
        }
        if (i + 2 < n) PrefetchLine(children[i + 2]);
        children[i]->gameObject()->UpdateActiveInHierarchy(switchedOff);
    }
}

namespace {
// Never shrinks: tags are names from the code, not from outside input.
std::unordered_set<std::string>& Tags() {
    static std::unordered_set<std::string> s_Tags{"Untagged"};
    return s_Tags;
}
} // namespace

const std::string* GameObject::UntaggedTag() {
    static const std::string* const s_Untagged = &*Tags().find("Untagged");
    return s_Untagged;
}

void GameObject::SetTag(std::string tag) {
    // A known tag yields its existing entry, and set elements keep their address on rehash, so the
    // pointer stays valid.
    m_Tag = &*Tags().insert(std::move(tag)).first;
    m_Scene->Touch();
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active || !IsAlive()) return;
    m_Scene->Touch();
    const bool was = activeInHierarchy();
    m_ActiveSelf = active;
    // The cache counts the own flag too, so this is a switch from on to off.
    if (was) {
        m_Scene->SwitchOff(this);
        return;
    }
    UpdateActiveInHierarchy();
    if (activeInHierarchy()) m_Scene->Activate(this);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    if (wasActiveInHierarchy) {
        m_Scene->SwitchOff(this);
        return;
    }
    UpdateActiveInHierarchy();
    if (activeInHierarchy()) m_Scene->Activate(this);
}

void GameObject::Attach(Component* component) {
    // Owned before push_back, which could throw while growing the list.
    std::unique_ptr<Component> owned(component);
    Component* raw = component;
    raw->m_GameObject = this;
    m_Scene->Touch();
    m_Components.push_back(std::move(owned));
    if (!IsAlive()) {
        // Added through a stale pointer after DestroyImmediate: owned here, dead at once, never run.
        raw->Kill();
        return;
    }
    raw->OnAttached();
    if (Behaviour* behaviour = raw->AsBehaviour()) {
        m_Scene->Register(behaviour);
        // During a build the object is noted instead of activating the behaviour here.
        if (m_Scene->building()) {
            if (!m_BuildNoted) m_Scene->NoteBuilt(this);
        } else if (activeInHierarchy())
            m_Scene->ActivateBehaviour(behaviour);
    }
}

} // namespace engine
