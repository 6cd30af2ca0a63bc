#pragma once
// Frames a traffic-escape board with a physical perspective camera: the fit changes only the sensor
// height (with the focal length it sets the vertical field of view) and the camera's place in its own
// plane of constant z. Plain functions over world positions, so the board builder passes whatever it
// made (objects, road tiles, vehicles) and the numbers can be checked without a board.
//
//   CalculateBounds(positions)          2D box (z = 0) of world x and y; empty input: nothing
//   ComputeCameraAdjustments(b, rb, cam, ctx)   the fit's numbers, camera untouched
//   CalculateCameraAdjustments(b, rb, cam, ctx) the same, applied to the camera
//   AdjustCameraToLevel(cam, objects, roads, ctx)  both boxes and the fit; false (error logged) when a
//                                       box is undefined; AdjustCameraToLevelOf the same over lists of
//                                       components or handles
//   GetPositionLookAt(cam, target)      where the camera stands in its plane to look at target
//   AdjustCameraToLevel(cam, cars, w, h, isPed, zoom)  the alternative fit with the pinch zoom
//   SetupBoardCamera(cam, isFlip)       the board cameras' fixed settings (lens, sensor width, distance)
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Bounds.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Zarvo {
class Game;
class PinchDetection;
} // namespace Zarvo

namespace Zarvo::TrafficEscape {

// What the fit reads besides the board and the camera.
struct CameraFitContext {
    // Free game-view size of the in-game screen (only its shape counts) and the viewport y of its centre.
    glm::vec2 gameViewSize{540.0f, 960.0f};
    float gameViewCenterY = 0.5f;
    // Game.isHaveMatchGame or Game.isHaveBossLevelMatch2.
    bool isMatchGame = false;
    bool isPedestrianLevel = false;
    // The player's progression level (the profile's level).
    int playerLevel = 1;
    // The game view as a viewport rectangle (min x, min y, max x, max y). When set, a board that the
    // fit leaves spilling under the screen's bars is zoomed out and moved until it lies inside.
    std::optional<glm::vec4> gameViewViewport;

    static CameraFitContext From(const Game& game, bool isPedestrianLevel, int playerLevel,
                                 glm::vec2 gameViewSize, float gameViewCenterY);
};

// The numbers of one fit.
struct CameraFitResult {
    glm::vec3 target{0.0f};    // the point framed
    bool isWide = false;       // the board is relatively wider than the game view
    float sensorHeight = 0.0f; // S, millimetres (match factor included)
    float k = 0.0f;            // lens-shift compensation
    float m = 0.0f;            // its scale by board size
    float t = 0.0f;            // most vertical offset for the game view's centre
    float c = 0.0f;            // vertical offset for the game view's centre
    glm::vec3 lookAt{0.0f};    // GetPositionLookAt of the target
    glm::vec3 position{0.0f};  // the camera's new world position
};

class CameraFit {
public:
    CameraFit() = delete;

    // Objects whose box has a smaller area are framed near the roads' centre.
    static constexpr float SMALL_AREA = 2.0f;
    static constexpr float SMALL_BOARD_TOWARD_OBJECTS = 0.75f;
    static constexpr float MATCH_SENSOR_FACTOR = 1.1f;
    static constexpr float MATCH_OFFSET_FACTOR = 1.8f;
    static constexpr int MATCH_LOW_LEVEL = 7;
    static constexpr float MATCH_LOW_LEVEL_OFFSET = -1.0f;

    // Alternative fit.
    static constexpr float ALT_FOCAL_LENGTH = 33.0f;
    static constexpr float ALT_ZOOM_RANGE = 1.0625f;

    // Fixed settings of the board cameras (the values set on them in the scene).
    static constexpr float BOARD_FOCAL_LENGTH = 50.0f;
    static constexpr float BOARD_SENSOR_WIDTH = 36.0f;
    static constexpr float BOARD_SENSOR_HEIGHT = 80.0f;
    static constexpr float BOARD_LENS_SHIFT_Y = 0.08f;
    static constexpr float BOARD_DISTANCE = 12.0f; // in front of the board, along world z

    static std::optional<engine::Bounds> CalculateBounds(std::span<const glm::vec3> positions);
    // World positions of any components or objects with transform().
    template <class Range> static std::optional<engine::Bounds> CalculateBoundsOf(const Range& items) {
        return CalculateBounds(PositionsOf(items));
    }
    // World positions of the live entries (destroyed ones are skipped).
    template <class Range> static std::vector<glm::vec3> PositionsOf(const Range& items) {
        std::vector<glm::vec3> positions;
        for (const auto& item : items)
            if (item) positions.push_back(PositionOf(*item));
        return positions;
    }

    static CameraFitResult ComputeCameraAdjustments(const engine::Bounds& bounds,
                                                    const engine::Bounds& roadBounds,
                                                    const engine::Camera& cam,
                                                    const CameraFitContext& context);
    static CameraFitResult CalculateCameraAdjustments(const engine::Bounds& bounds,
                                                      const engine::Bounds& roadBounds, engine::Camera& cam,
                                                      const CameraFitContext& context);
    // objectPositions: every object of the board; roadPositions: the board road tiles (no extension).
    static bool AdjustCameraToLevel(engine::Camera& cam, std::span<const glm::vec3> objectPositions,
                                    std::span<const glm::vec3> roadPositions,
                                    const CameraFitContext& context);

    // The same over the board's own lists (pointers or handles of components): every object made by
    // the common creation step, and the board road tiles.
    template <class Objects, class Roads>
    static bool AdjustCameraToLevelOf(engine::Camera& cam, const Objects& objects, const Roads& roadTiles,
                                      const CameraFitContext& context) {
        const std::vector<glm::vec3> objectPositions = PositionsOf(objects);
        const std::vector<glm::vec3> roadPositions = PositionsOf(roadTiles);
        return AdjustCameraToLevel(cam, objectPositions, roadPositions, context);
    }

    static glm::vec3 GetPositionLookAt(const engine::Camera& cam, const glm::vec3& target);

    // Zooms the camera out (sensor height) and moves it in its plane just enough that the box of the
    // z = 0 plane lies inside the viewport rectangle (min x, min y, max x, max y); a box already inside
    // is left alone.
    static void KeepBoxInViewport(engine::Camera& cam, const engine::Bounds& box, const glm::vec4& viewport);
    // Half a cell around the cell centres, so the edge cells' whole tiles count.
    static constexpr float CELL_MARGIN = 0.5f;

    // Frames the vehicles by the board size and lets the pinch zoom range over the field of view it
    // gives. False (error logged) without vehicles.
    static bool AdjustCameraToLevel(engine::Camera& cam, std::span<const glm::vec3> carPositions, int width,
                                    int height, bool isPedestrianLevel, PinchDetection* zoom);

    // Physical lens, sensor and lens shift of a board camera, at BOARD_DISTANCE before the board; a
    // flipped camera is turned upside down (the fit then moves it the other way).
    static void SetupBoardCamera(engine::Camera& cam, bool isFlip = false);

private:
    template <class T> static glm::vec3 PositionOf(const T& item) { return item.transform()->position(); }
};

} // namespace Zarvo::TrafficEscape
