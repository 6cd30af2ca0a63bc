/*
 * Reads level text into a LevelUnpuzzle, checks it, and writes a level back as text. Load fetches
 * the resource and hands it to Read, which parses the JSON and lets ReadLevel walk the tree
 * through small typed field helpers. The helpers carry the path of the value they are at, so that
 * Fail can name it when it throws. Read catches that error and returns it as one line, so callers
 * get a result to test and no ReadError.
 */
#include "modes/unpuzzle/LevelUnpuzzle.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/util/StringHelper.h"
#include "engine/Resources.h"

namespace Zarvo::Unpuzzle {
namespace {

using nlohmann::json;

// A level is a few hundred bytes; anything far larger is no level file.
constexpr size_t MAX_TEXT_BYTES = 64 * 1024;

// A type of its own, so that Read turns just these failures into messages and lets other
// exceptions, such as a failed allocation, pass.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Marked noreturn because callers such as Field go on to use the value that was just found bad,
// without a return of their own.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
    throw ReadError(path + ": " + what);
}

// The root has an empty path, so its fields read "Name" and not ".Name"; At("Grids[0]", "Cells")
// gives "Grids[0].Cells".
std::string At(const std::string& path, const char* field) {
    return path.empty() ? std::string(field) : path + "." + field;
}

std::string Item(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// The reference points into the parsed tree and holds only as long as that tree does. A field that
// is present but null passes here and fails in the caller's type check.
const json& Field(const json& object, const std::string& path, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) Fail(At(path, name), "missing");
    return *it;
}

int ReadInt(const json& value, const std::string& path) {
    // A number written as 3.0 is parsed as floating point and is refused here.
    if (!value.is_number_integer()) Fail(path, "expected a whole number");
    // Large unsigned values must be caught before the conversion to long long:
    // 18446744073709551615 would wrap to -1 and pass the range test below.
    if (value.is_number_unsigned() &&
        value.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        Fail(path, "out of range");
    const auto n = value.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        Fail(path, "out of range");
    return static_cast<int>(n);
}

int IntField(const json& object, const std::string& path, const char* name) {
    return ReadInt(Field(object, path, name), At(path, name));
}

std::vector<int> IntList(const json& object, const std::string& path, const char* name) {
    const json& value = Field(object, path, name);
    const std::string at = At(path, name);
    if (!value.is_array()) Fail(at, "expected a list");
    std::vector<int> out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i)
        out.push_back(ReadInt(value[i], Item(at, i)));
    return out;
}

const json& ObjectItem(const json& value, const std::string& path) {
    if (!value.is_object()) Fail(path, "expected an object");
    return value;
}

// Reads the form only. Whether the numbers name a rotator and its cars can be judged only against
// Cells, which CheckGrid does.
Connection ReadConnection(const json& value, const std::string& path) {
    const json& object = ObjectItem(value, path);
    Connection c;
    c.Index = IntField(object, path, "Index");
    c.Connects = IntList(object, path, "Connects");
    return c;
}

// What the builder needs of a grid: sizes, codes and links that name real cells.
void CheckGrid(const Grid& g, const std::string& path) {
    const int side = LevelUnpuzzleReader::MAX_SIDE;
    if (g.Width < 1 || g.Width > side)
        Fail(At(path, "Width"), "expected 1 to " + std::to_string(side) + ", got " + std::to_string(g.Width));
    if (g.Height < 1 || g.Height > side)
        Fail(At(path, "Height"),
             "expected 1 to " + std::to_string(side) + ", got " + std::to_string(g.Height));
    if (g.MovesLimit < 0)
        Fail(At(path, "MovesLimit"), "expected 0 or more, got " + std::to_string(g.MovesLimit));
    // With both sides already known to be 1 to 8, the product is at most 64, so it cannot overflow
    // or turn negative in the cast.
    const size_t count = static_cast<size_t>(g.CellCount());
    // Once this holds, an index from 0 to count - 1 is valid in Cells, and the link checks below
    // rely on that.
    if (g.Cells.size() != count)
        Fail(At(path, "Cells"), "expected " + std::to_string(count) + " cell codes (Width x Height), got " +
                                    std::to_string(g.Cells.size()));
    for (size_t i = 0; i < count; ++i)
        if (g.Cells[i] < 0 || g.Cells[i] > static_cast<int>(ObjectType::Rotator))
            Fail(Item(At(path, "Cells"), i), "unknown cell code " + std::to_string(g.Cells[i]));
    if (g.Numbers.size() != count)
        Fail(At(path, "Numbers"), "expected " + std::to_string(count) + " entries (Width x Height), got " +
                                      std::to_string(g.Numbers.size()));
    // Shared by all connections of the grid, so a car linked to two different rotators is refused
    // just like one listed twice by the same rotator.
    std::set<int> linked;
    for (size_t k = 0; k < g.Connections.size(); ++k) {
        const Connection& c = g.Connections[k];
        const std::string at = Item(At(path, "Connections"), k);
        // The range tests come first, so that a bad Index stops the condition before it is used to
        // look into Cells.
        if (c.Index < 0 || c.Index >= static_cast<int>(count) ||
            g.Cells[static_cast<size_t>(c.Index)] != static_cast<int>(ObjectType::Rotator))
            Fail(At(at, "Index"), "cell " + std::to_string(c.Index) + " holds no rotator");
        for (size_t j = 0; j < c.Connects.size(); ++j) {
            const int cell = c.Connects[j];
            const std::string link = Item(At(at, "Connects"), j);
            // The same order as for Index: range first, then the cell's code.
            if (cell < 0 || cell >= static_cast<int>(count) || !IsCarCode(g.Cells[static_cast<size_t>(cell)]))
                Fail(link, "cell " + std::to_string(cell) + " holds no car");
            if (!LevelUnpuzzleReader::IsConnectPointNearConnection(cell, c.Index, g.Width, g.Height))
                Fail(link, "cell " + std::to_string(cell) + " is no neighbour of rotator cell " +
                               std::to_string(c.Index));
            // insert reports false when the cell is already in the set.
            if (!linked.insert(cell).second) Fail(link, "cell " + std::to_string(cell) + " is linked twice");
        }
    }
}

LevelUnpuzzle ReadLevel(const json& root) {
    if (!root.is_object()) Fail("(file)", "expected a JSON object");
    LevelUnpuzzle level;
    const json& name = Field(root, "", "Name");
    if (!name.is_string()) Fail("Name", "expected text");
    level.Name = name.get<std::string>();
    // Taken as given and not compared with the number of grids; Grids.size() tells how many layers
    // were read.
    level.LayerCount = IntField(root, "", "LayerCount");
    const json& grids = Field(root, "", "Grids");
    if (!grids.is_array()) Fail("Grids", "expected a list");
    if (grids.empty()) Fail("Grids", "no grid");
    for (size_t i = 0; i < grids.size(); ++i) {
        const std::string path = Item("Grids", i);
        const json& object = ObjectItem(grids[i], path);
        Grid g;
        g.Width = IntField(object, path, "Width");
        g.Height = IntField(object, path, "Height");
        g.MovesLimit = IntField(object, path, "MovesLimit");
        g.Cells = IntList(object, path, "Cells");
        g.Numbers = IntList(object, path, "Numbers");
        const json& connections = Field(object, path, "Connections");
        if (!connections.is_array()) Fail(At(path, "Connections"), "expected a list");
        for (size_t k = 0; k < connections.size(); ++k)
            g.Connections.push_back(ReadConnection(connections[k], Item(At(path, "Connections"), k)));
        // Only the first layer is built; the others are read for their form alone.
        if (i == 0) CheckGrid(g, path);
        // The grid is moved from here, so the check has to come before this line.
        level.Grids.push_back(std::move(g));
    }
    return level;
}

} // namespace

bool Grid::isHaveParking() const {
    return std::find(Cells.begin(), Cells.end(), static_cast<int>(ObjectType::ParkingBlock)) != Cells.end();
}

// A countdown of 0 means a visible car, so only entries above 0 count.
bool Grid::isHaveLock() const {
    return std::any_of(Numbers.begin(), Numbers.end(), [](int n) { return n > 0; });
}

std::string LevelUnpuzzleReader::PathOf(int level) {
    return "levels_unpuzzle/" + std::to_string(level) + "_lvlData";
}

// The result holds either a level or an error. When ReadLevel throws, the assignment to level
// never happens, so no half-read level gets out.
LevelUnpuzzleRead LevelUnpuzzleReader::Read(std::string_view text, const std::string& name) {
    LevelUnpuzzleRead result;
    // Tested before parsing, so an oversized text costs no parse.
    if (text.size() > MAX_TEXT_BYTES) {
        result.error = name + ": " + std::to_string(text.size()) + " bytes, more than a level file holds (" +
                       std::to_string(MAX_TEXT_BYTES) + ")";
        return result;
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so its handler must stand before the general
        // one or the byte position would be lost.
        result.error = name + ": not JSON at byte " + std::to_string(e.byte);
        return result;
    } catch (const json::exception&) {
        // A number too large for any type.
        result.error = name + ": not JSON: a number out of range";
        return result;
    }
    try {
        result.level = ReadLevel(root);
    } catch (const ReadError& e) {
        result.error = name + ": " + StringHelper::Printable(e.what(), 200);
    }
    return result;
}

LevelUnpuzzleRead LevelUnpuzzleReader::Load(int level) {
    const std::string path = PathOf(level);
    const std::optional<engine::TextAsset> asset = engine::Resources::LoadText(path);
    if (!asset) {
        LevelUnpuzzleRead result;
        result.error = path + ": no such level file";
        return result;
    }
    // The resource path serves as the name, so each error line starts with the file it concerns.
    return Read(asset->text, path);
}

// ordered_json keeps the keys in the order they are set here, where plain json would sort them by
// name. The level is written as it stands, without the checks that Read makes, on a single line
// ended by a newline.
std::string LevelUnpuzzleReader::ToJson(const LevelUnpuzzle& level) {
    nlohmann::ordered_json root;
    root["Name"] = level.Name;
    root["LayerCount"] = level.LayerCount;
    nlohmann::ordered_json grids = nlohmann::ordered_json::array();
    for (const Grid& g : level.Grids) {
        nlohmann::ordered_json grid;
        grid["Width"] = g.Width;
        grid["Height"] = g.Height;
        grid["MovesLimit"] = g.MovesLimit;
        grid["Cells"] = g.Cells;
        grid["Numbers"] = g.Numbers;
        nlohmann::ordered_json connections = nlohmann::ordered_json::array();
        for (const Connection& c : g.Connections) {
            nlohmann::ordered_json connection;
            connection["Index"] = c.Index;
            connection["Connects"] = c.Connects;
            connections.push_back(std::move(connection));
        }
        grid["Connections"] = std::move(connections);
        grids.push_back(std::move(grid));
    }
    root["Grids"] = std::move(grids);
    return root.dump() + "\n";
}

bool LevelUnpuzzleReader::IsConnectPointNearConnection(int connectPointIndex, int connectionIndex, int width,
                                                       int height) {
    // Guards the division and remainder below against a width of 0.
    if (width <= 0) return false;
    // Works on rows and columns because index differences mislead at the edges. In a grid 4 wide,
    // cells 3 and 4 differ by 1, but cell 3 is row 0, column 3 and cell 4 is row 1, column 0, so
    // they are no neighbours. For cell 5 (row 1, column 1) with three rows, the neighbours are 0,
    // 1, 2, 4, 6, 8, 9 and 10.
    const int r = connectionIndex / width;
    const int c = connectionIndex % width;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            // The rotator's own cell is not its neighbour.
            if (i == 0 && j == 0) continue;
            const int rr = r + i;
            const int cc = c + j;
            // Without the column test, column 4 of row 0 in a grid 4 wide would come out as index
            // 4, the first cell of the next row.
            if (rr < 0 || rr >= height || cc < 0 || cc >= width) continue;
            if (connectPointIndex == rr * width + cc) return true;
        }
    return false;
}

} // namespace Zarvo::Unpuzzle
