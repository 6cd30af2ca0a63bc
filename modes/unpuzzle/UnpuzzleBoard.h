#pragma once
// An unpuzzle grid as plain data, played by the mode's rules one settled tap at a time: what the board's
// objects do with tweens and triggers, without a scene. The level tools solve and generate levels on it;
// the game plays the same file through its objects, and the shipped-set check proves that both agree.
//
//   FromGrid(grid)        the board of Grids[0] as the builder spawns it: hidden cars from Numbers entry 1
//                         on, links in connection order
//   TapCar(i) / TapRotator(j)   a tap on listCars[i] / listRotators[j] (spawn order), once everything
//                         has come to rest; refused taps change nothing
//   RotationAngle(j)      the turn a tap on rotator j makes, 0 when it is blocked
//   IsAllBlocked()        the Stuck test: no car that is neither out nor hidden can get out
//   Key()                 the state, for the solver's visited set
//
// A car drives along its line: over free cells, out over the ring road when it leaves the grid, into a
// parking cell, or against a car or a rotator, where it stops in the cell just before. Every car that
// leaves its cell for good counts the hidden cars down once.
#include <cstdint>
#include <string>
#include <vector>

#include "modes/unpuzzle/GridPos.h"
#include "modes/unpuzzle/LevelUnpuzzle.h"

namespace Zarvo::Unpuzzle {

class UnpuzzleBoard {
public:
    enum class Outcome { None, Win, OutOfMoves, Stuck };
    enum class Stop { Refused, Out, Parked, Stopped, Turned, Blocked };

    struct TapResult {
        Stop stop = Stop::Refused;
        Outcome outcome = Outcome::None;
        bool accepted() const { return stop != Stop::Refused; }
    };

    struct BoardCar {
        GridPos pos;
        GridPos dir;
        int hidden = 0; // countdown while isHidden
        bool isHidden = false;
        bool isOut = false;
        int rotator = -1; // index into rotators while linked
    };

    struct BoardRotator {
        GridPos pos;
        std::vector<int> cars; // linked cars, in link order
    };

    static UnpuzzleBoard FromGrid(const Grid& grid);

    TapResult TapCar(int car);
    TapResult TapRotator(int rotator);
    int RotationAngle(int rotator) const;
    bool IsAllBlocked() const;
    bool IsWon() const;
    // Whether the car could get out by the Stuck test's measure.
    bool IsAbleToGetOut(int car) const;
    // Where a turn of rotator j by angle puts its linked cars; false when one would leave the grid.
    bool TurnStaysOnGrid(int rotator, int angle) const;

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    int movesLeft() const { return m_Moves; }
    void SetMovesLeft(int moves) { m_Moves = moves; }
    const std::vector<BoardCar>& cars() const { return m_Cars; }
    const std::vector<BoardRotator>& rotators() const { return m_Rotators; }
    int countdowns() const { return m_Countdowns; }
    // The state without the moves left: car places, links and the hidden counts.
    std::string Key() const;

private:
    // What stands in a cell: a car index (0 and up), or one of these.
    static constexpr int FREE = -1;
    static constexpr int PARKING = -2;
    static constexpr int ROTATOR = -3;

    int At(const GridPos& p) const;
    void Set(const GridPos& p, int what);
    bool IsFreeForTurn(const GridPos& p, const BoardRotator& rotator) const;
    void CountDownHidden();
    Outcome LoseTest() const;
    Outcome AfterLeaving() const;
    void Unlink(int car);

    int m_Width = 0;
    int m_Height = 0;
    int m_Moves = 0;
    int m_Countdowns = 0;
    std::vector<int> m_Cells; // by cell index
    std::vector<BoardCar> m_Cars;
    std::vector<BoardRotator> m_Rotators;
};

} // namespace Zarvo::Unpuzzle
