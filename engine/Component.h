#pragma once
// Components live on a GameObject, in order. Behaviour adds the lifecycle calls.
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;
    const std::string& name() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // The behaviour this component is, or null: the lifecycle asks this of every component it walks.
    Behaviour* AsBehaviour() const { return m_Behaviour; }

protected:
    Component() = default;

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Scene;
    void Kill() { MarkDead(); }
    virtual void OnAttached() {}
    // Called once when the object or component is being destroyed, before it reads as null.
    virtual void OnDestroyInternal() {}

    bool m_PendingDestroy = false; // first: it fills the object's padding
    GameObject* m_GameObject = nullptr;
    Behaviour* m_Behaviour = nullptr; // set by Behaviour itself
};

} // namespace engine
