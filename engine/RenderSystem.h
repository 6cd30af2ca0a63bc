#pragma once
// Turns the scene's shape renderers into a back-to-front list of flat-shaded triangles for one camera.
//
//   BuildDrawList(camera, w, h, out)   every active, enabled ShapeRenderer of the camera's scene on a layer
//                                      the camera draws, placed by the camera's matrices in a w x h target
//                                      (the camera's rect of it), clipped to the view (near and far planes
//                                      included), closed shapes without their back faces
//   Shade(color, normal)               a lit face's colour: ambient plus diffuse light from lightDirection
//   ShapeSource                        components that draw generated shapes (particles) hand them in
//                                      through CollectShapes; they sort and clip like renderers
//
// Painter's order: renderers by sortingOrder, then far to near by the camera distance of their centre
// less sortingBias, then scene order (generated shapes after the renderers); faces of one renderer in
// shape order (convex shapes show no face over another, so no order inside a shape is needed). The order and
// the pixels are the same every run. Back faces are found from the geometry and the eye, so a mirrored camera
// needs no culling switch (Camera::invertCulling is not read here). The camera's aspect follows its target or
// the display size: callers drawing into a target of their own make the display size match it
// (Camera::SetDisplaySize).
#include <vector>

#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/DrawList.h"
#include "engine/MeshShape.h"

namespace engine {

class Camera;
class ShapeRenderer;

// One generated shape in world space, drawn like a ShapeRenderer with the same settings.
struct ShapeDraw {
    ShapeKind shape = ShapeKind::Quad;
    int segments = MeshShape::DEFAULT_SEGMENTS;
    glm::mat4 model{1.0f}; // unit shape to world
    Color color = Color::White();
    bool lit = false;
    int sortingOrder = 0;
    float sortingBias = 0.0f;
};

// Implemented by components that draw shapes no ShapeRenderer holds. The render system asks every
// active, enabled one of the camera's scene on a layer the camera draws, in scene order.
class ShapeSource {
public:
    virtual ~ShapeSource() = default;
    // Appends this frame's shapes as seen by camera (flat shapes may turn to face it).
    virtual void CollectShapes(const Camera& camera, std::vector<ShapeDraw>& out) const = 0;
};

class RenderSystem {
public:
    // The direction light travels in world space: from the viewer's upper left into a board that lies
    // in the x-y plane and is seen along +z.
    static constexpr glm::vec3 DEFAULT_LIGHT_DIRECTION{0.4f, -0.6f, 1.0f};
    static constexpr float AMBIENT = 0.5f;
    static constexpr float DIFFUSE = 0.6f;

    static glm::vec3 lightDirection();
    // Normalised; a zero or non-finite direction is refused (logged) and the old one kept.
    static void SetLightDirection(const glm::vec3& direction);
    static void ResetLightDirection();

    // The colour of a lit face whose world normal is normal (alpha unchanged, channels clamped to 1).
    static Color Shade(const Color& color, const glm::vec3& normal);

    // Replaces out with what camera sees of its scene in a width x height target. Nothing for an empty
    // target or a camera whose matrices make no picture.
    static void BuildDrawList(const Camera& camera, int width, int height, DrawList& out);
};

} // namespace engine
