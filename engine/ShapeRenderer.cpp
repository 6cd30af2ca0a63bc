/*
 * Works out where a shape stands in the world, keeping the last matrix until the transform chain
 * or the shape's own placement changes.
 */
#include "engine/ShapeRenderer.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Transform.h"

namespace engine {

glm::mat4 ShapeRenderer::ShapeToWorldMatrix() const {
    const Transform* t = transform();
    const uint64_t chainAt = t ? t->ChainChangedAt() : 0;
    if (m_PlacedMade && m_Placed.chainAt == chainAt &&
        std::memcmp(&m_Placed.size, &size, sizeof(size)) == 0 &&
        std::memcmp(&m_Placed.offset, &localOffset, sizeof(localOffset)) == 0 &&
        std::memcmp(&m_Placed.rotation, &localRotation, sizeof(localRotation)) == 0)
        return m_Placed.matrix;
    // Applied right to left, so size does not scale the offset: unturned, x = 0.5 with size 2 and
    // offset 3 lands at 4.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localOffset) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), size);
    m_Placed.matrix = t ? t->localToWorldMatrix() * local : local;
    m_PlacedMade = true;
    m_Placed.chainAt = chainAt;
    m_Placed.size = size;
    m_Placed.offset = localOffset;
    m_Placed.rotation = localRotation;
    return m_Placed.matrix;
}

// Scaling and turning leave the shape's origin in place, so the offset alone gives the centre.
glm::vec3 ShapeRenderer::WorldCentre() const {
    const Transform* t = transform();
    return t ? t->TransformPoint(localOffset) : localOffset;
}

} // namespace engine
