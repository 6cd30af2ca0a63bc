/*
 * Switches the ready-made pieces of one board tile on and off: crosswalk, side lines, border walls
 * and corner pieces. Init stores the cell's values, and ApplyRoadCell copies the network's walls
 * or lines onto the pieces. UpdateBorderCorners later reads back which walls are active, so the
 * walls must be in place before it runs. Between its two steps the walls to be replaced are kept
 * in disableBorderSet.
 */
#include "modes/traffic_escape/RoadTile.h"

#include <algorithm>

#include "engine/Transform.h"
#include "modes/traffic_escape/LevelRules.h"
#include "modes/traffic_escape/RoadNetwork.h"

namespace Zarvo::TrafficEscape {

RoadTile::RoadTile() = default;

void RoadTile::Init(const std::string& data, const std::string& type, GridPos pos, bool isShowCrosswalk) {
    cellData = data;
    roadType = type;
    gridPos = pos;
    if (!isShowCrosswalk) return;
    // Hidden first, so the early return for any other cell code leaves the crosswalk off whatever
    // the template showed.
    SetActive(crosswalk.Get(), false);
    if (LevelRules::FirstToken(cellData) != LevelRules::CROSSWALK_TOKEN) return;
    SetActive(crosswalk.Get(), true);
    if (crosswalk)
        crosswalk->transform()->SetLocalEulerAngles(
            {0.0f, 0.0f, roadType == "H" ? CROSSWALK_H_ROTATION : 0.0f});
}

engine::GameObject* RoadTile::GetBorder(GridPos direction) const {
    if (direction == GridPos{1, 0}) return borderRight.Get();
    if (direction == GridPos{-1, 0}) return borderLeft.Get();
    if (direction == GridPos{0, 1}) return borderUp.Get();
    if (direction == GridPos{0, -1}) return borderDown.Get();
    return nullptr;
}

engine::GameObject* RoadTile::GetLine(GridPos direction) const {
    if (direction == GridPos{1, 0}) return lineRight.Get();
    if (direction == GridPos{-1, 0}) return lineLeft.Get();
    if (direction == GridPos{0, 1}) return lineUp.Get();
    if (direction == GridPos{0, -1}) return lineDown.Get();
    return nullptr;
}

// The quarters run clockwise from the upper right: (1, 1), (1, -1), (-1, -1), (-1, 1). This is not
// the counter-clockwise numbering of quadrants in geometry.
RoadCorner* RoadTile::CornerAt(GridPos diagonal) const {
    if (diagonal == GridPos{1, 1}) return firstQuarter.Get();
    if (diagonal == GridPos{1, -1}) return secondQuarter.Get();
    if (diagonal == GridPos{-1, -1}) return thirdQuarter.Get();
    if (diagonal == GridPos{-1, 1}) return fourthQuarter.Get();
    return nullptr;
}

engine::GameObject* RoadTile::GetCorner(GridPos diagonal) const {
    RoadCorner* corner = CornerAt(diagonal);
    return corner ? corner->gameObject() : nullptr;
}

void RoadTile::CheckDoubleCrosswalk(engine::GameObject* line, const RoadTile* neighbour,
                                    bool isPedestrianLevel) {
    if (!isPedestrianLevel || !line || !neighbour) return;
    // Only the line passed in is switched. The neighbour is just read, so its own line on the
    // shared side needs a separate call.
    if (LevelRules::FirstToken(cellData) == LevelRules::CROSSWALK_TOKEN &&
        LevelRules::FirstToken(neighbour->cellData) == LevelRules::CROSSWALK_TOKEN)
        line->SetActive(false);
}

void RoadTile::UpdateBorderCorners() {
    // Most border tiles have no two walls meeting in a corner: each wall is read once to find out. A pair
    // is a wall to the right or left with one up or down.
    const bool right = IsBorderActive(borderRight.Get());
    const bool left = IsBorderActive(borderLeft.Get());
    const bool up = IsBorderActive(borderUp.Get());
    const bool down = IsBorderActive(borderDown.Get());
    // The walls stay active through all four checks because one wall can belong to two corners.
    // With right, up and down standing, the right wall is needed for both (1, 1) and (1, -1).
    if ((right || left) && (up || down)) {
        CheckCorners({1, 0}, {0, 1});
        CheckCorners({1, 0}, {0, -1});
        CheckCorners({-1, 0}, {0, -1});
        CheckCorners({-1, 0}, {0, 1});
    }
    // Runs even when no corner was found, so the corner pieces get their Init on every border
    // tile.
    DeActiveBorderCorners();
}

void RoadTile::CheckCorners(GridPos dir1, GridPos dir2) {
    engine::GameObject* wall1 = GetBorder(dir1);
    engine::GameObject* wall2 = GetBorder(dir2);
    if (!IsBorderActive(wall1) || !IsBorderActive(wall2)) return;
    for (engine::GameObject* wall : {wall1, wall2}) {
        // A wall shared by two corners is listed once.
        const bool known =
            std::any_of(disableBorderSet.begin(), disableBorderSet.end(),
                        [wall](const engine::Handle<engine::GameObject>& h) { return h.Get() == wall; });
        if (!known) disableBorderSet.emplace_back(wall);
    }
    // The sum of the two steps is the corner's diagonal: (1, 0) + (0, -1) = (1, -1), which
    // CornerAt maps to secondQuarter.
    SetActive(GetCorner(dir1 + dir2), true);
}

void RoadTile::DeActiveBorderCorners() {
    for (const auto& wall : disableBorderSet)
        SetActive(wall.Get(), false);
    if (RoadCorner* corner = firstQuarter.Get()) corner->Init();
    if (RoadCorner* corner = secondQuarter.Get()) corner->Init();
    if (RoadCorner* corner = thirdQuarter.Get()) corner->Init();
    if (RoadCorner* corner = fourthQuarter.Get()) corner->Init();
}

bool RoadTile::IsBorderActive(const engine::GameObject* piece) {
    return piece && piece->activeSelf();
}

void RoadTile::ApplyRoadCell(const RoadCell& cell) {
    roadType = cell.roadType;
    // A board's pieces are made as the network shows them: only a piece the template switched the other
    // way is set.
    const auto show = [this](const engine::Handle<engine::GameObject>& handle, bool on) {
        if (engine::GameObject* piece = handle.Get(); piece && piece->activeSelf() != on)
            SetActive(piece, on);
    };
    // A border tile takes only the walls and any other tile only the lines. Both arrays use the
    // order right, left, up, down, which has to match the network's.
    if (cell.kind == RoadTileKind::Border) {
        show(borderRight, cell.borders[0]);
        show(borderLeft, cell.borders[1]);
        show(borderUp, cell.borders[2]);
        show(borderDown, cell.borders[3]);
        return;
    }
    show(lineRight, cell.lines[0]);
    show(lineLeft, cell.lines[1]);
    show(lineUp, cell.lines[2]);
    show(lineDown, cell.lines[3]);
}

} // namespace Zarvo::TrafficEscape
