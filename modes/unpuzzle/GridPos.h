#pragma once
// A cell of an unpuzzle grid: x the column from the left, y the row from the top. Also a grid direction
// or offset: a car's direction (dx, dy) steps to column x + dx and to row y - dy (Up is (0, 1)); a link
// arm's offset counts rows downwards like the cells.
#include <compare>
#include <cstddef>
#include <functional>

namespace Zarvo::Unpuzzle {

struct GridPos {
    int x = 0;
    int y = 0;

    friend bool operator==(const GridPos&, const GridPos&) = default;
    friend auto operator<=>(const GridPos&, const GridPos&) = default;
    GridPos operator+(const GridPos& o) const { return {x + o.x, y + o.y}; }
    GridPos operator-(const GridPos& o) const { return {x - o.x, y - o.y}; }
};

struct GridPosHash {
    size_t operator()(const GridPos& p) const noexcept {
        return std::hash<long long>()((static_cast<long long>(p.x) << 32) ^ static_cast<unsigned>(p.y));
    }
};

} // namespace Zarvo::Unpuzzle
