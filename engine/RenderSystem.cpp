#include "engine/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"

namespace engine {
namespace {

glm::vec3 Normalised(const glm::vec3& v) {
    return v / glm::length(v);
}

glm::vec3 s_LightDirection = Normalised(RenderSystem::DEFAULT_LIGHT_DIRECTION);

// Largest face plus one corner per clip plane.
constexpr size_t MAX_POLYGON = MeshShape::MAX_SEGMENTS + 8;
using Polygon = std::array<glm::vec4, MAX_POLYGON>;

// The view volume in clip space: the points with dot(plane, clip) >= 0 for all six.
constexpr std::array<glm::vec4, 6> CLIP_PLANES{{
    {0.0f, 0.0f, 1.0f, 1.0f}, // near first: it removes everything behind the eye
    {1.0f, 0.0f, 0.0f, 1.0f},
    {-1.0f, 0.0f, 0.0f, 1.0f},
    {0.0f, 1.0f, 0.0f, 1.0f},
    {0.0f, -1.0f, 0.0f, 1.0f},
    {0.0f, 0.0f, -1.0f, 1.0f},
}};

// Sutherland-Hodgman against one plane; returns the new corner count.
int ClipAgainst(const Polygon& in, int count, const glm::vec4& plane, Polygon& out) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec4& a = in[static_cast<size_t>(i)];
        const glm::vec4& b = in[static_cast<size_t>((i + 1) % count)];
        const float da = glm::dot(plane, a);
        const float db = glm::dot(plane, b);
        if (da >= 0.0f) out[static_cast<size_t>(n++)] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) out[static_cast<size_t>(n++)] = a + (b - a) * (da / (da - db));
        if (n >= static_cast<int>(MAX_POLYGON) - 1) break;
    }
    return n;
}

// Whether every corner lies inside all six planes, as the planes' dot products would say: with the
// planes' zeros and ones the dot product of finite corners comes out as the plain sums below.
bool InsideView(const Polygon& poly, int count) {
    for (int i = 0; i < count; ++i) {
        const glm::vec4& p = poly[static_cast<size_t>(i)];
        if (!std::isfinite(p.x + p.y + p.z + p.w)) return false;
        if (!(p.z + p.w >= 0.0f && p.x + p.w >= 0.0f && p.w - p.x >= 0.0f && p.y + p.w >= 0.0f &&
              p.w - p.y >= 0.0f && p.w - p.z >= 0.0f))
            return false;
    }
    return true;
}

// Clips poly in place; returns the corner count left (under 3: nothing to draw).
int ClipToView(Polygon& poly, int count, Polygon& scratch) {
    if (InsideView(poly, count)) return count;
    for (const glm::vec4& plane : CLIP_PLANES) {
        bool allIn = true;
        bool allOut = true;
        for (int i = 0; i < count; ++i) {
            const float d = glm::dot(plane, poly[static_cast<size_t>(i)]);
            allIn = allIn && d >= 0.0f;
            allOut = allOut && d < 0.0f;
        }
        if (allOut) return 0;
        if (allIn) continue;
        count = ClipAgainst(poly, count, plane, scratch);
        poly = scratch;
        if (count < 3) return 0;
    }
    return count;
}

bool Finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

// Every member is 4 or 8 bytes and in order of size, so an item has no padding and two lists of
// items compare as bytes.
struct Item {
    const MeshShape* mesh;
    glm::mat4 model;
    Color color;
    int sortingOrder;
    float depth; // camera distance of the centre less the bias
    uint32_t lit;
    uint32_t index;
};
static_assert(sizeof(Item) == sizeof(void*) + sizeof(glm::mat4) + sizeof(Color) + 4 * 4,
              "an item compares as bytes only without padding");

// Everything but the items that the faces depend on, with the same care for padding.
struct Frame {
    glm::mat4 view;
    glm::mat4 projection;
    glm::vec3 light;
    float x0, y0, w, h, targetHeight;
};
static_assert(sizeof(Frame) == 2 * sizeof(glm::mat4) + sizeof(glm::vec3) + 5 * 4,
              "a frame compares as bytes only without padding");

// The faces are a function of the frame and the collected items alone: the same bytes, the same list.
bool SameSource(const std::vector<std::byte>& source, const Frame& frame, const std::vector<Item>& items) {
    const size_t itemBytes = items.size() * sizeof(Item);
    return source.size() == sizeof(Frame) + itemBytes &&
           std::memcmp(source.data(), &frame, sizeof(Frame)) == 0 &&
           (itemBytes == 0 || std::memcmp(source.data() + sizeof(Frame), items.data(), itemBytes) == 0);
}

void KeepSource(std::vector<std::byte>& source, const Frame& frame, const std::vector<Item>& items) {
    const auto* frameBytes = reinterpret_cast<const std::byte*>(&frame);
    const auto* itemBytes = reinterpret_cast<const std::byte*>(items.data());
    source.assign(frameBytes, frameBytes + sizeof(Frame));
    source.insert(source.end(), itemBytes, itemBytes + items.size() * sizeof(Item));
}

bool LayerDrawn(const Component& component, int mask) {
    const int layer = component.gameObject()->layer();
    return layer >= 0 && layer <= 31 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

// Maps view-volume clip points to target pixels, top-left origin, inside the camera's rect.
struct PixelMap {
    float x0, y0, w, h; // the rect, bottom-left origin
    float targetHeight;

    DrawVertex Map(const glm::vec4& clip) const {
        const float cw = std::max(clip.w, 1e-7f);
        const float vx = std::clamp(clip.x / cw * 0.5f + 0.5f, 0.0f, 1.0f);
        const float vy = std::clamp(clip.y / cw * 0.5f + 0.5f, 0.0f, 1.0f);
        DrawVertex v;
        v.x = x0 + vx * w;
        v.y = targetHeight - (y0 + vy * h);
        return v;
    }
};

// The faces of the items of the last build in world space, which no view changes. A build that finds an
// item as it was (the same shape, matrix, colour and lighting) projects its kept faces again instead of
// making them anew: the same arithmetic on the same values, the same pixels.
struct KeptItem {
    const MeshShape* mesh = nullptr;
    glm::mat4 model{1.0f};
    Color color;
    uint32_t lit = 0;
    bool made = false;
    uint32_t firstFace = 0; // into faces, one for each face of the mesh
};
struct KeptFace {
    glm::vec3 normal{0.0f}; // unit, on the side the shape shows
    uint32_t firstCorner = 0;
    int count = 0;      // corners; none for a face squashed to no normal, which is never drawn
    uint8_t front[4]{}; // its colour seen from the normal's side
    uint8_t back[4]{};  // and from the other (open shapes)
};
struct WorldFaces {
    glm::vec3 light{0.0f};
    std::vector<uint32_t> order; // the items' indices in the last build's order
    std::vector<KeptItem> items;
    std::vector<KeptFace> faces;
    std::vector<glm::vec4> corners;
};

void ColourBytes(const Color& c, uint8_t out[4]) {
    out[0] = Color::ToByte(c.r);
    out[1] = Color::ToByte(c.g);
    out[2] = Color::ToByte(c.b);
    out[3] = Color::ToByte(c.a);
}

} // namespace

glm::vec3 RenderSystem::lightDirection() {
    return s_LightDirection;
}

void RenderSystem::SetLightDirection(const glm::vec3& direction) {
    const float len = glm::length(direction);
    if (!std::isfinite(len) || len < 1e-6f) {
        Debug::LogError("RenderSystem: light direction has no length; kept the previous one");
        return;
    }
    s_LightDirection = direction / len;
}

void RenderSystem::ResetLightDirection() {
    s_LightDirection = Normalised(DEFAULT_LIGHT_DIRECTION);
}

Color RenderSystem::Shade(const Color& color, const glm::vec3& normal) {
    const float len = glm::length(normal);
    const float facing = len > 1e-12f ? std::max(0.0f, -glm::dot(normal / len, s_LightDirection)) : 0.0f;
    const float k = AMBIENT + DIFFUSE * facing;
    return {std::min(1.0f, color.r * k), std::min(1.0f, color.g * k), std::min(1.0f, color.b * k), color.a};
}

void RenderSystem::BuildDrawList(const Camera& camera, int width, int height, DrawList& out) {
    if (width <= 0 || height <= 0 || !camera.gameObject()) {
        out.Clear();
        return;
    }

    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 projection = camera.projectionMatrix();
    const glm::mat4 viewProjection = projection * view;
    // The eye in homogeneous world coordinates: a point for perspective, a direction (w = 0) towards
    // the viewer for orthographic views; faces whose plane has it on the outer side face the viewer.
    const glm::vec4 eye =
        glm::inverse(view) * -(glm::inverse(projection) * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (!Finite(viewProjection) || !std::isfinite(eye.x + eye.y + eye.z + eye.w)) {
        out.Clear();
        return;
    }

    const ViewRect& rect = camera.rect();
    PixelMap pixels{};
    pixels.x0 = std::round(rect.x * static_cast<float>(width));
    pixels.y0 = std::round(rect.y * static_cast<float>(height));
    pixels.w = std::round((rect.x + rect.width) * static_cast<float>(width)) - pixels.x0;
    pixels.h = std::round((rect.y + rect.height) * static_cast<float>(height)) - pixels.y0;
    pixels.targetHeight = static_cast<float>(height);
    if (pixels.w <= 0.0f || pixels.h <= 0.0f) {
        out.Clear();
        return;
    }

    // Collect, then order unless the list already holds what these items make.
    std::vector<Item> items;
    const std::vector<ShapeRenderer*> renderers =
        camera.gameObject()->scene().KeptObjectsOfType<ShapeRenderer>();
    items.reserve(renderers.size());
    const int mask = camera.cullingMask();
    const auto add = [&](const MeshShape& mesh, const glm::mat4& model, const Color& color, bool lit,
                         int sortingOrder, float sortingBias) {
        if (!Finite(model)) return;
        const float depth = -(view * model[3]).z - sortingBias;
        items.push_back({&mesh, model, color, sortingOrder, std::isfinite(depth) ? depth : 0.0f,
                         lit ? 1u : 0u, static_cast<uint32_t>(items.size())});
    };
    // The renderers, their objects and their transforms lie all over memory: each is asked for a few
    // renderers ahead of its use, so that the reads overlap instead of waiting one after another.
    constexpr size_t AHEAD = 6;
    const auto prefetch = [](const void* p, size_t bytes) {
        for (size_t at = 0; at < bytes; at += 64)
            __builtin_prefetch(static_cast<const char*>(p) + at);
    };
    const size_t count = renderers.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 3 * AHEAD < count) prefetch(renderers[i + 3 * AHEAD], sizeof(ShapeRenderer));
        if (i + 2 * AHEAD < count) prefetch(renderers[i + 2 * AHEAD]->gameObject(), sizeof(GameObject));
        if (i + AHEAD < count)
            if (const GameObject* go = renderers[i + AHEAD]->gameObject())
                prefetch(go->transform(), sizeof(Transform));
        const ShapeRenderer* r = renderers[i];
        if (!r->enabled() || !LayerDrawn(*r, mask)) continue;
        add(r->mesh(), r->ShapeToWorldMatrix(), r->color, r->lit, r->sortingOrder, r->sortingBias);
    }
    std::vector<ShapeDraw> generated;
    for (const ShapeSource* source : camera.gameObject()->scene().KeptObjectsOfType<ShapeSource>()) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(source);
        if (!behaviour || !behaviour->enabled() || !LayerDrawn(*behaviour, mask)) continue;
        generated.clear();
        source->CollectShapes(camera, generated);
        for (const ShapeDraw& d : generated)
            add(MeshShape::Get(d.shape, d.segments), d.model, d.color, d.lit, d.sortingOrder, d.sortingBias);
    }
    const Frame frame{view,      projection, s_LightDirection, pixels.x0,
                      pixels.y0, pixels.w,   pixels.h,         pixels.targetHeight};
    if (SameSource(out.source, frame, items)) {
        out.unchanged = true;
        return;
    }
    out.Clear();
    KeepSource(out.source, frame, items);
    if (!out.kept) out.kept = std::make_shared<WorldFaces>();
    WorldFaces& kept = *std::static_pointer_cast<WorldFaces>(out.kept);

    // The order is sorted on small keys: moving whole items (a matrix each) cost more than comparing them.
    // Every key differs (the index decides last), so any sort gives this one order. A view that moved a
    // little leaves the last order nearly right: the keys start from it, and insertion puts the few
    // that moved in place, unless there are many.
    struct Key {
        int sortingOrder;
        float depth;
        uint32_t index;
    };
    const auto before = [](const Key& a, const Key& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    };
    std::vector<Key> order;
    order.reserve(items.size());
    const bool lastOrder = kept.order.size() == items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[lastOrder ? kept.order[i] : i];
        order.push_back({item.sortingOrder, item.depth, item.index});
    }
    size_t budget = lastOrder ? 8 * order.size() : 0; // moves insertion may make
    for (size_t i = 1; i < order.size() && budget > 0; ++i) {
        const Key key = order[i];
        size_t j = i;
        for (; j > 0 && budget > 0 && before(key, order[j - 1]); --j, --budget)
            order[j] = order[j - 1];
        order[j] = key;
    }
    if (budget == 0) std::sort(order.begin(), order.end(), before);
    kept.order.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        kept.order[i] = order[i].index;

    // Faces: kept ones for items as they were, made anew for the others.
    bool sameLayout = kept.items.size() == items.size() &&
                      std::memcmp(&kept.light, &s_LightDirection, sizeof(glm::vec3)) == 0;
    for (size_t i = 0; sameLayout && i < items.size(); ++i)
        sameLayout = kept.items[i].mesh == items[i].mesh;
    if (!sameLayout) {
        kept.light = s_LightDirection;
        kept.items.assign(items.size(), KeptItem{});
        kept.faces.clear();
        kept.corners.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            KeptItem& k = kept.items[i];
            k.mesh = items[i].mesh;
            k.firstFace = static_cast<uint32_t>(kept.faces.size());
            for (const ShapeFace& face : k.mesh->faces()) {
                KeptFace f;
                f.firstCorner = static_cast<uint32_t>(kept.corners.size());
                kept.faces.push_back(f);
                kept.corners.resize(kept.corners.size() + face.count);
            }
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        KeptItem& k = kept.items[i];
        if (k.made && k.lit == item.lit && std::memcmp(&k.model, &item.model, sizeof(glm::mat4)) == 0 &&
            std::memcmp(&k.color, &item.color, sizeof(Color)) == 0)
            continue;
        k.made = true;
        k.model = item.model;
        k.color = item.color;
        k.lit = item.lit;
        const MeshShape& mesh = *item.mesh;
        const glm::mat3 linear(item.model);
        // Cofactors: normals stay right under any scale, even a flat one that has no inverse.
        const float det = glm::determinant(linear);
        const float orient = det < 0.0f ? -1.0f : 1.0f;
        const glm::mat3 normalMatrix(glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]),
                                     glm::cross(linear[0], linear[1]));
        KeptFace* faces = kept.faces.data() + k.firstFace;
        for (const ShapeFace& face : mesh.faces()) {
            KeptFace& f = *faces++;
            glm::vec3 normal = normalMatrix * face.normal * orient;
            const float len = glm::length(normal);
            f.count = 0;
            if (!(len > 1e-12f)) continue;
            normal /= len;
            f.normal = normal;
            f.count = face.count;
            const glm::vec3* corners = mesh.Corners(face);
            glm::vec4* world = kept.corners.data() + f.firstCorner;
            for (int c = 0; c < face.count; ++c)
                world[c] = item.model * glm::vec4(corners[c], 1.0f);
            ColourBytes(item.lit ? Shade(item.color, normal) : item.color, f.front);
            if (!mesh.closed()) ColourBytes(item.lit ? Shade(item.color, -normal) : item.color, f.back);
        }
    }

    Polygon poly;
    Polygon scratch;
    for (const Key& key : order) {
        const Item& item = items[key.index];
        const MeshShape& mesh = *item.mesh;
        const KeptFace* faces = kept.faces.data() + kept.items[key.index].firstFace;
        const size_t faceCount = mesh.faces().size();
        bool drewAny = false;
        for (size_t fi = 0; fi < faceCount; ++fi) {
            const KeptFace& face = faces[fi];
            if (face.count == 0) continue;
            const glm::vec4* world = kept.corners.data() + face.firstCorner;
            const glm::vec3 p0 = glm::vec3(world[0]);
            const float facing = glm::dot(face.normal, glm::vec3(eye)) - eye.w * glm::dot(face.normal, p0);
            const uint8_t* colour = face.front;
            if (mesh.closed()) {
                if (!(facing > 0.0f)) continue;
            } else if (facing < 0.0f) {
                colour = face.back; // the side the viewer sees
            }

            int count = face.count;
            for (int i = 0; i < count; ++i)
                poly[static_cast<size_t>(i)] = viewProjection * world[i];
            count = ClipToView(poly, count, scratch);
            if (count < 3) continue;

            const uint8_t cr = colour[0];
            const uint8_t cg = colour[1];
            const uint8_t cb = colour[2];
            const uint8_t ca = colour[3];
            if (ca == 0) continue;
            const bool blend = ca < 255;

            const int base = static_cast<int>(out.vertices.size());
            for (int i = 0; i < count; ++i) {
                DrawVertex v = pixels.Map(poly[static_cast<size_t>(i)]);
                v.r = cr;
                v.g = cg;
                v.b = cb;
                v.a = ca;
                out.vertices.push_back(v);
            }
            if (out.batches.empty() || out.batches.back().blend != blend)
                out.batches.push_back({static_cast<int>(out.indices.size()), 0, blend});
            for (int i = 1; i + 1 < count; ++i) {
                out.indices.push_back(base);
                out.indices.push_back(base + i);
                out.indices.push_back(base + i + 1);
            }
            out.batches.back().indexCount += 3 * (count - 2);
            ++out.faces;
            drewAny = true;
        }
        if (drewAny) ++out.shapes;
    }
}

} // namespace engine
