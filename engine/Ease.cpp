/*
 * Computes easing curves and converts eases to and from their names. EaseValue settles both ends
 * first and then picks a formula by ease, so the formulas see only progress strictly between 0 and
 * 1. The bounce and elastic families rest on one out curve each: the in form is that curve turned
 * round, 1 - out(1 - t), and the in-out form joins half-size copies of both at 0.5.
 */
#include "engine/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float HALF_PI = PI / 2.0f;
// Elastic curves: the period of one swing, as a fraction of the whole.
constexpr float ELASTIC_PERIOD = 0.3f;
// The in-out back curve overshoots by this factor more on each half, so each half looks like the in curve.
constexpr float IN_OUT_BACK_FACTOR = 1.525f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t, float amplitude) {
    // The swing has not fully died out at t = 1, so the ends are fixed here.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // An amplitude between 0 and 1 would put the asin argument above 1 and give NaN.
    const float a = std::max(amplitude, 1.0f);
    // The phase shift that makes the curve start at 0: sin(-asin(1/a)) is -1/a, which times a plus
    // 1 is 0. With a = 1 the shift is 0.075, a quarter of the period.
    const float s = ELASTIC_PERIOD / (2.0f * PI) * std::asin(1.0f / a);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * PI) / ELASTIC_PERIOD) + 1.0f;
}

// A new ease needs an entry here, with the array size raised, and a case in EaseValue; without
// them it is named and eased as Linear.
constexpr std::array<std::pair<Ease, std::string_view>, 31> NAMES{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

} // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    if (!(t > 0.0f)) return 0.0f; // also NaN
    if (t >= 1.0f) return 1.0f;
    const float s = overshoot;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HALF_PI);
    case Ease::OutSine:
        return std::sin(t * HALF_PI);
    case Ease::InOutSine:
        return -0.5f * (std::cos(PI * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        const float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f) return 8.0f * t * t * t * t;
        const float u = t - 1.0f;
        return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint: {
        const float u = t - 1.0f;
        return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
        if (t < 0.5f) return 16.0f * t * t * t * t * t;
        const float u = 2.0f * t - 2.0f;
        return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
        return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
        const float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
        if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    // Dividing by the default overshoot makes an omitted argument amplitude 1; twice the default
    // gives 2.
    case Ease::InElastic:
        return 1.0f - OutElastic(1.0f - t, s / DEFAULT_OVERSHOOT);
    case Ease::OutElastic:
        return OutElastic(t, s / DEFAULT_OVERSHOOT);
    case Ease::InOutElastic:
        if (t < 0.5f) return 0.5f * (1.0f - OutElastic(1.0f - 2.0f * t, s / DEFAULT_OVERSHOOT));
        return 0.5f * OutElastic(2.0f * t - 1.0f, s / DEFAULT_OVERSHOOT) + 0.5f;
    // Below 0 until t passes s / (s + 1), about 0.63 by default; with s = 0 it is a plain cubic.
    case Ease::InBack:
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        // With the default overshoot k is about 2.595. Both halves give 0.5 at the middle: u is 1
        // from the left and -1 from the right.
        const float k = s * IN_OUT_BACK_FACTOR;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return 0.5f * (u * u * ((k + 1.0f) * u - k));
        }
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // At t = 0.25, OutBounce(0.5) is 0.765625, so the result is 0.5 * 0.234375, about 0.117.
        if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
        return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the enumerators.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, name] : NAMES)
        if (e == ease) return name;
    return "Linear";
}

// Case counts: "outquad" gives none.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [e, n] : NAMES)
        if (n == name) return e;
    return std::nullopt;
}

} // namespace engine
