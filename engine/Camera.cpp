/*
 * Turns a camera's settings and its transform's pose into projection and view matrices, and uses
 * those to carry points and rays between world, viewport and screen. The projection is built from
 * the stored fields on request, so a changed setting or an override reaches the next conversion.
 * The static functions pick cameras from the current scene, and Render wraps a draw in the hooks.
 * Hooks, the culling switch and the cameras last found sit in one RenderState fetched from
 * RunContext, while the display size is a plain static used by cameras without a target size.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {
namespace {
constexpr float PI = 3.14159265358979323846f;
constexpr float DEG = PI / 180.0f;
constexpr float MAX_FIELD_OF_VIEW = 179.0f;
constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

// Begin and end hooks share one list and one id counter, so an id alone is enough to remove either
// kind.
struct HookEntry {
    int id;
    bool begin;
    Camera::RenderHook hook;
};

// The main camera as last found, with the scene state it was found in.
struct MainCamera {
    // Serial and version form the key: the camera found is reused while both equal the current
    // scene's, and searched for again otherwise.
    uint64_t serial = 0;
    uint64_t version = 0;
    Handle<Camera> camera;
};

// The cameras drawn over the main one, as last found.
struct OverlayCameras {
    uint64_t serial = 0;
    uint64_t version = 0;
    std::vector<Handle<Camera>> cameras;
};

// Render hooks, the culling switch and the main and overlay cameras belong to the run that set them.
struct RenderState {
    MainCamera main;
    OverlayCameras overlays;
    std::vector<HookEntry> hooks;
    int nextHookId = 1;
    bool invertCulling = false;
};

RenderState& State() {
    return RunContext::Get<RenderState>();
}
std::vector<HookEntry>& Hooks() {
    return State().hooks;
}

void Refuse(const std::string& what, float value) {
    Debug::LogError("Camera: " + what + " " + std::to_string(value) +
                    " is not usable; kept the previous value");
}

bool Finite(float v) {
    return std::isfinite(v);
}
} // namespace

glm::ivec2 Camera::s_DisplaySize{Camera::DEFAULT_DISPLAY_WIDTH, Camera::DEFAULT_DISPLAY_HEIGHT};

// ---- settings ----

float Camera::FocalLengthToFieldOfView(float focalLength, float sensorHeight) {
    // Negated so that NaN lands here too, along with zero and negative lengths, and gets the
    // widest angle.
    if (!(focalLength > 0.0f)) return MAX_FIELD_OF_VIEW;
    // Half the sensor height over the focal length is the tangent of half the angle: 24 mm at 50
    // mm gives atan(0.24) twice, about 27 degrees.
    return 2.0f * std::atan(sensorHeight / (2.0f * focalLength)) / DEG;
}

float Camera::FieldOfViewToFocalLength(float fieldOfView, float sensorHeight) {
    return sensorHeight / (2.0f * std::tan(fieldOfView * 0.5f * DEG));
}

float Camera::fieldOfView() const {
    return m_Physical ? FocalLengthToFieldOfView(m_FocalLength, m_SensorSize.y) : m_FieldOfView;
}

void Camera::SetFieldOfView(float degrees) {
    if (!Finite(degrees) || degrees <= 0.0f || degrees > MAX_FIELD_OF_VIEW) {
        Refuse("field of view", degrees);
        return;
    }
    m_FieldOfView = degrees;
    // In physical mode reads come from the focal length, so storing the angle alone would not
    // change the view.
    if (m_Physical) m_FocalLength = FieldOfViewToFocalLength(degrees, m_SensorSize.y);
}

void Camera::SetUsePhysicalProperties(bool on) {
    // Copies on a real switch only: a repeated call with false would otherwise replace an angle
    // set since then with the one from the focal length.
    if (m_Physical && !on) m_FieldOfView = FocalLengthToFieldOfView(m_FocalLength, m_SensorSize.y);
    m_Physical = on;
}

void Camera::SetNearClipPlane(float distance) {
    // The check uses the current far plane, so going from 0.3..1000 to 2000..5000 means setting
    // far first. Near at zero would leave the perspective matrix without an inverse.
    if (!Finite(distance) || distance <= 0.0f || distance >= m_Far) {
        Refuse("near clip plane", distance);
        return;
    }
    m_Near = distance;
}

void Camera::SetFarClipPlane(float distance) {
    if (!Finite(distance) || distance <= m_Near) {
        Refuse("far clip plane", distance);
        return;
    }
    m_Far = distance;
}

void Camera::SetOrthographicSize(float size) {
    // Zero would divide by zero in the projection. A negative size is accepted and flips the
    // picture on both axes, since both scales take its sign.
    if (!Finite(size) || size == 0.0f) {
        Refuse("orthographic size", size);
        return;
    }
    m_OrthographicSize = size;
}

float Camera::aspect() const {
    if (m_AspectSet) return m_Aspect;
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

void Camera::SetAspect(float aspect) {
    if (!Finite(aspect) || aspect <= 0.0f) {
        Refuse("aspect", aspect);
        return;
    }
    m_Aspect = aspect;
    m_AspectSet = true;
}

void Camera::SetSensorSize(const glm::vec2& millimetres) {
    if (!Finite(millimetres.x) || !Finite(millimetres.y) || millimetres.x <= 0.0f || millimetres.y <= 0.0f) {
        Refuse("sensor size",
               millimetres.x <= 0.0f || !Finite(millimetres.x) ? millimetres.x : millimetres.y);
        return;
    }
    m_SensorSize = millimetres;
}

void Camera::SetFocalLength(float millimetres) {
    if (!Finite(millimetres) || millimetres <= 0.0f) {
        Refuse("focal length", millimetres);
        return;
    }
    m_FocalLength = millimetres;
}

void Camera::SetTargetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Refuse("target size", static_cast<float>(width <= 0 ? width : height));
        return;
    }
    m_TargetSize = {width, height};
    m_HasTarget = true;
}

void Camera::SetDisplaySize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Camera: display size " + std::to_string(width) + "x" + std::to_string(height) +
                        " is not usable; kept the previous size");
        return;
    }
    s_DisplaySize = {width, height};
}

glm::ivec2 Camera::displaySize() {
    return s_DisplaySize;
}

void Camera::SetDepth(float depth) {
    // Returning early keeps a repeated set from marking the scene changed for nothing.
    if (depth == m_Depth) return;
    m_Depth = depth;
    if (GameObject* object = gameObject()) object->scene().Touch();
}

void Camera::SetRect(const ViewRect& r) {
    // Kept inside the target, like a viewport always is.
    ViewRect c;
    // Position comes first because it limits the size: x 0.75 with width 0.5 ends as width 0.25.
    // Non-finite values are replaced before clamping, as clamp would let NaN through.
    c.x = std::clamp(Finite(r.x) ? r.x : 0.0f, 0.0f, 1.0f);
    c.y = std::clamp(Finite(r.y) ? r.y : 0.0f, 0.0f, 1.0f);
    c.width = std::clamp(Finite(r.width) ? r.width : 1.0f, 0.0f, 1.0f - c.x);
    c.height = std::clamp(Finite(r.height) ? r.height : 1.0f, 0.0f, 1.0f - c.y);
    m_Rect = c;
}

glm::vec4 Camera::pixelRect() const {
    const glm::ivec2 target = m_HasTarget ? m_TargetSize : s_DisplaySize;
    // Edges are rounded, not sizes, so rects that share an edge meet exactly. On a target 541
    // pixels wide two halves become 0..271 and 271..541; rounding widths would give 271 twice, one
    // pixel too many.
    const float x0 = std::round(m_Rect.x * static_cast<float>(target.x));
    const float y0 = std::round(m_Rect.y * static_cast<float>(target.y));
    const float x1 = std::round((m_Rect.x + m_Rect.width) * static_cast<float>(target.x));
    const float y1 = std::round((m_Rect.y + m_Rect.height) * static_cast<float>(target.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().z);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().w);
}

// ---- matrices ----

void Camera::PerspectiveScale(float& xScale, float& yScale) const {
    const float a = aspect();
    if (!m_Physical) {
        // 60 degrees gives a y scale of 1 / tan(30), about 1.73; an aspect of 0.5625 then makes x
        // about 3.08.
        yScale = 1.0f / std::tan(m_FieldOfView * 0.5f * DEG);
        xScale = yScale / a;
        return;
    }
    const float tanV = m_SensorSize.y / (2.0f * m_FocalLength);
    const float tanH = m_SensorSize.x / (2.0f * m_FocalLength);
    const float sensorAspect = m_SensorSize.x / m_SensorSize.y;
    GateFit fit = m_GateFit;
    // Fill and Overscan reduce to a plain fit by comparing shapes. A screen of aspect 0.5625 is
    // narrower than a 1.5 sensor, so Fill becomes Vertical and crops the sensor's sides, while
    // Overscan becomes Horizontal and shows more than the sensor above and below.
    if (fit == GateFit::Fill) fit = a > sensorAspect ? GateFit::Horizontal : GateFit::Vertical;
    if (fit == GateFit::Overscan) fit = a > sensorAspect ? GateFit::Vertical : GateFit::Horizontal;
    switch (fit) {
    case GateFit::Horizontal:
        xScale = 1.0f / tanH;
        yScale = a / tanH;
        break;
    case GateFit::None:
        xScale = 1.0f / tanH;
        yScale = 1.0f / tanV;
        break;
    default:
        yScale = 1.0f / tanV;
        xScale = yScale / a;
        break;
    }
}

glm::mat4 Camera::DefaultProjectionMatrix() const {
    const float n = m_Near;
    const float f = m_Far;
    glm::mat4 p(0.0f);
    if (m_Orthographic) {
        const float halfH = m_OrthographicSize;
        const float halfW = halfH * aspect();
        p[0][0] = 1.0f / halfW;
        p[1][1] = 1.0f / halfH;
        // Together with the next line this maps z = -n to -1 and z = -f to 1. Clip w stays 1, so
        // size does not depend on distance.
        p[2][2] = -2.0f / (f - n);
        p[3][2] = -(f + n) / (f - n);
        p[3][3] = 1.0f;
        return p;
    }
    float xScale = 1.0f;
    float yScale = 1.0f;
    PerspectiveScale(xScale, yScale);
    p[0][0] = xScale;
    p[1][1] = yScale;
    p[2][2] = -(f + n) / (f - n);
    // Puts -z, the distance in front of the camera, into clip w; dividing by it makes far things
    // smaller.
    p[2][3] = -1.0f;
    p[3][2] = -2.0f * f * n / (f - n);
    // The orthographic branch has returned by now, so lens shift acts on physical perspective
    // cameras alone.
    if (m_Physical) {
        // An off-centre frustum: the column that multiplies camera z.
        p[2][0] = m_LensShift.x * 2.0f;
        p[2][1] = m_LensShift.y * 2.0f;
    }
    return p;
}

glm::mat4 Camera::projectionMatrix() const {
    return m_CustomProjection ? m_Projection : DefaultProjectionMatrix();
}

void Camera::SetProjectionMatrix(const glm::mat4& matrix) {
    m_Projection = matrix;
    m_CustomProjection = true;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    if (m_CustomView) return m_View;
    const Transform* t = transform();
    // Without a transform the camera acts as if it stood unrotated at the origin; the z flip is
    // still needed for the -z convention.
    if (!t) return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    const uint64_t at = t->ChainChangedAt();
    // The flag is needed beside the stamp: a first stamp of 0 would otherwise match the initial
    // m_PoseViewAt and return the identity.
    if (m_PoseViewKnown && m_PoseViewAt == at) return m_PoseView;
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // Flip z so that the transform's forward becomes camera -z.
    m_PoseView = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
    m_PoseViewKnown = true;
    m_PoseViewAt = at;
    return m_PoseView;
}

void Camera::SetWorldToCameraMatrix(const glm::mat4& matrix) {
    m_View = matrix;
    m_CustomView = true;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    return glm::inverse(worldToCameraMatrix());
}

// ---- conversions ----

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 cam = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * cam;
    float w = clip.w;
    // In perspective, w is zero for a point in the camera's own plane, so a tiny value of the same
    // sign is used for the division. Points behind have negative w and come out mirrored; the
    // negative z returned tells them apart.
    if (std::abs(w) < 1e-12f) w = w < 0.0f ? -1e-12f : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -cam.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec4 r = pixelRect();
    return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec4 r = pixelRect();
    // An empty rect divides by 1 instead of 0.
    const float w = r.z > 0.0f ? r.z : 1.0f;
    const float h = r.w > 0.0f ? r.w : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::NdcToCameraPoint(const glm::vec2& ndc, float distance) const {
    const glm::mat4 inv = glm::inverse(projectionMatrix());
    // Undoes the projection at the near and far planes for the same x and y, then walks the line
    // between them. This needs just the inverse matrix, so perspective and orthographic cameras
    // share the code.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 nearPoint = glm::vec3(a) / a.w;
    const glm::vec3 farPoint = glm::vec3(b) / b.w;
    const float dz = farPoint.z - nearPoint.z;
    if (std::abs(dz) < 1e-12f) return nearPoint;
    // With planes at 0.3 and 1000, a distance of 10 gives t = -9.7 / -999.7, about 0.0097. It is
    // not clamped, so distances outside the clip planes work too.
    const float t = (-distance - nearPoint.z) / dz;
    return nearPoint + (farPoint - nearPoint) * t;
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(NdcToCameraPoint(ndc, viewport.z), 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const glm::mat4 inv = cameraToWorldMatrix() * glm::inverse(projectionMatrix());
    const glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 nearPoint = glm::vec3(a) / a.w;
    const glm::vec3 farPoint = glm::vec3(b) / b.w;
    // The origin lies on the near plane, so distances along the ray count from there, not from the
    // camera's position.
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// ---- cameras and rendering ----

Camera* Camera::main() {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    MainCamera& kept = State().main;
    // A null result is kept as well, so a scene without a main camera is not searched on each
    // call. Tag and enabled state are not rechecked here; a change to them counts once the scene's
    // version moves.
    if (kept.serial == scene->serial() && kept.version == scene->version()) return kept.camera.Get();
    Camera* found = nullptr;
    for (Camera* c : scene->FindObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject()->CompareTag(MAIN_CAMERA_TAG)) {
            found = c;
            break;
        }
    kept = {scene->serial(), scene->version(), Handle<Camera>(found)};
    return found;
}

std::vector<Camera*> Camera::overlayCameras() {
    std::vector<Camera*> out;
    Scene* scene = Scene::Current();
    const Camera* mainCamera = main();
    if (!scene || !mainCamera) return out;
    OverlayCameras& kept = State().overlays;
    if (kept.serial != scene->serial() || kept.version != scene->version()) {
        kept = {scene->serial(), scene->version(), {}};
        for (Camera* c : scene->FindObjectsOfType<Camera>())
            if (c != mainCamera && c->enabled() && c->m_Depth > mainCamera->m_Depth)
                kept.cameras.emplace_back(c);
        // Stable, so cameras of equal depth keep the order they were found in. The comparison can
        // dereference the handles unchecked because the loop above has just filled them.
        std::stable_sort(
            kept.cameras.begin(), kept.cameras.end(),
            [](const Handle<Camera>& a, const Handle<Camera>& b) { return a->m_Depth < b->m_Depth; });
    }
    // The kept list can outlive a camera or its enabled state, so both are checked on each call.
    for (const Handle<Camera>& c : kept.cameras)
        if (c && c->enabled()) out.push_back(c.Get());
    return out;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Scene* scene = Scene::Current();
    if (!scene) return out;
    for (Camera* c : scene->KeptObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->m_Depth < b->m_Depth; });
    return out;
}

int Camera::AddBeginRenderingHook(RenderHook hook) {
    const int id = State().nextHookId++;
    Hooks().push_back({id, true, std::move(hook)});
    return id;
}

int Camera::AddEndRenderingHook(RenderHook hook) {
    const int id = State().nextHookId++;
    Hooks().push_back({id, false, std::move(hook)});
    return id;
}

void Camera::RemoveRenderHook(int id) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const HookEntry& e) { return e.id == id; }),
                hooks.end());
}

bool Camera::invertCulling() {
    return State().invertCulling;
}
void Camera::SetInvertCulling(bool invert) {
    State().invertCulling = invert;
}

void Camera::ClearRenderHooks() {
    // The id counter is left alone, so an id handed out earlier cannot remove a hook added later.
    Hooks().clear();
}

void Camera::RunHooks(bool begin, Camera& camera) {
    // Hooks may add or remove hooks: walk the ids present now, skip any removed on the way.
    std::vector<int> ids;
    for (const auto& e : Hooks())
        if (e.begin == begin) ids.push_back(e.id);
    for (int id : ids) {
        // A copy, because the running hook may remove itself or add others, which would destroy or
        // move the entry in the list. It stays empty when the id is gone.
        RenderHook hook;
        for (const auto& e : Hooks())
            if (e.id == id) hook = e.hook;
        if (hook) hook(camera);
    }
}

void Camera::Render(const RenderHook& draw) {
    // A hook or the draw may destroy this camera, so the handle is tested before each further use
    // of it; the remaining steps are then skipped.
    const Handle<Camera> self(this);
    RunHooks(true, *this);
    if (draw && self) draw(*this);
    if (self) RunHooks(false, *this);
}

void Camera::RenderAll(const RenderHook& draw) {
    // Handles are collected before the first draw, so cameras destroyed or disabled by an earlier
    // one are skipped and new ones wait for the next call.
    std::vector<Handle<Camera>> cameras;
    for (Camera* c : allCameras())
        cameras.emplace_back(c);
    for (const auto& c : cameras)
        if (c && c->enabled()) c->Render(draw);
}

} // namespace engine
