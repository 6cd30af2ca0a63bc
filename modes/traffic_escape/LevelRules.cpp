/*
 * Stateless rules that turn the codes of a level cell into tokens, grid steps, turns, sizes,
 * numbers and names. Lookups that need a known code throw LevelError on anything else, while the
 * move-code helpers, IsDirectionLetter and ParseDecimal answer with an empty or false result and
 * leave the decision to the caller.
 */
#include "modes/traffic_escape/LevelRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "modes/traffic_escape/LevelError.h"

namespace Zarvo::TrafficEscape {

std::vector<std::string> LevelRules::SplitCellData(std::string_view cellData) {
    std::vector<std::string> tokens;
    tokens.reserve(static_cast<size_t>(std::count(cellData.begin(), cellData.end(), '-')) + 1);
    size_t start = 0;
    // Runs one step past the end so that the last token is closed too. Empty tokens are kept:
    // "A--B" gives "A", "", "B", and an empty text gives one empty token, so the result always has
    // a first and a last element.
    for (size_t i = 0; i <= cellData.size(); ++i) {
        if (i == cellData.size() || cellData[i] == '-') {
            tokens.emplace_back(cellData.substr(start, i - start));
            start = i + 1;
        }
    }
    return tokens;
}

// Agrees with the last element of SplitCellData without allocating: "A-" gives an empty token, and
// a text without a dash is returned whole. The view points into cellData and must not outlive it.
std::string_view LevelRules::LastToken(std::string_view cellData) {
    const size_t dash = cellData.rfind('-');
    return dash == std::string_view::npos ? cellData : cellData.substr(dash + 1);
}

std::string_view LevelRules::FirstToken(std::string_view cellData) {
    return cellData.substr(0, cellData.find('-'));
}

const std::vector<GridPos>& LevelRules::ListDirection() {
    static const std::vector<GridPos> s_List{{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    return s_List;
}

const std::vector<GridPos>& LevelRules::ListDirectionH() {
    static const std::vector<GridPos> s_List{{1, 0}, {-1, 0}};
    return s_List;
}

const std::vector<GridPos>& LevelRules::ListDirectionV() {
    static const std::vector<GridPos> s_List{{0, 1}, {0, -1}};
    return s_List;
}

const std::vector<GridPos>& LevelRules::GetListDirection(std::string_view roadType) {
    if (roadType == ROAD_H) return ListDirectionH();
    if (roadType == ROAD_V) return ListDirectionV();
    if (roadType == ROAD_X) return ListDirection();
    // Throw is [[noreturn]], so no return value is needed after it.
    LevelError::Throw("GetListDirection", "roadType", roadType);
}

bool LevelRules::IsDirectionLetter(std::string_view letter) {
    return letter == "L" || letter == "R" || letter == "U" || letter == "D";
}

// y grows upwards: "U" is +1, although the text's rows are walked from the top.
GridPos LevelRules::GetVectorObjectDirection(std::string_view letter) {
    if (letter == "L") return {-1, 0};
    if (letter == "R") return {1, 0};
    if (letter == "U") return {0, 1};
    if (letter == "D") return {0, -1};
    LevelError::Throw("GetObjDirection", "objDirection", letter);
}

// Each letter is one quarter turn, so "UL" becomes two lefts: facing "U", GetCarDriveTurnRotate
// gives "L" and then "D", the opposite way. "S" and unknown codes both give no turns, without an
// error.
std::string LevelRules::GetCarMoveRequest(std::string_view moveCode) {
    if (moveCode == "L") return "L";
    if (moveCode == "R") return "R";
    if (moveCode == "UL") return "LL";
    if (moveCode == "UR") return "RR";
    return "";
}

bool LevelRules::IsArrowMoveCode(std::string_view moveCode) {
    return moveCode == "L" || moveCode == "R" || moveCode == "S" || moveCode == "UL" || moveCode == "UR";
}

std::string LevelRules::GetCarDriveTurnRotate(std::string_view facing, char turnLetter) {
    if (turnLetter == 'L' || turnLetter == 'R') {
        const bool left = turnLetter == 'L';
        if (facing == "L") return left ? "D" : "U";
        if (facing == "R") return left ? "U" : "D";
        if (facing == "U") return left ? "L" : "R";
        if (facing == "D") return left ? "R" : "L";
    }
    // Reached for an unknown facing and also for a turn letter other than 'L' or 'R'.
    LevelError::Throw("GetCarDriveTurnRotate", "carDirection", facing);
}

// Differs from GetSizeCar in the types it accepts: "BR" is known only here, "FT" only there, and
// each throws on the other's.
int LevelRules::GetObjectSize(std::string_view objectType) {
    if (objectType == "C" || objectType == "B") return 2;
    if (objectType == "T") return 3;
    if (objectType == "O" || objectType == "BR") return 1;
    LevelError::Throw("GetObjectSize", "objectType", objectType);
}

int LevelRules::GetSizeCar(std::string_view carType) {
    if (carType == "C" || carType == "B") return 2;
    if (carType == "T" || carType == "FT") return 3;
    if (carType == "O") return 1;
    LevelError::Throw("GetSizeCar", "carType", carType);
}

std::optional<int> LevelRules::ParseDecimal(std::string_view text) {
    // The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign, and never a sign after a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without the digit test "+-5" would be read as -5 once the plus is gone.
        if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: " 12 " gives 12, but "12a" stops early and gives nothing, as
    // does a number too large for int.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string LevelRules::ObjectName(std::string_view type, GridPos p) {
    // "type_x_y", written once into the string's own room.
    char x[16];
    // A 32-bit int takes at most 11 characters with its sign, so to_chars has room and its error
    // code is not checked.
    char y[16];
    const auto xLength = static_cast<size_t>(std::to_chars(x, x + sizeof x, p.x).ptr - x);
    const auto yLength = static_cast<size_t>(std::to_chars(y, y + sizeof y, p.y).ptr - y);
    // Filling with '_' sets both separators in advance; the copies below skip one character after
    // each part. Type "C" at (3, -1) needs 1 + 2 + 1 + 2 = 6 characters: "C_3_-1".
    std::string name(type.size() + 2 + xLength + yLength, '_');
    char* at = name.data();
    std::memcpy(at, type.data(), type.size());
    at += type.size() + 1;
    std::memcpy(at, x, xLength);
    at += xLength + 1;
    std::memcpy(at, y, yLength);
    return name;
}

} // namespace Zarvo::TrafficEscape
