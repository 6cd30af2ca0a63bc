#pragma once
// Base of everything the scene owns: an instance id and a liveness token that handles watch.
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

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
