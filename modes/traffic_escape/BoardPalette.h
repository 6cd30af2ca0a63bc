/*
 * Gives the board's pieces their fixed colours and works out the ones that depend on input. A
 * car's paint is looked up by its material name, with a neutral grey as the fallback, and lighter
 * or darker shades are mixed from a colour the caller passes in. Everything is static and without
 * state, so calls may come in any order. The car lookup joins two lists by position alone, the
 * material names and a colour table inside the function, so both must change together.
 */
#pragma once
// The colours of the traffic-escape board, in one place so every piece reads as one picture: dark asphalt
// with white side lines and yellow lane dashes, light pavement and curbs around it, bright vehicles.
#include <array>
#include <string_view>

#include "core/data/AssetIds.h"
#include "engine/Color.h"

namespace Zarvo::TrafficEscape {

class BoardPalette {
public:
    // The arguments are red, green and blue bytes, 0 to 255. As constexpr members these have their
    // values before any run-time initialisation, so static objects in other files can be built
    // from them.
    static constexpr engine::Color BACKGROUND = engine::Color::FromBytes(126, 186, 112); // grass
    static constexpr engine::Color ROAD = engine::Color::FromBytes(64, 68, 76);
    static constexpr engine::Color ROAD_LINE = engine::Color::FromBytes(240, 240, 240);
    static constexpr engine::Color LANE_DASH = engine::Color::FromBytes(250, 204, 21);
    static constexpr engine::Color CROSSWALK = engine::Color::FromBytes(245, 245, 245);
    static constexpr engine::Color PAVEMENT = engine::Color::FromBytes(208, 204, 194);
    static constexpr engine::Color CURB = engine::Color::FromBytes(150, 156, 168);
    static constexpr engine::Color GLASS = engine::Color::FromBytes(40, 52, 70);
    static constexpr engine::Color TYRE = engine::Color::FromBytes(38, 38, 42);
    static constexpr engine::Color ARROW = engine::Color::White();
    static constexpr engine::Color BULLDOZER = engine::Color::FromBytes(255, 190, 20);
    static constexpr engine::Color BLADE = engine::Color::FromBytes(70, 70, 78);
    static constexpr engine::Color CONE = engine::Color::FromBytes(255, 110, 40);
    static constexpr engine::Color CONE_BAND = engine::Color::FromBytes(250, 250, 250);
    static constexpr engine::Color FIRE_TRUCK = engine::Color::FromBytes(214, 40, 40);
    static constexpr engine::Color LADDER = engine::Color::FromBytes(225, 225, 230);
    static constexpr engine::Color SIREN = engine::Color::FromBytes(60, 130, 255);
    static constexpr engine::Color HOUSE_WALL = engine::Color::FromBytes(236, 224, 200);
    static constexpr engine::Color HOUSE_ROOF = engine::Color::FromBytes(168, 74, 52);
    static constexpr engine::Color HOUSE_DOOR = engine::Color::FromBytes(110, 70, 40);
    static constexpr engine::Color FLAME = engine::Color::FromBytes(255, 120, 0);
    // The fourth byte is the alpha: 220 of 255, about 0.86, which Lighter and Darker carry over
    // into the shades they make.
    static constexpr engine::Color WATER = engine::Color::FromBytes(120, 190, 255, 220);
    static constexpr engine::Color FLAME_CORE = engine::Color::FromBytes(255, 220, 60);
    static constexpr engine::Color BARRIER_BAR = engine::Color::FromBytes(220, 38, 38);
    static constexpr engine::Color BARRIER_STRIPE = engine::Color::FromBytes(250, 250, 250);
    static constexpr engine::Color BARRIER_OPEN = engine::Color::FromBytes(60, 190, 90);
    static constexpr engine::Color POST = engine::Color::FromBytes(80, 84, 92);
    static constexpr engine::Color LIGHT_RED = engine::Color::FromBytes(240, 50, 50);
    static constexpr engine::Color LIGHT_YELLOW = engine::Color::FromBytes(250, 200, 40);
    static constexpr engine::Color LIGHT_GREEN = engine::Color::FromBytes(60, 210, 90);
    static constexpr engine::Color SHIRT = engine::Color::FromBytes(60, 110, 200);
    static constexpr engine::Color SKIN = engine::Color::FromBytes(240, 200, 160);
    static constexpr engine::Color HINT = engine::Color::FromBytes(255, 236, 64);
    static constexpr engine::Color HELICOPTER = engine::Color::FromBytes(40, 120, 200);
    static constexpr engine::Color UNKNOWN_CAR = engine::Color::FromBytes(180, 184, 192);

    // The vehicle colours of the configuration's car materials, by the colour's number (green, violet,
    // orange, purple, red, blue, yellow); used when no configuration is loaded.
    static constexpr std::array<std::string_view, 7> DEFAULT_CAR_MATERIALS{
        "materials/cars/green", "materials/cars/violet", "materials/cars/orange", "materials/cars/purple",
        "materials/cars/red",   "materials/cars/blue",   "materials/cars/yellow"};

    // The colour a car material shows; UNKNOWN_CAR for a name outside the list.
    static engine::Color CarColor(std::string_view material) {
        // Entry i is the paint of DEFAULT_CAR_MATERIALS[i]: "materials/cars/red" is at index 4 and
        // gives 235, 60, 60. Reordering one list without the other repaints cars with no compile
        // error.
        constexpr std::array<engine::Color, 7> COLORS{
            engine::Color::FromBytes(70, 190, 90),  engine::Color::FromBytes(140, 100, 230),
            engine::Color::FromBytes(255, 150, 30), engine::Color::FromBytes(200, 70, 200),
            engine::Color::FromBytes(235, 60, 60),  engine::Color::FromBytes(40, 140, 240),
            engine::Color::FromBytes(250, 215, 40)};
        // The whole path must match, case included: "red" alone finds nothing. An empty name
        // matches no entry either and ends at the grey below.
        for (size_t i = 0; i < DEFAULT_CAR_MATERIALS.size(); ++i)
            if (DEFAULT_CAR_MATERIALS[i] == material) return COLORS[i];
        return UNKNOWN_CAR;
    }

    // The colour lightened towards white by t (0..1), for roofs and truck boxes.
    static engine::Color Lighter(const engine::Color& c, float t) {
        // White takes the alpha of c first, so the mix changes only red, green and blue; with
        // opaque white a see-through colour would turn more solid as t grows. At t = 0.5, 214, 40,
        // 40 becomes about 235, 148, 148.
        return engine::Color::Lerp(c, engine::Color::White().WithAlpha(c.a), t);
    }
    // The counterpart of Lighter, mixing towards black with the alpha kept: t = 0 returns c and t
    // = 1 gives black. At t = 0.25, 64, 68, 76 becomes 48, 51, 57.
    static engine::Color Darker(const engine::Color& c, float t) {
        return engine::Color::Lerp(c, engine::Color::Black().WithAlpha(c.a), t);
    }
};

} // namespace Zarvo::TrafficEscape
