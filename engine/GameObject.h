#pragma once
// A scene object: name, tag, layer, its own active flag, a Transform and ordered components.
//
//   AddComponent<T>(args...)           constructs T on the object (Awake at once when active)
//   GetComponent<T>() / GetComponents<T>()               on this object, in order
//   GetComponentInChildren<T>(includeInactive)          this object first, then pre-order
//   GetComponentsInChildren<T>(includeInactive)
//   SetActive(bool)    Awake/OnEnable or OnDisable run synchronously for the whole subtree
//   activeSelf()       the own flag;  activeInHierarchy()  the own flag and every parent's
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

// A component as a T, or null: what dynamic_cast answers, remembered per run-time type. A type's base
// sits at the same place in every object of that type, so after the first look a lookup is a load
// and a compare, with no walk of the type tree and no comparing of type names. Each type has two places
// it may sit in, picked by a multiplicative hash of its type record's address (the records lie a few
// dozen bytes apart, so their low address bits alone crowd many types into one place).
template <class T> T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component> || std::is_same_v<T, const Component>) {
        return c;
    } else {
        struct Seen {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool is = false;
        };
        constexpr int BITS = 6;
        static Seen s_Seen[1 << BITS];
        const std::type_info* type = &typeid(*c);
        const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        const auto at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - BITS));
        Seen* seen = &s_Seen[at];
        if (seen->type != type) {
            Seen* other = &s_Seen[at ^ 1];
            if (other->type == type) {
                seen = other;
            } else {
                // The type seen longer ago gives way; the one in the first place moves to the second.
                *other = *seen;
                T* t = dynamic_cast<T*>(c);
                seen->type = type;
                seen->is = t != nullptr;
                seen->offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
            }
        }
        return seen->is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + seen->offset) : nullptr;
    }
}

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string&& name);
    ~GameObject() override;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& tag() const { return m_Tag ? *m_Tag : *UntaggedTag(); }
    void SetTag(std::string tag);
    bool CompareTag(const std::string& tag) const { return this->tag() == tag; }
    int layer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }

    Scene& scene() const { return *m_Scene; }
    Transform* transform() const { return m_Transform; }

    bool activeSelf() const { return m_ActiveSelf; }
    // Kept up to date by SetActive and reparenting, so reading it costs nothing.
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        T* component = new T(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<Behaviour, T>) component->Behaviour::template NoteOwnCalls<T>();
        Attach(component);
        return component;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : m_Components)
            if (!c->m_PendingDestroy)
                if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_Components)
            if (!c->m_PendingDestroy)
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_Transform->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(includeInactive, out);
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o;
             o = o->m_Transform->parent() ? o->m_Transform->parent()->gameObject() : nullptr)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    using ComponentList =
        std::vector<std::unique_ptr<Component>, RecycledAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return m_Components; }

private:
    friend class Scene;
    friend class Transform;
    template <class T> void CollectInChildren(bool includeInactive, std::vector<T*>& out) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : m_Components)
            if (!c->m_PendingDestroy)
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        for (Transform* child : m_Transform->children())
            child->gameObject()->CollectInChildren(includeInactive, out);
    }
    // Takes ownership of the new component.
    void Attach(Component* component);
    void OnParentChanged(bool wasActiveInHierarchy);
    // Sets the cached state of this subtree from its parent's, down to where nothing changes; with a
    // list, the behaviours of the objects it switches off are added to it, in pre-order.
    void UpdateActiveInHierarchy(std::vector<Behaviour*>* switchedOff = nullptr);
    void Kill() { MarkDead(); }
    // This object or one of its parents is being destroyed right now.
    bool Dying() const {
        for (const Transform* t = m_Transform; t; t = t->parent())
            if (t->gameObject()->m_Dying) return true;
        return false;
    }

    // The flags first, in the object's padding: the whole object fits in two lines.
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true; // the own flag and every parent's
    bool m_PendingDestroy = false;
    bool m_Dying = false; // inside Scene::Kill: destroys raised from its callbacks are no-ops
    bool m_DontDestroyOnLoad = false;
    bool m_BuildNoted = false; // touched by the open build of its scene
    int m_Layer = 0;
    Scene* m_Scene;
    std::string m_Name;
    // One copy of each tag for the whole process: a scene holds thousands of objects and a handful of tags.
    // Null for "Untagged", which most objects keep.
    static const std::string* UntaggedTag();
    const std::string* m_Tag = nullptr;
    size_t m_Index = 0; // place in the scene's object list
    Transform* m_Transform = nullptr;
    GameObject* m_NextDead = nullptr; // the scene's chain of dead objects: the one that died before
    ComponentList m_Components;
};

// Inline where the scene makes objects: the new component list is known to be empty there, so room for
// the transform and the few components most objects get is taken in one allocation and nothing is moved.
inline GameObject::GameObject(Scene& scene, std::string&& name) : m_Scene(&scene), m_Name(std::move(name)) {
    m_Components.reserve(4);
    // Every field of a transform has its initialiser: made without zeroing it first.
    std::unique_ptr<Transform> transform(new Transform);
    transform->m_GameObject = this;
    m_Transform = transform.get();
    m_Components.push_back(std::move(transform));
}

template <class T> T* Component::GetComponent() const {
    return m_GameObject ? m_GameObject->GetComponent<T>() : nullptr;
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject ? m_GameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}

} // namespace engine
