#pragma once
// Unit shapes drawn by ShapeRenderer, as lists of flat convex faces in the shape's own space.
//
//   Box       a cube of side 1 centred on the origin
//   Cylinder  radius 0.5 and height 1 along local y, centred; the side is `segments` flat faces
//   Quad      a 1 x 1 square in the x-y plane, facing -z (towards a camera that looks along +z)
//   Disc      a circle of diameter 1 in the x-y plane (`segments` corners), facing -z
//   Arrow     a flat arrow in the x-y plane inside the unit square, pointing +y, facing -z
//
// Closed shapes (Box, Cylinder) show only the faces turned towards the viewer; flat shapes show both
// sides. Every face is convex; its normal points out of the shape (for flat shapes, towards -z).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class ShapeKind : uint8_t { Box, Cylinder, Quad, Disc, Arrow };

struct ShapeFace {
    uint16_t first = 0; // index of the first corner in MeshShape::points
    uint16_t count = 0; // corners, in order around the face
    glm::vec3 normal{0.0f, 0.0f, -1.0f};
};

class MeshShape {
public:
    static constexpr int DEFAULT_SEGMENTS = 16;
    static constexpr int MIN_SEGMENTS = 3;
    static constexpr int MAX_SEGMENTS = 64;

    // The shared unit shape of that kind; segments (round shapes only) is clamped to MIN..MAX.
    static const MeshShape& Get(ShapeKind kind, int segments = DEFAULT_SEGMENTS);
    static bool IsClosed(ShapeKind kind) { return kind == ShapeKind::Box || kind == ShapeKind::Cylinder; }
    static const char* Name(ShapeKind kind);

    ShapeKind kind() const { return m_Kind; }
    bool closed() const { return IsClosed(m_Kind); }
    const std::vector<glm::vec3>& points() const { return m_Points; }
    const std::vector<ShapeFace>& faces() const { return m_Faces; }
    // Corners of a face.
    const glm::vec3* Corners(const ShapeFace& face) const { return m_Points.data() + face.first; }
    // Most corners any face has.
    int maxCorners() const { return m_MaxCorners; }

    MeshShape(ShapeKind kind, int segments);

private:
    void AddFace(std::initializer_list<glm::vec3> corners, const glm::vec3& normal);
    void AddFace(const std::vector<glm::vec3>& corners, const glm::vec3& normal);

    ShapeKind m_Kind;
    std::vector<glm::vec3> m_Points;
    std::vector<ShapeFace> m_Faces;
    int m_MaxCorners = 0;
};

} // namespace engine
