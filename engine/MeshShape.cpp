/*
 * Builds unit-sized shapes as flat convex faces and hands out one shared instance per kind and
 * segment count. Get clamps its arguments, looks in the cache and constructs a shape only on the
 * first request. The constructor passes corner lists to AddFace, which appends them to one point
 * array and records each face as a range in it. Shapes are centred on the origin and reach 0.5
 * each way; the flat ones lie in the plane z = 0 and face -z.
 */
#include "engine/MeshShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace engine {
namespace {
constexpr float PI = 3.14159265358979323846f;
// Sizes the cache and bounds the kind in Get, so it must grow with ShapeKind: a kind numbered 5
// would be clamped to 4 and get that shape.
constexpr int KIND_COUNT = 5;
constexpr glm::vec3 FRONT{0.0f, 0.0f, -1.0f};

// Round shapes differ by segment count; the others have one entry.
bool IsRound(ShapeKind kind) {
    return kind == ShapeKind::Cylinder || kind == ShapeKind::Disc;
}

// Corners of a regular polygon of radius 0.5 in the x-z plane (cylinder caps) or x-y plane (disc).
std::vector<glm::vec3> Ring(int segments, bool xz, float level) {
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // Corner 0 lies on the +x axis and the angle never reaches a full turn, so no corner
        // repeats: with 4 segments, corner 1 is at a quarter turn, (0, 0.5).
        const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
        const float c = 0.5f * std::cos(a);
        const float s = 0.5f * std::sin(a);
        out.push_back(xz ? glm::vec3(c, level, s) : glm::vec3(c, s, level));
    }
    return out;
}
} // namespace

const char* MeshShape::Name(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::Box:
        return "Box";
    case ShapeKind::Cylinder:
        return "Cylinder";
    case ShapeKind::Quad:
        return "Quad";
    case ShapeKind::Disc:
        return "Disc";
    case ShapeKind::Arrow:
        return "Arrow";
    }
    return "Unknown";
}

const MeshShape& MeshShape::Get(ShapeKind kind, int segments) {
    // Entries are never replaced, so a returned reference stays valid until the program's statics
    // are destroyed. The extra column lets MAX_SEGMENTS itself serve as an index.
    static std::array<std::array<std::unique_ptr<MeshShape>, MAX_SEGMENTS + 1>, KIND_COUNT> cache;
    const int k = std::clamp(static_cast<int>(kind), 0, KIND_COUNT - 1);
    // Shapes that aren't round ignore the segment count and share slot 0, so asking for a Box with
    // 8 or 20 segments gives the same object.
    const int s = IsRound(kind) ? std::clamp(segments, MIN_SEGMENTS, MAX_SEGMENTS) : 0;
    auto& slot = cache[static_cast<size_t>(k)][static_cast<size_t>(s)];
    if (!slot) slot = std::make_unique<MeshShape>(static_cast<ShapeKind>(k), s);
    return *slot;
}

MeshShape::MeshShape(ShapeKind kind, int segments) : m_Kind(kind) {
    const float h = 0.5f;
    switch (kind) {
    case ShapeKind::Box:
        // In each box face the cross product of second minus first and third minus first corner
        // points along the given normal; here (0, 1, 0) x (0, 1, 1) = (1, 0, 0). Keep that order
        // when changing corners.
        AddFace({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
        AddFace({{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}}, {-1, 0, 0});
        AddFace({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
        AddFace({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}}, {0, -1, 0});
        AddFace({{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}}, {0, 0, 1});
        AddFace({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
        break;
    case ShapeKind::Cylinder: {
        const std::vector<glm::vec3> top = Ring(segments, true, h);
        const std::vector<glm::vec3> bottom = Ring(segments, true, -h);
        for (int i = 0; i < segments; ++i) {
            const size_t a = static_cast<size_t>(i);
            // Wraps round to close the side: with 8 segments, the last quad joins corner 7 to
            // corner 0.
            const size_t b = static_cast<size_t>((i + 1) % segments);
            // The normal points through the middle of the flat side, half a step past corner a:
            // with 4 segments, side 0 faces 45 degrees, about (0.71, 0, 0.71).
            const float mid = 2.0f * PI * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
            AddFace({bottom[a], top[a], top[b], bottom[b]}, {std::cos(mid), 0.0f, std::sin(mid)});
        }
        AddFace(top, {0, 1, 0});
        AddFace(bottom, {0, -1, 0});
        break;
    }
    case ShapeKind::Quad:
        AddFace({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}}, FRONT);
        break;
    case ShapeKind::Disc:
        AddFace(Ring(segments, false, 0.0f), FRONT);
        break;
    case ShapeKind::Arrow:
        // Head over the upper part, shaft below it: two convex pieces.
        AddFace({{-h, 0.0f, 0}, {0.0f, h, 0}, {h, 0.0f, 0}}, FRONT);
        AddFace({{-0.2f, -h, 0}, {-0.2f, 0.0f, 0}, {0.2f, 0.0f, 0}, {0.2f, -h, 0}}, FRONT);
        break;
    }
}

void MeshShape::AddFace(std::initializer_list<glm::vec3> corners, const glm::vec3& normal) {
    AddFace(std::vector<glm::vec3>(corners), normal);
}

void MeshShape::AddFace(const std::vector<glm::vec3>& corners, const glm::vec3& normal) {
    ShapeFace face;
    // Taken before the corners are appended, so it is the index of the face's first point: the six
    // box faces start at 0, 4, 8, 12, 16 and 20. Being 16 bits wide, it limits a shape to 65536
    // points; a cylinder uses 6 per segment.
    face.first = static_cast<uint16_t>(m_Points.size());
    face.count = static_cast<uint16_t>(corners.size());
    face.normal = normal;
    m_Points.insert(m_Points.end(), corners.begin(), corners.end());
    m_Faces.push_back(face);
    // The largest corner count of any face so far: 4 for a box, 16 for a cylinder of 16 segments
    // because of its caps.
    m_MaxCorners = std::max(m_MaxCorners, static_cast<int>(corners.size()));
}

} // namespace engine
