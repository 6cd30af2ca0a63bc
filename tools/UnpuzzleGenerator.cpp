/*
 * Turns a level number into one unpuzzle grid by repeated trial. PlanOf derives the size and the
 * counts, Draw fills a grid from them with seeded random picks, and Generate keeps the
 * best-scoring draft that the level reader accepts and the solver wins. The seed depends only on
 * the level and the attempt, so adding, removing or reordering a random pick in Draw changes the
 * boards that come out. Drafts are solved under a loose move limit, which is replaced at the end
 * by the length of the solution found plus the plan's slack.
 */
#include "tools/UnpuzzleGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "modes/unpuzzle/UnpuzzleRules.h"
#include "tools/UnpuzzleSolver.h"

namespace Zarvo::Tools {
namespace {

using Unpuzzle::GridPos;
using Unpuzzle::ObjectType;
using Unpuzzle::UnpuzzleRules;

// The level at which the plan stops growing. Higher numbers get the plan of level 200 but still
// their own seed, so their boards can differ.
constexpr int LEVELS = 200;
// A draft that takes the solver longer than this is dropped for the next seed.
constexpr int GENERATE_STATES = 40000;
// The directions Draw picks from; a fifth entry would need the size and the random index in Draw
// changed with it.
constexpr int CAR_CODES[4] = {2, 3, 4, 5};

// A small seeded generator of our own: the same numbers on every platform and library.
class Rng {
public:
    // A xorshift state of zero would stay zero for good; adding 1 keeps seed 0 from starting
    // there.
    explicit Rng(uint64_t seed) : m_State(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 7;
        m_State ^= m_State << 17;
        // Drops the lowest 16 bits of the state and returns the 32 above them.
        return static_cast<uint32_t>(m_State >> 16);
    }
    // Gives 0 to n - 1. For n of 0 or less it returns 0 without advancing the state, so a caller
    // that indexes a list with the result must rule out an empty list first.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t m_State;
};

// The working board, stored row by row with 0 for an empty cell: at width 5, (2, 3) is index 17.
// At does not check bounds, so positions outside must be filtered with Inside beforehand.
struct Draft {
    int w = 0, h = 0;
    std::vector<int> cells;
    int At(const GridPos& p) const { return cells[static_cast<size_t>(p.x + p.y * w)]; }
    int& At(const GridPos& p) { return cells[static_cast<size_t>(p.x + p.y * w)]; }
    bool Inside(const GridPos& p) const { return UnpuzzleRules::IsInside(p, w, h); }
};

// Whether a car at p facing code drives out or parks with nothing in its way.
bool HasClearWay(const Draft& d, const GridPos& p, int code) {
    const GridPos dir = UnpuzzleRules::Direction(static_cast<ObjectType>(code));
    // Only the cells ahead are tested, not p itself, so the question can be asked of an empty cell
    // before a car is put there.
    GridPos at = p;
    for (;;) {
        at = UnpuzzleRules::CellAhead(at, dir);
        if (!d.Inside(at)) return true;
        const int c = d.At(at);
        // A parking cell ends the path as a success whatever lies behind it; another car or a
        // rotator ends it as a block.
        if (c == static_cast<int>(ObjectType::ParkingBlock)) return true;
        if (c != 0) return false;
    }
}

// Cars whose way out the cell p would block.
int BlocksOthers(const Draft& d, const GridPos& p) {
    int n = 0;
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            const int c = d.At({x, y});
            if (!Unpuzzle::IsCarCode(c)) continue;
            const GridPos dir = UnpuzzleRules::Direction(static_cast<ObjectType>(c));
            for (GridPos at = UnpuzzleRules::CellAhead({x, y}, dir); d.Inside(at);
                 at = UnpuzzleRules::CellAhead(at, dir)) {
                // Tested before the occupancy check below, so p counts as soon as the car's path
                // reaches it. The break counts each car once.
                if (at == p) {
                    ++n;
                    break;
                }
                // Something already stands in this car's path before p, so filling p would not
                // newly block it.
                if (d.At(at) != 0) break;
            }
        }
    return n;
}

// Gives up only when a planned car has no place left. Rotators, parking cells and hidden cars are
// upper limits and may come out fewer. The returned grid has no move limit yet; Generate sets it.
std::optional<Unpuzzle::Grid> Draw(const UnpuzzlePlan& plan, Rng& rng) {
    Draft d;
    d.w = plan.width;
    d.h = plan.height;
    d.cells.assign(static_cast<size_t>(d.w * d.h), 0);
    std::vector<GridPos> rotators;
    // Rotators stand inside, so every turn keeps their cars on the grid.
    for (int k = 0; k < plan.rotators; ++k) {
        std::vector<GridPos> inner;
        // On a 3x3 board this leaves only (1, 1), so a second rotator finds no cell and the outer
        // loop stops.
        for (int y = 1; y + 1 < d.h; ++y)
            for (int x = 1; x + 1 < d.w; ++x) {
                // Keeps rotators from touching, even at corners, so none stands among the eight
                // neighbours of another.
                const bool near = std::any_of(rotators.begin(), rotators.end(), [&](const GridPos& r) {
                    return std::abs(r.x - x) <= 1 && std::abs(r.y - y) <= 1;
                });
                if (!near) inner.push_back({x, y});
            }
        if (inner.empty()) break;
        const GridPos r = inner[static_cast<size_t>(rng.Below(static_cast<int>(inner.size())))];
        d.At(r) = static_cast<int>(ObjectType::Rotator);
        rotators.push_back(r);
    }
    // Parking cells on the rim.
    for (int k = 0; k < plan.parking; ++k) {
        // Rebuilt for each parking cell, so one already placed is not drawn again.
        std::vector<GridPos> rim;
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x)
                if ((x == 0 || y == 0 || x == d.w - 1 || y == d.h - 1) && d.At({x, y}) == 0)
                    rim.push_back({x, y});
        if (rim.empty()) break;
        d.At(rim[static_cast<size_t>(rng.Below(static_cast<int>(rim.size())))]) =
            static_cast<int>(ObjectType::ParkingBlock);
    }
    // Cars, each with a clear way out past those placed before: the reverse order wins.
    std::vector<GridPos> order;
    for (int k = 0; k < plan.cars; ++k) {
        struct Option {
            GridPos p;
            int code;
            int blocks;
        };
        // One entry per cell and direction, so a cell with three clear directions is three times
        // as likely to be drawn as a cell with one and the same block count.
        std::vector<Option> options;
        int best = 0;
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x) {
                if (d.At({x, y}) != 0) continue;
                const int blocks = BlocksOthers(d, {x, y});
                for (const int code : CAR_CODES)
                    if (HasClearWay(d, {x, y}, code)) {
                        options.push_back({{x, y}, code, blocks});
                        best = std::max(best, blocks);
                    }
            }
        // A board with fewer cars than planned is not used; the caller moves on to the next seed.
        if (options.empty()) return std::nullopt;
        // Mostly a place in another car's way, so that the cars wait on each other.
        std::vector<Option> pick;
        // Options with the best count are all kept, so the list is not empty when it is indexed
        // below. For the first car every count is 0 and all options qualify. The others each have
        // a 25 percent chance.
        for (const Option& o : options)
            if (o.blocks == best || rng.Chance(25)) pick.push_back(o);
        const Option& chosen = pick[static_cast<size_t>(rng.Below(static_cast<int>(pick.size())))];
        d.At(chosen.p) = chosen.code;
        order.push_back(chosen.p);
    }
    // Beside each rotator a car or two that may have to be turned before it can leave.
    std::vector<GridPos> mustLink;
    // These cars face a random way with no test for a clear path and are not entered in `order`.
    // From here on the reverse placing order no longer proves the board, and the solver has to.
    for (const GridPos& r : rotators) {
        const int extra = 1 + rng.Below(2);
        for (int k = 0; k < extra; ++k) {
            std::vector<GridPos> free;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const GridPos p{r.x + dx, r.y + dy};
                    if ((dx != 0 || dy != 0) && d.Inside(p) && d.At(p) == 0) free.push_back(p);
                }
            if (free.empty()) break;
            const GridPos p = free[static_cast<size_t>(rng.Below(static_cast<int>(free.size())))];
            d.At(p) = CAR_CODES[rng.Below(4)];
            mustLink.push_back(p);
        }
    }
    Unpuzzle::Grid g;
    g.Width = d.w;
    g.Height = d.h;
    g.Cells = d.cells;
    g.Numbers.assign(d.cells.size(), 0);
    // Links: each rotator takes up to four of the cars around it, none taken by another rotator.
    std::vector<int> linked;
    // Cells are scanned row by row, and the first four accepted fill the rotator. Cars added
    // beside a rotator skip the 40 percent chance, but they too are left out once it is full. A
    // car beside two rotators goes to the first that takes it.
    for (const GridPos& r : rotators) {
        Unpuzzle::Connection c;
        c.Index = r.x + r.y * d.w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const GridPos p{r.x + dx, r.y + dy};
                if ((dx == 0 && dy == 0) || !d.Inside(p) || !Unpuzzle::IsCarCode(d.At(p))) continue;
                const int cell = p.x + p.y * d.w;
                if (std::find(linked.begin(), linked.end(), cell) != linked.end()) continue;
                const bool must = std::find(mustLink.begin(), mustLink.end(), p) != mustLink.end();
                if (static_cast<int>(c.Connects.size()) < 4 && (must || rng.Chance(40))) {
                    c.Connects.push_back(cell);
                    linked.push_back(cell);
                }
            }
        // A rotator without links keeps its cell on the board but gets no connection entry.
        if (c.Connects.empty()) continue;
        g.Connections.push_back(c);
    }
    // Hidden cars: the k-th car to leave may wait for up to k countdowns before it shows; never the
    // top-left cell, whose countdown is not read.
    std::vector<int> leaveRank(d.cells.size(), -1);
    // The rank is the number of placed cars that leave earlier when the placing order is reversed.
    // With 6 cars, the first placed gets 5 and the last placed gets 0; all other cells keep -1.
    for (size_t k = 0; k < order.size(); ++k)
        leaveRank[static_cast<size_t>(order[k].x + order[k].y * d.w)] =
            static_cast<int>(order.size() - 1 - k);
    std::vector<int> candidates;
    for (size_t i = 1; i < d.cells.size(); ++i)
        if (leaveRank[i] >= 2) candidates.push_back(static_cast<int>(i));
    for (int k = 0; k < plan.hidden && !candidates.empty(); ++k) {
        const size_t at = static_cast<size_t>(rng.Below(static_cast<int>(candidates.size())));
        const int i = candidates[at];
        // Removed so that the same car is not picked twice.
        candidates.erase(candidates.begin() + static_cast<long>(at));
        // Stays below the car's rank and at most 3: rank 2 gives 1, rank 5 gives 1 to 3.
        g.Numbers[static_cast<size_t>(i)] = 1 + rng.Below(std::min(3, leaveRank[static_cast<size_t>(i)] - 1));
    }
    return g;
}

} // namespace

// Level 100 as an example: t is about 0.497 and the area 28.9, so the width is 5 less 1 and the
// height 7. That gives 28 cells, 2 rotators, 2 parking cells, 2 hidden cars, 12 cars, slack 2 and
// wanted depth 2.
UnpuzzlePlan UnpuzzleGenerator::PlanOf(int level) {
    const int n = std::clamp(level, 1, LEVELS);
    const double t = static_cast<double>(n - 1) / static_cast<double>(LEVELS - 1);
    UnpuzzlePlan p;
    const double area = 9.0 + t * 40.0;
    p.width = std::clamp(static_cast<int>(std::lround(std::sqrt(area))) - (n % 3 == 1 ? 1 : 0), 3, 7);
    // Divides by the width already rounded and narrowed, so a narrower board becomes taller and
    // keeps roughly the same area.
    p.height = std::clamp(static_cast<int>(std::lround(area / p.width)), 3, 7);
    const int cells = p.width * p.height;
    p.rotators = n < 6 ? 0 : std::min(1 + static_cast<int>(t * 3.0), (p.width - 2) * (p.height - 2));
    if (n % 5 == 2) p.rotators = 0; // some boards stay plain
    p.parking = n < 8 ? 0 : 1 + (t > 0.4 ? 1 : 0) + (t > 0.75 ? 1 : 0);
    if (n % 4 == 3) p.parking = 0;
    p.hidden = n < 10 ? 0 : 1 + static_cast<int>(t * 3.0);
    if (n % 6 == 5) p.hidden = 0;
    // Uses the rotator and parking counts, so it must follow the lines that may reset them to 0.
    // The share of the remaining cells rises from 42 to 62 percent.
    p.cars = std::max(3, static_cast<int>(std::lround((0.42 + 0.2 * t) * (cells - p.rotators - p.parking))));
    // Falls from 3 to 0, reaching 0 once t is 0.75; the max stops it at level 200, where the
    // subtraction gives -1.
    p.slack = std::max(0, 3 - static_cast<int>(t * 4.0));
    p.minDepth = 1 + static_cast<int>(t * 4.0);
    return p;
}

// A car with no car ahead has depth 1, and each other car has one more than the first car in its
// path. Three cars in a row, all facing right, give 3, 2 and 1 from the left. Links and hidden
// countdowns play no part, and a grid without cars gives 0.
int UnpuzzleGenerator::BlockingDepth(const Unpuzzle::Grid& g) {
    constexpr int UNSEEN = -1;
    constexpr int ON_CHAIN = -2;
    const int count = g.CellCount();
    std::vector<int> memo(static_cast<size_t>(count), UNSEEN);
    std::function<int(int)> depth = [&](int i) -> int {
        int& m = memo[static_cast<size_t>(i)];
        // Stops endless recursion: of two cars facing each other, the one asked first gets 2 and
        // the other 1.
        if (m == ON_CHAIN) return 0; // cars facing round in a ring: a turn must break it
        if (m != UNSEEN) return m;
        m = ON_CHAIN;
        const GridPos dir =
            UnpuzzleRules::Direction(static_cast<ObjectType>(g.Cells[static_cast<size_t>(i)]));
        GridPos at{i % g.Width, i / g.Width};
        int result = 1;
        for (;;) {
            at = UnpuzzleRules::CellAhead(at, dir);
            if (!UnpuzzleRules::IsInside(at, g.Width, g.Height)) break;
            const int j = at.x + at.y * g.Width;
            const int c = g.Cells[static_cast<size_t>(j)];
            if (Unpuzzle::IsCarCode(c)) {
                result = 1 + depth(j);
                break;
            }
            // Only cars lengthen the chain, so a parking cell or a rotator ends the walk with the
            // depth at 1.
            if (c == static_cast<int>(ObjectType::ParkingBlock) || c == static_cast<int>(ObjectType::Rotator))
                break;
        }
        memo[static_cast<size_t>(i)] = result;
        return result;
    };
    int best = 0;
    for (int i = 0; i < count; ++i)
        if (Unpuzzle::IsCarCode(g.Cells[static_cast<size_t>(i)])) best = std::max(best, depth(i));
    return best;
}

UnpuzzleGenerated UnpuzzleGenerator::Generate(int level) {
    UnpuzzleGenerated out;
    const UnpuzzlePlan plan = PlanOf(level);
    std::optional<Unpuzzle::Grid> best;
    // Starting the score at -1 lets the first winnable draft in, whatever its depth.
    int bestDepth = -1, bestMoves = 0, bestScore = -1;
    for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
        out.attempts = attempt + 1;
        // The factor is far larger than the number of attempts, so neighbouring levels do not run
        // into each other's seeds.
        Rng rng(static_cast<uint64_t>(level) * 1000003ull + static_cast<uint64_t>(attempt));
        std::optional<Unpuzzle::Grid> g = Draw(plan, rng);
        if (!g) continue;
        // The solver's budget: everything, then what its order takes plus the slack.
        g->MovesLimit = plan.cars * 4 + 8;
        // What the game would refuse is no level.
        Unpuzzle::LevelUnpuzzle probe;
        probe.Name = std::to_string(level);
        probe.LayerCount = 1;
        probe.Grids.push_back(*g);
        if (!Unpuzzle::LevelUnpuzzleReader::Read(Unpuzzle::LevelUnpuzzleReader::ToJson(probe), "draft").level)
            continue;
        const UnpuzzleSolveResult solved = UnpuzzleSolver::Solve(*g, GENERATE_STATES);
        // A draft that reaches the state limit is reported as not won too, so it is dropped like
        // one that has no solution.
        if (!solved.isWon) continue;
        const int depth = BlockingDepth(*g);
        // A board with rotators should need a turn; one whose cars all drive out as they stand is kept
        // only when nothing better comes.
        const bool turns = std::any_of(solved.order.begin(), solved.order.end(),
                                       [](const UnpuzzleTap& t) { return t.isRotator; });
        // A board has at most 49 cells, so depth stays under 100 and a draft that needs a turn
        // outranks any that does not.
        const int score = depth + (turns || plan.rotators == 0 ? 100 : 0);
        if (score > bestScore) {
            bestScore = score;
            bestDepth = depth;
            bestMoves = static_cast<int>(solved.order.size());
            best = g;
        }
        // Stops at the first draft that meets both wishes. If none does, all attempts are used and
        // the best one is returned, even when its depth is below minDepth.
        if (depth >= plan.minDepth && (turns || plan.rotators == 0)) break;
    }
    if (!best) {
        out.reason = "no winnable board in " + std::to_string(out.attempts) + " attempts";
        return out;
    }
    // Must be set before the grid is copied into the record. A solution of 14 taps with slack 2
    // gives a limit of 16.
    best->MovesLimit = bestMoves + plan.slack;
    Unpuzzle::LevelUnpuzzle record;
    record.Name = std::to_string(level);
    record.LayerCount = 1;
    record.Grids.push_back(*best);
    out.level = record;
    out.fewestMoves = bestMoves;
    out.depth = bestDepth;
    return out;
}

} // namespace Zarvo::Tools
