/*
 * Walks a parsed JSON tree with a stack of frames and converts the node on top into plain C++
 * values. The header's templates drive it: they enter a member or element, read it and leave
 * again, so every successful enter needs one Leave. A fault is held in m_Error and blocks further
 * member reads until Forgive turns it into a warning. Frames point into the tree, which must
 * outlive the reader.
 */
#include "core/data/JsonReader.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/data/JsonWriter.h"

namespace Zarvo {
namespace {

// Doubles from here up round to infinity as floats.
const double FLOAT_OVERFLOW = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

// JSON has no literal for these values, so they come as strings. The spelling must match exactly,
// letter case included; out is untouched when nothing matches.
bool ParseSpecialNumber(std::string_view text, double& out) {
    if (text == "NaN")
        out = std::numeric_limits<double>::quiet_NaN();
    else if (text == "Infinity" || text == "+Infinity")
        out = std::numeric_limits<double>::infinity();
    else if (text == "-Infinity")
        out = -std::numeric_limits<double>::infinity();
    else
        return false;
    return true;
}

// The parse must use up the whole text: "12" passes, while "12a", " 12" and "+12" do not. out may
// already hold 12 when "12a" is refused, so callers pass a local.
template <class N> bool ParseWhole(std::string_view text, N& out) {
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The finite test is needed because infinity equals its own truncation.
bool IsWhole(double d) {
    return std::isfinite(d) && std::trunc(d) == d;
}

} // namespace

JsonReader::JsonReader(const Node& root) {
    // The root frame has neither name nor index that matters; Path starts after it and Leave never
    // removes it.
    m_Stack.push_back({&root, {}, 0, 0});
}

// The parser stores 5 as unsigned, -5 as signed and 5.0 as a float, so the numeric readers must
// handle all three kinds whatever type they fill.
JsonReader::NodeKind JsonReader::Kind() const {
    switch (Current().type()) {
    case nlohmann::json::value_t::null:
        return NodeKind::Null;
    case nlohmann::json::value_t::boolean:
        return NodeKind::Bool;
    case nlohmann::json::value_t::number_integer:
        return NodeKind::Integer;
    case nlohmann::json::value_t::number_unsigned:
        return NodeKind::Unsigned;
    case nlohmann::json::value_t::number_float:
        return NodeKind::Float;
    case nlohmann::json::value_t::string:
        return NodeKind::String;
    case nlohmann::json::value_t::array:
        return NodeKind::Array;
    case nlohmann::json::value_t::object:
        return NodeKind::Object;
    default:
        return NodeKind::Other;
    }
}

// Wording for fault messages; it names only the kind, so stored values stay out of errors and
// warnings.
const char* JsonReader::KindName() const {
    switch (Kind()) {
    case NodeKind::Null:
        return "null";
    case NodeKind::Bool:
        return "a bool";
    case NodeKind::Integer:
    case NodeKind::Unsigned:
        return "an integer";
    case NodeKind::Float:
        return "a number";
    case NodeKind::String:
        return "a string";
    case NodeKind::Array:
        return "an array";
    case NodeKind::Object:
        return "an object";
    case NodeKind::Other:
        break;
    }
    return "an unknown value";
}

size_t JsonReader::Size() const {
    const Node& node = Current();
    // The library reports size 1 for a plain number or string, hence the test for a container
    // first.
    return node.is_array() || node.is_object() ? node.size() : 0;
}

void JsonReader::EnterElement(size_t index) {
    // Out of place (not an array, or past its end) enters null, so a careless adapter cannot crash.
    static const Node s_Null;
    const Node& node = Current();
    const Node& element = node.is_array() && index < node.size() ? node[index] : s_Null;
    m_Stack.push_back({&element, {}, index, 0});
}

// On false no frame was pushed, so the caller must not call Leave. The frame keeps only a view of
// name, whose characters must live until Leave.
bool JsonReader::EnterMember(std::string_view name) {
    if (!Current().is_object()) return false;
    const auto& members = Current().get_ref<const Node::object_t&>();
    const auto begin = members.begin();
    const size_t count = members.size();
    size_t found = count;

    // Members usually come in the order the record visits them.
    const size_t cursor = m_Stack.back().cursor;
    // With members a, b, c and a record visiting a then c, a is found at 0 and the cursor moves to
    // 1; c is not there, so the scan finds it at 2 and the cursor becomes 3.
    if (cursor < count && begin[static_cast<std::ptrdiff_t>(cursor)].first == name) {
        found = cursor;
    } else {
        // The exact pass runs to its end before case is ignored, so asking for "gold" picks "gold"
        // even when "Gold" stands earlier.
        for (size_t i = 0; i < count && found == count; ++i) {
            if (begin[static_cast<std::ptrdiff_t>(i)].first == name) found = i;
        }
        for (size_t i = 0; i < count && found == count; ++i) {
            if (detail::AsciiEqualsIgnoreCase(begin[static_cast<std::ptrdiff_t>(i)].first, name)) found = i;
        }
    }
    if (found == count) return false;
    // Must come before the push, after which back() is the child's frame. A failed lookup leaves
    // the cursor where it was.
    m_Stack.back().cursor = found + 1;
    // The index npos marks a member, which tells Path to write a name instead of a bracketed
    // number.
    m_Stack.push_back({&begin[static_cast<std::ptrdiff_t>(found)].second, name, std::string_view::npos, 0});
    return true;
}

// Unlike EnterMember this pushes a frame in every case, a null one when out of place, so the
// caller's Leave always has its match.
std::string_view JsonReader::EnterMemberAt(size_t index) {
    static const Node s_Null;
    if (!Current().is_object() || index >= Current().size()) {
        m_Stack.push_back({&s_Null, {}, std::string_view::npos, 0});
        return {};
    }
    const auto& members = Current().get_ref<const Node::object_t&>();
    const auto& member = members.begin()[static_cast<std::ptrdiff_t>(index)];
    m_Stack.push_back({&member.second, member.first, std::string_view::npos, 0});
    return member.first;
}

void JsonReader::Leave() {
    // The root frame stays, since Current reads the top of the stack without checking.
    if (m_Stack.size() > 1) m_Stack.pop_back();
}

// Frames a, element 2 and b build up as "a", "a[2]", "a[2].b"; the result is empty at the root.
std::string JsonReader::Path() const {
    std::string path;
    for (size_t i = 1; i < m_Stack.size(); ++i) {
        const Frame& frame = m_Stack[i];
        if (frame.index == std::string_view::npos) {
            if (!path.empty()) path += '.';
            path += frame.name;
        } else {
            path += '[' + std::to_string(frame.index) + ']';
        }
    }
    return path;
}

void JsonReader::Fail(std::string_view problem) {
    // The first fault wins. The path is taken now because the frames are gone once the callers
    // have left them. An empty problem at the root would leave m_Error empty and so not count as a
    // fault.
    if (Failed()) return;
    const std::string path = Path();
    m_Error = path.empty() ? std::string(problem) : path + ": " + std::string(problem);
}

void JsonReader::Forgive(std::string_view outcome) {
    if (!Failed()) return;
    // Gives for example "a.b: integer out of range; it keeps its value". Clearing m_Error is what
    // lets the next read run.
    m_Warnings.push_back(m_Error + "; " + std::string(outcome));
    m_Error.clear();
}

bool JsonReader::ReadBool(bool& out) {
    switch (Kind()) {
    case NodeKind::Bool:
        out = Current().get<bool>();
        return true;
    case NodeKind::Integer:
    case NodeKind::Unsigned:
        // An unsigned value too large for int64_t changes when converted but never becomes zero,
        // so the test still holds.
        out = Current().get<int64_t>() != 0;
        return true;
    case NodeKind::String: {
        const auto& text = Current().get_ref<const std::string&>();
        if (detail::AsciiEqualsIgnoreCase(text, "true"))
            out = true;
        else if (detail::AsciiEqualsIgnoreCase(text, "false"))
            out = false;
        else
            break;
        return true;
    }
    default:
        break;
    }
    Fail(std::string("expected true or false, found ") + KindName());
    return false;
}

// out is written only after every check has passed. max must not be negative, as it is compared as
// unsigned below.
bool JsonReader::ReadSigned(int64_t min, int64_t max, int64_t& out) {
    int64_t value = 0;
    switch (Kind()) {
    case NodeKind::Integer:
        value = Current().get<int64_t>();
        break;
    case NodeKind::Unsigned: {
        const uint64_t u = Current().get<uint64_t>();
        // Compared before the cast, since a value above the int64_t range would turn negative.
        if (u > static_cast<uint64_t>(max)) {
            Fail("integer out of range");
            return false;
        }
        value = static_cast<int64_t>(u);
        break;
    }
    case NodeKind::Float: {
        const double d = Current().get<double>();
        if (!IsWhole(d)) {
            Fail("expected an integer, found a fraction");
            return false;
        }
        // The largest int64_t rounds up to 2^63 as a double, so the second test alone would let
        // 2^63 through to a cast that is undefined; the last test stops it.
        if (d < static_cast<double>(min) || d > static_cast<double>(max) || d >= 9223372036854775808.0) {
            Fail("integer out of range");
            return false;
        }
        value = static_cast<int64_t>(d);
        break;
    }
    case NodeKind::String:
        // A numeric text too long for int64_t fails here as well and is reported as a string.
        if (!ParseWhole(Current().get_ref<const std::string&>(), value)) {
            Fail("expected an integer, found a string");
            return false;
        }
        break;
    default:
        Fail(std::string("expected an integer, found ") + KindName());
        return false;
    }
    // Catches what the branches leave open, such as -200 or the text "300" for an 8-bit member.
    if (value < min || value > max) {
        Fail("integer out of range");
        return false;
    }
    out = value;
    return true;
}

bool JsonReader::ReadUnsigned(uint64_t max, uint64_t& out) {
    uint64_t value = 0;
    switch (Kind()) {
    case NodeKind::Unsigned:
        value = Current().get<uint64_t>();
        break;
    case NodeKind::Integer: {
        const int64_t i = Current().get<int64_t>();
        if (i < 0) {
            Fail("integer out of range");
            return false;
        }
        value = static_cast<uint64_t>(i);
        break;
    }
    case NodeKind::Float: {
        const double d = Current().get<double>();
        if (!IsWhole(d)) {
            Fail("expected an integer, found a fraction");
            return false;
        }
        // Only the 64-bit limit, 2^64, is tested here to keep the cast defined; the narrower max
        // is checked at the end.
        if (d < 0 || d >= 18446744073709551616.0) {
            Fail("integer out of range");
            return false;
        }
        value = static_cast<uint64_t>(d);
        break;
    }
    case NodeKind::String: {
        const auto& text = Current().get_ref<const std::string&>();
        if (text.empty() || text[0] == '-' || !ParseWhole(std::string_view(text), value)) {
            Fail("expected an integer, found a string");
            return false;
        }
        break;
    }
    default:
        Fail(std::string("expected an integer, found ") + KindName());
        return false;
    }
    if (value > max) {
        Fail("integer out of range");
        return false;
    }
    out = value;
    return true;
}

// ReadEnum tries member names first, so a string arriving here can only be a number such as "3".
// The limits are those of the underlying type, so a number that no member has is accepted.
bool JsonReader::ReadEnumNumber(int64_t min, int64_t max, int64_t& out) {
    if (Kind() == NodeKind::String) {
        int64_t value = 0;
        if (!ParseWhole(Current().get_ref<const std::string&>(), value)) {
            Fail("expected an enumeration member, found a string that names none");
            return false;
        }
        if (value < min || value > max) {
            Fail("enumeration value out of range");
            return false;
        }
        out = value;
        return true;
    }
    return ReadSigned(min, max, out);
}

bool JsonReader::ReadDouble(double& out) {
    switch (Kind()) {
    case NodeKind::Integer:
    case NodeKind::Unsigned:
    case NodeKind::Float:
        // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        out = Current().get<double>();
        return true;
    case NodeKind::String: {
        const auto& text = Current().get_ref<const std::string&>();
        double value = 0;
        if (ParseSpecialNumber(text, value) || ParseWhole(std::string_view(text), value)) {
            out = value;
            return true;
        }
        Fail("expected a number, found a string");
        return false;
    }
    default:
        break;
    }
    Fail(std::string("expected a number, found ") + KindName());
    return false;
}

bool JsonReader::ReadFloat(float& out) {
    // Text is parsed straight to float, which avoids rounding twice by way of double. The text
    // "1e39" is refused as out of range, whereas the number 1e39 becomes infinity below.
    if (Kind() == NodeKind::String) {
        const auto& text = Current().get_ref<const std::string&>();
        double special = 0;
        float value = 0;
        if (ParseSpecialNumber(text, special)) {
            out = static_cast<float>(special);
            return true;
        }
        if (ParseWhole(std::string_view(text), value)) {
            out = value;
            return true;
        }
        Fail("expected a number, found a string");
        return false;
    }
    double wide = 0;
    if (!ReadDouble(wide)) return false;
    // Converting a finite double beyond the float range is undefined in C++, so infinity is set by
    // hand. Values between the largest float and this limit still round down to the largest float.
    if (std::isfinite(wide) && std::fabs(wide) >= FLOAT_OVERFLOW) {
        out = wide < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    } else {
        out = static_cast<float>(wide);
    }
    return true;
}

// Plain values are turned into text, so 7 gives "7" and null gives an empty string; arrays and
// objects are faults.
bool JsonReader::ReadString(std::string& out) {
    switch (Kind()) {
    case NodeKind::String:
        out = Current().get_ref<const std::string&>();
        return true;
    case NodeKind::Null:
        out.clear();
        return true;
    case NodeKind::Bool:
        out = Current().get<bool>() ? "true" : "false";
        return true;
    case NodeKind::Integer:
        out = std::to_string(Current().get<int64_t>());
        return true;
    case NodeKind::Unsigned:
        out = std::to_string(Current().get<uint64_t>());
        return true;
    case NodeKind::Float:
        // AppendDouble adds to the text, so the old content must go first.
        out.clear();
        JsonWriter::AppendDouble(out, Current().get<double>());
        return true;
    default:
        break;
    }
    Fail(std::string("expected a string, found ") + KindName());
    return false;
}

bool JsonReader::ReadDateTime(DateTime& out) {
    // Null is a fault here, unlike in ReadString, so a date member given null keeps its value.
    if (Kind() != NodeKind::String) {
        Fail(std::string("expected a date text, found ") + KindName());
        return false;
    }
    const auto parsed = DateTime::TryParseIso(Current().get_ref<const std::string&>());
    if (!parsed) {
        Fail("expected an ISO 8601 date and time");
        return false;
    }
    out = *parsed;
    return true;
}

} // namespace Zarvo
