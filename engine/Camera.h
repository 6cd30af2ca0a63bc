#pragma once
// A camera component: projection, world-to-camera transform, point conversions and render hooks.
//
// Spaces and units
//   world       the camera looks along its transform's +z (forward), y up, x right
//   camera      right-handed, x right, y up, looking down -z (so a point d in front has z = -d);
//               worldToCameraMatrix uses the transform's position and rotation only, never its scale
//   clip / NDC  projectionMatrix maps camera space to clip space; NDC x, y, z in -1..1 (z -1 at near)
//   viewport    (0,0) bottom-left to (1,1) top-right of the camera's rect; z = distance in front of
//               the camera along its forward axis, in world units
//   screen      pixels of the target, (0,0) at the bottom-left; the camera's rect is a normalised
//               part of the target (default all of it); z as for viewport
//
// Perspective: fieldOfView is vertical, in degrees; aspect = width / height, from the pixel size of the
// target unless set. Physical mode (usePhysicalProperties): the field of view follows from focal length
// and sensor height, fov = 2 * atan(sensorHeight / (2 * focalLength)); the gate fit decides which
// sensor side meets the screen (Vertical by default: the sensor height sets the vertical view); lens
// shift moves the frustum by lensShift * 2 in NDC (a shift of 0.1 moves the picture 10 percent of the
// view the other way). Orthographic: orthographicSize is half the view height in world units.
//
// Cameras: Camera::main() is the first enabled camera tagged "MainCamera" in the current scene;
// allCameras() the enabled ones in depth order (lower draws first). Render() runs the begin hooks, the
// draw, then the end hooks; invertCulling is the device's culling switch the hooks may flip (mirrored
// pictures), read by whatever draws.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

// How a physical sensor fits the screen when their shapes differ.
enum class GateFit {
    Vertical,   // sensor height fills the screen height
    Horizontal, // sensor width fills the screen width
    Fill,       // the sensor covers the whole screen (the shorter fit)
    Overscan,   // the whole sensor is visible (the longer fit)
    None,       // the sensor shape is stretched onto the screen
};

// A normalised rectangle: position of the bottom-left corner and size.
struct ViewRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

class Camera : public Behaviour {
public:
    using RenderHook = std::function<void(Camera&)>;

    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
    static constexpr float DEFAULT_FOCAL_LENGTH = 50.0f;
    static constexpr glm::vec2 DEFAULT_SENSOR_SIZE{36.0f, 24.0f};
    static constexpr int DEFAULT_DISPLAY_WIDTH = 540;
    static constexpr int DEFAULT_DISPLAY_HEIGHT = 960;

    // Projection settings. Setters refuse values that make no projection (logged, value kept).
    bool orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic) { m_Orthographic = orthographic; }
    // Vertical, degrees. In physical mode it reads from and writes to the focal length.
    float fieldOfView() const;
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return m_Far; }
    void SetFarClipPlane(float distance);
    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    // Width / height: the target's pixel shape until set; ResetAspect goes back to it.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { m_AspectSet = false; }

    // Physical camera.
    bool usePhysicalProperties() const { return m_Physical; }
    // Switching on keeps the focal length and sensor; switching off keeps the view they gave.
    void SetUsePhysicalProperties(bool on);
    // Millimetres.
    glm::vec2 sensorSize() const { return m_SensorSize; }
    void SetSensorSize(const glm::vec2& millimetres);
    float focalLength() const { return m_FocalLength; }
    void SetFocalLength(float millimetres);
    // Fractions of the view.
    glm::vec2 lensShift() const { return m_LensShift; }
    void SetLensShift(const glm::vec2& shift) { m_LensShift = shift; }
    GateFit gateFit() const { return m_GateFit; }
    void SetGateFit(GateFit fit) { m_GateFit = fit; }
    static float FocalLengthToFieldOfView(float focalLength, float sensorHeight);
    static float FieldOfViewToFocalLength(float fieldOfView, float sensorHeight);

    // Target and viewport.
    // Pixel size of what the camera draws into; without one, the display.
    void SetTargetSize(int width, int height);
    void ClearTargetSize() { m_HasTarget = false; }
    static void SetDisplaySize(int width, int height);
    static glm::ivec2 displaySize();
    const ViewRect& rect() const { return m_Rect; }
    void SetRect(const ViewRect& rect);
    int pixelWidth() const;
    int pixelHeight() const;
    // The camera's rect in target pixels (x, y of the bottom-left corner, width, height).
    glm::vec4 pixelRect() const;

    // Ordering and drawing details.
    float depth() const { return m_Depth; }
    // Marks the scene changed: the cameras drawn over the main one are picked by depth.
    void SetDepth(float depth);
    // Bit i set: objects on layer i are drawn.
    int cullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }
    const Color& backgroundColor() const { return m_Background; }
    void SetBackgroundColor(const Color& color) { m_Background = color; }

    // Matrices. Setting one overrides the computed matrix until the matching reset.
    glm::mat4 projectionMatrix() const;
    void SetProjectionMatrix(const glm::mat4& matrix);
    void ResetProjectionMatrix() { m_CustomProjection = false; }
    // The matrix the settings give, ignoring any override.
    glm::mat4 DefaultProjectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const glm::mat4& matrix);
    void ResetWorldToCameraMatrix() { m_CustomView = false; }
    glm::mat4 cameraToWorldMatrix() const;

    // Conversions (see the spaces above).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // From the near plane through the point, into the scene (z of the point is ignored).
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    // Cameras of the current scene.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    // Enabled cameras on active objects with a depth above the main camera's, lowest first: drawn over the
    // main camera's picture (the match row's camera), and asked first for pointer hits.
    static std::vector<Camera*> overlayCameras();

    // Render notifications, for every camera; each returns an id for RemoveRenderHook.
    static int AddBeginRenderingHook(RenderHook hook);
    static int AddEndRenderingHook(RenderHook hook);
    static void RemoveRenderHook(int id);
    static void ClearRenderHooks();
    static bool invertCulling();
    static void SetInvertCulling(bool invert);
    // Begin hooks, draw(*this) when given, end hooks.
    void Render(const RenderHook& draw = {});
    // Render() for each enabled camera in depth order.
    static void RenderAll(const RenderHook& draw = {});

private:
    // The perspective projection's x and y scales (its [0][0] and [1][1]).
    void PerspectiveScale(float& xScale, float& yScale) const;
    // Camera-space point on the line through NDC (x, y) at distance in front of the camera.
    glm::vec3 NdcToCameraPoint(const glm::vec2& ndc, float distance) const;
    static void RunHooks(bool begin, Camera& camera);

    bool m_Orthographic = false;
    float m_FieldOfView = DEFAULT_FIELD_OF_VIEW;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    float m_OrthographicSize = 5.0f;
    float m_Aspect = 1.0f;
    bool m_AspectSet = false;
    bool m_Physical = false;
    glm::vec2 m_SensorSize = DEFAULT_SENSOR_SIZE;
    float m_FocalLength = DEFAULT_FOCAL_LENGTH;
    glm::vec2 m_LensShift{0.0f};
    GateFit m_GateFit = GateFit::Vertical;
    bool m_HasTarget = false;
    glm::ivec2 m_TargetSize{DEFAULT_DISPLAY_WIDTH, DEFAULT_DISPLAY_HEIGHT};
    ViewRect m_Rect;
    float m_Depth = 0.0f;
    int m_CullingMask = ~0;
    Color m_Background = Color::Black();
    bool m_CustomProjection = false;
    glm::mat4 m_Projection{1.0f};
    bool m_CustomView = false;
    glm::mat4 m_View{1.0f};
    // The view from the transform, kept while the transform's chain has not changed since.
    mutable bool m_PoseViewKnown = false;
    mutable uint64_t m_PoseViewAt = 0;
    mutable glm::mat4 m_PoseView{1.0f};

    static glm::ivec2 s_DisplaySize;
};

} // namespace engine
