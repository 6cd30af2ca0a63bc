#pragma once
// Taps a solver's order on the current unpuzzle board, one tap at a time once the board has come to
// rest, and plays the same taps on the mode's board model beside it: where the game's board and the
// model part (a tap the game refuses, a car that ends elsewhere, out or hidden where the model has it
// otherwise) it taps no more and says where.
//
//   Begin(grid, order)   a new board: the model of its grid and the order from its first tap
//   Update()             once a frame, before the frame runs
//   Where()              "tap 2 of 11 (car 3)", the tap made last
//   Parting()            empty, or what went otherwise than the model says
#include <string>
#include <vector>

#include "modes/unpuzzle/UnpuzzleBoard.h"
#include "tools/UnpuzzleSolver.h"

namespace Zarvo::App {

class UnpuzzleOrderPlayer {
public:
    void Begin(const Unpuzzle::Grid& grid, std::vector<Tools::UnpuzzleTap> order);
    void Clear() { m_Order.clear(), m_Next = 0, m_Parting.clear(), m_IsActive = false; }
    void Update();

    int Taps() const { return m_Next; }
    bool IsParted() const { return !m_Parting.empty(); }
    const std::string& Parting() const { return m_Parting; }
    std::string Where() const;

    // Nothing on the current board moves, turns or slides (cars counted out may still drive off).
    static bool IsBoardAtRest();

private:
    void Part(const std::string& what);
    // The game's board against the model after the last tap; empty when they agree.
    std::string Compare() const;

    Unpuzzle::UnpuzzleBoard m_Model;
    std::vector<Tools::UnpuzzleTap> m_Order;
    int m_Next = 0;
    bool m_IsActive = false;
    bool m_Compared = true;
    std::string m_Parting;
};

} // namespace Zarvo::App
