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
    bool IsAlive() const { return static_cast<bool>(m_Alive); }
    std::weak_ptr<const bool> AliveToken() const { return m_Alive; }

protected:
    void MarkDead() { m_Alive.reset(); }

private:
    int m_InstanceId;
    std::shared_ptr<const bool> m_Alive;
};

} // namespace engine
