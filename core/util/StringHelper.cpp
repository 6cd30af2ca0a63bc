/*
 * Turns integers into cached decimal text, and cuts or quotes text by byte position. The number
 * texts live in one map that lasts for the whole run and drops no entry, so its size follows how
 * many different values were asked for. The other functions keep no state: they return a new
 * string and leave the input alone.
 */
#include "core/util/StringHelper.h"

#include <unordered_map>

namespace Zarvo {

namespace {
// Node-based, so a text handed out stays where it is when the map grows.
std::unordered_map<int, std::string>& MapNumber() {
    static std::unordered_map<int, std::string> s_MapNumber;
    return s_MapNumber;
}
} // namespace

const std::string& StringHelper::GetNumber(int number) {
    auto& map = MapNumber();
    const auto it = map.find(number);
    if (it != map.end()) return it->second;
    return map.emplace(number, std::to_string(number)).first->second;
}

std::string StringHelper::RemoveBetweenString(std::string_view text, std::string_view start,
                                              std::string_view end) {
    const size_t from = text.find(start);
    if (from == std::string_view::npos) return std::string(text);
    const size_t inner = from + start.size();
    // The search begins after the start marker, so an earlier end marker is passed over: "a)b(c)d"
    // cut at parentheses gives "a)bd".
    const size_t to = text.find(end, inner);
    if (to == std::string_view::npos || to == inner) return std::string(text);
    std::string result(text.substr(0, from));
    result += text.substr(to + end.size());
    return result;
}

std::string StringHelper::RemoveBetweenParenthesis(std::string_view text) {
    return RemoveBetweenString(text, "(", ")");
}

std::string StringHelper::GetBetweenString(std::string_view text, std::string_view start,
                                           std::string_view end, bool includeStartEndString) {
    const size_t from = text.find(start);
    if (from == std::string_view::npos) return {};
    const size_t inner = from + start.size();
    if (end.empty()) return std::string(includeStartEndString ? text.substr(from) : text.substr(inner));
    const size_t to = text.find(end, inner);
    if (to == std::string_view::npos) return {};
    // For "x[ab]y" with "[" and "]", from is 1 and to is 4, so this gives "[ab]" and the line
    // below "ab".
    if (includeStartEndString) return std::string(text.substr(from, to + end.size() - from));
    return std::string(text.substr(inner, to - inner));
}

std::string StringHelper::Printable(std::string_view text, std::size_t maxBytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    const std::string_view shown = text.substr(0, maxBytes);
    std::string out;
    out.reserve(shown.size() + 3);
    for (const char c : shown) {
        // Where char is signed, a byte such as 0xe9 would be negative and index outside HEX.
        const auto u = static_cast<unsigned char>(c);
        // A backslash is escaped as well, so a "\x" in the result comes from an escaped byte and
        // not from the text.
        if (u >= 0x20 && u < 0x7f && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += HEX[u >> 4];
            out += HEX[u & 0xf];
        }
    }
    if (text.size() > maxBytes) out += "...";
    return out;
}

} // namespace Zarvo
