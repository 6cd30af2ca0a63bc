/*
 * Pins down the string helpers with tables of input and expected text: cached number texts,
 * removal and extraction between markers, and escaping for output. The tables dwell on the edges;
 * a missing marker, for one, leaves the text unchanged on removal and gives an empty result on
 * extraction.
 */
#include "core/util/StringHelper.h"

#include <gtest/gtest.h>

namespace {

using Zarvo::StringHelper;

TEST(StringHelper, GetNumberIsCachedPerValue) {
    const std::string& first = StringHelper::GetNumber(1200);
    EXPECT_EQ(first, "1200");
    // Compares addresses, not texts: a held reference stays good only if the same value keeps
    // giving the same string object.
    EXPECT_EQ(&StringHelper::GetNumber(1200), &first);
    for (int i = 0; i < 1000; ++i)
        StringHelper::GetNumber(i); // growth must not move earlier texts
    EXPECT_EQ(&StringHelper::GetNumber(1200), &first);
    EXPECT_EQ(StringHelper::GetNumber(-45), "-45");
    EXPECT_EQ(StringHelper::GetNumber(1234567), "1234567");
}

TEST(StringHelper, RemoveBetweenParenthesis) {
    struct Case {
        const char* text;
        const char* result;
    };
    // Only the first pair goes, marks included. A pair with nothing in it stays, and a closing
    // mark before the opening one is passed over, so "a)b(c)" gives "a)b".
    const Case cases[] = {
        {"Speed (km)", "Speed "},
        {"Speed km)", "Speed km)"},
        {"Speed (km", "Speed (km"},
        {"Speed ()", "Speed ()"},
        {"a(b)c(d)e", "ac(d)e"},
        {"a)b(c)", "a)b"},
        {"", ""},
        {"(whole)", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringHelper::RemoveBetweenParenthesis(c.text), c.result) << c.text;
}

TEST(StringHelper, RemoveBetweenStringWithLongerMarkers) {
    EXPECT_EQ(StringHelper::RemoveBetweenString("key<<note>>value", "<<", ">>"), "keyvalue");
    EXPECT_EQ(StringHelper::RemoveBetweenString("key<<>>value", "<<", ">>"), "key<<>>value");
    EXPECT_EQ(StringHelper::RemoveBetweenString("Key", "k", "y"), "Key"); // ordinal: case counts
    EXPECT_EQ(StringHelper::RemoveBetweenString("abc", "", ""), "abc");
}

TEST(StringHelper, GetBetweenString) {
    struct Case {
        const char* text;
        const char* start;
        const char* end;
        bool include;
        const char* result;
    };
    // An empty end marker means up to the end of the text. The end is looked for after the start
    // marker, so "x]a[b]" gives "b" in spite of the earlier bracket.
    const Case cases[] = {
        {"x[ab]y", "[", "]", false, "ab"},  {"x[ab]y", "[", "]", true, "[ab]"},
        {"x[ab]y", "[", "", false, "ab]y"}, {"x[ab]y", "[", "", true, "[ab]y"},
        {"x[ab]y", "{", "]", false, ""},    {"x[ab]y", "[", "}", false, ""},
        {"x]a[b]", "[", "]", false, "b"},   {"play_level_12", "play_level_", "", false, "12"},
        {"x[]y", "[", "]", false, ""},      {"x[]y", "[", "]", true, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.start + " " + c.end);
        EXPECT_EQ(StringHelper::GetBetweenString(c.text, c.start, c.end, c.include), c.result);
    }
}

TEST(StringHelper, PrintableEscapesWhatATerminalWouldActOnAndCutsLongText) {
    // The dots come on top of the limit: with 4, "abcdef" becomes seven characters, while "abcd"
    // just fits and gets none.
    const struct {
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    } cases[] = {
        {"C-L-S-H", 64, "C-L-S-H"},
        {"", 64, ""},
        {"\x1b[31mred\x07", 64, "\\x1b[31mred\\x07"},
        {std::string("a\0b\n\t", 5), 64, "a\\x00b\\x0a\\x09"},
        {"\x9b\xff\x7f", 64, "\\x9b\\xff\\x7f"}, // C1 controls and stray UTF-8 bytes
        {"back\\slash", 64, "back\\x5cslash"},   // so an escape in the text cannot pass for ours
        {"abcdef", 4, "abcd..."},
        {"abcd", 4, "abcd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringHelper::Printable(c.text, c.maxBytes), c.expected) << c.expected;
}

} // namespace
