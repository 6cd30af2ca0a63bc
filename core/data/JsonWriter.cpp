/*
 * Implements the non-template half of the writer, which appends each value straight to one string,
 * with no tree in between. The templates in the header break a record into calls to the Write,
 * Begin, End and Key methods here. Those methods first let BeforeValue settle the comma, then
 * append their text. Nesting isn't tracked: the last character of the text is the only state, so
 * callers must pair each Begin with its End and call Key before each member's value. The static
 * Append functions work on any string and add no commas.
 */
#include "core/data/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Zarvo {
namespace {

// Shortest round-trip digits of value (finite, not zero), laid out the way a general number format
// does: plain digits while the decimal exponent stays within the type's usual precision, else
// d.dddE+xx with at least two exponent digits. Whole numbers get ".0".
template <class F> void AppendShortest(std::string& out, F value, int plainDigits) {
    // Ample for the longest shortest-form double, about 24 characters, so the conversion's error
    // code needs no check.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<size_t>(result.ptr - buffer));

    bool negative = false;
    if (!sci.empty() && sci.front() == '-') {
        negative = true;
        sci.remove_prefix(1);
    }
    // Infinities and NaN have no exponent part, so this search relies on the caller having
    // filtered them out.
    const size_t e = sci.find('e');
    std::string digits;
    digits.reserve(e);
    for (size_t i = 0; i < e; ++i) {
        if (sci[i] != '.') digits += sci[i];
    }
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    const int count = static_cast<int>(digits.size());
    // For 1234.5 the digits are "12345" and the exponent is 3, so scale is 4 and the point goes
    // after "1234".
    const int scale = exponent + 1; // digits before the decimal point

    if (negative) out += '-';
    // A number with more significant digits than the limit stays plain if they all fall before the
    // point: the float 16777216 gives "16777216.0", while 10000000 has the single digit "1" and
    // scale 8, so it becomes "1E+07".
    const int maxDigits = count > plainDigits ? count : plainDigits;
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return;
    }
    // 0.0001 has scale -3, giving "0.", three zeros and "1"; 0.00001 has scale -4 and has already
    // left as "1E-05".
    if (scale <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-scale), '0');
        out += digits;
    } else if (scale >= count) {
        // 1200 has digits "12" and scale 4, so two zeros are restored before the ".0".
        out += digits;
        out.append(static_cast<size_t>(scale - count), '0');
        out += ".0";
    } else {
        out.append(digits, 0, static_cast<size_t>(scale));
        out += '.';
        out.append(digits, static_cast<size_t>(scale), std::string::npos);
    }
}

template <class F> void AppendNumber(std::string& out, F value, int plainDigits) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
    } else if (value == 0) {
        // Negative zero compares equal to zero, so only the sign bit can keep its minus.
        out += std::signbit(value) ? "-0.0" : "0.0";
    } else {
        AppendShortest(out, value, plainDigits);
    }
}

constexpr int FLOAT_PLAIN_DIGITS = 7;
constexpr int DOUBLE_PLAIN_DIGITS = 15;

// Length of the valid UTF-8 sequence at text[i], or 0 when it is not valid.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t length = 0;
    uint32_t code = 0;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, so leaving them out here spares two-byte
    // sequences the overlong check below.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        code = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        code = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        code = c & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: E2 80 A8 goes from 0x2 to 0x80 to 0x2028.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

void JsonWriter::AppendFloat(std::string& out, float value) {
    // The value stays a float down to the conversion, so 0.1f gives "0.1" and not the longer
    // digits of its double value.
    AppendNumber(out, value, FLOAT_PLAIN_DIGITS);
}

void JsonWriter::AppendDouble(std::string& out, double value) {
    AppendNumber(out, value, DOUBLE_PLAIN_DIGITS);
}

void JsonWriter::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD"; // U+FFFD for a byte that is not UTF-8
                // Skips just the one bad byte, so a quote or other valid character right after a
                // broken sequence is still seen and escaped.
                ++i;
                continue;
            }
            const std::string_view sequence = text.substr(i, length);
            // Line and paragraph separators and NEL are escaped, as script-safe JSON writers do.
            if (sequence == "\xC2\x85")
                out += "\\u0085";
            else if (sequence == "\xE2\x80\xA8")
                out += "\\u2028";
            else if (sequence == "\xE2\x80\xA9")
                out += "\\u2029";
            else
                out += sequence;
            i += length;
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += HEX[c >> 4];
                out += HEX[c & 0x0F];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

// Adds the comma between neighbours. Checking one character is enough because a finished string
// ends in a quote, so a brace or colon inside it can't be mistaken for structure. After {"a":1 the
// next key gets a comma, and its value, following the colon, gets none.
void JsonWriter::BeforeValue() {
    if (m_Text.empty()) return;
    const char last = m_Text.back();
    if (last != '{' && last != '[' && last != ':') m_Text += ',';
}

void JsonWriter::WriteNull() {
    BeforeValue();
    m_Text += "null";
}

void JsonWriter::WriteBool(bool value) {
    BeforeValue();
    m_Text += value ? "true" : "false";
}

void JsonWriter::WriteInt(int64_t value) {
    BeforeValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    m_Text.append(buffer, result.ptr);
}

void JsonWriter::WriteUInt(uint64_t value) {
    BeforeValue();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_Text.append(buffer, result.ptr);
}

void JsonWriter::WriteFloat(float value) {
    BeforeValue();
    // JSON has no number form for NaN or the infinities, so they are quoted here; AppendFloat
    // leaves them bare.
    if (!std::isfinite(value)) m_Text += '"';
    AppendFloat(m_Text, value);
    if (!std::isfinite(value)) m_Text += '"';
}

void JsonWriter::WriteDouble(double value) {
    BeforeValue();
    if (!std::isfinite(value)) m_Text += '"';
    AppendDouble(m_Text, value);
    if (!std::isfinite(value)) m_Text += '"';
}

void JsonWriter::WriteString(std::string_view value) {
    BeforeValue();
    AppendQuoted(m_Text, value);
}

void JsonWriter::WriteDateTime(const DateTime& value) {
    // WriteString already handles the comma, so calling BeforeValue here as well would add a
    // second one.
    WriteString(value.ToIsoString());
}

void JsonWriter::BeginObject() {
    BeforeValue();
    m_Text += '{';
}

void JsonWriter::Key(std::string_view name) {
    // Separates this member from the one before it; the colon added below then keeps BeforeValue
    // from putting a comma before the value.
    BeforeValue();
    AppendQuoted(m_Text, name);
    m_Text += ':';
}

void JsonWriter::EndObject() {
    // No BeforeValue here, since it would leave a trailing comma before the brace.
    m_Text += '}';
}

void JsonWriter::BeginArray() {
    BeforeValue();
    m_Text += '[';
}

void JsonWriter::EndArray() {
    m_Text += ']';
}

} // namespace Zarvo
