#pragma once
// Setters for one component of a transform's pose, a frame-by-frame turn about z, and the measures of a
// grid of cells for fitting a sprite over it.
//
//   SetX/SetY/SetZ            one axis of the world position; SetLocalX/Y/Z of the local one
//   SetRotateX/SetRotateY     one world Euler angle (degrees)
//   SetRotateZ(t, angleZ)     turns toward Euler (0, 0, angleZ) by at most 1500 degrees per second of the
//                             last frame; call it every frame until it arrives
//   GetSizeGridsFit(cell, w, h, space)          extent of w x h cells with gaps of `space` cells
//   GetScaleSpriteFit(spriteSize, cell, w, h, space, angleZ)   scale stretching a sprite of that size over
//                             the extent (the extents swap for a quarter turn: 90, 270 or -90)
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace Zarvo {

class TransformHelper {
public:
    static constexpr float ROTATE_SPEED = 1500.0f; // degrees per second

    TransformHelper() = delete;

    static void SetX(engine::Transform& transform, float pos);
    static void SetY(engine::Transform& transform, float pos);
    static void SetZ(engine::Transform& transform, float pos);
    static void SetLocalX(engine::Transform& transform, float pos);
    static void SetLocalY(engine::Transform& transform, float pos);
    static void SetLocalZ(engine::Transform& transform, float pos);
    static void SetRotateX(engine::Transform& transform, float angle);
    static void SetRotateY(engine::Transform& transform, float angle);
    static void SetRotateZ(engine::Transform& transform, float angleZ);

    static glm::vec3 GetSizeGridsFit(const glm::vec2& gridSize, int width, int height, float space);
    static glm::vec3 GetScaleSpriteFit(const glm::vec2& spriteSize, const glm::vec2& gridSize, int width,
                                       int height, float space, float angleZ);
};

} // namespace Zarvo
