#pragma once
// A reference to a scene object or component that reads as null once its target is destroyed.
// Registries, caches and tween maps outlive objects, so game code keeps these, never raw pointers.
#include <cstddef>
#include <type_traits>
#include <utility>

#include "engine/Object.h"

namespace engine {

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}
    Handle(const Handle& other) : m_Target(other.m_Target), m_Token(other.m_Token) {
        if (m_Token) m_Token->Retain();
    }
    Handle(Handle&& other) noexcept
        : m_Target(std::exchange(other.m_Target, nullptr)), m_Token(std::exchange(other.m_Token, nullptr)) {}
    Handle& operator=(const Handle& other) {
        // Taken before letting go of the own: other may be this handle.
        T* target = other.m_Target;
        AliveToken* token = other.m_Token;
        if (token) token->Retain();
        Drop();
        m_Target = target;
        m_Token = token;
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Drop();
            m_Target = std::exchange(other.m_Target, nullptr);
            m_Token = std::exchange(other.m_Token, nullptr);
        }
        return *this;
    }
    ~Handle() { Drop(); }

    void Reset(T* target = nullptr) {
        Drop();
        if (!target) return;
        if (const Object* object = AsObject(target)) {
            m_Token = object->RetainAliveToken();
            if (!m_Token) return; // already destroyed: reads as null from the start
        }
        m_Target = target;
    }

    // A target that is not an engine Object has no token and is never destroyed under the handle.
    T* Get() const { return (!m_Token || m_Token->alive()) ? m_Target : nullptr; }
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
    void Drop() {
        if (m_Token) m_Token->Release();
        m_Target = nullptr;
        m_Token = nullptr;
    }

    T* m_Target = nullptr;
    AliveToken* m_Token = nullptr; // null for no target or a target that is not an engine Object
};

} // namespace engine
