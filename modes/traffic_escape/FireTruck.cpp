/*
 * Finds the fire truck's way from its cell to the house's road cell, turns it into a drive path
 * and runs the spraying at the house. FindPath gathers the road map, SearchWays enumerates ways
 * and picks the one with the fewest occupied cells, and BuildRoute makes the points that go to
 * Car::Init. The ways found stay in ListPath and ListRoad, and isFreePath later tests them against
 * the cars then on the board. Init installs the callback through which Water is started.
 */
#include "modes/traffic_escape/FireTruck.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/House.h"
#include "modes/traffic_escape/RoadTile.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace Zarvo::TrafficEscape {

namespace {

// Compared with a squared length, so two points count as the same within about 0.00001 units.
constexpr float SAME_POINT = 9.99999944e-11f;

// A vector too short to have a direction becomes zero instead of being divided by almost nothing.
glm::vec3 UnitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length <= 0.00001f ? glm::vec3(0.0f) : v / length;
}

bool IsSame(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < SAME_POINT;
}

// The neighbour steps the search tries, before the road map's order sorts them.
constexpr GridPos STEPS[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

} // namespace

// A depth-first search over ways that visit no cell twice, with its own stack instead of
// recursion. Among ways with equally few occupied cells the first one found wins, so the order of
// mapOrder is part of the result. If start equals end no way is found, because the start is
// already in the path. An empty isOccupied makes each cell count 0.
FireTruck::WaySearch FireTruck::SearchWays(const std::vector<GridPos>& mapOrder, GridPos start, GridPos end,
                                           const std::function<bool(GridPos)>& isOccupied, size_t maxSteps) {
    WaySearch result;
    // Maps a cell to its place in the road map and also tells which cells are road. If a cell
    // appears twice, the first place holds.
    std::unordered_map<GridPos, int, GridPosHash> order;
    for (size_t i = 0; i < mapOrder.size(); ++i)
        order.emplace(mapOrder[i], static_cast<int>(i));
    const auto neighbours = [&](GridPos cell) {
        std::vector<std::pair<int, GridPos>> found;
        for (GridPos step : STEPS)
            if (const auto it = order.find(cell + step); it != order.end())
                found.emplace_back(it->second, it->first);
        // Sorting by map place fixes the order of the branches: neighbours at places 7 and 2 are
        // tried as 2, then 7.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<GridPos> cells;
        for (const auto& [index, p] : found)
            cells.push_back(p);
        return cells;
    };
    const auto weight = [&](GridPos p) { return isOccupied && isOccupied(p) ? 1 : 0; };

    // Every way holds the start and the end: no way counts less.
    const int floor = weight(start) + (end == start ? 0 : weight(end));
    int best = std::numeric_limits<int>::max();

    struct Frame {
        // The neighbours still to try from one cell; index points at the next one.
        std::vector<GridPos> next;
        size_t index = 0;
    };
    std::vector<Frame> stack;
    // path, counts and the stack grow and shrink together: entry k of each belongs to the same
    // cell, and counts[k] is the number of occupied cells from the start up to it. inPath holds
    // the same cells for quick lookup.
    std::vector<GridPos> path{start};
    std::unordered_set<GridPos, GridPosHash> inPath{start};
    std::vector<int> counts{weight(start)};
    stack.push_back({neighbours(start), 0});
    while (!stack.empty()) {
        // Each round counts as a step, including those that only go back. At the limit the best
        // way found so far stays in the result.
        if (++result.steps > maxSteps) {
            result.isComplete = false;
            break;
        }
        // This reference is valid only until the push_back at the end of the round, which may move
        // the stack's storage.
        Frame& frame = stack.back();
        if (frame.index >= frame.next.size()) {
            // The cell has no neighbours left, so it leaves all four structures and is free again
            // for other ways.
            stack.pop_back();
            inPath.erase(path.back());
            path.pop_back();
            counts.pop_back();
            continue;
        }
        const GridPos n = frame.next[frame.index++];
        // Keeps the search from running in circles on looped roads.
        if (inPath.count(n)) continue;
        const int count = counts.back() + weight(n);
        if (n == end) {
            // A way found; the enumeration looks at no further neighbour of this cell.
            frame.index = frame.next.size();
            // A better way is always kept, even beyond MAX_KEPT_WAYS; others only while there is
            // room. If the first way has count 2 and the second count 1, both are kept and chosen
            // becomes 1.
            if (count < best || result.ways.size() < MAX_KEPT_WAYS) {
                if (count < best) {
                    best = count;
                    result.chosen = static_cast<int>(result.ways.size());
                    result.count = count;
                }
                std::vector<GridPos> way = path;
                way.push_back(n);
                result.ways.push_back(std::move(way));
            }
            if (best <= floor) break;
            continue;
        }
        // Counts only grow along a way: a branch at the best count already cannot be the first minimum.
        if (count >= best) continue;
        path.push_back(n);
        inPath.insert(n);
        counts.push_back(count);
        stack.push_back({neighbours(n), 0});
    }
    return result;
}

// Makes the drive points and the corner cells for a way. way must match cells by index, and
// tilePositions must match tileCells. A way with one turn gives four points but three corners,
// since each turn adds two points and one cell. Fewer than two positions give an empty route.
FireTruck::Route FireTruck::BuildRoute(const std::vector<glm::vec3>& way, const std::vector<GridPos>& cells,
                                       const std::vector<glm::vec3>& tilePositions,
                                       const std::vector<GridPos>& tileCells) {
    Route route;
    if (way.size() < 2) return route;
    route.movePath.push_back(way[0]);
    route.corners.push_back(cells[0]);
    glm::vec3 c = way[0];
    // Not normalised, yet compared with unit vectors below, so neighbouring tiles must be one unit
    // apart. Under that rule the first pass never sees a turn, and way[i - 2] always exists where
    // it is used.
    glm::vec3 h = way[1] - way[0];
    for (size_t i = 1; i < way.size(); ++i) {
        // Measured from the start of the current straight leg. For (0,0), (1,0), (2,0), (2,1) the
        // direction stays (1,0) up to the third tile and differs at the fourth, so the turn is at
        // (2,0).
        const glm::vec3 v = UnitOrZero(way[i] - c);
        if (IsSame(v, h)) continue;
        // The way turns at tile i - 1: in on a diagonal CORNER_CUT short of it, out as far past it.
        c = way[i - 1];
        h = way[i] - way[i - 1];
        route.movePath.push_back(c + CORNER_CUT * UnitOrZero(way[i - 2] - c));
        route.corners.push_back(cells[i - 1]);
        route.movePath.push_back(c + CORNER_CUT * UnitOrZero(way[i] - c));
    }
    // On past the house: the farthest road tile straight ahead in the last heading.
    const glm::vec3 last = way.back();
    int farthest = -1;
    float distance = 0.0f;
    for (size_t t = 0; t < tilePositions.size(); ++t) {
        // The house's own road tile gives a zero direction and drops out. Gaps in the road between
        // are not checked; only the direction counts.
        if (!IsSame(UnitOrZero(tilePositions[t] - last), h)) continue;
        const float d = glm::distance(tilePositions[t], last);
        if (farthest < 0 || d > distance) {
            farthest = static_cast<int>(t);
            distance = d;
        }
    }
    if (farthest >= 0) {
        // The house's road cell needs no point of its own here, as it lies on the straight line to
        // this tile.
        route.movePath.push_back(tilePositions[static_cast<size_t>(farthest)]);
        route.corners.push_back(tileCells[static_cast<size_t>(farthest)]);
    } else {
        // No road goes on: the drive ends on the house's road cell.
        route.movePath.push_back(last);
        route.corners.push_back(cells.back());
    }
    return route;
}

void FireTruck::Init() {
    const engine::Handle<FireTruck> self(this);
    // The callback holds a handle, so a call after the truck is gone does nothing, and finish is
    // not run then.
    onPutAwayFire = [self](House& house, Finish finish, bool isWatering) {
        if (FireTruck* truck = self.Get()) truck->Water(house, std::move(finish), isWatering);
    };
}

// One cell per car, its gridPos, with cars already out left aside. Without a level the list is
// empty and each cell counts as free.
std::vector<GridPos> FireTruck::OccupiedCells() const {
    std::vector<GridPos> cells;
    if (const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel())
        for (const auto& car : level->listCar)
            if (car && !car->isGetOut) cells.push_back(car->gridPos);
    return cells;
}

void FireTruck::FindPath() {
    // Cleared before the early returns, so a failed search leaves no ways of an earlier board
    // behind.
    ListPath.clear();
    ListRoad.clear();
    const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    if (!level) return;
    if (level->listHouse().empty() || !level->listHouse().front()) {
        engine::Debug::LogError("FireTruck.FindPath: the board has no house for " + gameObject()->name());
        return;
    }
    const GridPos end = level->listHouse().front()->roadTilePos;
    // The road map's order: the board's tiles as the build made them, then the extension tiles.
    std::vector<GridPos> mapOrder;
    // Filled in step with mapOrder: the same index means the same tile, which BuildRoute relies on
    // to find the last corner's cell.
    std::vector<glm::vec3> tilePositions;
    for (const auto* list : {&level->ListRoadTile(), &level->ListExtendTile()})
        for (const auto& tile : *list)
            if (tile) {
                mapOrder.push_back(tile->gridPos);
                tilePositions.push_back(tile->transform()->position());
            }
    // Taken once, so the whole search works on the same state of the board.
    const std::vector<GridPos> occupied = OccupiedCells();
    const WaySearch search = SearchWays(mapOrder, gridPos, end, [&occupied](GridPos p) {
        return std::find(occupied.begin(), occupied.end(), p) != occupied.end();
    });
    if (!search.isComplete)
        engine::Debug::LogWarning("FireTruck.FindPath: the search of " + gameObject()->name() +
                                  " stopped after " + std::to_string(search.steps) +
                                  " steps; the best way found is taken");
    // Adds one tile list per way, so an index into ListPath also fits ListRoad. Cells missing from
    // dictRoadTile are left out of the list.
    for (const std::vector<GridPos>& way : search.ways) {
        std::vector<engine::Handle<RoadTile>> tiles;
        for (GridPos p : way)
            if (const auto it = level->dictRoadTile.find(p); it != level->dictRoadTile.end())
                tiles.push_back(it->second);
        ListRoad.push_back(std::move(tiles));
    }
    ListPath = search.ways;
    if (search.chosen < 0) {
        engine::Debug::LogError("FireTruck.FindPath: no way from " + gameObject()->name() +
                                " to the house's road cell " + GridPosText(end));
        return;
    }
    const std::vector<GridPos>& way = ListPath[static_cast<size_t>(search.chosen)];
    std::vector<glm::vec3> positions;
    // The positions match the cells in way one to one only if dictRoadTile knows each of those
    // cells.
    for (const auto& tile : ListRoad[static_cast<size_t>(search.chosen)])
        positions.push_back(tile->transform()->position());
    if (positions.size() < 2) {
        engine::Debug::LogError("FireTruck.FindPath: the way of " + gameObject()->name() +
                                " is a single cell");
        return;
    }
    const Route route = BuildRoute(positions, way, tilePositions, mapOrder);
    // The corner cells, not all cells of the way, become the route that the cars controller tests
    // for blocks and barriers.
    if (carInfo) carInfo->path = route.corners;
    Car::Init(route.movePath);
}

// Looks at the cars as they stand now, not as they stood during FindPath. One kept way without an
// occupied cell is enough; with no ways kept the answer is false.
bool FireTruck::isFreePath() const {
    const std::vector<GridPos> occupied = OccupiedCells();
    for (const auto& way : ListRoad) {
        const bool isFree = std::none_of(way.begin(), way.end(), [&](const engine::Handle<RoadTile>& tile) {
            return tile && std::find(occupied.begin(), occupied.end(), tile->gridPos) != occupied.end();
        });
        if (isFree) return true;
    }
    return false;
}

// With water the run is: wait WATER_DELAY, pause the truck and spray, wait WATER_TIME, then call
// finish and drive on. Without water, finish runs before this method returns. In both cases
// isWatering is still true while finish runs. If the truck is destroyed during a wait, finish is
// not called.
void FireTruck::Water(House& house, Finish finish, bool withWater) {
    isWatering = true;
    if (!withWater) {
        if (finish) finish();
        isWatering = false;
        return;
    }
    const engine::Handle<FireTruck> self(this);
    // Read now and stored as a value, so the delayed call does not need the house.
    const glm::vec3 dir = house.Dir();
    engine::Tweens::DelayedCall(
        WATER_DELAY,
        [self, dir, finish] {
            FireTruck* truck = self.Get();
            if (!truck) return;
            truck->Pause();
            if (engine::ParticleSystem* water = truck->waterParticle.Get()) {
                water->gameObject()->SetActive(true);
                water->Play();
                // Our emitter sprays along its forward axis: forward towards the house, up off the board.
                const glm::vec3 z = UnitOrZero(dir);
                const glm::vec3 y(0.0f, 0.0f, -1.0f);
                // The columns are the right, up and forward axes. For a house in direction (0, 1,
                // 0), up is (0, 0, -1) and their cross product gives right as (1, 0, 0). The
                // direction must lie in the board plane and not be zero, or the matrix is no
                // rotation.
                water->transform()->SetRotation(glm::quat_cast(glm::mat3(glm::cross(y, z), y, z)));
            }
            engine::Tweens::DelayedCall(
                WATER_TIME,
                [self, finish] {
                    // Looked up again, because the truck may have gone while the water was
                    // running.
                    FireTruck* t = self.Get();
                    if (!t) return;
                    if (finish) finish();
                    t->UnPause();
                    if (engine::ParticleSystem* water = t->waterParticle.Get()) {
                        water->Stop();
                        water->gameObject()->SetActive(false);
                    }
                    t->isWatering = false;
                },
                true);
        },
        true);
}

} // namespace Zarvo::TrafficEscape
