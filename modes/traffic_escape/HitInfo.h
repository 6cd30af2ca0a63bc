#pragma once
// How a moving vehicle struck another: along the other's heading (a shove forward or back) or against
// its side (a swing), with the signed dot products that tell the direction.
namespace Zarvo::TrafficEscape {

class HitInfo {
public:
    HitInfo(bool isHitAlong, bool isHitSide, float forceHitAlong, float forceHitSide)
        : m_IsHitAlong(isHitAlong), m_IsHitSide(isHitSide), m_ForceHitAlong(forceHitAlong),
          m_ForceHitSide(forceHitSide) {}

    bool IsHitAlong() const { return m_IsHitAlong; }
    bool IsHitSide() const { return m_IsHitSide; }
    float ForceHitAlong() const { return m_ForceHitAlong; }
    float ForceHitSide() const { return m_ForceHitSide; }

private:
    bool m_IsHitAlong;
    bool m_IsHitSide;
    float m_ForceHitAlong;
    float m_ForceHitSide;
};

} // namespace Zarvo::TrafficEscape
