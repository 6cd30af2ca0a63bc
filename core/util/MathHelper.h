#pragma once
// Unclamped linear maps, integer clamping and rounding, and random index picks over the engine's global
// random source.
//
//   Lerp(from, to, rel) / InvLerp(from, to, value) / Remap(oFrom, oTo, tFrom, tTo, value)   not clamped
//   ClampInt(value, min, max)             raised to min first, then lowered to max
//   GetRandomIndexByRatioList(ratio, n)   weighted pick (non-positive weights never win); uniform in [0, n)
//                                         for no weights or when the weighted walk finds nothing
//   GetRandomIndexByList(used, n[, exclude])   uniform in [0, n) outside both lists; -1 (and an error
//                                         logged) when no such index is left
//   RoundCeilToInt(f)                     an exact positive half goes up (2.5 -> 3), other halves to even
//                                         (-2.5 -> -2); NaN gives 0, values beyond the int range clamp
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace Zarvo {

class MathHelper {
public:
    MathHelper() = delete;

    static float Lerp(float from, float to, float rel);
    static float InvLerp(float from, float to, float value);
    static float Remap(float origFrom, float origTo, float targetFrom, float targetTo, float value);
    static int ClampInt(int value, int min, int max);
    static glm::vec3 DivideVector(const glm::vec3& a, const glm::vec3& b);
    static glm::vec3 MultiplyVector(const glm::vec3& a, const glm::vec3& b);

    static void SetRandomSeed(int seed);
    static int GetRandomIndexByRatioList(std::span<const int> ratio, int itemLength);
    static int GetRandomIndexByRatioList(std::span<const float> ratio, int itemLength);
    static int GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount);
    static int GetRandomIndexByList(const std::vector<int>& listUsed, int itemCount,
                                    const std::vector<int>& listExclude);

    static int RoundCeilToInt(float f);
    static int RoundCeilToIntGreaterZero(float f);
};

} // namespace Zarvo
