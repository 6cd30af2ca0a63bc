/*
 * Searches breadth first through board states for an order of taps that wins. Each stored node
 * holds a full board, the tap that led to it and the index of its parent, while the queue holds
 * indexes and a table of board keys keeps repeats out. The search ends at the first win, when the
 * queue runs dry or when the state limit is reached.
 */
#include "tools/UnpuzzleSolver.h"

#include <deque>
#include <unordered_map>

#include "modes/unpuzzle/UnpuzzleBoard.h"

namespace Zarvo::Tools {
namespace {

using Unpuzzle::UnpuzzleBoard;

// The parent is an index, not a pointer, because the node vector moves its elements as it grows.
// The root has -1.
struct Node {
    UnpuzzleBoard board;
    int parent = -1;
    UnpuzzleTap tap;
};

} // namespace

UnpuzzleSolveResult UnpuzzleSolver::Solve(const Unpuzzle::Grid& grid, int maxStates) {
    UnpuzzleSolveResult result;
    std::vector<Node> nodes;
    nodes.push_back({UnpuzzleBoard::FromGrid(grid), -1, {}});
    // A board already won returns with an empty order, before any state is counted.
    if (nodes[0].board.IsWon()) {
        result.isWon = true;
        return result;
    }
    std::unordered_map<std::string, int> seen;
    seen.emplace(nodes[0].board.Key(), 0);
    std::deque<int> queue{0};
    const auto finish = [&](int last) {
        // Walks from the winning node to the root and inserts at the front, so the taps come out
        // in playing order. Node 0 is left out since no tap led to it.
        for (int at = last; at > 0; at = nodes[static_cast<size_t>(at)].parent)
            result.order.insert(result.order.begin(), nodes[static_cast<size_t>(at)].tap);
        result.isWon = true;
    };
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const size_t carCount = nodes[static_cast<size_t>(at)].board.cars().size();
        const size_t rotatorCount = nodes[static_cast<size_t>(at)].board.rotators().size();
        // A car that can leave the board now is taken first: leaving only frees cells, counts hidden cars
        // down and shortens links, and every car must leave once, so no other tap is better first.
        size_t only = carCount + rotatorCount;
        // Each car is tapped on a copy, so the stored board stays as it was. If none qualifies,
        // `only` keeps the value past the last tap and the loop below tries everything.
        for (size_t k = 0; k < carCount; ++k) {
            UnpuzzleBoard probe = nodes[static_cast<size_t>(at)].board;
            const UnpuzzleBoard::TapResult tap = probe.TapCar(static_cast<int>(k));
            const bool leaves =
                tap.stop == UnpuzzleBoard::Stop::Out || tap.stop == UnpuzzleBoard::Stop::Parked;
            // A car that leaves but brings some other outcome is not forced, since that tap would
            // end the line.
            if (leaves &&
                (tap.outcome == UnpuzzleBoard::Outcome::None || tap.outcome == UnpuzzleBoard::Outcome::Win)) {
                only = k;
                break;
            }
        }
        for (size_t k = 0; k < carCount + rotatorCount; ++k) {
            if (only < carCount + rotatorCount && k != only) continue;
            const bool isRotator = k >= carCount;
            // Taps are numbered cars first, then rotators: with 5 cars, k = 5 is rotator 0.
            const int index = static_cast<int>(isRotator ? k - carCount : k);
            UnpuzzleBoard next = nodes[static_cast<size_t>(at)].board;
            // A turn that would carry a car off the grid is no move the game is built for.
            if (isRotator) {
                const int angle = next.RotationAngle(index);
                if (angle == 0 || !next.TurnStaysOnGrid(index, angle)) continue;
            }
            const UnpuzzleBoard::TapResult tap = isRotator ? next.TapRotator(index) : next.TapCar(index);
            if (!tap.accepted()) continue;
            // A win is taken as soon as it is produced, without waiting for its turn in the queue.
            if (tap.outcome == UnpuzzleBoard::Outcome::Win) {
                nodes.push_back({std::move(next), at, {isRotator, index}});
                finish(static_cast<int>(nodes.size()) - 1);
                result.states = static_cast<int>(nodes.size());
                return result;
            }
            // Whatever is neither a win nor still in play is a dead end and is not stored.
            if (tap.outcome != UnpuzzleBoard::Outcome::None) continue;
            // The size before the push is the index the new node will get, so this must come
            // before push_back.
            if (!seen.emplace(next.Key(), static_cast<int>(nodes.size())).second) continue;
            nodes.push_back({std::move(next), at, {isRotator, index}});
            queue.push_back(static_cast<int>(nodes.size()) - 1);
            // The root counts too, so a limit of 40000 stops the search when the 40000th node is
            // stored.
            if (static_cast<int>(nodes.size()) >= maxStates) {
                result.states = static_cast<int>(nodes.size());
                result.reason = "more than " + std::to_string(maxStates) + " board states";
                return result;
            }
        }
    }
    result.states = static_cast<int>(nodes.size());
    result.reason = "no order of taps wins within " + std::to_string(grid.MovesLimit) + " moves";
    return result;
}

} // namespace Zarvo::Tools
