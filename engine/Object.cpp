#include "engine/Object.h"

namespace engine {
namespace {
int s_NextInstanceId = 1;
}

Object::Object() : m_InstanceId(s_NextInstanceId++) {}

Object::~Object() = default;

} // namespace engine
