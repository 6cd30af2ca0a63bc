#pragma once
// Base of everything the scene owns: an instance id and a liveness token that handles watch.
//
// Objects and components come and go by the thousand with each board, most of a few sizes: their memory
// is kept for the next of the same size instead of going back to the general heap each time (not
// under AddressSanitizer, which is to see every use after free).
#include <cstddef>
#include <memory>

namespace engine {

class Object {
public:
    Object() : m_InstanceId(s_NextInstanceId++) {}
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    int GetInstanceID() const { return m_InstanceId; }
    // False once the object has been destroyed (immediately for DestroyImmediate, at the end of the
    // frame for Destroy).
    bool IsAlive() const { return !m_Dead; }
    // Made when the first handle asks: most objects never get one, and none is then made or freed.
    std::weak_ptr<const bool> AliveToken() const;

protected:
    void MarkDead() {
        m_Dead = true;
        m_Alive.reset();
    }

private:
    static inline int s_NextInstanceId = 1;
    int m_InstanceId;
    bool m_Dead = false;
    mutable std::shared_ptr<const bool> m_Alive;
};

// Memory for the small things that come and go with scene objects (their component and child lists,
// liveness tokens) from the same recycled blocks as the objects themselves.
template <class T> struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <class U> RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Object::operator new(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Object::operator delete(p, n * sizeof(T)); }
    template <class U> bool operator==(const RecycledAllocator<U>&) const noexcept { return true; }
};

inline std::weak_ptr<const bool> Object::AliveToken() const {
    if (m_Dead) return {};
    if (!m_Alive) m_Alive = std::allocate_shared<const bool>(RecycledAllocator<bool>(), true);
    return m_Alive;
}

} // namespace engine
