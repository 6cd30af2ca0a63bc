/*
 * Holds the fixed colours from which the unpuzzle templates are drawn, and translates a material
 * name into the colour that stands for it. Everything is a compile-time constant or a static
 * function, so there is no state and no order of calls to respect. The lookup is a plain search
 * through two arrays that belong together by position.
 */
#pragma once
// The colours of the unpuzzle board and what its material names show.
#include <array>
#include <string_view>

#include "engine/Color.h"

namespace Zarvo::Unpuzzle {

class UnpuzzlePalette {
public:
    static constexpr engine::Color BACKGROUND = engine::Color::FromBytes(118, 178, 120);
    static constexpr engine::Color PLATE = engine::Color::FromBytes(206, 200, 186);
    static constexpr engine::Color ROAD = engine::Color::FromBytes(70, 74, 84);
    static constexpr engine::Color ROAD_TILE = engine::Color::FromBytes(92, 97, 108);
    static constexpr engine::Color ROAD_EDGE = engine::Color::FromBytes(120, 125, 136);
    static constexpr engine::Color EMPTY_MARK = engine::Color::FromBytes(112, 118, 130);
    static constexpr engine::Color LINE = engine::Color::FromBytes(235, 235, 235);
    static constexpr engine::Color PARKING = engine::Color::FromBytes(52, 110, 200);
    static constexpr engine::Color PARKING_MARK = engine::Color::White();
    static constexpr engine::Color ROTATOR = engine::Color::FromBytes(230, 170, 40);
    static constexpr engine::Color ROTATOR_RIM = engine::Color::FromBytes(150, 104, 20);
    static constexpr engine::Color BUTTON = engine::Color::FromBytes(236, 70, 60);
    static constexpr engine::Color ARM = engine::Color::FromBytes(250, 214, 90);
    static constexpr engine::Color GLASS = engine::Color::FromBytes(40, 52, 70);
    static constexpr engine::Color COVER = engine::Color::FromBytes(150, 156, 168);
    static constexpr engine::Color PIP = engine::Color::White();
    static constexpr engine::Color HINT = engine::Color::FromBytes(255, 236, 64);
    static constexpr engine::Color GATE = engine::Color::FromBytes(220, 38, 38);
    static constexpr engine::Color FENCE = engine::Color::FromBytes(240, 240, 240);
    static constexpr engine::Color TREE = engine::Color::FromBytes(60, 140, 70);
    static constexpr engine::Color TRUNK = engine::Color::FromBytes(120, 84, 50);
    static constexpr engine::Color HELICOPTER = engine::Color::FromBytes(40, 120, 200);
    static constexpr engine::Color UNKNOWN = engine::Color::FromBytes(180, 184, 192);

    // The lookup below uses this same constant for its last entry, so changing the name here keeps
    // both in step.
    static constexpr std::string_view BLINK_MATERIAL = "materials/cars/blink";

    // The colour a material name shows; UNKNOWN for a name it does not know.
    static engine::Color MaterialColor(std::string_view material) {
        // NAMES and COLORS are paired by index: "materials/cars/orange" is entry 2 and gives (255,
        // 150, 30). A new material needs an entry at the same place in both arrays and a larger
        // size in both types.
        constexpr std::array<std::string_view, 8> NAMES{
            "materials/cars/green", "materials/cars/violet", "materials/cars/orange", "materials/cars/purple",
            "materials/cars/red",   "materials/cars/blue",   "materials/cars/yellow", BLINK_MATERIAL};
        constexpr std::array<engine::Color, 8> COLORS{
            engine::Color::FromBytes(70, 190, 90),  engine::Color::FromBytes(140, 100, 230),
            engine::Color::FromBytes(255, 150, 30), engine::Color::FromBytes(200, 70, 200),
            engine::Color::FromBytes(235, 60, 60),  engine::Color::FromBytes(40, 140, 240),
            engine::Color::FromBytes(250, 215, 40), engine::Color::FromBytes(255, 255, 255)};
        // The comparison is exact, so a different case or a missing folder prefix does not match
        // and ends in UNKNOWN.
        for (size_t i = 0; i < NAMES.size(); ++i)
            if (NAMES[i] == material) return COLORS[i];
        return UNKNOWN;
    }
};

} // namespace Zarvo::Unpuzzle
