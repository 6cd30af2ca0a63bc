/*
 * Measures a path once, in the constructor, into samples of running distance, then answers
 * position queries from that table. PointAt turns a share of the length into a distance, finds the
 * two samples around it by binary search and evaluates the curve between them. Fraction reads the
 * distances stored per point. Nothing is changed after construction.
 */
#include "engine/TweenPath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
constexpr int MAX_RESOLUTION = 100;
} // namespace

TweenPath::TweenPath(std::vector<glm::vec3> points, PathType type, bool closed, int resolution)
    : m_Points(std::move(points)), m_Type(type), m_Closed(closed && m_Points.size() > 1) {
    // One point at the origin keeps front() and back() valid; with fewer than two points there are
    // no segments and the length stays 0.
    if (m_Points.empty()) m_Points.emplace_back(0.0f);
    const int steps = m_Type == PathType::Linear ? 1 : std::clamp(resolution, 1, MAX_RESOLUTION);
    const size_t segments = SegmentCount();
    m_PointDistance.assign(m_Points.size() + 1, 0.0f);
    m_Samples.push_back({0.0f, 0, 0.0f});
    float distance = 0.0f;
    for (size_t s = 0; s < segments; ++s) {
        glm::vec3 previous = SegmentPoint(s, 0.0f);
        // Entry s is the distance at which point s is reached; the entry after the last segment
        // holds the full length, so on a closed path Fraction(PointCount()) is 1.
        m_PointDistance[s] = distance;
        for (int k = 1; k <= steps; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(steps);
            const glm::vec3 p = SegmentPoint(s, u);
            distance += glm::length(p - previous);
            previous = p;
            m_Samples.push_back({distance, s, u});
        }
    }
    m_PointDistance[segments] = distance;
    m_Length = distance;
}

size_t TweenPath::SegmentCount() const {
    if (m_Points.size() < 2) return 0;
    return m_Closed ? m_Points.size() : m_Points.size() - 1;
}

const glm::vec3& TweenPath::Point(long index) const {
    const long n = static_cast<long>(m_Points.size());
    // The double modulo also wraps negative indices: with 4 points, -1 gives 3.
    if (m_Closed) return m_Points[static_cast<size_t>(((index % n) + n) % n)];
    return m_Points[static_cast<size_t>(std::clamp(index, 0L, n - 1))];
}

glm::vec3 TweenPath::SegmentPoint(size_t segment, float u) const {
    const long i = static_cast<long>(segment);
    const glm::vec3& p1 = Point(i);
    const glm::vec3& p2 = Point(i + 1);
    if (m_Type == PathType::Linear) return p1 + (p2 - p1) * u;
    // Uniform Catmull-Rom; an open path repeats its end points as the outer controls.
    const glm::vec3& p0 = Point(i - 1);
    const glm::vec3& p3 = Point(i + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

glm::vec3 TweenPath::PointAt(float fraction) const {
    if (SegmentCount() == 0 || m_Length <= 0.0f) return m_Points.front();
    if (!std::isfinite(fraction)) fraction = 0.0f;
    if (m_Closed) {
        // Wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
        fraction -= std::floor(fraction);
    } else {
        fraction = std::clamp(fraction, 0.0f, 1.0f);
    }
    if (fraction <= 0.0f) return m_Points.front();
    if (fraction >= 1.0f) return m_Closed ? m_Points.front() : m_Points.back();
    const float d = fraction * m_Length;
    // Finds the first sample at or past d. On a straight path with points at distances 0, 10 and
    // 30, fraction 0.5 gives d = 15, so k = 5 / 20 and the result lies a quarter into segment 1.
    const auto it = std::lower_bound(m_Samples.begin(), m_Samples.end(), d,
                                     [](const Sample& s, float value) { return s.distance < value; });
    if (it == m_Samples.begin()) return m_Points.front();
    if (it == m_Samples.end()) return m_Closed ? m_Points.front() : m_Points.back();
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    const float span = hi.distance - lo.distance;
    const float k = span > 0.0f ? (d - lo.distance) / span : 0.0f;
    // Samples of one segment run u from the previous sample's u (0 when it ended the segment before).
    const float uLo = lo.segment == hi.segment ? lo.u : 0.0f;
    return SegmentPoint(hi.segment, uLo + (hi.u - uLo) * k);
}

float TweenPath::Fraction(size_t pointIndex) const {
    if (m_Length <= 0.0f || pointIndex >= m_PointDistance.size()) return 0.0f;
    return m_PointDistance[pointIndex] / m_Length;
}

} // namespace engine
