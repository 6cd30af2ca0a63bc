/*
 * Scatters theme decorations over the free cells of a board and sets the background colour and sea
 * to match. CreateLevelTheme drives it: the theme number gives both the theme row and the seed,
 * the board value supplies the candidate cells, and one generator first picks the positions and
 * then goes to the theme to create the objects. Because that generator is shared, the order and
 * number of draws decide the layout. The block search at the end is separate and draws nothing at
 * random.
 */
#include "modes/traffic_escape/ThemeDecorator.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/data/ThemeConfig.h"
#include "core/data/ThemeData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"
#include "engine/Transform.h"

namespace Zarvo::TrafficEscape {

bool DecorationBoard::IsExcluded(GridPos cell) const {
    return std::find(excludeTiles.begin(), excludeTiles.end(), cell) != excludeTiles.end();
}

// The callbacks have opposite defaults: without isRoad no cell counts as road, but without
// isVisible no cell is free.
bool DecorationBoard::IsFree(GridPos cell) const {
    if (isRoad && isRoad(cell)) return false;
    const glm::vec3 world = getWorldPos ? getWorldPos(cell) : glm::vec3(cell, 0.0f);
    if (!isVisible || !isVisible(world)) return false;
    return !IsExcluded(cell);
}

DecorationBoard DecorationBoard::From(const RoadNetwork& roads, const engine::Transform* levelObject,
                                      const engine::Camera* mainCamera, std::vector<GridPos> excludeTiles) {
    DecorationBoard board;
    board.extendBounds = roads.ExtendBounds();
    // The network is captured by reference and must outlive the board value, while the level and
    // camera are held as handles and looked up at each call.
    board.isRoad = [&roads](GridPos cell) { return roads.IsRoad(cell); };
    const engine::Handle<const engine::Transform> level(levelObject);
    board.getWorldPos = [&roads, level](GridPos cell) {
        const glm::vec3 local = roads.CalculatePosition(cell);
        return level ? level->TransformPoint(local) : local;
    };
    const engine::Handle<const engine::Camera> camera(mainCamera);
    board.isVisible = [camera](const glm::vec3& world) { return IsVisible(camera.Get(), world); };
    board.excludeTiles = std::move(excludeTiles);
    return board;
}

bool DecorationBoard::IsVisible(const engine::Camera* camera, const glm::vec3& worldPosition) {
    if (!camera) return false;
    const glm::vec3 v = camera->WorldToViewportPoint(worldPosition);
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

ThemeType ThemeDecorator::DetermineThemeType(int currentTheme) {
    for (ThemeType type : {ThemeType::Default, ThemeType::Desert, ThemeType::Forest, ThemeType::Ice,
                           ThemeType::Beach, ThemeType::Halloween})
        if (static_cast<int>(type) == currentTheme) return type;
    return ThemeType::Default;
}

ThemeData* ThemeDecorator::DetermineCurrentTheme(ThemeConfig& config, int currentTheme) {
    return config.GetThemeData(DetermineThemeType(currentTheme));
}

RandomPro ThemeDecorator::DetermineRandomGenerator(int currentTheme) {
    return RandomPro(currentTheme);
}

std::vector<glm::vec3> ThemeDecorator::CalculateDecorationPositions(const DecorationBoard& board,
                                                                    RandomPro& generator) {
    // Cells are gathered column by column, x outside and y inside. The generator picks by index
    // into this list, so another loop order would give another layout for the same theme number.
    std::vector<glm::vec3> candidates;
    const GridBounds& box = board.extendBounds;
    for (int x = box.min.x; x <= box.max.x; ++x)
        for (int y = box.min.y; y <= box.max.y; ++y) {
            const GridPos cell(x, y);
            if (board.isRoad && board.isRoad(cell)) continue;
            const glm::vec3 world = board.getWorldPos ? board.getWorldPos(cell) : glm::vec3(cell, 0.0f);
            if (!board.isVisible || !board.isVisible(world)) continue;
            if (board.IsExcluded(cell)) continue;
            candidates.push_back(world);
        }

    // The share is rounded down: 12 candidates give 2.4, so 2 spots, and fewer than 5 candidates
    // give none.
    const int target = static_cast<int>(static_cast<float>(candidates.size()) * DECORATION_SHARE);
    std::vector<glm::vec3> picked;
    picked.reserve(static_cast<size_t>(std::max(target, 0)));
    while (static_cast<int>(picked.size()) < target && !candidates.empty()) {
        // The list size is passed as the upper bound, so Range must exclude it for the index to
        // stay inside the list.
        const int index = generator.Range(0, static_cast<int>(candidates.size()));
        picked.push_back(candidates[static_cast<size_t>(index)]);
        // Removing the pick keeps a cell from being chosen twice. Erasing also keeps the others in
        // order; swapping in the last element would be quicker but would change which cells later
        // draws hit.
        candidates.erase(candidates.begin() + index);
    }
    return picked;
}

bool ThemeDecorator::BackgroundColor(const ThemeData& theme, engine::Color& color) {
    if (theme.gradients.empty() || theme.gradients.front().colorKeys.empty()) return false;
    color = theme.gradients.front().colorKeys.front().color;
    return true;
}

LevelThemeResult
ThemeDecorator::CreateLevelTheme(ThemeConfig& config, int currentTheme, const DecorationBoard& board,
                                 engine::Transform* levelObject, engine::GameObject* previousDecorations,
                                 engine::ShapeRenderer* background, engine::GameObject* seaSprite) {
    LevelThemeResult result;
    result.themeType = DetermineThemeType(currentTheme);
    result.theme = config.GetThemeData(result.themeType);
    // One generator serves the position picking and then the making of decorations, so an extra
    // draw in the first step also changes what the second one produces.
    RandomPro generator = DetermineRandomGenerator(currentTheme);

    if (previousDecorations) previousDecorations->scene().Destroy(previousDecorations);

    // Without a level object the parent is created in the current scene.
    engine::Scene* scene = levelObject ? &levelObject->gameObject()->scene() : engine::Scene::Current();
    if (!scene) {
        engine::Debug::LogError("CreateLevelTheme: no scene to decorate");
        return result;
    }
    if (!result.theme)
        engine::Debug::LogError("CreateLevelTheme: no theme row for theme " + std::to_string(currentTheme) +
                                "; the board stays undecorated");
    else
        result.positions = CalculateDecorationPositions(board, generator);

    // The parent is made even when the theme has no row, so the caller still gets an empty
    // decorations object to pass back as previousDecorations next time.
    engine::GameObject* parent = scene->CreateGameObject(DECORATIONS_NAME, levelObject);
    parent->transform()->SetLocalPosition(glm::vec3(0.0f));
    parent->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    parent->transform()->SetLocalScale(glm::vec3(1.0f));
    result.decorations = parent;

    if (result.theme) {
        result.theme->ClearData();
        // A spot for which no object is made stays in positions but adds nothing to placed, so the
        // two lists can differ in length and their indices need not match.
        for (const glm::vec3& position : result.positions)
            if (engine::GameObject* copy =
                    result.theme->InstantiateDecoration(generator, parent->transform(), position))
                result.placed.push_back(copy);
        engine::Color color;
        if (background && BackgroundColor(*result.theme, color)) background->color = color;
    }
    // Tests the loaded row, not the requested type, so the sea is also hidden when the beach theme
    // has no row.
    if (seaSprite) seaSprite->SetActive(result.theme && result.theme->themeType == ThemeType::Beach);
    return result;
}

// Lists free cells after trimming rows from a tall box. The bottom is cut only when it lies below
// 0, the top only when it reaches 24. For y from -3 to 24 the height is 28: the bottom rises by 28
// / 3.5 = 8 to 5 and the top drops by 28 / 4 = 7 to 17, so rows 5 to 17 are searched. Both limits
// are kept inside the box.
std::vector<GridPos> ThemeDecorator::GetSuitableTiles(const GridBounds& box, const DecorationBoard& board) {
    std::vector<GridPos> out;
    if (box.IsEmpty()) return out;
    const int height = box.max.y - box.min.y + 1;
    int yMin = box.min.y;
    if (yMin < 0) yMin = std::min(yMin + static_cast<int>(static_cast<float>(height) / 3.5f), box.max.y);
    int yMax = box.max.y;
    if (yMax >= 24) yMax = std::clamp(yMax - height / 4, box.min.y, box.max.y);
    for (int x = box.min.x; x <= box.max.x; ++x)
        for (int y = yMin; y <= yMax; ++y)
            if (board.IsFree({x, y})) out.emplace_back(x, y);
    return out;
}

// The cell is the block's corner with the lowest x and y, and the block grows from there towards
// larger values. One cell missing from the list rejects the whole block, and the empty result
// means no fit. A size with a zero or negative side gives the same empty result.
std::vector<GridPos> ThemeDecorator::GetValidGridPositions(GridPos cell, GridPos size,
                                                           const std::vector<GridPos>& suitable) {
    std::vector<GridPos> block;
    for (int dx = 0; dx < size.x; ++dx)
        for (int dy = 0; dy < size.y; ++dy) {
            const GridPos p = cell + GridPos(dx, dy);
            if (std::find(suitable.begin(), suitable.end(), p) == suitable.end()) return {};
            block.push_back(p);
        }
    return block;
}

std::vector<GridPos> ThemeDecorator::FindBestGridPositions(const std::vector<GridPos>& suitable, GridPos size,
                                                           glm::vec2 centre) {
    std::vector<GridPos> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const GridPos& cell : suitable) {
        // Distance is measured from the block's lowest corner cell, not from its middle, so a
        // large block sits off towards higher x and y from the centre.
        const float distance = glm::distance(glm::vec2(cell), centre);
        if (distance >= bestDistance) continue; // the first of equals wins
        std::vector<GridPos> block = GetValidGridPositions(cell, size, suitable);
        if (block.empty()) continue;
        // The best distance changes only once a block fits. A nearer cell without room therefore
        // never shuts out a farther one that has it.
        bestDistance = distance;
        best = std::move(block);
    }
    return best;
}

} // namespace Zarvo::TrafficEscape
