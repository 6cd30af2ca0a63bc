#include "core/util/GoogleSheetToCSV.h"

#include <algorithm>
#include <utility>

namespace _ZarvoModules {

namespace {

// The line cut of LINE_SPLIT_RE: pieces between breaks, one empty piece for an empty text.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        const bool pair =
            i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The cell cut of SPLIT_RE. Cleaned text holds no double quote, where that expression matches every comma;
// the cut is needed only on cleaned text. Into cells, which keeps its room from line to line.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ',') {
            cells.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    cells.push_back(line.substr(start));
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t pos = text.find(from);
    if (pos == std::string::npos) return;
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (; pos != std::string::npos; pos = text.find(from, start)) {
        result.append(text, start, pos - start);
        result.append(to);
        start = pos + from.size();
    }
    result.append(text, start, std::string::npos);
    text = std::move(result);
}

} // namespace

std::string GoogleSheetToCSV::CleanReturnInCsvTexts(std::string_view text) {
    std::string unquoted(text);
    ReplaceAll(unquoted, "\"\"", "'");
    if (unquoted.find('"') == std::string::npos) return unquoted;

    std::string cleaned;
    cleaned.reserve(unquoted.size() + unquoted.size() / 8);
    bool insideQuotes = false;
    for (const char c : unquoted) {
        if (c == '"') {
            insideQuotes = !insideQuotes;
        } else if (insideQuotes && c == '\n') {
            cleaned += "<br>";
        } else if (insideQuotes && c == ',') {
            cleaned += "<c>";
        } else {
            cleaned += c;
        }
    }
    return cleaned;
}

std::string GoogleSheetToCSV::DecodeSpecialCharsFromCSV(std::string_view value) {
    const char quote = TRIM_CHARS[0];
    // Most cells are plain codes: nothing to trim, drop or replace.
    const auto special = [&](char c) { return c == quote || c == '\\' || c == '<'; };
    if (std::none_of(value.begin(), value.end(), special)) return std::string(value);
    size_t begin = 0;
    size_t end = value.size();
    while (begin < end && value[begin] == quote)
        ++begin;
    while (end > begin && value[end - 1] == quote)
        --end;

    std::string decoded;
    decoded.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        if (value[i] != '\\') decoded += value[i];
    }
    ReplaceAll(decoded, "<br>", "\n");
    ReplaceAll(decoded, "<c>", ",");
    return decoded;
}

std::vector<std::vector<std::string>> GoogleSheetToCSV::ParseCSV(std::string_view text, bool skipFirstLine) {
    // A text without a double quote is its own cleaned text: it is read where it lies.
    std::string cleaned;
    std::string_view source = text;
    if (text.find('"') != std::string_view::npos) {
        cleaned = CleanReturnInCsvTexts(text);
        source = cleaned;
    }
    const std::vector<std::string_view> lines = SplitLines(source);
    std::vector<std::string_view> pieces;
    SplitCells(lines.front(), pieces);
    const size_t width = pieces.size();

    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    for (size_t i = skipFirstLine ? 1 : 0; i < lines.size(); ++i) {
        SplitCells(lines[i], pieces);
        std::vector<std::string> row;
        const size_t count = pieces.size() < width ? pieces.size() : width;
        row.reserve(count);
        for (size_t j = 0; j < count; ++j)
            row.push_back(DecodeSpecialCharsFromCSV(pieces[j]));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace _ZarvoModules
