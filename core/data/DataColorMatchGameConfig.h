#pragma once
// How many car colours a match-variant board uses, by number of cars or by the player's level.
#include <vector>

#include <glm/vec2.hpp>

namespace Zarvo {

class ConfigCheck;

struct ColorByQuantity {
    glm::ivec2 rangePlane{0, 0}; // lowest and highest car count, both included
    int numColor = 0;

    template <class V> void Visit(V& v) {
        v("rangePlane", rangePlane);
        v("numColor", numColor);
    }
};

struct ColorByLevel {
    glm::ivec2 rangeLevel{0, 0}; // lowest and highest level, both included
    int numColor = 0;

    template <class V> void Visit(V& v) {
        v("rangeLevel", rangeLevel);
        v("numColor", numColor);
    }
};

struct DataColorMatchGameConfig {
    std::vector<ColorByQuantity> dataColorByQuantity;
    std::vector<ColorByLevel> dataColorByLevel;

    // numColor of the first level row whose range holds playerLevel (the profile's level); 0 when none does.
    int GetColorByLevel(int playerLevel) const;
    // numColor of the first quantity row whose range holds numPlane; 0 when none does.
    int GetColorByPlane(int numPlane) const;

    template <class V> void Visit(V& v) {
        v("dataColorByQuantity", dataColorByQuantity);
        v("dataColorByLevel", dataColorByLevel);
    }
    // Every range runs from its lowest to its highest value.
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
