#include "tools/LevelGenerator.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>

#include "core/util/RandomPro.h"
#include "modes/traffic_escape/LevelRules.h"
#include "modes/traffic_escape/RoadNetwork.h"
#include "modes/traffic_escape/VehicleRoute.h"

namespace Zarvo::Tools {

namespace {

using TrafficEscape::GridPos;
using TrafficEscape::LevelGrid;
using TrafficEscape::LevelRules;
using TrafficEscape::RoadNetwork;
using TrafficEscape::VehicleRoute;

constexpr int MAX_CELLS = LevelRecipe::MAX_SIDE * LevelRecipe::MAX_SIDE;
using CellSet = std::bitset<MAX_CELLS>;

constexpr const char* EMPTY_CELL = "0";
constexpr int CATEGORY_STRAIGHT = 0, CATEGORY_TURN = 1, CATEGORY_U_TURN = 2;
constexpr int LAYOUT_TRIES = 200;
constexpr size_t MIN_BULLDOZER_ROUTE = 3;
// The vehicle's body box (CarCollider) and what must stay clear of it, in cells.
constexpr float BODY_OVERHANG = 0.4f;
constexpr float BODY_HALF_WIDTH = 0.35f;
constexpr float WALKER_REACH = 0.2f + 0.25f;  // the walker's half box and a margin
constexpr float TRIGGER_REACH = 0.15f + 0.2f; // half the trigger's thickness and a margin
constexpr int SWING_STEPS = 18;
constexpr int WALK_SAMPLES = 10; // samples a cell

// A turn of a route: the vehicle pivots on its front at the cell and its body swings from behind the way
// in to behind the way out.
struct Turn {
    glm::vec2 cell{0.0f};
    glm::vec2 in{0.0f}, out{0.0f};
};

struct Candidate {
    char type = 'C';
    GridPos front{0, 0};
    std::string facing;
    std::string move;
    int category = CATEGORY_STRAIGHT;
    CellSet body;
    CellSet route;                          // board cells the route is tested on, the own body left out
    std::vector<std::pair<int, int>> steps; // the route's cells in order, with their distance from the front
    std::vector<Turn> turns;                // where the body swings round
};

struct Placed {
    const Candidate* candidate = nullptr;
    CellSet obstacles; // a bulldozer's obstacles
    std::vector<int> obstacleCells;
    int endLength = 1;   // vehicles in the longest chain of blocking that ends here
    int startLength = 1; // vehicles in the longest chain that starts here
};

// Where a candidate fits into the order of leaving, and how deep the blocking gets with it.
struct Fit {
    const Candidate* candidate = nullptr;
    int low = 0, high = 0; // it may leave at any position from low to high
    int chain = 1;         // the longest chain through it
};

class Builder {
public:
    Builder(const LevelRecipe& recipe, std::int32_t seed) : m_Recipe(recipe), m_Random(seed) {}

    GeneratedLevel Run() {
        GeneratedLevel level;
        if (m_Recipe.width < 3 || m_Recipe.height < 3 || m_Recipe.width > LevelRecipe::MAX_SIDE ||
            m_Recipe.height > LevelRecipe::MAX_SIDE) {
            level.error = "board size out of range";
            return level;
        }
        m_W = m_Recipe.width;
        m_H = m_Recipe.height;
        if (!LayRoads()) {
            level.error = "the roads do not fit the board";
            return level;
        }
        MakeCandidates();
        PlaceVehicles();
        FixCarParity();
        m_WalkCrosser.assign(m_Order.size(), false);
        m_LightPasser.assign(m_Order.size(), false);
        PlaceWalkers();
        PlaceLights();
        PlaceBarriers();
        return Finish();
    }

private:
    int Index(GridPos p) const { return p.x + p.y * m_W; }
    bool Inside(GridPos p) const { return p.x >= 0 && p.x < m_W && p.y >= 0 && p.y < m_H; }
    const std::string& RoadAt(GridPos p) const { return m_Road[static_cast<size_t>(Index(p))]; }
    bool IsRoad(GridPos p) const { return Inside(p) && !RoadAt(p).empty(); }

    // Positions in [1, side - 2] at least two apart, spread out when there is room.
    std::optional<std::vector<int>> PickLines(int count, int side) {
        if (count <= 0) return std::vector<int>{};
        std::vector<int> all;
        for (int i = 1; i <= side - 2; ++i)
            all.push_back(i);
        for (int tries = 0; tries < LAYOUT_TRIES; ++tries) {
            m_Random.Shuffle(all);
            std::vector<int> pick(all.begin(),
                                  all.begin() + std::min<size_t>(all.size(), static_cast<size_t>(count)));
            if (static_cast<int>(pick.size()) < count) return std::nullopt;
            std::sort(pick.begin(), pick.end());
            bool ok = true;
            const int wanted = tries < LAYOUT_TRIES / 2 ? 3 : 2;
            for (size_t i = 1; i < pick.size(); ++i)
                ok = ok && pick[i] - pick[i - 1] >= wanted;
            if (ok) return pick;
        }
        return std::nullopt;
    }

    bool LayRoads() {
        m_Road.assign(static_cast<size_t>(m_W * m_H), std::string());
        const auto columns = PickLines(m_Recipe.roadColumns, m_W);
        const auto rows = PickLines(m_Recipe.roadRows, m_H);
        if (!columns || !rows || columns->empty() || rows->empty()) return false;
        for (int x : *columns)
            for (int y = 0; y < m_H; ++y)
                m_Road[static_cast<size_t>(Index({x, y}))] = "V";
        for (int y : *rows)
            for (int x = 0; x < m_W; ++x) {
                std::string& cell = m_Road[static_cast<size_t>(Index({x, y}))];
                cell = cell.empty() ? "H" : "X";
            }
        for (int s = 0; s < m_Recipe.stubRoads; ++s)
            AddStub(*columns, *rows);
        return true;
    }

    // A road from one edge to the nearest crossing road, ending in a crossroads there.
    void AddStub(const std::vector<int>& columns, const std::vector<int>& rows) {
        for (int tries = 0; tries < LAYOUT_TRIES; ++tries) {
            const bool vertical = m_Random.BinaryChoice();
            const bool fromHigh = m_Random.BinaryChoice();
            const std::vector<int>& parallel = vertical ? columns : rows;
            const std::vector<int>& crossing = vertical ? rows : columns;
            const int side = vertical ? m_W : m_H;
            const int at = m_Random.RangeFromTo(1, side - 2);
            const bool clear =
                std::all_of(parallel.begin(), parallel.end(), [&](int p) { return std::abs(p - at) >= 2; });
            if (!clear) continue;
            const int end = fromHigh ? *std::max_element(crossing.begin(), crossing.end())
                                     : *std::min_element(crossing.begin(), crossing.end());
            const int edge = fromHigh ? (vertical ? m_H : m_W) - 1 : 0;
            const int step = fromHigh ? -1 : 1;
            std::vector<GridPos> cells;
            bool free = true;
            for (int k = edge; k != end; k += step) {
                const GridPos p = vertical ? GridPos{at, k} : GridPos{k, at};
                // Keep a free cell beside the stub so it never runs along another road.
                const GridPos a = vertical ? GridPos{at - 1, k} : GridPos{k, at - 1};
                const GridPos b = vertical ? GridPos{at + 1, k} : GridPos{k, at + 1};
                free = free && !IsRoad(p) && !IsRoad(a) && !IsRoad(b);
                cells.push_back(p);
            }
            if (!free || cells.size() < 2) continue;
            for (const GridPos& p : cells)
                m_Road[static_cast<size_t>(Index(p))] = vertical ? "V" : "H";
            m_Road[static_cast<size_t>(Index(vertical ? GridPos{at, end} : GridPos{end, at}))] = "X";
            return;
        }
    }

    LevelGrid RoadGrid() const {
        LevelGrid grid(static_cast<size_t>(m_H),
                       std::vector<std::string>(static_cast<size_t>(m_W), EMPTY_CELL));
        for (int y = 0; y < m_H; ++y)
            for (int x = 0; x < m_W; ++x)
                if (IsRoad({x, y}))
                    grid[static_cast<size_t>(m_H - 1 - y)][static_cast<size_t>(x)] = RoadAt({x, y});
        return grid;
    }

    void MakeCandidates() {
        const RoadNetwork network = RoadNetwork::Build(RoadGrid(), false);
        static const std::vector<std::string> FACINGS{"L", "R", "U", "D"};
        static const std::vector<std::pair<std::string, int>> MOVES{{"S", CATEGORY_STRAIGHT},
                                                                    {"L", CATEGORY_TURN},
                                                                    {"R", CATEGORY_TURN},
                                                                    {"UL", CATEGORY_U_TURN},
                                                                    {"UR", CATEGORY_U_TURN}};
        for (int y = 0; y < m_H; ++y) {
            for (int x = 0; x < m_W; ++x) {
                const GridPos front{x, y};
                if (!IsRoad(front)) continue;
                for (const std::string& facing : FACINGS) {
                    const GridPos d = LevelRules::GetVectorObjectDirection(facing);
                    const bool horizontal = d.y == 0;
                    for (const char type : {'C', 'T', 'B'}) {
                        const int size = LevelRules::GetObjectSize(std::string(1, type));
                        CellSet body;
                        bool fits = true;
                        for (int k = 0; k < size && fits; ++k) {
                            const GridPos p = front - k * d;
                            fits = IsRoad(p) && (RoadAt(p) == "X" || RoadAt(p) == (horizontal ? "H" : "V"));
                            if (fits) body.set(static_cast<size_t>(Index(p)));
                        }
                        if (!fits) continue;
                        for (const auto& [move, category] : MOVES)
                            AddCandidate(network, type, front, facing, move, category, body);
                    }
                }
            }
        }
    }

    void AddCandidate(const RoadNetwork& network, char type, GridPos front, const std::string& facing,
                      const std::string& move, int category, const CellSet& body) {
        const std::vector<GridPos> path = VehicleRoute::GetCarPath(network, front, facing, move);
        for (const GridPos& p : path)
            if (!network.IsRoad(p)) return;
        if (Inside(path.back())) return;
        Candidate candidate;
        candidate.type = type;
        candidate.front = front;
        candidate.facing = facing;
        candidate.move = move;
        candidate.category = category;
        candidate.body = body;
        int along = 0;
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const GridPos a = path[i], b = path[i + 1];
            if (a == b) continue;
            const GridPos step{(b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
            for (GridPos c = a; c != b; c += step, ++along) {
                if (!Inside(c)) continue;
                const auto index = static_cast<size_t>(Index(c));
                if (body.test(index)) {
                    if (c != front) return; // a route back over its own body
                    continue;
                }
                candidate.route.set(index);
                candidate.steps.emplace_back(Index(c), along);
            }
        }
        GridPos heading = LevelRules::GetVectorObjectDirection(facing);
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            const GridPos d = path[i + 1] - path[i];
            const GridPos out{(d.x > 0) - (d.x < 0), (d.y > 0) - (d.y < 0)};
            if (out == heading || out == GridPos{0, 0}) continue;
            candidate.turns.push_back({glm::vec2(path[i]), glm::vec2(heading), glm::vec2(out)});
            heading = out;
        }
        // A bulldozer needs room on its way for its obstacles.
        if (type == 'B' && candidate.route.count() < MIN_BULLDOZER_ROUTE) return;
        m_Candidates.push_back(std::move(candidate));
    }

    int PickCategory() {
        const int roll = m_Random.RangeFromTo(1, 100);
        if (roll <= m_Recipe.uTurnPercent) return CATEGORY_U_TURN;
        if (roll <= m_Recipe.uTurnPercent + m_Recipe.turnPercent) return CATEGORY_TURN;
        return CATEGORY_STRAIGHT;
    }

    // The types in placement order: bulldozers never first, so their obstacles have vehicles to hold back.
    std::vector<char> TypePlan() {
        const int total = std::max(m_Recipe.vehicles, m_Recipe.bulldozers);
        std::vector<char> rest;
        for (int i = 0; i < m_Recipe.trucks; ++i)
            rest.push_back('T');
        while (static_cast<int>(rest.size()) + m_Recipe.bulldozers < total)
            rest.push_back('C');
        m_Random.Shuffle(rest);
        std::vector<char> plan = rest;
        for (int b = 0; b < m_Recipe.bulldozers; ++b) {
            const int low = std::max(1, static_cast<int>(plan.size()) / 3);
            const int at = m_Random.RangeFromTo(low, static_cast<int>(plan.size()));
            plan.insert(plan.begin() + at, 'B');
        }
        return plan;
    }

    // Whether a leaves before b must hold: a's body (or, for a vehicle that is no bulldozer, a's
    // obstacles) stands on b's route.
    static bool Holds(const Placed& a, const Candidate& b) {
        return (a.candidate->body & b.route).any() || (b.type != 'B' && (a.obstacles & b.route).any());
    }

    std::optional<Fit> FitOf(const Candidate& candidate) const {
        if ((candidate.body & m_Occupied).any()) return std::nullopt;
        Fit fit;
        fit.candidate = &candidate;
        int lastBefore = -1, firstAfter = static_cast<int>(m_Order.size());
        int endBefore = 0, startAfter = 0;
        for (int i = 0; i < static_cast<int>(m_Order.size()); ++i) {
            const Placed& placed = m_Order[static_cast<size_t>(i)];
            if (Holds(placed, candidate)) {
                lastBefore = i;
                endBefore = std::max(endBefore, placed.endLength);
            }
            if ((candidate.body & placed.candidate->route).any()) {
                firstAfter = std::min(firstAfter, i);
                startAfter = std::max(startAfter, placed.startLength);
            }
        }
        if (lastBefore >= firstAfter) return std::nullopt;
        fit.low = lastBefore + 1;
        fit.high = firstAfter;
        fit.chain = endBefore + 1 + startAfter;
        return fit;
    }

    void UpdateChains() {
        const int n = static_cast<int>(m_Order.size());
        m_Depth = 0;
        for (int j = 0; j < n; ++j) {
            Placed& b = m_Order[static_cast<size_t>(j)];
            b.endLength = 1;
            for (int i = 0; i < j; ++i)
                if (Holds(m_Order[static_cast<size_t>(i)], *b.candidate))
                    b.endLength = std::max(b.endLength, m_Order[static_cast<size_t>(i)].endLength + 1);
            m_Depth = std::max(m_Depth, b.endLength);
        }
        for (int i = n - 1; i >= 0; --i) {
            Placed& a = m_Order[static_cast<size_t>(i)];
            a.startLength = 1;
            for (int j = i + 1; j < n; ++j)
                if (Holds(a, *m_Order[static_cast<size_t>(j)].candidate))
                    a.startLength = std::max(a.startLength, m_Order[static_cast<size_t>(j)].startLength + 1);
        }
    }

    void PlaceVehicles() {
        const std::vector<char> plan = TypePlan();
        int obstaclesLeft = m_Recipe.obstacles;
        int bulldozersLeft = m_Recipe.bulldozers;
        for (const char type : plan) {
            const std::optional<Fit> fit = Choose(type, PickCategory());
            if (!fit) continue;
            Placed placed;
            placed.candidate = fit->candidate;
            const int at = m_Random.RangeFromTo(fit->low, fit->high);
            m_Occupied |= fit->candidate->body;
            m_Order.insert(m_Order.begin() + at, std::move(placed));
            if (type == 'B') {
                const int share =
                    bulldozersLeft > 0 ? (obstaclesLeft + bulldozersLeft - 1) / bulldozersLeft : 0;
                --bulldozersLeft;
                for (int k = 0; k < share; ++k)
                    if (PlaceObstacle(at)) --obstaclesLeft;
            }
            UpdateChains();
        }
    }

    std::optional<Fit> Choose(char type, int category) {
        std::vector<Fit> fits;
        for (const int wanted : {category, -1}) {
            for (const Candidate& candidate : m_Candidates) {
                if (candidate.type != type || (wanted >= 0 && candidate.category != wanted)) continue;
                const std::optional<Fit> fit = FitOf(candidate);
                if (fit && std::max(m_Depth, fit->chain) <= m_Recipe.chainDepth) fits.push_back(*fit);
            }
            if (!fits.empty()) break;
        }
        if (fits.empty()) return std::nullopt;
        // Mostly the candidates that lengthen chains the most, sometimes any that touches another vehicle.
        const int roll = m_Random.RangeFromTo(1, 10);
        int floor = 1;
        if (roll <= 6) {
            for (const Fit& f : fits)
                floor = std::max(floor, f.chain);
        } else if (roll <= 9) {
            floor = 2;
        }
        std::vector<Fit> pool;
        for (const Fit& f : fits)
            if (f.chain >= floor) pool.push_back(f);
        return m_Random.Sample(pool.empty() ? fits : pool);
    }

    // An obstacle on the route of the bulldozer at position at, where vehicles that leave after it would
    // meet it, when there is such a cell; never on the route of a vehicle that leaves before it.
    bool PlaceObstacle(int at) {
        Placed& bulldozer = m_Order[static_cast<size_t>(at)];
        std::vector<int> holding, any;
        for (int i = 0; i < MAX_CELLS; ++i) {
            const auto bit = static_cast<size_t>(i);
            if (!bulldozer.candidate->route.test(bit) || m_Occupied.test(bit)) continue;
            bool safe = true, holds = false;
            for (int j = 0; j < static_cast<int>(m_Order.size()); ++j) {
                const Candidate& other = *m_Order[static_cast<size_t>(j)].candidate;
                if (other.type == 'B' || !other.route.test(bit)) continue;
                if (j < at) safe = false;
                if (j > at) holds = true;
            }
            if (!safe) continue;
            any.push_back(i);
            if (holds) holding.push_back(i);
        }
        const std::vector<int>& pool = holding.empty() ? any : holding;
        if (pool.empty()) return false;
        const int cell = m_Random.Sample(pool);
        m_Occupied.set(static_cast<size_t>(cell));
        bulldozer.obstacles.set(static_cast<size_t>(cell));
        bulldozer.obstacleCells.push_back(cell);
        return true;
    }

    // Hazards ------------------------------------------------------------------------------------------

    static GridPos Across(const std::string& road) { return road == "H" ? GridPos{0, 1} : GridPos{1, 0}; }

    // A straight road cell free of bodies, obstacles and other hazards.
    bool IsFreeStraight(GridPos c) const {
        if (!IsRoad(c) || RoadAt(c) == "X") return false;
        const auto i = static_cast<size_t>(Index(c));
        return !m_Occupied.test(i) && !m_Hazard.test(i);
    }
    // An empty cell beside the roads that nothing stands on.
    bool IsFreeGround(GridPos c) const {
        return Inside(c) && !IsRoad(c) && !m_Hazard.test(static_cast<size_t>(Index(c)));
    }
    // Whether the body of vehicle v, swinging round at one of its turns, comes within reach of a point (in
    // cells). The front pivots from just before the turn cell while it drives one cell on; the body runs
    // back from 0.4 past the front's centre to 0.4 past the last cell's.
    bool IsSwept(int v, glm::vec2 point, float reach) const {
        const Candidate& c = *m_Order[static_cast<size_t>(v)].candidate;
        const float tail = static_cast<float>(c.body.count()) - 1.0f + BODY_OVERHANG;
        for (const Turn& turn : c.turns) {
            for (int k = 0; k <= SWING_STEPS; ++k) {
                const float f = static_cast<float>(k) / SWING_STEPS;
                const float angle = f * 1.5707964f;
                const glm::vec2 heading = std::cos(angle) * turn.in + std::sin(angle) * turn.out;
                const glm::vec2 front = turn.cell + (f - 0.1f) * turn.out;
                const glm::vec2 q = point - front;
                const float along = glm::dot(q, heading);
                const float side = std::abs(q.x * heading.y - q.y * heading.x);
                if (along >= -tail - reach && along <= BODY_OVERHANG + reach &&
                    side <= BODY_HALF_WIDTH + reach)
                    return true;
            }
        }
        return false;
    }
    // Whether a vehicle that does not drive over the cell `skipRoute` swings over a point near the cell
    // (any vehicle for a point on the ground beside it).
    bool IsSwept(glm::vec2 point, float reach, GridPos skipRoute, bool isOnRoad) const {
        for (int v = 0; v < static_cast<int>(m_Order.size()); ++v) {
            if (isOnRoad &&
                m_Order[static_cast<size_t>(v)].candidate->route.test(static_cast<size_t>(Index(skipRoute))))
                continue;
            if (IsSwept(v, point, reach)) return true;
        }
        return false;
    }
    // A walker's line over the cell c, from the ground on one side to the other: the part over the road is
    // met in time by the vehicles that drive over it, every other part must be out of every swing.
    bool IsWalkSwept(GridPos c, GridPos across) const {
        for (int k = -WALK_SAMPLES; k <= WALK_SAMPLES; ++k) {
            const float t = static_cast<float>(k) / WALK_SAMPLES;
            const glm::vec2 point = glm::vec2(c) + t * glm::vec2(across);
            if (IsSwept(point, WALKER_REACH, c, std::abs(t) < 0.5f)) return true;
        }
        return false;
    }
    // The trigger a red light lays across the guarded cell.
    bool IsTriggerSwept(GridPos g, GridPos across) const {
        for (int k = -WALK_SAMPLES / 2; k <= WALK_SAMPLES / 2; ++k) {
            const float t = static_cast<float>(k) / WALK_SAMPLES;
            if (IsSwept(glm::vec2(g) + t * glm::vec2(across), TRIGGER_REACH, g, true)) return true;
        }
        return false;
    }
    // The vehicles whose route drives over the cell, with the cells from their front to it.
    std::vector<std::pair<int, int>> CrossersOf(GridPos c) const {
        std::vector<std::pair<int, int>> crossers;
        for (int v = 0; v < static_cast<int>(m_Order.size()); ++v)
            for (const auto& [cell, along] : m_Order[static_cast<size_t>(v)].candidate->steps)
                if (cell == Index(c)) crossers.emplace_back(v, along);
        return crossers;
    }
    void Mark(GridPos c, std::string text) {
        m_Hazard.set(static_cast<size_t>(Index(c)));
        m_Marks.emplace_back(Index(c), std::move(text));
    }
    std::string Heading(const std::string& road) {
        const bool first = m_Random.BinaryChoice();
        return road == "H" ? (first ? "L" : "R") : (first ? "U" : "D");
    }

    // A walker crosses a straight road cell from the ground on one side to the ground on the other.
    void PlaceWalkers() {
        for (int id = 1; id <= m_Recipe.walkers; ++id) {
            std::vector<int> spots;
            for (int i = 0; i < m_W * m_H; ++i) {
                const GridPos c{i % m_W, i / m_W};
                if (!IsFreeStraight(c)) continue;
                const GridPos across = Across(RoadAt(c));
                if (!IsFreeGround(c + across) || !IsFreeGround(c - across) || IsWalkSwept(c, across))
                    continue;
                const auto crossers = CrossersOf(c);
                const bool timed = std::all_of(crossers.begin(), crossers.end(), [&](const auto& crosser) {
                    const auto v = static_cast<size_t>(crosser.first);
                    const int length = static_cast<int>(m_Order[v].candidate->body.count());
                    return !m_WalkCrosser[v] && crosser.second + length <= LevelRecipe::WALK_REACH;
                });
                if (timed && !crossers.empty()) spots.push_back(i);
            }
            if (spots.empty()) return;
            const int i = m_Random.Sample(spots);
            const GridPos c{i % m_W, i / m_W};
            for (const auto& crosser : CrossersOf(c))
                m_WalkCrosser[static_cast<size_t>(crosser.first)] = true;
            const GridPos across = Across(RoadAt(c)) * (m_Random.BinaryChoice() ? 1 : -1);
            const std::string walker = "P-" + std::to_string(id);
            Mark(c, std::string(LevelRules::CROSSWALK_TOKEN) + "-" + RoadAt(c));
            Mark(c + across, walker + "-S");
            Mark(c - across, walker + "-F");
        }
    }

    // A light stands on the ground beside a straight road cell, with no other road on its far side, so
    // the guarded cell is the one the board picks.
    void PlaceLights() {
        for (int n = 0; n < m_Recipe.lights; ++n) {
            std::vector<std::pair<int, int>> spots; // the light's cell, the guarded cell
            for (int i = 0; i < m_W * m_H; ++i) {
                const GridPos p{i % m_W, i / m_W};
                if (!IsFreeGround(p)) continue;
                for (const GridPos side : {GridPos{0, 1}, GridPos{0, -1}, GridPos{1, 0}, GridPos{-1, 0}}) {
                    const GridPos g = p + side;
                    if (!IsFreeStraight(g) || m_Guarded.test(static_cast<size_t>(Index(g)))) continue;
                    if (Across(RoadAt(g)) != side && Across(RoadAt(g)) != -side) continue;
                    if (IsTriggerSwept(g, side)) continue;
                    if (IsRoad(p - side)) continue;
                    const auto crossers = CrossersOf(g);
                    const bool untimed = std::none_of(crossers.begin(), crossers.end(), [&](const auto& c) {
                        return m_WalkCrosser[static_cast<size_t>(c.first)];
                    });
                    if (untimed && !crossers.empty()) spots.emplace_back(i, Index(g));
                }
            }
            if (spots.empty()) return;
            const auto [light, guarded] = m_Random.Sample(spots);
            const GridPos g{guarded % m_W, guarded / m_W};
            for (const auto& crosser : CrossersOf(g))
                m_LightPasser[static_cast<size_t>(crosser.first)] = true;
            m_Guarded.set(static_cast<size_t>(guarded));
            const std::string heading = Heading(RoadAt(g));
            Mark({light % m_W, light / m_W}, "TL-" + heading + "-" + (m_Random.BinaryChoice() ? "1" : "2"));
        }
    }

    // An open barrier lies across a straight road cell that vehicles drive through; its pillars stand on
    // the cells either side.
    void PlaceBarriers() {
        for (int n = 0; n < m_Recipe.barriers; ++n) {
            std::vector<int> spots;
            for (int i = 0; i < m_W * m_H; ++i) {
                const GridPos c{i % m_W, i / m_W};
                if (!IsFreeStraight(c) || m_Guarded.test(static_cast<size_t>(i)) || CrossersOf(c).empty())
                    continue;
                const GridPos across = Across(RoadAt(c));
                const auto clear = [&](GridPos p) {
                    return !Inside(p) || !m_Hazard.test(static_cast<size_t>(Index(p)));
                };
                if (clear(c + across) && clear(c - across)) spots.push_back(i);
            }
            if (spots.empty()) return;
            const int i = m_Random.Sample(spots);
            const GridPos c{i % m_W, i / m_W};
            const std::string& road = RoadAt(c);
            const std::string across =
                road == "H" ? (m_Random.BinaryChoice() ? "U" : "D") : (m_Random.BinaryChoice() ? "L" : "R");
            Mark(c, "BR-O-" + across + "-1-" + road);
        }
    }

    int CarCount() const {
        return static_cast<int>(std::count_if(m_Order.begin(), m_Order.end(),
                                              [](const Placed& p) { return p.candidate->type == 'C'; }));
    }

    // Match boards pair their cars: drop the car that holds back the fewest when the count is wrong.
    void FixCarParity() {
        if (CarCount() % 2 == (m_Recipe.isOddCars ? 1 : 0)) return;
        int drop = -1;
        const auto weight = [&](int i) {
            const Placed& p = m_Order[static_cast<size_t>(i)];
            return p.endLength + p.startLength;
        };
        for (int i = 0; i < static_cast<int>(m_Order.size()); ++i)
            if (m_Order[static_cast<size_t>(i)].candidate->type == 'C' &&
                (drop < 0 || weight(i) < weight(drop)))
                drop = i;
        if (drop >= 0) {
            m_Order.erase(m_Order.begin() + drop);
            UpdateChains();
        }
    }

    GeneratedLevel Finish() {
        GeneratedLevel level;
        level.grid = RoadGrid();
        const auto cellOf = [&](int index) -> std::string& {
            const int x = index % m_W, y = index / m_W;
            return level.grid[static_cast<size_t>(m_H - 1 - y)][static_cast<size_t>(x)];
        };
        for (const Placed& placed : m_Order) {
            const Candidate& c = *placed.candidate;
            std::string& cell = cellOf(Index(c.front));
            cell = std::string(1, c.type) + "-" + c.facing + "-" + c.move + "-" + cell;
            level.cars += c.type == 'C';
            level.trucks += c.type == 'T';
            level.bulldozers += c.type == 'B';
            level.chainDepth = std::max(level.chainDepth, placed.endLength);
            for (int obstacle : placed.obstacleCells) {
                std::string& o = cellOf(obstacle);
                o = "O-" + o;
                ++level.obstacles;
            }
        }
        for (const auto& [index, text] : m_Marks) {
            cellOf(index) = text;
            level.walkers += text.starts_with("P-") && text.ends_with("-S");
            level.lights += text.starts_with("TL-");
            level.barriers += text.starts_with("BR-");
        }
        const int vehicles = level.cars + level.trucks + level.bulldozers;
        if (vehicles == 0) {
            level.error = "no vehicle fits the board";
            return level;
        }
        if (m_Recipe.obstacles > 0 && level.obstacles == 0) {
            level.error = "no obstacle fits a bulldozer's way";
            return level;
        }
        if (m_Recipe.walkers > 0 && level.walkers == 0) {
            level.error = "no crosswalk fits a vehicle's way";
            return level;
        }
        if (m_Recipe.lights > 0 && level.lights == 0) {
            level.error = "no traffic light fits beside a vehicle's way";
            return level;
        }
        if (m_Recipe.barriers > 0 && level.barriers == 0) {
            level.error = "no barrier fits a vehicle's way";
            return level;
        }
        level.isMade = true;
        level.text = LevelGenerator::ToText(level.grid, "");
        return level;
    }

    const LevelRecipe& m_Recipe;
    RandomPro m_Random;
    int m_W = 0, m_H = 0;
    std::vector<std::string> m_Road; // "", "H", "V" or "X" per board cell
    std::vector<Candidate> m_Candidates;
    std::vector<Placed> m_Order;                      // the order of leaving: the first leaves first
    CellSet m_Occupied;                               // bodies and obstacles
    CellSet m_Hazard;                                 // crosswalks, walkers' ends, lights and barriers
    CellSet m_Guarded;                                // road cells a light guards
    std::vector<std::pair<int, std::string>> m_Marks; // hazard cells and their text
    std::vector<bool> m_WalkCrosser, m_LightPasser;   // per vehicle of the order
    int m_Depth = 0;                                  // the longest chain of blocking so far
};

} // namespace

GeneratedLevel LevelGenerator::Generate(const LevelRecipe& recipe, std::int32_t seed) {
    return Builder(recipe, seed).Run();
}

std::string LevelGenerator::ToText(const LevelGrid& grid, const std::string& note) {
    std::string text;
    for (const auto& row : grid) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += ',';
            text += row[c];
        }
        text += '\n';
    }
    text += "---\n";
    if (!note.empty()) text += note + "\n";
    return text;
}

} // namespace Zarvo::Tools
