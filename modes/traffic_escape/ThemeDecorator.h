#pragma once
// The board theme: decorations of the player's current theme on the free, visible cells of the road
// network's extension area, the background colour and the beach sea. Plain functions over what the board
// builder knows (DecorationBoard), so a layout can be checked without a whole board.
//
//   DetermineThemeType(n) / DetermineCurrentTheme(config, n)   the theme of a shop theme number
//   DetermineRandomGenerator(n)         the decoration generator, seeded with the theme number
//   CalculateDecorationPositions(board, gen)  a fifth of the free cells, picked in generator order
//   CreateLevelTheme(...)               replaces the "Decorations" parent and places the decorations
//   GetSuitableTiles / GetValidGridPositions / FindBestGridPositions   search for a free block of cells
//
// The layout depends only on the board, what the main camera sees and the theme number.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/data/ThemeType.h"
#include "core/util/RandomPro.h"
#include "engine/Color.h"
#include "modes/traffic_escape/GridPos.h"
#include "modes/traffic_escape/RoadNetwork.h"

namespace engine {
class Camera;
class GameObject;
class ShapeRenderer;
class Transform;
} // namespace engine

namespace Zarvo {
struct ThemeConfig;
struct ThemeData;
} // namespace Zarvo

namespace Zarvo::TrafficEscape {

// What decorating reads of the current board.
struct DecorationBoard {
    GridBounds extendBounds;                         // the extension area, both corners included
    std::function<bool(GridPos)> isRoad;             // a board road or extension tile
    std::function<glm::vec3(GridPos)> getWorldPos;   // the cell centre in world space
    std::function<bool(const glm::vec3&)> isVisible; // seen through the board's main camera
    std::vector<GridPos> excludeTiles;               // cells kept free (pedestrian walks)

    bool IsExcluded(GridPos cell) const;
    // A cell that may hold a decoration: no road, visible, not excluded.
    bool IsFree(GridPos cell) const;

    // The network's roads and extension area; cells placed by levelObject (the level object's
    // transform applied to the cell centre, or the centre itself without one); visibility through
    // mainCamera (nothing is visible without one). The pointers must outlive the board value.
    static DecorationBoard From(const RoadNetwork& roads, const engine::Transform* levelObject,
                                const engine::Camera* mainCamera, std::vector<GridPos> excludeTiles);
    // The point's viewport x and y through the camera lie in [0, 1]; depth not tested. False for none.
    static bool IsVisible(const engine::Camera* camera, const glm::vec3& worldPosition);
};

struct LevelThemeResult {
    ThemeType themeType = ThemeType::Default;
    ThemeData* theme = nullptr;                // null when the configuration has no row for it
    engine::GameObject* decorations = nullptr; // the new "Decorations" parent
    std::vector<glm::vec3> positions;          // decoration spots, in placing order
    std::vector<engine::GameObject*> placed;   // decorations made (spots may stay empty)
};

class ThemeDecorator {
public:
    ThemeDecorator() = delete;

    static constexpr const char* DECORATIONS_NAME = "Decorations";
    static constexpr float DECORATION_SHARE = 0.2f; // of the free cells

    // The first ThemeType equal to the number, Default when none is.
    static ThemeType DetermineThemeType(int currentTheme);
    static ThemeData* DetermineCurrentTheme(ThemeConfig& config, int currentTheme);
    static RandomPro DetermineRandomGenerator(int currentTheme);

    static std::vector<glm::vec3> CalculateDecorationPositions(const DecorationBoard& board,
                                                               RandomPro& generator);

    // Destroys previousDecorations (when given), makes a "Decorations" parent under levelObject (zero
    // local position, unit scale) and places one decoration per spot; then colours the background and
    // shows the sea exactly for the beach theme. A theme without a row logs an error and places nothing.
    static LevelThemeResult CreateLevelTheme(ThemeConfig& config, int currentTheme,
                                             const DecorationBoard& board, engine::Transform* levelObject,
                                             engine::GameObject* previousDecorations,
                                             engine::ShapeRenderer* background,
                                             engine::GameObject* seaSprite);

    // The background colour of a theme: its first gradient's first colour; nothing without one.
    static bool BackgroundColor(const ThemeData& theme, engine::Color& color);

    // Free-block search.
    static std::vector<GridPos> GetSuitableTiles(const GridBounds& box, const DecorationBoard& board);
    static std::vector<GridPos> GetValidGridPositions(GridPos cell, GridPos size,
                                                      const std::vector<GridPos>& suitable);
    static std::vector<GridPos> FindBestGridPositions(const std::vector<GridPos>& suitable, GridPos size,
                                                      glm::vec2 centre);
};

} // namespace Zarvo::TrafficEscape
