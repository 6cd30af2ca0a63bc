/*
 * Turns a level text into a grid of cell codes and offers a log dump and a half turn of the
 * result. GetDataLevelFromCsv runs CheckSize before parsing, and a refused text gives the same
 * empty grid as one without rows, so a caller that needs the reason has to ask CheckSize itself.
 */
#include "modes/traffic_escape/LevelText.h"

#include <algorithm>

#include "core/util/GoogleSheetToCSV.h"
#include "core/util/StringHelper.h"
#include "engine/Log.h"

namespace Zarvo::TrafficEscape {

std::string LevelText::CheckSize(std::string_view text) {
    if (text.size() <= MAX_TEXT_BYTES) return {};
    return "the text has " + std::to_string(text.size()) + " bytes, more than the " +
           std::to_string(MAX_TEXT_BYTES) + " of the largest board (" + std::to_string(MAX_BOARD_CELLS) +
           " x " + std::to_string(MAX_BOARD_CELLS) + " cells)";
}

LevelGrid LevelText::GetDataLevelFromCsv(std::string_view text) {
    if (!CheckSize(text).empty()) return {};
    LevelGrid rows = _ZarvoModules::GoogleSheetToCSV::ParseCSV(text, false);
    LevelGrid grid;
    grid.reserve(rows.size());
    for (std::vector<std::string>& row : rows) {
        if (row.empty()) continue;
        // Tested before the cut below, so a marker in the first cell ends the whole grid, while
        // one further right shortens only its own row. A kept row therefore has at least one cell.
        if (row.front() == END_MARKER) break;
        const auto end = std::find(row.begin(), row.end(), END_MARKER);
        row.erase(end, row.end());
        // Upper case as in the "C" locale, which the game never leaves: only a to z change.
        for (std::string& cell : row)
            for (char& c : cell)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        grid.push_back(std::move(row));
    }
    return grid;
}

void LevelText::DebugLog(const LevelGrid& grid, std::string_view label) {
    engine::Debug::Log(std::string(label) + " BEGIN:");
    for (const std::vector<std::string>& row : grid) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) line += ',';
            line += StringHelper::Printable(row[i]);
        }
        engine::Debug::Log(line);
    }
    engine::Debug::Log(std::string(label) + " END");
}

// Rows A,B and C,D become D,C and B,A. Each row turns within its own length, so columns stay
// aligned only when the rows are equally long.
LevelGrid& LevelText::FlipDataLevel(LevelGrid& grid) {
    std::reverse(grid.begin(), grid.end());
    for (std::vector<std::string>& row : grid)
        std::reverse(row.begin(), row.end());
    return grid;
}

} // namespace Zarvo::TrafficEscape
