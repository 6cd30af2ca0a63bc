#pragma once
// Named easing curves: each maps the linear progress t in 0..1 to the eased progress (0 at 0, 1 at 1;
// back and elastic curves overshoot in between).
//
//   EaseValue(ease, t)            the curve at t (t is clamped to 0..1)
//   EaseValue(ease, t, overshoot) back curves: how far they overshoot; elastic: the amplitude
//   EaseName / EaseFromName       "OutQuad" <-> Ease::OutQuad, so eases can be named in data
//   DEFAULT_EASE                  what a new tween uses unless told otherwise
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

float EaseValue(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);
std::string_view EaseName(Ease ease);
// The ease of that exact name, or none.
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace engine
