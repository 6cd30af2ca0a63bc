#pragma once
// Test helper: whether every vehicle of a checked board can leave, tapping one free vehicle at a time.
// A vehicle is free when its route meets no other object still on the board (cells tested as the cars
// controller does: each route segment from its first cell up to its last); a bulldozer picks up the
// obstacles on its way. Closed barriers block, open ones do not; walkers and lights are timing, not
// blocking. Removing objects only frees routes, so taking any free vehicle first loses nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "modes/traffic_escape/LevelData.h"

namespace TrafficEscapeTest {

using Zarvo::TrafficEscape::GridPos;
using Zarvo::TrafficEscape::LevelData;

struct SolveResult {
    bool isSolved = false;
    std::vector<std::string> order; // vehicle names in the order they leave
    std::vector<std::string> left;  // what stays on the board
};

inline std::vector<GridPos> RouteCells(const std::vector<GridPos>& path) {
    std::vector<GridPos> cells;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const GridPos a = path[i], b = path[i + 1];
        if (a == b) continue;
        const GridPos step{(b.x > a.x) - (b.x < a.x), (b.y > a.y) - (b.y < a.y)};
        for (GridPos c = a; c != b; c += step)
            cells.push_back(c);
    }
    return cells;
}

inline SolveResult Solve(const LevelData& data) {
    struct Piece {
        std::string name, type;
        std::vector<GridPos> cells, route;
        bool isOut = false;
    };
    std::vector<Piece> pieces;
    for (const auto& car : data.listCar)
        pieces.push_back({car.name, car.objectType, car.listGridOverlap, RouteCells(car.path)});
    for (const auto& barrier : data.listBarrier)
        if (!barrier.isOpen) pieces.push_back({barrier.name, "BR", barrier.listGridOverlap, {}});
    const auto isVehicle = [](const Piece& p) { return p.type != "O" && p.type != "BR"; };
    const auto occupies = [](const Piece& p, GridPos c) {
        return std::find(p.cells.begin(), p.cells.end(), c) != p.cells.end();
    };

    SolveResult result;
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t i = 0; i < pieces.size() && !moved; ++i) {
            Piece& piece = pieces[i];
            if (piece.isOut || !isVehicle(piece)) continue;
            std::vector<size_t> picked;
            bool blocked = false;
            for (const GridPos& c : piece.route) {
                for (size_t j = 0; j < pieces.size() && !blocked; ++j) {
                    if (j == i || pieces[j].isOut || !occupies(pieces[j], c)) continue;
                    if (piece.type == "B" && pieces[j].type == "O")
                        picked.push_back(j);
                    else
                        blocked = true;
                }
                if (blocked) break;
            }
            if (blocked) continue;
            piece.isOut = true;
            for (size_t j : picked)
                pieces[j].isOut = true;
            result.order.push_back(piece.name);
            moved = true;
        }
    }
    for (const Piece& piece : pieces)
        if (!piece.isOut && piece.type != "BR") result.left.push_back(piece.name);
    result.isSolved = result.left.empty();
    return result;
}

} // namespace TrafficEscapeTest
