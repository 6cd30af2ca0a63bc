/*
 * Decides whether a built level can be won, and by which order of taps. Board turns the level into
 * pieces with one bit each, so a state of play is a 64-bit mask of the objects that are out. Solve
 * checks the board for errors, then runs one of three searches: breadth first for the fire truck,
 * breadth first with turning barriers, or depth first for the remaining boards with or without the
 * match row. The order found gives the moves and driving time; a failed search gives a reason.
 * Boards and searches keep references to the level and rules, which must outlive them.
 */
#include "tools/LevelSolver.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/FireTruck.h"

namespace Zarvo::Tools {

namespace {

using TrafficEscape::GridPos;
using TrafficEscape::GridPosHash;
using TrafficEscape::GridPosText;
using TrafficEscape::LevelData;
using Mask = std::uint64_t;

// The one has to be 64 bits wide, since shifting a plain int by 40 would be undefined. Valid
// indexes are 0 to 63.
constexpr Mask Bit(int i) {
    return Mask{1} << i;
}

enum class Kind { Car, Truck, Bulldozer, Obstacle, FireTruck, Barrier };

// A type with no line of its own here counts as a fire truck, which Load accepts only on Emergency
// boards. Barriers do not pass through here; Load sets their kind itself.
Kind KindOf(const std::string& objectType) {
    if (objectType == "C") return Kind::Car;
    if (objectType == "T") return Kind::Truck;
    if (objectType == "B") return Kind::Bulldozer;
    if (objectType == "O") return Kind::Obstacle;
    return Kind::FireTruck;
}

// One object the route meets: the first and last route cell of the run it covers.
struct Meet {
    int object = 0;
    int firstCell = 0;
    int lastCell = 0;
};

// One object of the board. Its index in Board::Pieces is also its bit in the masks: the entries of
// listCar come first, in their order, and the barriers follow.
struct Piece {
    Kind kind = Kind::Car;
    std::string name;
    std::vector<GridPos> cells;
    bool isOpen = false; // barriers: the state the board starts with
    // Vehicles:
    std::vector<GridPos> route; // cells tested on the way, as the cars controller walks them
    std::vector<Meet> meets;    // objects met, in route order
    Mask blockers = 0;          // vehicles (obstacles excluded) on the route
    Mask obstacles = 0;         // obstacles on the route
    // Judged by the starting state, so it serves CanLeave, where barriers do not turn.
    // TapWithBarriers works from isOpen and the meets instead.
    bool isClosedBarrierOnRoute = false;
    bool isTiming = false; // the route crosses a walk or passes a light
    // Read the colour only for cars in MatchCars: -1 is no valid shift for Bit.
    int color = -1;        // match colour id, -1 for vehicles outside the row
};

// The cells a route is tested on: each corner-to-corner run from its first cell up to, not including, its
// last; the end of the route is never tested.
std::vector<GridPos> RouteCells(const std::vector<GridPos>& path) {
    std::vector<GridPos> cells;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const GridPos a = path[i], b = path[i + 1];
        if (a == b) continue;
        // Each comparison gives 0 or 1, so a run from (0,0) to (2,0) steps by (1,0). With a second
        // run to (2,1) the cells are (0,0), (1,0), (2,0), and the corner is taken once, as the
        // start of the second run.
        const GridPos step{(b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
        // The run has to be straight or an exact diagonal for c to land on b.
        for (GridPos c = a; c != b; c += step)
            cells.push_back(c);
    }
    return cells;
}

// The level in the form the searches work on, fixed once it is built; the searches carry the
// changing state themselves. Load stops at the first error it finds, so Error has to be empty
// before the other members are used.
class Board {
public:
    Board(const LevelData& level, const SolveRules& rules) : m_Level(level), m_Rules(rules) { Load(); }

    const std::string& Error() const { return m_Error; }
    const std::vector<Piece>& Pieces() const { return m_Pieces; }
    int VehicleCount() const { return m_VehicleCount; }
    // Everything in listCar, obstacles included. An obstacle has no tap of its own, so a board
    // that holds one is cleared only when a bulldozer carries it off.
    Mask Goal() const { return m_Goal; }
    // What is off the board before the first tap: the odd last match car without the stack rule,
    // otherwise nothing.
    Mask StartOut() const { return m_StartOut; }
    // Vehicles the searches may tap; obstacles and the fire truck are left out.
    Mask Tappable() const { return m_Tappable; }
    Mask MatchCars() const { return m_MatchCars; }
    int Truck() const { return m_Truck; }
    const std::vector<int>& ColorCarCount() const { return m_ColorCarCount; }

    // Whether vehicle v leaves from the set S of objects out, and the obstacles it carries away.
    bool CanLeave(int v, Mask out, Mask& picked) const {
        const Piece& piece = m_Pieces[static_cast<size_t>(v)];
        // The more objects are out, the easier this test is to pass, so a vehicle that can leave
        // now can still leave later. The waves in Rounds and the early leaves in OutSetSearch rest
        // on this.
        if (piece.isClosedBarrierOnRoute || (piece.blockers & ~out) != 0) return false;
        // Obstacles carried off earlier no longer count, so a car may follow a bulldozer that has
        // cleared its route.
        const Mask obstacles = piece.obstacles & ~out;
        if (obstacles != 0 && piece.kind != Kind::Bulldozer) return false;
        picked = obstacles;
        return true;
    }

    // Colour parity of the match row: a colour is in the row while an odd number of its cars are out.
    Mask RowOf(Mask out) const {
        Mask row = 0;
        // Two cars of one colour cancel out: with cars of colours 0, 1 and 0 out, only bit 1 is
        // left. The car that was off the board from the start never entered the row and is masked
        // away.
        for (Mask cars = out & m_MatchCars & ~m_StartOut; cars != 0; cars &= cars - 1) {
            const int v = std::countr_zero(cars);
            row ^= Bit(m_Pieces[static_cast<size_t>(v)].color);
        }
        return row;
    }

    // Out takes the vehicle off the board. Crash leaves it there, though the barriers may have
    // turned. Lose ends the game, so the caller drops that state.
    enum class Tap { Out, Crash, Lose };

    // One start in the barrier mode: barriers turn over at the start, or when the vehicle has driven
    // through the barrier it meets first.
    Tap TapWithBarriers(int v, Mask out, bool turned, Mask& outAfter, bool& turnedAfter) const {
        const Piece& piece = m_Pieces[static_cast<size_t>(v)];
        // True while the barriers are turned from their starting state. A barrier is open when its
        // isOpen differs from this flag.
        bool flip = turned;
        // Finds the first thing still in the way. Vehicles and obstacles that are out are passed
        // over, while barriers never leave.
        const Meet* first = nullptr;
        for (const Meet& meet : piece.meets) {
            const Piece& other = m_Pieces[static_cast<size_t>(meet.object)];
            if (other.kind == Kind::Barrier || (out & Bit(meet.object)) == 0) {
                first = &meet;
                break;
            }
        }
        const bool isWaitPass = first && m_Pieces[static_cast<size_t>(first->object)].kind == Kind::Barrier;
        if (!isWaitPass) flip = !flip;
        const int length = static_cast<int>(piece.cells.size());
        // The barriers turn once the whole vehicle is past. If the barrier covers route cell 4 and
        // the vehicle is 2 cells long, whatever is met from cell 6 on finds them turned.
        int turnAt = isWaitPass ? first->lastCell + length : INT_MAX;
        Mask picked = 0;
        for (const Meet& meet : piece.meets) {
            // Meets are stored by rising first cell, so one comparison per meet is enough to place
            // the turn.
            if (meet.firstCell >= turnAt) {
                flip = !flip;
                turnAt = INT_MAX;
            }
            const Piece& other = m_Pieces[static_cast<size_t>(meet.object)];
            if (other.kind == Kind::Barrier) {
                // Equal values mean closed: an open barrier that has turned, or a closed one that
                // has not.
                if (other.isOpen == flip) {
                    turnedAfter = flip;
                    return Tap::Lose;
                }
                continue;
            }
            if ((out & Bit(meet.object)) != 0 || (picked & Bit(meet.object)) != 0) continue;
            if (other.kind == Kind::Obstacle) {
                if (piece.kind != Kind::Bulldozer) return Tap::Lose;
                // The bulldozer drives on with the obstacle, which is out for good only if the
                // bulldozer itself gets off the board.
                picked |= Bit(meet.object);
                continue;
            }
            turnedAfter = flip;
            // After a crash nothing more is out, not even obstacles picked up on this drive; only
            // the state of the barriers can differ.
            outAfter = out;
            return Tap::Crash;
        }
        // With nothing met after the barrier, the turn is still due and takes place as the vehicle
        // leaves.
        if (turnAt != INT_MAX) flip = !flip;
        turnedAfter = flip;
        outAfter = out | Bit(v) | picked;
        return Tap::Out;
    }

private:
    // Fills the pieces first, then the map from cells to objects, then the routes, since each step
    // reads the one before. Colours come last because they need only the finished list of pieces.
    void Load() {
        const auto& cars = m_Level.listCar;
        const int total = static_cast<int>(cars.size() + m_Level.listBarrier.size());
        // Tested before the first Bit call. MAX_OBJECTS has to stay at 63 or below, because
        // BarrierSearch keeps its turn flag in bit 63.
        if (total > LevelSolver::MAX_OBJECTS) {
            m_Error = "the board holds " + std::to_string(total) + " objects, more than the solver's " +
                      std::to_string(LevelSolver::MAX_OBJECTS);
            return;
        }
        m_VehicleCount = static_cast<int>(cars.size());
        for (const auto& car : cars) {
            Piece piece;
            piece.kind = KindOf(car.objectType);
            piece.name = car.name;
            piece.cells = car.listGridOverlap;
            if (piece.kind == Kind::FireTruck && !m_Rules.isEmergency) {
                m_Error = car.name + ": a fire truck drives only to a house of an Emergency board";
                return;
            }
            m_Pieces.push_back(std::move(piece));
        }
        for (const auto& barrier : m_Level.listBarrier) {
            Piece piece;
            piece.kind = Kind::Barrier;
            piece.name = barrier.name;
            piece.cells = barrier.listGridOverlap;
            piece.isOpen = barrier.isOpen;
            m_Pieces.push_back(std::move(piece));
        }
        std::unordered_map<GridPos, std::vector<int>, GridPosHash> cellObjects;
        for (int i = 0; i < total; ++i) {
            for (const GridPos& cell : m_Pieces[static_cast<size_t>(i)].cells) {
                std::vector<int>& here = cellObjects[cell];
                for (int other : here) {
                    // Barriers may share a cell with a vehicle or with each other, but two other
                    // objects may not.
                    if (m_Pieces[static_cast<size_t>(other)].kind == Kind::Barrier ||
                        m_Pieces[static_cast<size_t>(i)].kind == Kind::Barrier)
                        continue;
                    m_Error = m_Pieces[static_cast<size_t>(other)].name + " and " +
                              m_Pieces[static_cast<size_t>(i)].name + " share the cell " + GridPosText(cell);
                    return;
                }
                here.push_back(i);
            }
        }
        const auto timingCells = TimingCells();
        for (int v = 0; v < m_VehicleCount; ++v) {
            Piece& piece = m_Pieces[static_cast<size_t>(v)];
            // Set before obstacles and the truck are skipped, so that both belong to the goal.
            m_Goal |= Bit(v);
            if (piece.kind == Kind::Obstacle) continue;
            // The truck's tap is the last of an Emergency order, on its own way.
            if (piece.kind == Kind::FireTruck) {
                m_Truck = v;
                continue;
            }
            m_Tappable |= Bit(v);
            const auto& car = cars[static_cast<size_t>(v)];
            // The last cell of a path is not tested for objects, so it has to lie outside the
            // board.
            if (car.path.empty() || m_Level.IsInsideBoard(car.path.back())) {
                const GridPos end = car.path.empty() ? car.gridPos : car.path.back();
                m_Error = car.name + ": its route ends on the board at " + GridPosText(end);
                return;
            }
            piece.route = RouteCells(car.path);
            for (int k = 0; k < static_cast<int>(piece.route.size()); ++k) {
                const GridPos cell = piece.route[static_cast<size_t>(k)];
                if (timingCells.count(cell)) piece.isTiming = true;
                const auto it = cellObjects.find(cell);
                if (it == cellObjects.end()) continue;
                for (int object : it->second) {
                    // A vehicle does not block itself where its route starts under its own body.
                    if (object == v) continue;
                    auto met = std::find_if(piece.meets.begin(), piece.meets.end(),
                                            [&](const Meet& m) { return m.object == object; });
                    if (met == piece.meets.end()) {
                        piece.meets.push_back({object, k, k});
                    } else if (met->lastCell == k - 1) {
                        // Extends the run while the route stays on the object: one that covers
                        // route cells 3 and 4 is first stored as {3, 3} and becomes {3, 4}.
                        met->lastCell = k;
                    }
                }
            }
            for (const Meet& meet : piece.meets) {
                const Piece& other = m_Pieces[static_cast<size_t>(meet.object)];
                if (other.kind == Kind::Barrier) {
                    if (!other.isOpen) piece.isClosedBarrierOnRoute = true;
                } else if (other.kind == Kind::Obstacle) {
                    piece.obstacles |= Bit(meet.object);
                } else {
                    // The fire truck counts as a blocker too. Its bit never goes out during a
                    // search, so a vehicle whose route crosses it cannot leave.
                    piece.blockers |= Bit(meet.object);
                }
            }
        }
        if (m_Rules.isMatch) SetMatchColors();
    }

    // Cells where a walker crosses or a light guards the lanes beside it.
    std::unordered_set<GridPos, GridPosHash> TimingCells() const {
        std::unordered_set<GridPos, GridPosHash> cells;
        for (const auto& walker : m_Level.listPedestrian) {
            const GridPos delta = walker.finishGrid - walker.startGrid;
            const GridPos step{(delta.x > 0) - (delta.x < 0), (delta.y > 0) - (delta.y < 0)};
            // A walker who stays on one cell adds nothing; for others the finish cell itself is
            // left out.
            if (step == GridPos{0, 0}) continue;
            for (GridPos c = walker.startGrid; c != walker.finishGrid; c += step)
                cells.insert(c);
        }
        // Takes the cell of the light and its eight neighbours.
        for (const auto& light : m_Level.listTrafficLight)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    cells.insert(light.gridPos + GridPos{dx, dy});
        return cells;
    }

    // Pairs of consecutive match cars share a colour; ids wrap at the colour count. Without the stack rule
    // an odd last car leaves the board before play.
    void SetMatchColors() {
        std::vector<int> matchCars;
        for (int v = 0; v < m_VehicleCount; ++v)
            if (m_Pieces[static_cast<size_t>(v)].kind == Kind::Car) matchCars.push_back(v);
        const int n = static_cast<int>(matchCars.size());
        const int c = m_Rules.colorCount;
        // With 7 cars and 3 colours the ids are 0, 0, 1, 1, 2, 2, 0, so colour 0 has three cars. A
        // colour count of 0 means no wrapping.
        for (int i = 0; i < n; ++i) {
            int id = i / 2;
            if (c > 0 && id > c - 1) id %= c;
            Piece& piece = m_Pieces[static_cast<size_t>(matchCars[static_cast<size_t>(i)])];
            piece.color = id;
            m_MatchCars |= Bit(matchCars[static_cast<size_t>(i)]);
            if (static_cast<int>(m_ColorCarCount.size()) <= id)
                m_ColorCarCount.resize(static_cast<size_t>(id) + 1);
            ++m_ColorCarCount[static_cast<size_t>(id)];
        }
        // The car stays in MatchCars but starts out, and its colour loses one from the count. In
        // the example above colour 0 is back to two cars, which IsSafe relies on.
        if (n % 2 == 1 && !m_Rules.isStackLevel) {
            const int last = matchCars.back();
            m_StartOut |= Bit(last);
            --m_ColorCarCount[static_cast<size_t>(m_Pieces[static_cast<size_t>(last)].color)];
        }
    }

    const LevelData& m_Level;
    const SolveRules& m_Rules;
    std::string m_Error;
    std::vector<Piece> m_Pieces;
    int m_VehicleCount = 0;
    Mask m_Goal = 0;
    Mask m_StartOut = 0;
    Mask m_Tappable = 0;
    Mask m_MatchCars = 0;
    int m_Truck = -1;
    std::vector<int> m_ColorCarCount;
};

// Breadth first over the sets of vehicles out until the fire truck's way to the house is clear.
class EmergencySearch {
public:
    EmergencySearch(const Board& board, const LevelData& level, const SolveRules& rules)
        : m_Board(board), m_Level(level), m_Rules(rules), m_Order(level.RoadTileOrder()) {}

    bool Run(std::vector<int>& order, std::vector<GridPos>& way) {
        if (m_Board.Truck() < 0 || m_Level.listHouse.empty()) {
            m_Reason = m_Board.Truck() < 0 ? "the board has no fire truck" : "the board has no house";
            return false;
        }
        // States are taken in order of taps made, so the first one with a clear way needs the
        // fewest.
        std::deque<Mask> queue{m_Board.StartOut()};
        // Maps each state to the state before it and the vehicle tapped in between; -1 marks the
        // start and ends the walk back.
        std::unordered_map<Mask, std::pair<Mask, int>> from{{m_Board.StartOut(), {0, -1}}};
        while (!queue.empty()) {
            const Mask out = queue.front();
            queue.pop_front();
            if (++m_Visited > m_Rules.stateLimit) {
                m_Reason = "the search gave up after " + std::to_string(m_Rules.stateLimit) + " states";
                return false;
            }
            if (IsWayClear(out, way)) {
                // Follows the parents from the last tap to the first, so each vehicle is put in
                // front of those already there.
                for (Mask at = out; from.at(at).second >= 0; at = from.at(at).first)
                    order.insert(order.begin(), from.at(at).second);
                order.push_back(m_Board.Truck());
                return true;
            }
            for (Mask left = m_Board.Tappable() & ~out; left != 0; left &= left - 1) {
                const int v = std::countr_zero(left);
                Mask picked = 0;
                if (!m_Board.CanLeave(v, out, picked)) continue;
                const Mask next = out | Bit(v) | picked;
                // emplace fails for a state already reached, which is thereby queued only once and
                // keeps its shortest history.
                if (from.emplace(next, std::make_pair(out, v)).second) queue.push_back(next);
            }
        }
        // The last reason belongs to the last state examined.
        m_Reason = m_LastReason.empty() ? "no order of taps clears the fire truck's way" : m_LastReason;
        return false;
    }
    const std::string& Reason() const { return m_Reason; }
    std::size_t Visited() const { return m_Visited; }

private:
    // The way the truck would take now, and whether it meets nothing before the house.
    bool IsWayClear(Mask out, std::vector<GridPos>& way) {
        const auto& pieces = m_Board.Pieces();
        const auto& cars = m_Level.listCar;
        const int truck = m_Board.Truck();
        const auto isOut = [&](int v) { return (out & Bit(v)) != 0; };
        // The route search is told only about the cell each vehicle is anchored on. The loop over
        // the way below tests the full bodies, and the barriers as well.
        const auto isOccupied = [&](GridPos p) {
            for (int v = 0; v < m_Board.VehicleCount(); ++v)
                if (!isOut(v) && cars[static_cast<size_t>(v)].gridPos == p) return true;
            return false;
        };
        const GridPos end = m_Level.listHouse.front().roadTilePos;
        const TrafficEscape::FireTruck::WaySearch search = TrafficEscape::FireTruck::SearchWays(
            m_Order, cars[static_cast<size_t>(truck)].gridPos, end, isOccupied);
        if (search.chosen < 0) {
            m_LastReason = "the fire truck has no way to the house's road cell " + GridPosText(end);
            return false;
        }
        way = search.ways[static_cast<size_t>(search.chosen)];
        if (way.size() < 2) {
            m_LastReason = "the fire truck's way is a single cell";
            return false;
        }
        const std::vector<GridPos>& own = pieces[static_cast<size_t>(truck)].cells;
        // The truck's own cells are passed over, since its way begins on them.
        for (GridPos cell : way) {
            if (std::find(own.begin(), own.end(), cell) != own.end()) continue;
            for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
                if (i == truck) continue;
                const Piece& piece = pieces[static_cast<size_t>(i)];
                if (std::find(piece.cells.begin(), piece.cells.end(), cell) == piece.cells.end()) continue;
                // No barrier turns here, so the starting state decides for barriers, and being out
                // decides for the rest.
                if (piece.kind == Kind::Barrier ? !piece.isOpen : !isOut(i)) {
                    m_LastReason = "the fire truck's way meets " + piece.name + " at " + GridPosText(cell);
                    return false;
                }
            }
        }
        return true;
    }

    const Board& m_Board;
    const LevelData& m_Level;
    const SolveRules& m_Rules;
    std::vector<GridPos> m_Order;
    std::string m_Reason;
    std::string m_LastReason;
    std::size_t m_Visited = 0;
};

// Depth-first search over the sets of vehicles out, for boards without turning barriers.
class OutSetSearch {
public:
    OutSetSearch(const Board& board, const SolveRules& rules) : m_Board(board), m_Rules(rules) {}

    // On a win the order holds every tap from the start; after a failed search it is empty.
    bool Run(std::vector<int>& order) {
        const bool won = Search(m_Board.StartOut());
        order = m_Order;
        return won;
    }
    bool IsAborted() const { return m_IsAborted; }
    std::size_t Visited() const { return m_Visited; }
    Mask Stuck() const { return m_Stuck; }

private:
    // A leave that can never spoil a win: a vehicle outside the row, or a match car whose colour waits in
    // the row as the only other car of that colour.
    bool IsSafe(int v, Mask row) const {
        const Piece& piece = m_Board.Pieces()[static_cast<size_t>(v)];
        if ((m_Board.MatchCars() & Bit(v)) == 0) return true;
        // Such a car completes its pair and frees a slot, and no third car could have wanted that
        // partner. With four cars of a colour it matters which one goes now, so those are left to
        // the branching.
        return (row & Bit(piece.color)) != 0 &&
               m_Board.ColorCarCount()[static_cast<size_t>(piece.color)] == 2;
    }

    // A car needs a free slot even when it would complete a pair: with 5 slots and 5 colours
    // waiting, no match car may go.
    bool RowHasRoom(Mask row) const { return std::popcount(row) < m_Rules.freeSlots; }

    // Explores everything reachable from one state. The early leaves cost no branching, so a board
    // without match cars is settled in a single call. On failure the order is cut back to its
    // length on entry, so the caller finds its own taps unchanged.
    bool Search(Mask out) {
        const size_t mark = m_Order.size();
        Mask row = m_Board.RowOf(out);
        // Take every safe leave first, in board order, until none is left.
        for (bool moved = true; moved;) {
            // Repeated because a vehicle that leaves may free one with a lower index, which this
            // pass has already gone by.
            moved = false;
            for (Mask left = m_Board.Tappable() & ~out; left != 0; left &= left - 1) {
                const int v = std::countr_zero(left);
                Mask picked = 0;
                if (!m_Board.CanLeave(v, out, picked) || !IsSafe(v, row)) continue;
                if ((m_Board.MatchCars() & Bit(v)) != 0) {
                    if (!RowHasRoom(row)) continue;
                    // Kept in step with out, so that the next car in the same pass is judged by
                    // the current row.
                    row ^= Bit(m_Board.Pieces()[static_cast<size_t>(v)].color);
                }
                out |= Bit(v) | picked;
                m_Order.push_back(v);
                moved = true;
            }
        }
        if ((out & m_Board.Goal()) == m_Board.Goal()) return true;
        // The row follows from the set of vehicles out, so the set alone identifies a failed
        // state. It is looked up after the early leaves, in the same form in which it is stored
        // below.
        if (m_Dead.count(out) || m_IsAborted) {
            m_Order.resize(mark);
            return false;
        }
        if (++m_Visited > m_Rules.stateLimit) {
            m_IsAborted = true;
            m_Order.resize(mark);
            return false;
        }
        // Remembers the state with the most objects out; StuckReason describes it if the search
        // fails.
        if (std::popcount(out) > std::popcount(m_Stuck)) m_Stuck = out;
        // Branch over the free match cars; cars that pair first.
        std::vector<std::pair<int, int>> choices;
        if (RowHasRoom(row)) {
            for (Mask left = m_Board.Tappable() & ~out; left != 0; left &= left - 1) {
                const int v = std::countr_zero(left);
                Mask picked = 0;
                if (!m_Board.CanLeave(v, out, picked)) continue;
                // Vehicles outside the row that could leave are already gone by now, so v is a
                // match car and its colour is a valid bit.
                const bool pairs = (row & Bit(m_Board.Pieces()[static_cast<size_t>(v)].color)) != 0;
                choices.emplace_back(pairs ? 0 : 1, v);
            }
        }
        // Rank 0 comes first, then the lower index, so the order found is the same on each run.
        std::stable_sort(choices.begin(), choices.end());
        for (const auto& [rank, v] : choices) {
            Mask picked = 0;
            // Called again for the obstacles it writes to picked; the answer is still yes, as out
            // has not changed since the choices were made.
            m_Board.CanLeave(v, out, picked);
            m_Order.push_back(v);
            if (Search(out | Bit(v) | picked)) return true;
            m_Order.pop_back();
            if (m_IsAborted) break;
        }
        m_Dead.insert(out);
        m_Order.resize(mark);
        return false;
    }

    const Board& m_Board;
    const SolveRules& m_Rules;
    std::vector<int> m_Order;
    std::unordered_set<Mask> m_Dead;
    std::size_t m_Visited = 0;
    bool m_IsAborted = false;
    Mask m_Stuck = 0;
};

// Breadth-first search over (vehicles out, barriers turned) for the barrier mode.
class BarrierSearch {
public:
    BarrierSearch(const Board& board, const SolveRules& rules) : m_Board(board), m_Rules(rules) {}

    bool Run(std::vector<int>& order) {
        struct Step {
            std::uint64_t parent;
            int vehicle;
        };
        // Bit 63 is free because no object uses it, so the set of vehicles and the turn flag fit
        // into one number.
        const auto key = [](Mask out, bool turned) { return out | (turned ? Bit(63) : 0); };
        std::unordered_map<std::uint64_t, Step> seen;
        std::deque<std::pair<std::uint64_t, int>> queue;
        const std::uint64_t start = key(m_Board.StartOut(), false);
        seen.emplace(start, Step{start, -1});
        queue.emplace_back(start, 0);
        while (!queue.empty()) {
            const auto [state, depth] = queue.front();
            queue.pop_front();
            const Mask out = state & ~Bit(63);
            const bool turned = (state & Bit(63)) != 0;
            // Tested as states leave the queue, shallowest first, so the order is one with the
            // fewest taps, crashes included.
            if ((out & m_Board.Goal()) == m_Board.Goal()) {
                for (std::uint64_t s = state; seen.at(s).vehicle >= 0; s = seen.at(s).parent)
                    order.push_back(seen.at(s).vehicle);
                std::reverse(order.begin(), order.end());
                return true;
            }
            // A negative budget means no limit. With a budget of 10, a state ten taps deep can
            // still win but is not followed further.
            if (m_Rules.moveBudget >= 0 && depth >= m_Rules.moveBudget) continue;
            for (Mask left = m_Board.Tappable() & ~out; left != 0; left &= left - 1) {
                const int v = std::countr_zero(left);
                Mask outAfter = out;
                bool turnedAfter = turned;
                const Board::Tap tap = m_Board.TapWithBarriers(v, out, turned, outAfter, turnedAfter);
                if (tap == Board::Tap::Lose || (tap == Board::Tap::Crash && m_Rules.isCrashFatal)) continue;
                const std::uint64_t next = key(outAfter, turnedAfter);
                // Also drops a crash that left the barriers as they were, since it leads back to
                // the same state.
                if (!seen.emplace(next, Step{state, v}).second) continue;
                if (++m_Visited > m_Rules.stateLimit) {
                    m_IsAborted = true;
                    return false;
                }
                queue.emplace_back(next, depth + 1);
            }
        }
        return false;
    }
    bool IsAborted() const { return m_IsAborted; }
    std::size_t Visited() const { return m_Visited; }

private:
    const Board& m_Board;
    const SolveRules& m_Rules;
    std::size_t m_Visited = 0;
    bool m_IsAborted = false;
};

// Waves of vehicles free together, leaving match rules aside: how deep the blocking goes.
int Rounds(const Board& board, int& blockedAtStart) {
    Mask out = board.StartOut();
    int rounds = 0;
    blockedAtStart = 0;
    while ((out & board.Goal()) != board.Goal()) {
        // The whole wave is judged against the same set and goes out together. If C blocks B and B
        // blocks A, there are three rounds, and two vehicles are blocked at the start.
        Mask wave = 0;
        int free = 0;
        for (Mask left = board.Tappable() & ~out; left != 0; left &= left - 1) {
            const int v = std::countr_zero(left);
            Mask picked = 0;
            if (board.CanLeave(v, out, picked)) {
                wave |= Bit(v) | picked;
                ++free;
            }
        }
        // No vehicle can leave any more, as on a board that cannot be cleared or where only the
        // fire truck is left.
        if (wave == 0) break;
        if (rounds == 0) blockedAtStart = std::popcount(board.Tappable() & ~out) - free;
        out |= wave;
        ++rounds;
    }
    return rounds;
}

std::string StuckReason(const Board& board, Mask out) {
    std::string reason;
    for (Mask left = board.Goal() & ~out; left != 0; left &= left - 1) {
        const int v = std::countr_zero(left);
        const Piece& piece = board.Pieces()[static_cast<size_t>(v)];
        if (!reason.empty()) reason += "; ";
        if (piece.kind == Kind::Obstacle) {
            reason += piece.name + " lies on no bulldozer's way out";
            continue;
        }
        reason += piece.name + " is held by";
        for (const Meet& meet : piece.meets) {
            const Piece& other = board.Pieces()[static_cast<size_t>(meet.object)];
            // Names only what still holds the vehicle: closed barriers, and objects on its route
            // that are not out.
            const bool holds = other.kind == Kind::Barrier ? !other.isOpen : (out & Bit(meet.object)) == 0;
            if (holds) reason += " " + other.name;
        }
    }
    return reason;
}

} // namespace

// Counts the type that KindOf maps to Car, so the number agrees with the cars SetMatchColors gives
// a colour.
int LevelSolver::MatchCarCount(const LevelData& level) {
    return static_cast<int>(std::count_if(level.listCar.begin(), level.listCar.end(),
                                          [](const auto& car) { return car.objectType == "C"; }));
}

// Each early return leaves isWon unset and puts the cause in reason. The search is chosen by the
// rules, with Emergency tested before the barrier mode.
SolveResult LevelSolver::Solve(const LevelData& level, const SolveRules& rules) {
    SolveResult result;
    if (rules.isMatch && rules.isBarrierMode) {
        result.reason = "the match row and the barrier mode never meet";
        return result;
    }
    const Board board(level, rules);
    if (!board.Error().empty()) {
        result.reason = board.Error();
        return result;
    }
    // Taken before the search, so rounds and blockedAtStart are filled in for boards that are not
    // won too.
    result.rounds = Rounds(board, result.blockedAtStart);
    std::vector<int> order;
    bool won = false;
    bool aborted = false;
    Mask stuck = 0;
    std::vector<GridPos> truckWay;
    std::string emergencyReason;
    if (rules.isEmergency) {
        EmergencySearch search(board, level, rules);
        won = search.Run(order, truckWay);
        emergencyReason = search.Reason();
        result.statesVisited = search.Visited();
    } else if (rules.isBarrierMode) {
        BarrierSearch search(board, rules);
        won = search.Run(order);
        aborted = search.IsAborted();
        result.statesVisited = search.Visited();
    } else {
        OutSetSearch search(board, rules);
        won = search.Run(order);
        aborted = search.IsAborted();
        result.statesVisited = search.Visited();
        stuck = search.Stuck();
    }
    if (!won) {
        if (rules.isEmergency)
            result.reason = emergencyReason;
        else if (aborted)
            result.reason = "the search gave up after " + std::to_string(rules.stateLimit) + " states";
        else if (rules.isBarrierMode)
            result.reason = rules.moveBudget >= 0 ? "no order of taps clears the board within " +
                                                        std::to_string(rules.moveBudget) + " moves"
                                                  : "no order of taps clears the board";
        else if (!rules.isMatch)
            result.reason = "stuck: " + StuckReason(board, stuck | board.StartOut());
        else {
            // Solves the board again without the match row to tell the two causes apart: if it can
            // be cleared now, the row was what stopped it, otherwise the vehicles block one
            // another.
            SolveRules plain = rules;
            plain.isMatch = false;
            const Board plainBoard(level, plain);
            OutSetSearch plainSearch(plainBoard, plain);
            std::vector<int> plainOrder;
            result.reason = plainSearch.Run(plainOrder)
                                ? "every order of taps fills the match row"
                                : "stuck: " + StuckReason(plainBoard, plainSearch.Stuck());
        }
        return result;
    }
    for (int v : order) {
        result.order.push_back(board.Pieces()[static_cast<size_t>(v)].name);
        if (board.Pieces()[static_cast<size_t>(v)].isTiming) ++result.timingTaps;
        // A vehicle drives its whole route before the next tap; the truck only up to the house.
        const int cells = v == board.Truck()
                              ? static_cast<int>(truckWay.size()) - 1
                              : static_cast<int>(board.Pieces()[static_cast<size_t>(v)].route.size());
        // A truck's way of 7 cells is 6 steps. Without a truck Truck() is -1, which matches no
        // vehicle in the order.
        result.seconds += static_cast<float>(cells) / TrafficEscape::Car::MOVE_SPEED;
    }
    result.fewestMoves = static_cast<int>(order.size());
    // Of the three searches only the barrier search looks at the budget, so the others are held to
    // it here. The order and the time stay in the result even when the budget is too small.
    if (rules.moveBudget >= 0 && result.fewestMoves > rules.moveBudget) {
        result.reason = "needs " + std::to_string(result.fewestMoves) + " moves, the budget is " +
                        std::to_string(rules.moveBudget);
        return result;
    }
    result.isWon = true;
    return result;
}

} // namespace Zarvo::Tools
