/*
 * Turns the decoration paths of a theme configuration into engine templates that build simple
 * shape objects. The paths are gathered without duplicates, each is matched by keyword to one
 * entry of a look table, and a closure is registered that builds the object when the engine asks
 * for it. The closures refer to the table instead of copying it, which works because the table is
 * a static that stays alive. The order of the table decides which look wins and which one is the
 * fallback.
 */
#include "modes/traffic_escape/DecorationTemplates.h"

#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/data/ConfigLoader.h"
#include "core/data/ThemeConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"

namespace Zarvo::TrafficEscape {

namespace {

using engine::Color;
using engine::ShapeKind;

constexpr float PI = 3.14159265358979323846f;

// Turns of a part about local axes, in degrees.
enum class Turn { None, Flat, Lying };

// One shape of a look; the footprint is the local x-z plane, height along local y.
struct Part {
    ShapeKind kind;
    // Read before the turn is applied: side lengths for a box, diameter, height, diameter for a
    // cylinder, and the two diameters first for a disc.
    glm::vec3 size;
    // The centre of the shape relative to the object's origin, not its base; Column and Block
    // convert from a base height.
    glm::vec3 offset;
    Color color;
    Turn turn = Turn::None;
};

struct Look {
    // The result of DecorationLookName. It takes no part in the matching: the look sand_castle is
    // found by the keyword "castle".
    const char* name;
    // One hit is enough, anywhere in the name and with the same letter case.
    std::vector<const char*> keywords; // found in the template name's last part
    std::vector<Part> parts;
};

constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return Color::FromBytes(r, g, b);
}

// Colours the looks draw on; a few one-off tones are written directly in the table.
const Color TRUNK = Rgb(121, 85, 58);
const Color DARK_TRUNK = Rgb(77, 58, 48);
const Color LEAF = Rgb(76, 160, 74);
const Color LEAF_LIGHT = Rgb(112, 190, 92);
const Color PINE = Rgb(46, 120, 70);
const Color SNOW = Rgb(240, 246, 252);
const Color STONE = Rgb(142, 142, 150);
const Color STONE_DARK = Rgb(112, 112, 122);
const Color ICE = Rgb(168, 214, 240);
const Color SAND = Rgb(226, 196, 132);
const Color WALL = Rgb(236, 224, 200);
const Color ROOF = Rgb(190, 72, 60);
const Color METAL = Rgb(70, 74, 82);
const Color LIGHT = Rgb(255, 222, 120);

// A horizontal disc of diameter d at height y: the top of a crown, facing up.
Part Cap(float d, float y, const Color& color) {
    // The disc lies in its own x-y plane, so d fills the first two sizes and the Flat turn then
    // lays it level.
    return {ShapeKind::Disc, {d, d, 1.0f}, {0.0f, y, 0.0f}, color, Turn::Flat};
}
// y0 is the base, and half the height is added to get the centre. In the "tree" look the trunk
// runs from 0 to 0.45, the crown from 0.45 to 0.8 and its upper part from 0.8 to 1.0, where the
// cap sits; changing one height means moving the parts above it.
Part Column(float d, float h, float y0, const Color& color, float x = 0.0f, float z = 0.0f) {
    return {ShapeKind::Cylinder, {d, h, d}, {x, y0 + h * 0.5f, z}, color};
}
// Same base rule as Column, with x and z shifting the centre. Parts may overlap on purpose: the
// rock's upper block starts at 0.18 while the lower one ends at 0.22, so it sits 0.04 deep in it.
Part Block(glm::vec3 size, float y0, const Color& color, float x = 0.0f, float z = 0.0f) {
    return {ShapeKind::Box, size, {x, y0 + size.y * 0.5f, z}, color};
}

// FindLook takes the first match, so order matters: "dead_tree" also holds "tree" and "ice_rock"
// also holds "rock", which is why the special looks stand before the general ones. The bush must
// stay last, since the last entry is the fallback.
const std::vector<Look>& Looks() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid in the registered closures.
    static const std::vector<Look> looks = {
        {"pine",
         {"pine"},
         {Column(0.14f, 0.3f, 0.0f, TRUNK), Column(0.7f, 0.3f, 0.3f, PINE), Column(0.5f, 0.3f, 0.6f, PINE),
          Column(0.3f, 0.25f, 0.9f, PINE), Cap(0.3f, 1.15f, PINE)}},
        {"palm",
         {"palm"},
         {Column(0.12f, 0.9f, 0.0f, TRUNK), Column(0.25f, 0.08f, 0.9f, LEAF),
          Block({0.8f, 0.05f, 0.18f}, 0.92f, LEAF), Block({0.18f, 0.05f, 0.8f}, 0.92f, LEAF_LIGHT)}},
        {"dead_tree",
         {"dead"},
         {Column(0.14f, 0.8f, 0.0f, DARK_TRUNK), Block({0.5f, 0.07f, 0.07f}, 0.5f, DARK_TRUNK, 0.2f),
          Block({0.07f, 0.07f, 0.4f}, 0.65f, DARK_TRUNK, 0.0f, -0.15f)}},
        {"tree",
         {"tree", "oak"},
         {Column(0.16f, 0.45f, 0.0f, TRUNK), Column(0.75f, 0.35f, 0.45f, LEAF),
          Column(0.55f, 0.2f, 0.8f, LEAF_LIGHT), Cap(0.55f, 1.0f, LEAF_LIGHT)}},
        {"cactus",
         {"cactus"},
         {Column(0.22f, 0.8f, 0.0f, LEAF), Column(0.12f, 0.3f, 0.35f, LEAF, 0.2f),
          Column(0.12f, 0.25f, 0.45f, LEAF, -0.2f), Cap(0.22f, 0.8f, LEAF_LIGHT)}},
        {"mushroom",
         {"mushroom"},
         {Column(0.16f, 0.3f, 0.0f, WALL), Column(0.55f, 0.15f, 0.3f, ROOF),
          Cap(0.35f, 0.45f, Rgb(236, 112, 96))}},
        {"pumpkin",
         {"pumpkin"},
         {Column(0.6f, 0.4f, 0.0f, Rgb(232, 128, 36)), Column(0.08f, 0.12f, 0.4f, PINE),
          Cap(0.4f, 0.4f, Rgb(246, 150, 52))}},
        {"snowman",
         {"snowman"},
         {Column(0.5f, 0.35f, 0.0f, SNOW), Column(0.35f, 0.3f, 0.35f, SNOW),
          Block({0.06f, 0.06f, 0.2f}, 0.5f, Rgb(240, 130, 40), 0.0f, 0.2f), Cap(0.35f, 0.65f, SNOW)}},
        {"igloo",
         {"igloo"},
         {Column(0.85f, 0.3f, 0.0f, SNOW), Column(0.6f, 0.15f, 0.3f, SNOW),
          Block({0.25f, 0.25f, 0.3f}, 0.0f, ICE, 0.0f, 0.4f)}},
        {"umbrella",
         {"umbrella"},
         {Column(0.05f, 0.8f, 0.0f, METAL), Column(0.8f, 0.06f, 0.8f, Rgb(230, 80, 90)),
          Cap(0.5f, 0.86f, WALL)}},
        {"sand_castle",
         {"castle"},
         {Block({0.6f, 0.3f, 0.6f}, 0.0f, SAND), Block({0.2f, 0.25f, 0.2f}, 0.3f, SAND, -0.2f, -0.2f),
          Block({0.2f, 0.25f, 0.2f}, 0.3f, SAND, 0.2f, 0.2f)}},
        {"shell",
         {"shell"},
         {Column(0.35f, 0.08f, 0.0f, Rgb(246, 196, 200)), Cap(0.25f, 0.08f, Rgb(252, 222, 224))}},
        {"log",
         {"log"},
         {{ShapeKind::Cylinder, {0.25f, 0.8f, 0.25f}, {0.0f, 0.13f, 0.0f}, TRUNK, Turn::Lying}}},
        {"bench",
         {"bench"},
         {Block({0.7f, 0.06f, 0.25f}, 0.25f, TRUNK), Block({0.7f, 0.2f, 0.05f}, 0.31f, TRUNK, 0.0f, -0.12f),
          Block({0.06f, 0.25f, 0.2f}, 0.0f, METAL, -0.3f), Block({0.06f, 0.25f, 0.2f}, 0.0f, METAL, 0.3f)}},
        {"lamp",
         {"lamp", "lantern"},
         {Column(0.07f, 0.9f, 0.0f, METAL), Block({0.18f, 0.18f, 0.18f}, 0.9f, LIGHT),
          Cap(0.18f, 1.08f, METAL)}},
        {"tombstone",
         {"tomb", "grave"},
         {Block({0.45f, 0.5f, 0.14f}, 0.0f, STONE), Block({0.55f, 0.06f, 0.3f}, 0.0f, STONE_DARK)}},
        {"ice_rock",
         {"ice"},
         {Block({0.55f, 0.25f, 0.45f}, 0.0f, ICE),
          Block({0.3f, 0.2f, 0.3f}, 0.2f, Rgb(206, 234, 250), 0.08f)}},
        {"rock",
         {"rock", "stone", "boulder"},
         {Block({0.55f, 0.22f, 0.45f}, 0.0f, STONE),
          Block({0.3f, 0.18f, 0.3f}, 0.18f, STONE_DARK, -0.08f, 0.05f)}},
        {"house",
         {"house", "home", "hut", "cabin"},
         {Block({0.75f, 0.5f, 0.75f}, 0.0f, WALL), Block({0.85f, 0.12f, 0.85f}, 0.5f, ROOF),
          Block({0.5f, 0.12f, 0.5f}, 0.62f, ROOF), Block({0.2f, 0.3f, 0.05f}, 0.0f, TRUNK, 0.0f, 0.38f)}},
        {"bush",
         {"bush", "shrub", "hedge"},
         {Column(0.6f, 0.25f, 0.0f, LEAF), Cap(0.45f, 0.25f, LEAF_LIGHT)}},
    };
    return looks;
}

const Look& FindLook(std::string_view templatePath) {
    // Only the text after the last slash is searched, so folder names cannot pick a look.
    // "decorations/forest/pine" has its last slash at index 18 and leaves "pine"; a path ending in
    // a slash leaves an empty name and gets the fallback.
    const size_t slash = templatePath.find_last_of('/');
    const std::string_view name =
        slash == std::string_view::npos ? templatePath : templatePath.substr(slash + 1);
    for (const Look& look : Looks())
        for (const char* keyword : look.keywords)
            if (name.find(keyword) != std::string_view::npos) return look;
    // Returns whatever look stands last in the table.
    return Looks().back();
}

glm::quat TurnOf(Turn turn) {
    switch (turn) {
    case Turn::Flat:
        return glm::angleAxis(PI * 0.5f, glm::vec3(1, 0, 0)); // disc face from -z to +y
    case Turn::Lying:
        // A quarter turn about z lays local y along the x axis. The log, 0.8 long and 0.25 thick,
        // then has a radius of 0.125 upwards, and its centre height of 0.13 keeps it just above
        // the ground plane.
        return glm::angleAxis(PI * 0.5f, glm::vec3(0, 0, 1));
    case Turn::None:
        break;
    }
    // The identity rotation; the real part comes first in this constructor.
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// All parts become renderers on the one root object, with no child objects. Each part's place is
// kept in its renderer, so the root's transform stays free for whoever places the decoration.
engine::GameObject* BuildLook(engine::Scene& scene, const Look& look, const std::string& objectName) {
    engine::GameObject* root = scene.CreateGameObject(objectName);
    for (const Part& part : look.parts) {
        auto* r = root->AddComponent<engine::ShapeRenderer>(part.kind, part.size, part.color);
        r->localOffset = part.offset;
        r->localRotation = TurnOf(part.turn);
        // Round shapes get 10 segments; boxes keep the engine's default value.
        r->segments = part.kind == ShapeKind::Box ? engine::MeshShape::DEFAULT_SEGMENTS : 10;
    }
    return root;
}

// Appends each distinct, non-empty path once. The set only detects repeats, while the vector keeps
// the order of first appearance: themes with pine, rock and pine, bush give pine, rock, bush.
void CollectPaths(const ThemeConfig& config, std::vector<std::string>& paths) {
    std::set<std::string> seen;
    for (const ThemeData& theme : config.themeData)
        for (const DecorationData& decoration : theme.decorations)
            if (!decoration.decoration.empty() && seen.insert(decoration.decoration).second)
                paths.push_back(decoration.decoration);
}

} // namespace

std::string DecorationLookName(std::string_view templatePath) {
    return FindLook(templatePath).name;
}

// The result counts distinct paths, not decoration rows, so a path used by three themes adds one.
int RegisterDecorationTemplates(const ThemeConfig& config) {
    std::vector<std::string> paths;
    CollectPaths(config, paths);
    for (const std::string& path : paths) {
        // A reference into the static table, captured as such by the closure below; a local copy
        // would be gone by the time the closure runs.
        const Look& look = FindLook(path);
        const size_t slash = path.find_last_of('/');
        // Cut the same way as in FindLook, and copied into the closure because the paths vector
        // ends with this function.
        const std::string objectName = slash == std::string::npos ? path : path.substr(slash + 1);
        engine::Templates::Register(
            path, [&look, objectName](engine::Scene& scene) { return BuildLook(scene, look, objectName); });
    }
    return static_cast<int>(paths.size());
}

int RegisterDecorationTemplates() {
    try {
        // The configuration may go away after registration, since the closures hold only the look
        // and the object name.
        const ThemeConfig config = ConfigLoader(engine::Resources::Root()).Load<ThemeConfig>("ThemeConfig");
        return RegisterDecorationTemplates(config);
    } catch (const ConfigError& e) {
        // A configuration error is logged and reported as 0 templates, so start-up goes on;
        // exceptions of other types pass through to the caller.
        engine::Debug::LogError(std::string("RegisterDecorationTemplates: ") + e.what());
        return 0;
    }
}

} // namespace Zarvo::TrafficEscape
