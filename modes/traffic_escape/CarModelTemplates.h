#pragma once
// The car models of the shop's car skins, at the paths the catalogue names ("cars/classic", ...). Each
// is a CarMesh with its body (coloured by the skin), the pieces that follow the body a shade lighter,
// its own fixed details (glass, lights, signs, wheels) and the arrows' place on the roof. All point their
// nose at +y and cover the two cells of a car, like the board's car template.
#include <array>

namespace Zarvo::TrafficEscape {

class CarModelTemplates {
public:
    static constexpr std::array<const char*, 11> MODELS{
        "cars/classic", "cars/taxi",     "cars/police", "cars/sport",   "cars/jeep",   "cars/van",
        "cars/retro",   "cars/electric", "cars/racer",  "cars/monster", "cars/pumpkin"};
    // The model a car template carries before any skin is set.
    static constexpr const char* DEFAULT_MODEL = "cars/classic";

    static void Register();
    static bool IsRegistered();
};

} // namespace Zarvo::TrafficEscape
