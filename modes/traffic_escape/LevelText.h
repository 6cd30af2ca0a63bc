#pragma once
// A level text as a grid of cell codes: rows from the top of the board, each a list of upper-case codes.
//
//   GetDataLevelFromCsv(text)   CSV rows without empty rows, cut at the first "---" row and, in each row,
//                               at the first "---" cell; every cell upper-cased
//   DebugLog(grid, label)       label + " BEGIN:", one line per row joined by ",", label + " END"
//   FlipDataLevel(grid)         reverses the rows and the cells of every row in place (a 180-degree turn)
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo::TrafficEscape {

using LevelGrid = std::vector<std::vector<std::string>>;

class LevelText {
public:
    static constexpr std::string_view END_MARKER = "---";

    static LevelGrid GetDataLevelFromCsv(std::string_view text);
    static void DebugLog(const LevelGrid& grid, std::string_view label);
    static LevelGrid& FlipDataLevel(LevelGrid& grid);
};

} // namespace Zarvo::TrafficEscape
