#pragma once
// A reference to a scene object or component that reads as null once its target is destroyed.
// Registries, caches and tween maps outlive objects, so game code keeps these, never raw pointers.
#include <memory>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    void Reset(T* target = nullptr) {
        m_Target = target;
        const Object* object = target ? AsObject(target) : nullptr;
        m_Alive = object ? object->AliveToken() : std::weak_ptr<const bool>();
        m_Tracked = object != nullptr;
    }

    T* Get() const { return (m_Target && (!m_Tracked || !m_Alive.expired())) ? m_Target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class U> bool operator==(const Handle<U>& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    static const Object* AsObject(const T* target) {
        // Interfaces are not Objects; a component implementing one is.
        if constexpr (std::is_base_of_v<Object, T>)
            return target;
        else
            return dynamic_cast<const Object*>(target);
    }

    T* m_Target = nullptr;
    std::weak_ptr<const bool> m_Alive;
    bool m_Tracked = false; // false only for a target that is not an engine Object
};

} // namespace engine
