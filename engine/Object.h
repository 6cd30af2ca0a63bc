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
    Object();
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
    std::weak_ptr<const bool> AliveToken() const {
        if (m_Dead) return {};
        if (!m_Alive) m_Alive = std::make_shared<const bool>(true);
        return m_Alive;
    }

protected:
    void MarkDead() {
        m_Dead = true;
        m_Alive.reset();
    }

private:
    int m_InstanceId;
    bool m_Dead = false;
    mutable std::shared_ptr<const bool> m_Alive;
};

} // namespace engine
