/*
 * Turns the positions of a board's pieces into a sensor height and a camera place that frame them.
 * The main fit boxes objects and roads, picks a wide or a tall set of ranges by comparing the
 * board's shape with the game view's, and applies the result; if a viewport rectangle is given, a
 * second pass projects the box through the adjusted camera and corrects what still spills out. The
 * alternative fit works from the vehicles and the board size and hands its field of view to the
 * pinch zoom. SetupBoardCamera must run before the main fit, which reads the lens shift, and would
 * undo a fit if run after it.
 */
#include "modes/traffic_escape/CameraFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/data/Game.h"
#include "core/util/MathHelper.h"
#include "core/util/PinchDetection.h"
#include "engine/Camera.h"
#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace Zarvo::TrafficEscape {

// The viewport rectangle stays unset here, so a caller that wants the KeepBoxInViewport pass has
// to fill gameViewViewport in afterwards.
CameraFitContext CameraFitContext::From(const Game& game, bool isPedestrianLevel, int playerLevel,
                                        glm::vec2 gameViewSize, float gameViewCenterY) {
    CameraFitContext context;
    context.gameViewSize = gameViewSize;
    context.gameViewCenterY = gameViewCenterY;
    context.isMatchGame = game.isHaveMatchGame || game.isHaveBossLevelMatch2;
    context.isPedestrianLevel = isPedestrianLevel;
    context.playerLevel = playerLevel;
    return context;
}

// Depth is dropped: (1, 2, 5) and (3, -1, 0) give a box from (1, -1, 0) to (3, 2, 0). One
// position, or a straight row, gives a box of no area, which still counts as a result.
std::optional<engine::Bounds> CameraFit::CalculateBounds(std::span<const glm::vec3> positions) {
    if (positions.empty()) return std::nullopt;
    glm::vec2 lo(positions.front());
    glm::vec2 hi(positions.front());
    for (const glm::vec3& p : positions) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return engine::Bounds::FromMinMax(glm::vec3(lo, 0.0f), glm::vec3(hi, 0.0f));
}

CameraFitResult CameraFit::ComputeCameraAdjustments(const engine::Bounds& bounds,
                                                    const engine::Bounds& roadBounds,
                                                    const engine::Camera& cam,
                                                    const CameraFitContext& context) {
    CameraFitResult r;
    const glm::vec3 size = bounds.size();
    const float w = size.x;
    const float h = size.y;
    r.target = bounds.center;
    // A single row has area 0 however long it is, so it counts as small too. With the roads
    // centred at x = 0 and the objects at x = 4, the target is x = 3.
    if (w * h < SMALL_AREA)
        r.target = roadBounds.center + (bounds.center - roadBounds.center) * SMALL_BOARD_TOWARD_OBJECTS;

    const glm::vec2 view = context.gameViewSize;
    const float cy = context.gameViewCenterY;
    const float shiftY = cam.lensShift().y;
    // A flat board (h = 0) or a degenerate view counts by the cross products, which never divide by zero.
    r.isWide = w * view.y > view.x * h;
    // In a 540 by 960 view, a board 6 wide and 8 high compares 6 * 960 = 5760 with 540 * 8 = 4320
    // and is wide. Width then drives the sensor height, otherwise height does.
    if (r.isWide) {
        // Remap takes the input range, the output range and then the value: w = 3.5 lies halfway
        // from 2 to 5 and gives 69.
        r.sensorHeight = MathHelper::Remap(2.0f, 5.0f, 58.0f, 80.0f, w);
        r.k = MathHelper::Remap(0.0f, 0.16f, 0.0f, -1.9f, shiftY);
        r.m = MathHelper::Remap(3.5f, 4.5f, 1.0f, 1.28f, w);
        r.t = 0.4f;
    } else {
        r.sensorHeight = MathHelper::Remap(5.5f, 9.5f, 72.0f, 90.0f, h);
        r.k = MathHelper::Remap(0.0f, 0.16f, 0.0f, -2.0f, shiftY);
        r.m = MathHelper::Remap(6.0f, 3.0f, 1.0f, 0.7125f, h);
        r.t = 0.65f;
    }
    // The input range runs downwards, so the offset grows as the view's centre drops: cy = 0.48
    // gives half of t.
    r.c = MathHelper::Remap(0.5f, 0.46f, 0.0f, r.t, cy);
    if (context.isMatchGame) r.sensorHeight *= MATCH_SENSOR_FACTOR;

    r.lookAt = GetPositionLookAt(cam, r.target);
    const float sign = context.isPedestrianLevel ? -1.0f : 1.0f;
    const float factor = context.isMatchGame ? MATCH_OFFSET_FACTOR : 1.0f;
    const float offset =
        context.isMatchGame && context.playerLevel < MATCH_LOW_LEVEL ? MATCH_LOW_LEVEL_OFFSET : 0.0f;
    // World x is fixed at 0, so the target's x has no effect on the place. With lookAt.y = 2, k =
    // -1, m = 1 and c = 0, y is 1; a pedestrian level gives 3, and a match game 0.2, or -0.8 below
    // level 7.
    r.position = glm::vec3(0.0f, r.lookAt.y + (r.k * r.m + r.c) * sign * factor + offset, r.lookAt.z);
    return r;
}

CameraFitResult CameraFit::CalculateCameraAdjustments(const engine::Bounds& bounds,
                                                      const engine::Bounds& roadBounds, engine::Camera& cam,
                                                      const CameraFitContext& context) {
    // The fit reads the lens shift, the view direction and the camera's z, and none of these is
    // changed below, so repeated fits do not add up.
    const CameraFitResult r = ComputeCameraAdjustments(bounds, roadBounds, cam, context);
    cam.SetSensorSize({cam.sensorSize().x, r.sensorHeight});
    cam.transform()->SetPosition(r.position);
    return r;
}

bool CameraFit::AdjustCameraToLevel(engine::Camera& cam, std::span<const glm::vec3> objectPositions,
                                    std::span<const glm::vec3> roadPositions,
                                    const CameraFitContext& context) {
    const std::optional<engine::Bounds> bounds = CalculateBounds(objectPositions);
    const std::optional<engine::Bounds> roadBounds = CalculateBounds(roadPositions);
    if (!bounds || !roadBounds) {
        engine::Debug::LogError(std::string("AdjustCameraToLevel: the board has no ") +
                                (!bounds ? "objects" : "road tiles") + " to frame; camera left as it was");
        return false;
    }
    CalculateCameraAdjustments(*bounds, *roadBounds, cam, context);
    if (context.gameViewViewport) {
        // This pass measures the camera as the fit left it, so it must come second. Positions are
        // cell centres: centres from -3 to 3 become a box from -3.5 to 3.5.
        engine::Bounds box = *bounds;
        box.Encapsulate(*roadBounds);
        box = engine::Bounds::FromMinMax(box.min() - glm::vec3(CELL_MARGIN, CELL_MARGIN, 0.0f),
                                         box.max() + glm::vec3(CELL_MARGIN, CELL_MARGIN, 0.0f));
        KeepBoxInViewport(cam, box, *context.gameViewViewport);
    }
    return true;
}

namespace {

struct ViewportBox {
    glm::vec2 lo, hi;
};

ViewportBox Project(const engine::Camera& cam, const engine::Bounds& box) {
    const glm::vec3 lo = box.min();
    const glm::vec3 hi = box.max();
    ViewportBox out{glm::vec2(std::numeric_limits<float>::max()),
                    glm::vec2(-std::numeric_limits<float>::max())};
    // All four corners are projected because a flipped camera swaps which of them comes out lowest
    // and leftmost.
    for (const glm::vec3 corner : {glm::vec3(lo.x, lo.y, 0), glm::vec3(hi.x, lo.y, 0),
                                   glm::vec3(lo.x, hi.y, 0), glm::vec3(hi.x, hi.y, 0)}) {
        const glm::vec2 v(cam.WorldToViewportPoint(corner));
        out.lo = glm::min(out.lo, v);
        out.hi = glm::max(out.hi, v);
    }
    return out;
}

// How far the box must move (viewport units) to lie inside [lo, hi] on one axis; 0 when it does.
float ShiftInto(float boxLo, float boxHi, float lo, float hi) {
    if (boxLo < lo) return lo - boxLo;
    if (boxHi > hi) return hi - boxHi;
    return 0.0f;
}

} // namespace

void CameraFit::KeepBoxInViewport(engine::Camera& cam, const engine::Bounds& box, const glm::vec4& viewport) {
    const glm::vec2 lo(viewport.x, viewport.y);
    const glm::vec2 hi(viewport.z, viewport.w);
    const glm::vec2 room = hi - lo;
    // An empty or inverted rectangle leaves the camera alone and keeps zero out of the divisions
    // below.
    if (room.x <= 0.0f || room.y <= 0.0f) return;
    // The board plane's image scales with 1 / sensor height about the lens's centre.
    const ViewportBox before = Project(cam, box);
    const glm::vec2 size = before.hi - before.lo;
    // The tighter axis decides, so both fit: a 0.9 by 0.5 image in a 0.8 by 0.8 room gives 1.125,
    // and a sensor height of 80 becomes 90.
    const float scale = std::max(size.x / room.x, size.y / room.y);
    if (scale > 1.0f) cam.SetSensorSize({cam.sensorSize().x, cam.sensorSize().y * scale});

    // Moving the camera in its plane moves the image the other way, linearly on the z = 0 plane; the
    // rate is read off the camera so a flipped one moves the right way.
    const ViewportBox zoomed = Project(cam, box);
    const glm::vec2 shift(ShiftInto(zoomed.lo.x, zoomed.hi.x, lo.x, hi.x),
                          ShiftInto(zoomed.lo.y, zoomed.hi.y, lo.y, hi.y));
    if (shift == glm::vec2(0.0f)) return;
    const glm::vec3 origin = box.center;
    const glm::vec2 o(cam.WorldToViewportPoint(origin));
    const glm::vec2 ox(cam.WorldToViewportPoint(origin + glm::vec3(1, 0, 0)));
    const glm::vec2 oy(cam.WorldToViewportPoint(origin + glm::vec3(0, 1, 0)));
    const float perX = ox.x - o.x;
    const float perY = oy.y - o.y;
    glm::vec3 p = cam.transform()->position();
    // A shift of 0.05 at 0.1 viewport units per world unit moves the camera by -0.5; flipped, the
    // rate is -0.1 and the move +0.5. A rate near zero leaves that axis unmoved.
    if (std::abs(perX) > 1e-6f) p.x -= shift.x / perX;
    if (std::abs(perY) > 1e-6f) p.y -= shift.y / perY;
    cam.transform()->SetPosition(p);
}

glm::vec3 CameraFit::GetPositionLookAt(const engine::Camera& cam, const glm::vec3& target) {
    const engine::Transform* t = cam.transform();
    // The plane spanned by world up and right through the camera: constant z.
    const engine::Plane plane(glm::cross(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)), t->position());
    // Walks back from the target against the view direction to the camera's plane: target (1, 2,
    // 0), forward (0, 0, 1) and a camera at z = -12 give (1, 2, -12).
    const engine::Ray ray(target, -t->forward());
    float enter = 0.0f;
    plane.Raycast(ray, enter); // the distance counts even when the plane lies behind the ray
    return ray.GetPoint(enter);
}

bool CameraFit::AdjustCameraToLevel(engine::Camera& cam, std::span<const glm::vec3> carPositions, int width,
                                    int height, bool isPedestrianLevel, PinchDetection* zoom) {
    if (zoom) zoom->isLockZoom = true;
    cam.SetFocalLength(ALT_FOCAL_LENGTH);
    const std::optional<engine::Bounds> box = CalculateBounds(carPositions);
    if (!box) {
        engine::Debug::LogError(
            "AdjustCameraToLevel: the board has no vehicles to frame; camera left as it was");
        return false;
    }
    const glm::vec3 lo = box->min();
    const glm::vec3 hi = box->max();
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    float sensorHeight = MathHelper::Remap(17.0f, 20.0f, 30.0f, 60.0f, h);
    float t = -3.0f;
    // Adding 1 turns distances between centres into whole cells and keeps the divisor above zero:
    // five cars in a row along x count as 5 / 1.
    if ((hi.x - lo.x + 1.0f) / (hi.y - lo.y + 1.0f) > cam.aspect()) {
        sensorHeight = std::max(MathHelper::Remap(4.0f, 9.0f, 20.0f, 35.0f, w), sensorHeight);
        t = -4.0f;
    }
    // A middle at y = 0.5 gives -3.5 with t = -3; in the wide case both output ends are -4, so y
    // stays -4.
    const float y = MathHelper::Remap(0.0f, 1.0f, -4.0f, t, (lo.y + hi.y) * 0.5f);
    cam.SetSensorSize({cam.sensorSize().x, sensorHeight});
    const glm::vec3 p = cam.transform()->position();
    cam.transform()->SetPosition({p.x, isPedestrianLevel ? -y : y, p.z});
    if (zoom) {
        // Read only now, since the focal length and sensor height set above determine it. A field
        // of view of 40 degrees passes 40 and 42.5 to the zoom.
        const float fov = cam.fieldOfView();
        zoom->SetupZoom(&cam, fov, fov * ALT_ZOOM_RANGE);
    }
    return true;
}

void CameraFit::SetupBoardCamera(engine::Camera& cam, bool isFlip) {
    cam.SetOrthographic(false);
    cam.SetUsePhysicalProperties(true);
    cam.SetFocalLength(BOARD_FOCAL_LENGTH);
    cam.SetSensorSize({BOARD_SENSOR_WIDTH, BOARD_SENSOR_HEIGHT});
    cam.SetLensShift({0.0f, BOARD_LENS_SHIFT_Y});
    // With a vertical gate fit the sensor height alone sets the vertical field of view, which is
    // what lets the fits zoom by changing only that height. At height 80, focal length 50 and
    // distance 12, the view spans 12 * 80 / 50 = 19.2 units.
    cam.SetGateFit(engine::GateFit::Vertical);
    engine::Transform* t = cam.transform();
    t->SetPosition({0.0f, 0.0f, -BOARD_DISTANCE});
    t->SetRotation(engine::Transform::Euler({0.0f, 0.0f, isFlip ? 180.0f : 0.0f}));
}

} // namespace Zarvo::TrafficEscape
