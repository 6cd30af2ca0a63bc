#pragma once
// One board theme: background material, colour gradients and the decorations scattered on its boards.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/data/AssetIds.h"
#include "core/data/DecorationRotation.h"
#include "core/data/ThemeType.h"
#include "engine/Color.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Zarvo {

class ConfigCheck;
class RandomPro;

// A colour key of a gradient: the colour at a position 0..1 along it.
struct GradientColorKey {
    float time = 0.0f;
    engine::Color color;

    template <class V> void Visit(V& v) {
        v("time", time);
        v("color", color);
    }
};

struct ColorGradient {
    std::vector<GradientColorKey> colorKeys;

    template <class V> void Visit(V& v) { v("colorKeys", colorKeys); }
};

struct DecorationData {
    TemplateId decoration;
    int maxSpawn = 5;                 // most copies per board
    int currentSpawnCount = 0;        // copies placed on the current board; not part of the record's text
    glm::vec2 scaleRange{1.0f, 1.0f}; // smallest and largest uniform scale
    DecorationRotation rotation = DecorationRotation::None;

    template <class V> void Visit(V& v) {
        v("decoration", decoration);
        v("maxSpawn", maxSpawn);
        v("scaleRange", scaleRange);
        v("rotation", rotation);
    }
};

// Where and how one decoration copy goes.
struct DecorationPlacement {
    int decorationIndex = -1; // row of ThemeData::decorations that was picked
    TemplateId decoration;
    glm::vec3 position{0.0f}; // world position
    glm::vec3 localScale{1.0f};
    glm::vec3 eulerAngles{0.0f}; // world rotation, degrees: (a, -90, 90)
};

struct ThemeData {
    ThemeType themeType = ThemeType::Default;
    MaterialId backgroundMaterial;
    std::vector<ColorGradient> gradients;
    std::vector<DecorationData> decorations;

    // A new board: no decoration placed yet.
    void ClearData();

    // Picks a decoration that has copies left, with its scale and turn, and counts it as placed. Draws
    // from randomPro in a fixed order so one seed always gives the same board. Nothing, and no draw,
    // when every decoration has reached its maxSpawn.
    std::optional<DecorationPlacement> PickDecoration(RandomPro& randomPro, const glm::vec3& position);

    // PickDecoration, then a copy of the template under parent at that pose. Null when nothing was
    // picked or the template is unknown (the pick still counts, so later spots draw the same).
    engine::GameObject* InstantiateDecoration(RandomPro& randomPro, engine::Transform* parent,
                                              const glm::vec3& position);

    template <class V> void Visit(V& v) {
        v("themeType", themeType);
        v("backgroundMaterial", backgroundMaterial);
        v("gradients", gradients);
        v("decorations", decorations);
    }
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo
