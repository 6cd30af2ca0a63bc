#pragma once
// Tolerant CSV reader: never rejects a text. Quoted parts are protected by rewriting their commas and line
// feeds into markers ("<c>", "<br>") before the text is cut; the markers turn back inside each cell.
//
//   ParseCSV(text, skipFirstLine)      rows of cells; line 0 fixes the width (longer rows are cut, shorter
//                                      ones are not padded); an empty line gives a row with one empty cell
//   CleanReturnInCsvTexts(text)        "" -> ', then quoted commas / line feeds -> markers, quotes dropped
//   DecodeSpecialCharsFromCSV(value)   trims quotes, removes backslashes, turns markers back
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace _ZarvoModules {

// Also the module kit's sheet-download component; the reader itself needs no instance.
class GoogleSheetToCSV : public engine::Behaviour {
public:
    // A comma followed, up to the end of the line, by an even number of double quotes.
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    // CR LF, LF CR, LF, CR, tried in that order at each position.
    static constexpr std::string_view LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    static constexpr char TRIM_CHARS[1] = {'"'};

    static std::vector<std::vector<std::string>> ParseCSV(std::string_view text, bool skipFirstLine);
    static std::string CleanReturnInCsvTexts(std::string_view text);
    static std::string DecodeSpecialCharsFromCSV(std::string_view value);
};

} // namespace _ZarvoModules

namespace Zarvo {
using _ZarvoModules::GoogleSheetToCSV;
}
