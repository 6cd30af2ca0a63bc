/*
 * Plays taps on plain index vectors, each tap running to its end before it returns. FromGrid turns
 * cell codes into car and rotator indices; TapCar and TapRotator then move cars, spend moves and
 * report how the tap ended and whether it decided the level. A car's place is held twice, in its
 * pos and in m_Cells, and a link twice, in the car and in its rotator's list, so both halves have
 * to change together. Cars that are out stay in m_Cars, which keeps the indices valid.
 */
#include "modes/unpuzzle/UnpuzzleBoard.h"

#include <algorithm>

#include "modes/unpuzzle/UnpuzzleRules.h"

namespace Zarvo::Unpuzzle {

UnpuzzleBoard UnpuzzleBoard::FromGrid(const Grid& grid) {
    UnpuzzleBoard b;
    b.m_Width = grid.Width;
    b.m_Height = grid.Height;
    b.m_Moves = grid.MovesLimit;
    b.m_Cells.assign(static_cast<size_t>(grid.CellCount()), FREE);
    // Numbers and Connections refer to cells, while the board refers to cars and rotators by spawn
    // order; these two tables translate. In a grid 4 wide, a car at (1, 2) is found under index 1
    // + 2 * 4 = 9.
    std::vector<int> carAtIndex(static_cast<size_t>(grid.CellCount()), -1);
    std::vector<int> rotatorAtIndex(static_cast<size_t>(grid.CellCount()), -1);
    for (int y = 0; y < grid.Height; ++y)
        for (int x = 0; x < grid.Width; ++x) {
            const int i = x + y * grid.Width;
            const int code = grid.Cells[static_cast<size_t>(i)];
            if (IsCarCode(code)) {
                BoardCar car;
                car.pos = {x, y};
                car.dir = UnpuzzleRules::Direction(static_cast<ObjectType>(code));
                // The size before push_back is the index the new car is about to get.
                carAtIndex[static_cast<size_t>(i)] = static_cast<int>(b.m_Cars.size());
                b.m_Cells[static_cast<size_t>(i)] = static_cast<int>(b.m_Cars.size());
                b.m_Cars.push_back(car);
            } else if (code == static_cast<int>(ObjectType::ParkingBlock)) {
                b.m_Cells[static_cast<size_t>(i)] = PARKING;
            } else if (code == static_cast<int>(ObjectType::Rotator)) {
                b.m_Cells[static_cast<size_t>(i)] = ROTATOR;
                rotatorAtIndex[static_cast<size_t>(i)] = static_cast<int>(b.m_Rotators.size());
                b.m_Rotators.push_back({{x, y}, {}});
            }
        }
    // Entry 0 of Numbers is never read: a car in the top-left cell always starts visible.
    for (size_t i = 1; i < grid.Numbers.size() && i < carAtIndex.size(); ++i) {
        // Zero means the car starts visible, and a number on a cell without a car is ignored.
        if (grid.Numbers[i] == 0 || carAtIndex[i] < 0) continue;
        BoardCar& car = b.m_Cars[static_cast<size_t>(carAtIndex[i])];
        car.isHidden = true;
        car.hidden = grid.Numbers[i];
    }
    // Links wait until the whole grid is read, because a rotator can come before its cars in
    // reading order.
    for (const Connection& c : grid.Connections) {
        if (c.Index < 0 || c.Index >= grid.CellCount()) continue;
        const int r = rotatorAtIndex[static_cast<size_t>(c.Index)];
        if (r < 0) continue;
        for (const int cell : c.Connects) {
            if (cell < 0 || cell >= grid.CellCount()) continue;
            const int car = carAtIndex[static_cast<size_t>(cell)];
            if (car < 0) continue;
            b.m_Rotators[static_cast<size_t>(r)].cars.push_back(car);
            // The car's side of the link, which Unlink follows to find the list to clean.
            b.m_Cars[static_cast<size_t>(car)].rotator = r;
        }
    }
    return b;
}

// Outside the grid reads as FREE, so a car facing the edge counts as having a way out. Code that
// must notice the edge has to ask IsInside itself.
int UnpuzzleBoard::At(const GridPos& p) const {
    if (!UnpuzzleRules::IsInside(p, m_Width, m_Height)) return FREE;
    return m_Cells[static_cast<size_t>(p.x + p.y * m_Width)];
}

void UnpuzzleBoard::Set(const GridPos& p, int what) {
    if (UnpuzzleRules::IsInside(p, m_Width, m_Height))
        m_Cells[static_cast<size_t>(p.x + p.y * m_Width)] = what;
}

// A car with hidden 2 stays hidden after the first call and shows after the second. The total goes
// up even when no car is hidden.
void UnpuzzleBoard::CountDownHidden() {
    ++m_Countdowns;
    for (BoardCar& car : m_Cars) {
        if (!car.isHidden) continue;
        if (--car.hidden <= 0) car.isHidden = false;
    }
}

void UnpuzzleBoard::Unlink(int car) {
    BoardCar& c = m_Cars[static_cast<size_t>(car)];
    if (c.rotator < 0) return;
    std::vector<int>& list = m_Rotators[static_cast<size_t>(c.rotator)].cars;
    list.erase(std::remove(list.begin(), list.end(), car), list.end());
    c.rotator = -1;
}

// Also true for a board without cars.
bool UnpuzzleBoard::IsWon() const {
    return std::all_of(m_Cars.begin(), m_Cars.end(), [](const BoardCar& c) { return c.isOut; });
}

UnpuzzleBoard::Outcome UnpuzzleBoard::LoseTest() const {
    // Every car here stands still, so any car not out is an idle one the player still sees.
    const bool anyLeft = !IsWon();
    // Tested before the blocked test, so a board that is both out of moves and blocked reports
    // OutOfMoves.
    if (anyLeft && m_Moves == 0) return Outcome::OutOfMoves;
    if (IsAllBlocked()) return Outcome::Stuck;
    return Outcome::None;
}

// The win goes first: the last car leaving on the last move wins.
UnpuzzleBoard::Outcome UnpuzzleBoard::AfterLeaving() const {
    return IsWon() ? Outcome::Win : LoseTest();
}

UnpuzzleBoard::TapResult UnpuzzleBoard::TapCar(int index) {
    TapResult result;
    if (index < 0 || index >= static_cast<int>(m_Cars.size())) return result;
    BoardCar& car = m_Cars[static_cast<size_t>(index)];
    // Nothing has been changed up to here, so a refused tap leaves the board as it was.
    if (car.isOut || car.isHidden || m_Moves <= 0) return result;
    --m_Moves;
    const GridPos start = car.pos;
    const int ahead = At(UnpuzzleRules::CellAhead(start, car.dir));
    // A car that cannot move even one cell keeps its link, so its rotator can still turn it.
    if (ahead == FREE || ahead == PARKING) Unlink(index);
    // The cell is cleared before the drive and written again only if the car stops on the grid.
    Set(start, FREE);
    // A car at x 1 heading towards larger x, with another car at x 4, steps to 2 and 3, finds 4
    // taken and stops at 3.
    GridPos p = start;
    for (;;) {
        const GridPos next = UnpuzzleRules::CellAhead(p, car.dir);
        // The edge has to be tested before At, which reads outside cells as FREE and would let the
        // drive go on without end.
        if (!UnpuzzleRules::IsInside(next, m_Width, m_Height)) {
            car.isOut = true;
            CountDownHidden();
            result.stop = Stop::Out;
            result.outcome = AfterLeaving();
            return result;
        }
        const int what = At(next);
        if (what == PARKING) {
            car.isOut = true;
            // Counting down before the outcome is taken lets a car revealed by this departure
            // count in the blocked test. The parking cell itself keeps its code and can take
            // further cars.
            CountDownHidden();
            result.stop = Stop::Parked;
            result.outcome = AfterLeaving();
            return result;
        }
        if (what != FREE) {
            car.pos = p;
            Set(p, index);
            // A car that stops where it started has not left its cell, so it counts nothing down,
            // though its move is spent.
            if (p != start) CountDownHidden();
            result.stop = Stop::Stopped;
            result.outcome = LoseTest();
            return result;
        }
        p = next;
    }
}

bool UnpuzzleBoard::IsFreeForTurn(const GridPos& p, const BoardRotator& rotator) const {
    const int what = At(p);
    if (what == FREE) return true;
    // The sign test keeps the cell codes apart from car indices; only a car of the same rotator
    // makes way.
    return what >= 0 && std::find(rotator.cars.begin(), rotator.cars.end(), what) != rotator.cars.end();
}

int UnpuzzleBoard::RotationAngle(int index) const {
    const BoardRotator& rotator = m_Rotators[static_cast<size_t>(index)];
    // One arm per linked car; a full ring of arms turns by what fits too, never onto a blocker.
    const size_t arms = rotator.cars.size();
    // Without the zero test an empty list would pass all_of and the first angle would seem to fit.
    if (arms == 0 || arms > 4) return 0;
    for (const int angle : UnpuzzleRules::ROTATION_ANGLES) {
        const bool fits = std::all_of(rotator.cars.begin(), rotator.cars.end(), [&](int car) {
            const GridPos target =
                UnpuzzleRules::NextGridPosition(rotator.pos, m_Cars[static_cast<size_t>(car)].pos, angle);
            return IsFreeForTurn(target, rotator);
        });
        if (fits) return angle;
    }
    return 0;
}

// A separate question from RotationAngle, for which cells outside the grid are free. True when no
// car is linked.
bool UnpuzzleBoard::TurnStaysOnGrid(int index, int angle) const {
    const BoardRotator& rotator = m_Rotators[static_cast<size_t>(index)];
    return std::all_of(rotator.cars.begin(), rotator.cars.end(), [&](int car) {
        return UnpuzzleRules::IsInside(
            UnpuzzleRules::NextGridPosition(rotator.pos, m_Cars[static_cast<size_t>(car)].pos, angle),
            m_Width, m_Height);
    });
}

UnpuzzleBoard::TapResult UnpuzzleBoard::TapRotator(int index) {
    TapResult result;
    if (index < 0 || index >= static_cast<int>(m_Rotators.size())) return result;
    BoardRotator& rotator = m_Rotators[static_cast<size_t>(index)];
    if (rotator.cars.empty() || m_Moves <= 0) return result;
    const int angle = RotationAngle(index);
    if (angle != 0) {
        // All old cells are cleared before any new one is filled; otherwise a car moving into its
        // neighbour's old cell would be wiped out when that neighbour's cell is cleared.
        for (const int car : rotator.cars)
            Set(m_Cars[static_cast<size_t>(car)].pos, FREE);
        for (const int car : rotator.cars) {
            BoardCar& c = m_Cars[static_cast<size_t>(car)];
            c.pos = UnpuzzleRules::NextGridPosition(rotator.pos, c.pos, angle);
            Set(c.pos, car);
        }
    }
    // A blocked turn costs its move too.
    --m_Moves;
    result.stop = angle != 0 ? Stop::Turned : Stop::Blocked;
    // A turn takes no car off the board, so it can neither win nor count hidden cars down; the
    // blocked test is not made here.
    if (m_Moves == 0) result.outcome = Outcome::OutOfMoves;
    return result;
}

// Looks one cell ahead and no further: a car that can start but will be stopped later on still
// counts as able. Failing that, a rotator that can turn is enough.
bool UnpuzzleBoard::IsAbleToGetOut(int index) const {
    const BoardCar& car = m_Cars[static_cast<size_t>(index)];
    const int ahead = At(UnpuzzleRules::CellAhead(car.pos, car.dir));
    if (ahead == FREE || ahead == PARKING) return true;
    return car.rotator >= 0 && RotationAngle(car.rotator) != 0;
}

bool UnpuzzleBoard::IsAllBlocked() const {
    if (IsWon()) return false;
    for (size_t i = 0; i < m_Cars.size(); ++i) {
        const BoardCar& car = m_Cars[i];
        if (car.isOut || car.isHidden) continue;
        if (IsAbleToGetOut(static_cast<int>(i))) return false;
    }
    // Also reached when the cars left are all hidden, since none of them can be tapped.
    return true;
}

std::string UnpuzzleBoard::Key() const {
    std::string key;
    key.reserve(m_Cars.size() * 3 + 2);
    for (const BoardCar& car : m_Cars) {
        // One byte is enough for a car that is out: where it last stood makes no difference to
        // further play.
        if (car.isOut) {
            key.push_back('\xff');
            continue;
        }
        key.push_back(static_cast<char>(car.pos.x + car.pos.y * m_Width));
        // Shifted by one so that an unlinked car gives 0.
        key.push_back(static_cast<char>(car.rotator + 1));
    }
    // Hidden counts all follow the number of countdowns, which stops mattering once every car shows.
    const bool anyHidden =
        std::any_of(m_Cars.begin(), m_Cars.end(), [](const BoardCar& c) { return c.isHidden; });
    // The cap of 100 keeps the count within a single char.
    key.push_back(static_cast<char>(anyHidden ? std::min(m_Countdowns, 100) : 0));
    return key;
}

} // namespace Zarvo::Unpuzzle
