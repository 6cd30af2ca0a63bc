/*
 * Forwards transform and name lookups to the owning object; without one they give null and an
 * empty name.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return m_GameObject ? m_GameObject->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string s_Empty;
    return m_GameObject ? m_GameObject->name() : s_Empty;
}

} // namespace engine
