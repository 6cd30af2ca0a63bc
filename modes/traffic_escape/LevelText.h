#pragma once
// A level text as a grid of cell codes: rows from the top of the board, each a list of upper-case codes.
//
//   CheckSize(text)             why a text is too long to be a board the game draws; empty when it is not
//   GetDataLevelFromCsv(text)   CSV rows without empty rows, cut at the first "---" row and, in each row,
//                               at the first "---" cell; every cell upper-cased; no rows for a text that
//                               CheckSize refuses
//
// The largest board the game draws is MAX_BOARD_CELLS across and down (the shipped boards are at most
// 11 x 15); a text of it fits in MAX_TEXT_BYTES with cells of up to 15 characters and notes after the end
// marker. A longer text is refused before it is parsed, so a huge file costs nothing.
//   DebugLog(grid, label)       label + " BEGIN:", one line per row joined by ",", label + " END"
//   FlipDataLevel(grid)         reverses the rows and the cells of every row in place (a 180-degree turn)
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo::TrafficEscape {

using LevelGrid = std::vector<std::vector<std::string>>;

class LevelText {
public:
    static constexpr std::string_view END_MARKER = "---";
    static constexpr int MAX_BOARD_CELLS = 64;
    static constexpr size_t MAX_TEXT_BYTES = 64 * 1024;

    static std::string CheckSize(std::string_view text);
    static LevelGrid GetDataLevelFromCsv(std::string_view text);
    static void DebugLog(const LevelGrid& grid, std::string_view label);
    static LevelGrid& FlipDataLevel(LevelGrid& grid);
};

} // namespace Zarvo::TrafficEscape
