#pragma once
// A linear RGBA colour with float channels in 0..1, as the editor stores colours.
#include <algorithm>
#include <cstdint>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // From 8-bit channels (each divided by 255).
    static constexpr Color FromBytes(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }

    // Componentwise blend; t is clamped to 0..1.
    static Color Lerp(const Color& from, const Color& to, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // A channel as an 8-bit value, rounded and clamped.
    static uint8_t ToByte(float channel) {
        return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }

    // Field list for record readers and writers ("r", "g", "b", "a").
    template <class V> void Visit(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

} // namespace engine
