/*
 * Pins down the text that JsonTextModule writes and how it reads text back, from single numbers to
 * nested records. The small records at the top supply the material: their Visit methods name the
 * members for writing and reading alike, and EnumEntries gives enum members their names. Reading
 * goes through FromJson, which starts from a new value, or FromJsonOverwrite, which fills an
 * existing one. Text that is unusable as a whole is an error, while a bad record member is a
 * warning and keeps its value. The fixture fixes the global local offset of engine::Time, since
 * local dates carry it in their text.
 */
#include "core/data/JsonTextModule.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/Time.h"

namespace Zarvo::jsontest {

enum class Fruit { Apple = 0, Pear = 1, Plum = 5 };
// The parameter has no name because only its type counts: it selects the overload for the enum.
// The order of the entries matters too, as tables write named keys in that order.
constexpr auto EnumEntries(Fruit) {
    return std::array<EnumEntry<Fruit>, 3>{
        {{Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Plum, "Plum"}}};
}
enum class Unnamed : uint8_t { A = 0, B = 1 };
// Declared out of numeric order.
enum class Season { Summer = 2, Winter = 0, Spring = 1 };
constexpr auto EnumEntries(Season) {
    return std::array<EnumEntry<Season>, 3>{
        {{Season::Summer, "Summer"}, {Season::Winter, "Winter"}, {Season::Spring, "Spring"}}};
}

struct Status {
    int level = 0;
    bool isUnlock = false;
    Fruit mode = Fruit::Apple;

    // One Visit serves both directions: it passes references, so a writer reads through them and a
    // reader assigns. The call order is the member order in the text.
    template <class V> void Visit(V& v) {
        v("level", level);
        v("isUnlock", isUnlock);
        v("mode", mode);
    }
    bool operator==(const Status&) const = default;
};

// One record with numbers, text, a date, an enum, lists, tables, an optional, a nested record and
// a vector, so a single text exercises them together.
struct Sample {
    int gold = 0;
    int64_t ticks = 0;
    float speed = 0.0f;
    double ratio = 0.0;
    bool isOn = false;
    std::string name;
    DateTime when;
    Fruit fruit = Fruit::Apple;
    std::vector<int> numbers;
    std::vector<Status> statuses;
    std::map<Fruit, int> byFruit;
    std::map<std::string, std::string> byName;
    std::map<int, float> byNumber;
    std::optional<std::string> note;
    Status nested;
    glm::vec2 point{0.0f, 0.0f};

    template <class V> void Visit(V& v) {
        v("gold", gold);
        v("ticks", ticks);
        v("speed", speed);
        v("ratio", ratio);
        v("isOn", isOn);
        v("name", name);
        v("when", when);
        v("fruit", fruit);
        v("numbers", numbers);
        v("statuses", statuses);
        v("byFruit", byFruit);
        v("byName", byName);
        v("byNumber", byNumber);
        v("note", note);
        v("nested", nested);
        v("point", point);
    }
};

// A list and a table that the constructor fills, as records with defaults do.
struct Filled {
    std::vector<std::string> cars{"red"};
    std::map<Fruit, int> stock{{Fruit::Apple, 1}};

    template <class V> void Visit(V& v) {
        v("cars", cars);
        v("stock", stock);
    }
};

struct RewardRow {
    int rewardType = 0;
    int rewardAmount = 0;

    template <class V> void Visit(V& v) {
        v("rewardType", rewardType);
        v("rewardAmount", rewardAmount);
    }
};

// Read-only members: a value computed on each read, a reference to a row held elsewhere, and a member
// behind a setter.
struct WithProperties {
    int session = 0;
    // Not owned, and null until a test sets it. The reward getter below dereferences it, so it has
    // to point to a live row before the record is written or read.
    RewardRow* row = nullptr;
    int clamped = 0;

    bool IsFirstTime() const { return session == 1; }

    template <class V> void Visit(V& v) {
        v("session", session);
        // The getter returns a bool by value, so there is nothing to read into; the member is
        // written, and ignored on reading.
        v.Get("IsFirstTime", [this] { return IsFirstTime(); });
        // The return type is spelled out as a reference. Without it the lambda would return a
        // copy, and reading would fill that copy instead of the row.
        v.Get("reward", [this]() -> RewardRow& { return *row; });
        // Reading goes through the setter, which turns a negative number into 0: -8 in the text
        // gives 0.
        v.Property(
            "clamped", [this] { return clamped; }, [this](int value) { clamped = value < 0 ? 0 : value; });
    }
};

// A type with its own text form: a version written as "major.minor".
struct Version {
    int major = 0;
    int minor = 0;
};

} // namespace Zarvo::jsontest

// The specialization has to be declared in a namespace that encloses the template, so the test
// namespace is closed before it and reopened after. It must also come before the first use with
// Version.
template <> struct Zarvo::JsonAdapter<Zarvo::jsontest::Version> {
    static constexpr bool enabled = true;
    static void Write(JsonWriter& writer, const jsontest::Version& v) {
        writer.WriteString(std::to_string(v.major) + "." + std::to_string(v.minor));
    }
    static void Read(JsonReader& reader, jsontest::Version& v) {
        std::string text;
        if (!reader.ReadString(text)) return;
        const size_t dot = text.find('.');
        // Checked before v is touched, so text without a point leaves both numbers as they were.
        // The message reaches the caller with the path in front, as in "[1]: expected
        // major.minor".
        if (dot == std::string::npos) return reader.Fail("expected major.minor");
        // "3.4" has its point at position 1 and splits into 3 and 4.
        v.major = std::stoi(text.substr(0, dot));
        v.minor = std::stoi(text.substr(dot + 1));
    }
};

namespace Zarvo::jsontest {

class JsonTextModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Local dates are written with their offset, so a fixed +07:00 keeps the expected texts
        // the same in any time zone.
        engine::Time::SetLocalOffset([](int64_t) { return 7 * 3600; });
    }
    void TearDown() override { engine::Time::SetLocalOffset({}); }

    JsonTextModule json;
};

std::string FloatText(float value) {
    JsonWriter writer;
    writer.Write(value);
    return writer.TakeText();
}

std::string DoubleText(double value) {
    JsonWriter writer;
    writer.Write(value);
    return writer.TakeText();
}

TEST_F(JsonTextModuleTest, FloatsTakeTheirShortestRoundTripFormWithAPointOnWholeNumbers) {
    struct Case {
        float value;
        const char* text;
    };
    // Size alone does not decide between plain and exponent form: 16777216 stays plain while the
    // smaller 1e7 becomes 1E+07. On the small side 0.0001 is still plain and 1e-5 is not. NaN and
    // the infinities are quoted, because JSON has no number for them.
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {-2.5f, "-2.5"},
        {123.456f, "123.456"},
        {1.0f, "1.0"},
        {100.0f, "100.0"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {1234567.0f, "1234567.0"},
        {16777216.0f, "16777216.0"},
        {1e7f, "1E+07"},
        {1.5e10f, "1.5E+10"},
        {FLT_MAX, "3.4028235E+38"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {1e-5f, "1E-05"},
        {FLT_MIN, "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
        {std::numeric_limits<float>::infinity(), "\"Infinity\""},
        {-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatText(c.value), c.text);
        const auto back = json.FromJson<float>(c.text);
        ASSERT_TRUE(back.has_value());
        // NaN does not equal itself, hence the separate check. The others are compared by bits,
        // since == would accept 0.0 for -0.0.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(*back));
        else
            EXPECT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(c.value));
    }
}

TEST_F(JsonTextModuleTest, DoublesTakeTheirShortestRoundTripForm) {
    struct Case {
        double value;
        const char* text;
    };
    // 0.1f widened to double keeps the float's rounding error, and the longer text shows it:
    // digits are chosen for the type that is written. The change to exponent form lies between
    // 123456789012345.0 and 1E+15.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.30000000000000004, "0.30000000000000004"},
        {static_cast<double>(0.1f), "0.10000000149011612"},
        {2.0, "2.0"},
        {123456789012345.0, "123456789012345.0"},
        {1e15, "1E+15"},
        {1e-7, "1E-07"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
        {-0.0, "-0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DoubleText(c.value), c.text);
        const auto back = json.FromJson<double>(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(std::bit_cast<uint64_t>(*back), std::bit_cast<uint64_t>(c.value));
    }
}

TEST_F(JsonTextModuleTest, EveryFiniteFloatReadsBackBitForBit) {
    std::mt19937 random(12345);
    for (int i = 0; i < 50000; ++i) {
        // Raw bits instead of a numeric range spread the samples over signs and exponents,
        // subnormals included. NaN and the infinities turn up too and are skipped, as they have no
        // plain number form.
        const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isfinite(value)) continue;
        const std::string text = FloatText(value);
        const auto back = json.FromJson<float>(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(value)) << text;
        const double wide = std::bit_cast<double>((static_cast<uint64_t>(random()) << 32) | random());
        if (!std::isfinite(wide)) continue;
        const auto wideBack = json.FromJson<double>(DoubleText(wide));
        ASSERT_TRUE(wideBack.has_value());
        ASSERT_EQ(std::bit_cast<uint64_t>(*wideBack), std::bit_cast<uint64_t>(wide)) << DoubleText(wide);
    }
}

TEST_F(JsonTextModuleTest, IntegersStringsAndEnumerationsTakeTheirPlainForms) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // An enum value alone is written as its number. The slash stays unescaped, while U+2028 is
    // escaped although it is valid UTF-8. A byte that is not UTF-8 becomes U+FFFD, the bytes EF BF
    // BD.
    const Case cases[] = {
        {json.ToJson(std::numeric_limits<int64_t>::max()), "9223372036854775807"},
        {json.ToJson(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {json.ToJson(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {json.ToJson(-1), "-1"},
        {json.ToJson(true), "true"},
        {json.ToJson(Fruit::Plum), "5"},
        {json.ToJson(Unnamed::B), "1"},
        {json.ToJson(std::string("a\"b\\c/d")), R"("a\"b\\c/d")"},
        {json.ToJson(std::string("\n\t\r\b\f")), R"("\n\t\r\b\f")"},
        {json.ToJson(std::string("\x01\x1f")), R"("\u0001\u001f")"},
        {json.ToJson(std::string("caf\xC3\xA9")), "\"caf\xC3\xA9\""},
        {json.ToJson(std::string("a\xE2\x80\xA8z")), R"("a\u2028z")"},
        {json.ToJson(std::string("bad\xFF")), "\"bad\xEF\xBF\xBD\""}, // not UTF-8: replaced
        {json.ToJson(std::optional<int>()), "null"},
        {json.ToJson(std::vector<std::vector<int>>{{1, 2}, {}, {3}}), "[[1,2],[],[3]]"},
        {json.ToJson(std::vector<bool>{true, false}), "[true,false]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
    EXPECT_EQ(json.FromJson<std::string>("\"bad\xFF\"").has_value(), false); // the reader rejects bad UTF-8
    // Because the writer has already replaced the bad byte, its output passes the reader's UTF-8
    // check.
    EXPECT_EQ(json.FromJson<std::string>(json.ToJson(std::string("bad\xFF"))), "bad\xEF\xBF\xBD");
}

TEST_F(JsonTextModuleTest, DatesAreIsoTextsWithTheZoneOfTheirKind) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // A tick is 100 ns, so this is 0.1234567 s and fills all seven decimals. Ten ticks are one
    // microsecond, .000001, and 250 ms shrink to .25 because trailing zeros are dropped.
    const int64_t fraction = 1234567;
    const Case cases[] = {
        {DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Local), "2024-03-05T14:07:09+07:00"},
        {DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc), "2024-03-05T14:07:09Z"},
        {DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Unspecified), "2024-03-05T14:07:09"},
        {DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc).AddTicks(fraction),
         "2024-03-05T14:07:09.1234567Z"},
        {DateTime(2024, 3, 5, 14, 7, 9, 250, DateTimeKind::Utc), "2024-03-05T14:07:09.25Z"},
        {DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc).AddTicks(10), "2024-03-05T14:07:09.000001Z"},
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(json.ToJson(c.value), std::string("\"") + c.text + "\"");
        const auto back = json.FromJson<DateTime>(json.ToJson(c.value));
        ASSERT_TRUE(back.has_value());
        // The kind is checked on its own, because it travels in the suffix alone: an offset for
        // Local, Z for Utc, nothing for Unspecified.
        EXPECT_EQ(back->Ticks(), c.value.Ticks());
        EXPECT_EQ(back->Kind(), c.value.Kind());
    }

    // A negative offset with a half hour: -19800 s must give -05:30, with the sign written once
    // and the minutes positive.
    engine::Time::SetLocalOffset([](int64_t) { return -(5 * 3600 + 30 * 60); });
    EXPECT_EQ(json.ToJson(DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Local)),
              "\"2024-03-05T14:07:09-05:30\"");
}

TEST_F(JsonTextModuleTest, TablesUseKeysAsMemberNames) {
    const std::map<Fruit, int> fruits{{Fruit::Apple, 0}, {Fruit::Pear, 2}, {Fruit::Plum, 3}};
    // As table keys enum values take their names, unlike enum members of a record, which are
    // written as numbers.
    EXPECT_EQ(json.ToJson(fruits), R"({"Apple":0,"Pear":2,"Plum":3})");
    EXPECT_EQ(json.ToJson(std::map<Fruit, int>{{static_cast<Fruit>(9), 1}}),
              R"({"9":1})"); // no name: the number
    EXPECT_EQ(json.ToJson(std::map<Unnamed, int>{{Unnamed::B, 4}}), R"({"1":4})");
    // Named keys in the enumeration's declared order, then unnamed ones.
    EXPECT_EQ(
        json.ToJson(std::map<Season, int>{
            {Season::Winter, 1}, {Season::Spring, 2}, {Season::Summer, 3}, {static_cast<Season>(7), 4}}),
        R"({"Summer":3,"Winter":1,"Spring":2,"7":4})");
    EXPECT_EQ(json.ToJson(std::map<int, float>{{-3, 0.5f}, {12, 1.0f}}), R"({"-3":0.5,"12":1.0})");
    EXPECT_EQ(json.ToJson(std::map<std::string, std::string>{{"1.0.3", "B"}}), R"({"1.0.3":"B"})");

    // Keys read back by name, ignoring case, or by number.
    const auto back = json.FromJson<std::map<Fruit, int>>(R"({"pear":7,"5":8,"Apple":1})");
    ASSERT_TRUE(back.has_value());
    // "5" matches no name and is read as the number, which is Plum. The map sorts by value, so the
    // order in the text does not matter.
    EXPECT_EQ(*back, (std::map<Fruit, int>{{Fruit::Apple, 1}, {Fruit::Pear, 7}, {Fruit::Plum, 8}}));
}

TEST_F(JsonTextModuleTest, RecordMembersComeInVisitOrderAndReadBack) {
    Sample sample;
    sample.gold = -5;
    sample.ticks = 638450000000000000;
    sample.speed = 0.1f;
    sample.ratio = 2.0;
    sample.isOn = true;
    sample.name = "Zed \"Z\"";
    sample.when = DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Local);
    sample.fruit = Fruit::Pear;
    sample.numbers = {3, 1, 2};
    sample.statuses = {{3, true, Fruit::Pear}, {7, false, Fruit::Plum}};
    sample.byFruit = {{Fruit::Apple, 0}, {Fruit::Plum, 4}};
    sample.byName = {{"1.2", "A"}};
    sample.byNumber = {{2, 1.5f}};
    sample.note = "hi";
    sample.nested = {9, true, Fruit::Plum};
    sample.point = {1.0f, 2.5f};

    const std::string text = json.ToJson(sample);
    // Adjacent raw strings join into one text. Fruit shows up in both forms here: as the number 1
    // under fruit and as the name Apple among the keys of byFruit.
    EXPECT_EQ(
        text,
        R"({"gold":-5,"ticks":638450000000000000,"speed":0.1,"ratio":2.0,"isOn":true,"name":"Zed \"Z\"",)"
        R"("when":"2024-03-05T14:07:09+07:00","fruit":1,"numbers":[3,1,2],)"
        R"("statuses":[{"level":3,"isUnlock":true,"mode":1},{"level":7,"isUnlock":false,"mode":5}],)"
        R"("byFruit":{"Apple":0,"Plum":4},"byName":{"1.2":"A"},"byNumber":{"2":1.5},"note":"hi",)"
        R"("nested":{"level":9,"isUnlock":true,"mode":5},"point":{"x":1.0,"y":2.5}})");

    const std::optional<Sample> back = json.FromJson<Sample>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(json.ToJson(*back), text);
    EXPECT_EQ(back->when.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back->statuses, sample.statuses);
}

TEST_F(JsonTextModuleTest, ReadingInPlaceKeepsWhatTheTextLacks) {
    Sample sample;
    sample.gold = 10;
    sample.name = "kept";
    sample.nested = {4, true, Fruit::Pear};
    sample.byFruit = {{Fruit::Apple, 1}};

    // Unknown members are skipped; the nested record is read into, not replaced.
    const auto result = json.FromJsonOverwrite(
        R"({"gold":11,"unknown":{"deep":[1,2]},"nested":{"level":5},"byFruit":{"Pear":2}})", sample);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(sample.gold, 11);
    EXPECT_EQ(sample.name, "kept");
    // Only level was in the text, so isUnlock and mode keep true and Pear. The table is merged in
    // the same way: Pear is added and Apple stays.
    EXPECT_EQ(sample.nested, (Status{5, true, Fruit::Pear}));
    EXPECT_EQ(sample.byFruit, (std::map<Fruit, int>{{Fruit::Apple, 1}, {Fruit::Pear, 2}}));

    // FromJson starts from a new record: absent members take the constructor's values.
    const auto fresh = json.FromJson<Sample>(R"({"gold":3})");
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(fresh->gold, 3);
    EXPECT_EQ(fresh->name, "");
}

TEST_F(JsonTextModuleTest, NamesMatchExactlyFirstThenIgnoringCase) {
    struct Case {
        const char* text;
        int gold;
    };
    // An exact name wins wherever it stands: "Gold" before or after "gold" does not replace the 2.
    // "golden" merely begins with the name and is skipped.
    const Case cases[] = {
        {R"({"GOLD":5})", 5},
        {R"({"Gold":1,"gold":2})", 2},
        {R"({"gold":2,"Gold":1})", 2},
        {R"({"golden":9})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto sample = json.FromJson<Sample>(c.text);
        ASSERT_TRUE(sample.has_value());
        EXPECT_EQ(sample->gold, c.gold);
    }
}

TEST_F(JsonTextModuleTest, ValuesReadFromTheirLenientForms) {
    // Text "12" passes as an integer, 4.0 as a whole number, 1 as true, 42 as text and [1,2] as a
    // vector's components in order. The limit is loss: 1.5 for an int is refused in a later test.
    const auto sample = json.FromJson<Sample>(
        R"({"gold":"12","ticks":4.0,"speed":3,"isOn":1,"name":42,"fruit":"plum","ratio":"Infinity",)"
        R"("statuses":[{"mode":"Pear"},{"mode":7}],"point":[1,2]})");
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->gold, 12);
    EXPECT_EQ(sample->ticks, 4);
    EXPECT_EQ(sample->speed, 3.0f);
    EXPECT_TRUE(sample->isOn);
    EXPECT_EQ(sample->name, "42");
    EXPECT_EQ(sample->fruit, Fruit::Plum);
    EXPECT_TRUE(std::isinf(sample->ratio));
    ASSERT_EQ(sample->statuses.size(), 2u);
    EXPECT_EQ(sample->statuses[0].mode, Fruit::Pear);
    EXPECT_EQ(static_cast<int>(sample->statuses[1].mode), 7); // a number that names no member still reads
    EXPECT_EQ(sample->point, glm::vec2(1.0f, 2.0f));
}

TEST_F(JsonTextModuleTest, NullEmptiesListsTablesAndOptionalsAndResetsRecords) {
    Sample sample;
    sample.numbers = {1};
    sample.byName = {{"a", "b"}};
    sample.note = "x";
    sample.name = "n";
    sample.nested = {3, true, Fruit::Plum};
    // A null member is a valid value that empties or resets; null as the whole text is an error,
    // as the next test shows.
    ASSERT_TRUE(json.FromJsonOverwrite(
                        R"({"numbers":null,"byName":null,"note":null,"name":null,"nested":null})", sample)
                    .ok);
    EXPECT_TRUE(sample.numbers.empty());
    EXPECT_TRUE(sample.byName.empty());
    EXPECT_FALSE(sample.note.has_value());
    EXPECT_EQ(sample.name, "");
    EXPECT_EQ(sample.nested, Status{});
}

TEST_F(JsonTextModuleTest, BadTextIsReportedAndLeavesTheRecordAsItWas) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // An empty text has its own message, while blanks alone count as malformed. In the text with
    // trailing characters gold is complete before the break, yet the record keeps 99: the syntax
    // has to hold to the end before anything is stored.
    const Case cases[] = {
        {"", "empty"},
        {"   ", "malformed"},
        {"{", "malformed"},
        {R"({"gold":})", "malformed"},
        {R"({'gold':1})", "malformed"},
        {R"({"gold":1} trailing)", "malformed"},
        {"null", "null"},
        {"[1,2]", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sample sample;
        sample.gold = 99;
        sample.numbers = {4, 5};
        sample.statuses = {{1, true, Fruit::Pear}};
        // Sample has no operator==, so its JSON text serves as the snapshot.
        const std::string before = json.ToJson(sample);

        const JsonReadResult result = json.FromJsonOverwrite(c.text, sample);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
        EXPECT_EQ(json.ToJson(sample), before);
        EXPECT_FALSE(json.FromJson<Sample>(c.text).has_value());
    }
}

TEST_F(JsonTextModuleTest, AnUnreadableMemberKeepsItsValueAndTheRestIsRead) {
    struct Case {
        const char* text;
        const char* warningPart;
    };
    // Each text also sets name, which must arrive whatever else fails.
    const Case cases[] = {
        {R"({"gold":"many","name":"n"})", "gold: expected an integer"},
        {R"({"gold":1.5,"name":"n"})", "gold: expected an integer, found a fraction"},
        {R"({"gold":3000000000,"name":"n"})", "gold: integer out of range"},
        {R"({"isOn":"maybe","name":"n"})", "isOn: expected true or false"},
        {R"({"numbers":{},"name":"n"})", "numbers: expected an array"},
        {R"({"nested":5,"name":"n"})", "nested: expected an object"},
        {R"({"when":"yesterday","name":"n"})", "when: expected an ISO 8601"},
        {R"({"fruit":"Banana","name":"n"})", "fruit: expected an enumeration member"},
        {R"({"byFruit":{"Banana":1},"name":"n"})", "byFruit.Banana: table key"},
        {R"({"byNumber":{"1":"x"},"name":"n"})", "byNumber.1: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sample sample;
        sample.gold = 99;
        sample.numbers = {4, 5};
        sample.statuses = {{1, true, Fruit::Pear}};
        // The expected record is the old one with the name added. That also shows that a failed
        // table value leaves no entry behind: byNumber stays empty after {"1":"x"}.
        Sample expected = sample;
        expected.name = "n";

        const JsonReadResult result = json.FromJsonOverwrite(c.text, sample);
        // One bad member does not fail the read: ok stays true and the problem becomes a single
        // warning, led by the path to the value, such as byFruit.Banana. 3000000000 exceeds the
        // int maximum 2147483647 and is refused, not wrapped.
        ASSERT_TRUE(result.ok) << result.error;
        ASSERT_EQ(result.warnings.size(), 1u);
        EXPECT_NE(result.warnings[0].find(c.warningPart), std::string::npos) << result.warnings[0];
        EXPECT_EQ(json.ToJson(sample), json.ToJson(expected));
    }
    // Inside a list, only the member of the one entry keeps its value.
    Sample sample;
    const JsonReadResult result = json.FromJsonOverwrite(
        R"({"statuses":[{"level":7,"mode":"pear"},{"level":8,"mode":"kiwi"}]})", sample);
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(sample.statuses.size(), 2u);
    EXPECT_EQ(sample.statuses[0].mode, Fruit::Pear) << "a member read from its name, ignoring case";
    EXPECT_EQ(sample.statuses[1].level, 8);
    // List entries are built anew, so the value kept by the failed member is the default of
    // Status.
    EXPECT_EQ(sample.statuses[1].mode, Status{}.mode);
    EXPECT_EQ(result.warnings.size(), 1u);
}

TEST_F(JsonTextModuleTest, ErrorsNeverQuoteTheText) {
    std::string error;
    // The text breaks right after the string, where a message that quoted nearby text would
    // contain it.
    EXPECT_FALSE(json.FromJson<Sample>(R"({"name":"secret-token" oops})", &error).has_value());
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    Sample sample;
    const JsonReadResult result = json.FromJsonOverwrite(R"({"gold":"secret-token"})", sample);
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0].find("secret"), std::string::npos) << result.warnings[0];
}

TEST_F(JsonTextModuleTest, AListFilledByTheConstructorDoesNotGrowOnEveryLoad) {
    Filled record;
    std::string text = json.ToJson(record);
    EXPECT_EQ(text, R"({"cars":["red"],"stock":{"Apple":1}})");
    // Each load starts with "red" from the constructor. If the reader appended, the first pass
    // would give two cars and the next three, as the text is written again from the result.
    for (int load = 0; load < 3; ++load) {
        const auto loaded = json.FromJson<Filled>(text);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->cars, std::vector<std::string>{"red"});
        text = json.ToJson(*loaded);
    }

    // The saved list is the whole list; table entries are set by key and the others kept.
    const auto loaded = json.FromJson<Filled>(R"({"cars":["blue","green"],"stock":{"Pear":2}})");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->cars, (std::vector<std::string>{"blue", "green"}));
    EXPECT_EQ(loaded->stock, (std::map<Fruit, int>{{Fruit::Apple, 1}, {Fruit::Pear, 2}}));

    // An empty array differs from a missing member: it removes the default car, whereas a missing
    // cars would keep it.
    const auto emptied = json.FromJson<Filled>(R"({"cars":[]})");
    ASSERT_TRUE(emptied.has_value());
    EXPECT_TRUE(emptied->cars.empty());
}

TEST_F(JsonTextModuleTest, ReadOnlyMembersAreWrittenAndOnlyReferencedRecordsAreReadInto) {
    RewardRow row{1, 10};
    WithProperties record;
    record.session = 1;
    record.row = &row;
    record.clamped = 4;
    EXPECT_EQ(json.ToJson(record),
              R"({"session":1,"IsFirstTime":true,"reward":{"rewardType":1,"rewardAmount":10},"clamped":4})");

    RewardRow other{0, 0};
    WithProperties loaded;
    loaded.row = &other;
    ASSERT_TRUE(
        json.FromJsonOverwrite(
                R"({"session":2,"IsFirstTime":true,"reward":{"rewardType":3,"rewardAmount":25},"clamped":-8})",
                loaded)
            .ok);
    EXPECT_EQ(loaded.session, 2);
    EXPECT_FALSE(loaded.IsFirstTime()); // the computed member is not read
    EXPECT_EQ(other.rewardType, 3);     // the row the getter hands out is filled in place
    EXPECT_EQ(other.rewardAmount, 25);
    EXPECT_EQ(loaded.clamped, 0); // through the setter
}

TEST_F(JsonTextModuleTest, TopLevelListsAndTheJsonTree) {
    EXPECT_EQ(json.ToJson(std::vector<Status>{{1, false, Fruit::Apple}}),
              R"([{"level":1,"isUnlock":false,"mode":0}])");
    EXPECT_EQ(json.FromJson<std::vector<int>>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(json.FromJson<std::vector<int>>("null").has_value());

    const auto tree = JsonTextModule::ToJObject(R"({"b":1,"a":[true]})");
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(tree->dump(), R"({"b":1,"a":[true]})"); // member order kept
    std::string error;
    EXPECT_FALSE(JsonTextModule::ToJObject("{", &error).has_value());
    EXPECT_NE(error.find("byte"), std::string::npos);

    glm::vec3 v{0.0f};
    // A vector reads by component name like a record, so the absent y keeps its 0.
    ASSERT_TRUE(json.FromJsonOverwrite(R"({"x":1,"z":3})", v).ok);
    EXPECT_EQ(v, glm::vec3(1.0f, 0.0f, 3.0f));
}

// The tree is built by our own handler (linear in the text); it must agree with the library's builder.
TEST_F(JsonTextModuleTest, TheTreeIsTheLibrarysTree) {
    const char* texts[] = {
        R"({"b":1,"a":[true,null,{"c":[[],{}]}],"d":"\u00e9\n"})",
        R"({"n":-3,"u":18446744073709551615,"f":1.5e-7,"z":0})",
        R"({"a":1,"b":2,"a":{"x":3},"b":4,"a":5})", // a repeated name: first place, last value
        R"([{"k":1,"k":[1,{"k":2,"k":3}]},"s",[]])",
        R"("text")",
        "  42  ",
    };
    for (const char* text : texts) {
        const auto tree = JsonTextModule::ToJObject(text);
        ASSERT_TRUE(tree.has_value()) << text;
        // Both sides are dumped and compared as text, which also checks member order, since
        // ordered_json keeps insertion order. The repeated names in the third text come out as
        // {"a":5,"b":4}.
        EXPECT_EQ(tree->dump(), nlohmann::ordered_json::parse(text).dump()) << text;
    }
    // 1e99999 follows the grammar but is too large for a double, and it is reported with the same
    // message. The empty text also gets this message here, unlike in FromJsonOverwrite, whose
    // error says it is empty.
    for (const char* bad : {"", "{", R"({"a":1,})", "[1] 2", R"({"a" 1})", "1e99999"}) {
        std::string error;
        EXPECT_FALSE(JsonTextModule::ToJObject(bad, &error).has_value()) << bad;
        EXPECT_NE(error.find("malformed JSON at byte"), std::string::npos) << bad;
    }
}

} // namespace Zarvo::jsontest

namespace Zarvo::jsontest {

TEST_F(JsonTextModuleTest, AdaptersGiveATypeItsOwnForm) {
    const std::vector<Version> versions{{1, 2}, {10, 0}};
    EXPECT_EQ(json.ToJson(versions), R"(["1.2","10.0"])");
    EXPECT_EQ(json.FromJson<std::vector<Version>>(R"(["3.4"])").value()[0].minor, 4);
    std::string error;
    // "x" has no point, so the adapter calls Fail. No record member encloses the entry here to
    // keep an old value, and the failure rejects the whole list; the path gives the index of the
    // entry, [1].
    EXPECT_FALSE(json.FromJson<std::vector<Version>>(R"(["1.2","x"])", &error).has_value());
    EXPECT_EQ(error, "[1]: expected major.minor");
}

} // namespace Zarvo::jsontest
