#include "engine/ShapeRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Transform.h"

namespace engine {

glm::mat4 ShapeRenderer::ShapeToWorldMatrix() const {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localOffset) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), size);
    const Transform* t = transform();
    return t ? t->localToWorldMatrix() * local : local;
}

glm::vec3 ShapeRenderer::WorldCentre() const {
    const Transform* t = transform();
    return t ? t->TransformPoint(localOffset) : localOffset;
}

} // namespace engine
