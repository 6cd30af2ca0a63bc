#pragma once
// The curve a path tween follows: straight segments or a Catmull-Rom spline through every point, open or
// closed (back to the first point), walked at constant speed by arc length.
//
//   PointAt(fraction)     the point at that share of the length (0..1; a closed path wraps)
//   Fraction(i)           the share of the length at which point i is reached
//   Length()
// resolution: samples per segment used to measure a curved segment (straight ones are exact).
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class PathType { Linear, CatmullRom };

class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<glm::vec3> points, PathType type, bool closed, int resolution = 10);

    glm::vec3 PointAt(float fraction) const;
    float Fraction(size_t pointIndex) const;
    float Length() const { return m_Length; }
    size_t PointCount() const { return m_Points.size(); }
    size_t SegmentCount() const;
    bool closed() const { return m_Closed; }
    PathType type() const { return m_Type; }
    const std::vector<glm::vec3>& points() const { return m_Points; }

private:
    struct Sample {
        float distance; // from the start of the path
        size_t segment;
        float u; // 0..1 inside the segment
    };
    glm::vec3 SegmentPoint(size_t segment, float u) const;
    const glm::vec3& Point(long index) const;

    std::vector<glm::vec3> m_Points;
    PathType m_Type = PathType::Linear;
    bool m_Closed = false;
    std::vector<Sample> m_Samples;
    std::vector<float> m_PointDistance;
    float m_Length = 0.0f;
};

} // namespace engine
