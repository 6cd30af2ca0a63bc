#pragma once
// Draws one unit shape (MeshShape) in a colour, placed by its object's world transform.
//
//   size, localOffset, localRotation   the shape in the object's space: scaled by size, turned, then moved
//   color                              the base colour; alpha below 1 blends over what is behind
//   lit                                shaded by the fixed light (RenderSystem); off: the colour as it is
//   sortingOrder                       lower draws first, before any depth (ground, then lines, then cars)
//   sortingBias                        world units: a positive bias draws as if that much nearer the camera
//
// The render system draws every active, enabled renderer of the camera's scene whose layer the
// camera's culling mask includes.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/MeshShape.h"

namespace engine {

class ShapeRenderer : public Behaviour {
public:
    ShapeRenderer() = default;
    ShapeRenderer(ShapeKind kind, const glm::vec3& shapeSize, const Color& shapeColor)
        : shape(kind), size(shapeSize), color(shapeColor) {}

    // The shape's space to world: the object's local-to-world after the shape's own placement.
    glm::mat4 ShapeToWorldMatrix() const;
    // World position of the shape's centre.
    glm::vec3 WorldCentre() const;
    const MeshShape& mesh() const { return MeshShape::Get(shape, segments); }

    // Editor-set fields.
    ShapeKind shape = ShapeKind::Box;
    glm::vec3 size{1.0f};
    Color color = Color::White();
    glm::vec3 localOffset{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool lit = true;
    int sortingOrder = 0;
    float sortingBias = 0.0f;
    int segments = MeshShape::DEFAULT_SEGMENTS;

private:
    // The last matrix made and what it was made from: it holds while nothing up the object's chain
    // moves and the shape's own placement is the same (compared as bytes). The values are read only
    // once made, so a new renderer writes the flag alone and leaves the cache's lines untouched.
    mutable bool m_PlacedMade = false;
    struct Placed {
        uint64_t chainAt;
        glm::vec3 size;
        glm::vec3 offset;
        glm::quat rotation;
        glm::mat4 matrix;
    };
    mutable Placed m_Placed;
};

} // namespace engine
