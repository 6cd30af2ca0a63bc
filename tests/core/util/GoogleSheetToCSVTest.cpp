/*
 * Pins down a CSV reader that has its own rules: the first line fixes the number of columns, a
 * doubled quote becomes an apostrophe, and backslashes are dropped. A table of cases runs the
 * whole parse. Separate tests call the step that turns quoted commas and line feeds into text
 * markers, and the step that turns markers back.
 */
#include "core/util/GoogleSheetToCSV.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using _ZarvoModules::GoogleSheetToCSV;
using Rows = std::vector<std::vector<std::string>>;

struct ParseCase {
    // Used as the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    std::string text;
    bool skipFirstLine;
    Rows expected;
};

class GoogleSheetToCSVParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(GoogleSheetToCSVParse, GivesRowsOfCells) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(GoogleSheetToCSV::ParseCSV(c.text, c.skipFirstLine), c.expected);
}

// The first line sets the width even when it is skipped: after "h", the row "1,2" is cut to "1",
// while shorter rows stay short. Break pairs are taken from the left, so LF CR LF is one pair and
// one single break. Doubled quotes are rewritten before single ones are read, which is why an
// empty quoted cell gives an apostrophe. Quotes protect commas and line feeds but not a carriage
// return, which still ends the row.
const ParseCase PARSE_CASES[] = {
    {"ShortRowNotPadded", "a,b,c\n1,2", false, {{"a", "b", "c"}, {"1", "2"}}},
    {"LongRowCutToFirstLine", "a,b\n1,2,3", false, {{"a", "b"}, {"1", "2"}}},
    {"FirstLineFixesWidthWhenSkipped", "h\n1,2\n3", true, {{"1"}, {"3"}}},
    {"SkipFirstLine", "h1,h2\n1,2", true, {{"1", "2"}}},
    {"EmptyText", "", false, {{""}}},
    {"EmptyTextSkipped", "", true, {}},
    {"TrailingBreak", "a,b\n", false, {{"a", "b"}, {""}}},
    {"EmptyLineInMiddle", "a\n\nb", false, {{"a"}, {""}, {"b"}}},
    {"CrLfIsOneBreak", "a,b\r\nc,d", false, {{"a", "b"}, {"c", "d"}}},
    {"LfCrIsOneBreak", "a,b\n\rc,d", false, {{"a", "b"}, {"c", "d"}}},
    {"LoneCrBreaks", "a\rb", false, {{"a"}, {"b"}}},
    {"CrCrIsTwoBreaks", "a\r\rb", false, {{"a"}, {""}, {"b"}}},
    {"LfCrLfPairsFirst", "a\n\r\nb", false, {{"a"}, {""}, {"b"}}},
    {"QuotedComma", "x,\"1,2\",y", false, {{"x", "1,2", "y"}}},
    {"QuotedLineFeedStaysOneCell", "a,b,c\n\"l1\nl2\",z,w", false, {{"a", "b", "c"}, {"l1\nl2", "z", "w"}}},
    {"QuotedCarriageReturnCutsRow", "a,b\n\"x\ry\",z", false, {{"a", "b"}, {"x"}, {"y", "z"}}},
    {"DoubledQuoteIsApostrophe", "\"say \"\"hi\"\"\",x", false, {{"say 'hi'", "x"}}},
    {"EmptyQuotedCell", "a,\"\",b", false, {{"a", "'", "b"}}},
    {"ThreeQuotes", "\"\"\"a\"", false, {{"'a"}}},
    {"QuoteMidCellOpensProtection", "ab\"cd,ef\"gh", false, {{"abcd,efgh"}}},
    {"UnmatchedQuoteProtectsRest", "a,\"b,c\nd,e\r\nf", false, {{"a", "b,c\nd,e"}, {"\nf"}}},
    {"BackslashesRemoved", "a\\b,c\\\\", false, {{"ab", "c"}}},
    {"LiteralMarkersDecode", "x<br>y,p<c>q", false, {{"x\ny", "p,q"}}},
    {"SpacesKept", " a , b ", false, {{" a ", " b "}}},
    {"OnlyCommas", ",,", false, {{"", "", ""}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, GoogleSheetToCSVParse, ::testing::ValuesIn(PARSE_CASES),
                         [](const ::testing::TestParamInfo<ParseCase>& info) {
                             // Names each test after its case, so a failure shows which row of the
                             // table broke.
                             return std::string(info.param.name);
                         });

// In the second text the first quote opens, so the line feed becomes a marker; the next closes, so
// the comma after d stays. The third is never closed, so the last comma becomes a marker, while
// the carriage return is kept.
TEST(GoogleSheetToCSV, CleanReturnInCsvTexts) {
    // Without quotes left after the pair rewrite, the text comes back unchanged (line feeds included).
    EXPECT_EQ(GoogleSheetToCSV::CleanReturnInCsvTexts("a,b\n\"\"c"), "a,b\n'c");
    // The flag runs across lines.
    EXPECT_EQ(GoogleSheetToCSV::CleanReturnInCsvTexts("a\"b\nc\"d,e\"f,\r"), "ab<br>cd,ef<c>\r");
}

TEST(GoogleSheetToCSV, DecodeSpecialCharsFromCSV) {
    struct Case {
        const char* value;
        const char* expected;
    };
    // All quotes at both ends are trimmed, but one in the middle stays. Backslashes go before the
    // markers are looked for, so a marker split by one still decodes.
    const Case cases[] = {
        {"\"\"x\"y\"\"", "x\"y"}, {"\"\"\"", ""},       {"a\\<br>b", "a\nb"},
        {"<b\\r>", "\n"},         {"<<c>br>", "<,br>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoogleSheetToCSV::DecodeSpecialCharsFromCSV(c.value), c.expected) << c.value;
}

TEST(GoogleSheetToCSV, ExpressionTexts) {
    // A comma splits only if an even number of quotes follows it, which means it stands outside
    // quotes.
    EXPECT_EQ(GoogleSheetToCSV::SPLIT_RE, ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))");
    // The two-character breaks must come first: alternatives are tried from the left, so a lone
    // carriage return listed earlier would split one CR LF into two breaks.
    EXPECT_EQ(GoogleSheetToCSV::LINE_SPLIT_RE, "\\r\\n|\\n\\r|\\n|\\r");
    EXPECT_EQ(GoogleSheetToCSV::TRIM_CHARS[0], '"');
}

} // namespace
