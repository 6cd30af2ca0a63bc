// Loading configuration assets from JSON files: every fault is one ConfigError naming file and field.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/data/ConfigError.h"
#include "core/data/ConfigLoader.h"
#include "core/data/MatchGameConfig.h"
#include "core/data/ThemeConfig.h"
#include "core/data/TrafficEscapeGroupConfig.h"

namespace Zarvo {
namespace {

using nlohmann::json;

// Each test writes JSON text into a folder of its own, has ConfigLoader read it, and checks either
// the loaded values or the text of the ConfigError. SetUp must have made the folder before Write
// can store anything, and TearDown deletes it whatever the result. Write and File build the same
// path, so an expected message can begin with the file the loader names. ErrorOf turns a throw
// into a string, which lets tables of faults be compared in a loop; its cases mostly break one
// thing in an otherwise valid document.
class ConfigLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared by the tests of one process, while the process id keeps parallel processes apart:
        // the first test of process 4242 gets "config-loader-test-4242-0", the next one ends in
        // "-1".
        static std::atomic<int> s_Counter{0};
        m_Root = std::filesystem::temp_directory_path() /
                 ("config-loader-test-" + std::to_string(::getpid()) + "-" + std::to_string(s_Counter++));
        // An output stream creates no directories, so without this Write would fail silently and
        // tests would see a missing file.
        std::filesystem::create_directories(m_Root / "config");
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    // Replaces any earlier file of that name, which lets one test run many cases. The temporary
    // stream is closed at the end of the statement, so the text is on disk before a load begins;
    // binary mode keeps the bytes as given.
    void Write(const std::string& asset, const std::string& text) {
        std::ofstream(m_Root / "config" / (asset + ".json"), std::ios::binary) << text;
    }
    std::string File(const std::string& asset) const {
        return (m_Root / "config" / (asset + ".json")).string();
    }

    // The message of the ConfigError that loading T from asset throws; empty when it loads.
    template <class T> std::string ErrorOf(const std::string& asset) {
        // Only ConfigError is caught. An exception of another type, such as one straight from the
        // JSON library, escapes and fails the test.
        try {
            ConfigLoader(m_Root).Load<T>(asset);
        } catch (const ConfigError& e) {
            return e.what();
        }
        return "";
    }

    // Builds a new document on each call, so an edit in one case cannot leak into the next. Five
    // rows are the fewest the loader accepts, and their themeType values run from 0 to 4.
    static json ValidThemes() {
        json themes = json::array();
        for (int i = 0; i < 5; ++i) {
            // In nlohmann's brace lists, a list made up of pairs that start with a string becomes
            // an object. The explicit json::array calls keep the one-element lists arrays.
            themes.push_back(
                {{"themeType", i},
                 {"backgroundMaterial", "materials/bg" + std::to_string(i)},
                 {"gradients",
                  json::array({{{"colorKeys",
                                 json::array({{{"time", 0},
                                               {"color", {{"r", 1}, {"g", 0.5}, {"b", 0}, {"a", 1}}}}})}}})},
                 {"decorations", json::array({{{"decoration", "decorations/tree"},
                                               {"maxSpawn", 5},
                                               {"scaleRange", {0.8, 1.2}},
                                               {"rotation", 2}}})}});
        }
        return {{"themeData", themes}};
    }

    std::filesystem::path m_Root;
};

TEST_F(ConfigLoaderTest, ReadsEveryFieldOfAValidFile) {
    Write("ThemeConfig", ValidThemes().dump());
    const ThemeConfig config = ConfigLoader(m_Root).Load<ThemeConfig>("ThemeConfig");
    ASSERT_EQ(config.themeData.size(), 5u);
    // Row 3 rather than row 0, so a loader that repeated the first row would be caught: its index
    // gives theme type 3 and "materials/bg3".
    const ThemeData& row = config.themeData[3];
    EXPECT_EQ(row.themeType, ThemeType::Ice);
    EXPECT_EQ(row.backgroundMaterial, "materials/bg3");
    ASSERT_EQ(row.gradients.size(), 1u);
    EXPECT_EQ(row.gradients[0].colorKeys[0].color, (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
    ASSERT_EQ(row.decorations.size(), 1u);
    EXPECT_EQ(row.decorations[0].decoration, "decorations/tree");
    EXPECT_EQ(row.decorations[0].maxSpawn, 5);
    // Neither 0.8 nor 1.2 has an exact binary form; the comparison holds because the values read
    // round to the same floats as these literals.
    EXPECT_EQ(row.decorations[0].scaleRange, glm::vec2(0.8f, 1.2f));
    EXPECT_EQ(row.decorations[0].rotation, DecorationRotation::Random);
    // The JSON has no such field, so this checks the starting value and not something read.
    EXPECT_EQ(row.decorations[0].currentSpawnCount, 0);
}

TEST_F(ConfigLoaderTest, EachFaultIsOneErrorNamingFileAndField) {
    const struct {
        const char* name;
        // Takes its document by value and returns the changed copy, to be written in place of the
        // valid one.
        std::function<json(json)> edit; // applied to a valid file
        const char* problem;            // what follows "<file>: "
    } cases[] = {
        {"missing field",
         [](json j) {
             j["themeData"][2].erase("decorations");
             return j;
         },
         "field \"themeData[2].decorations\": missing"},
        {"missing top field",
         [](json j) {
             j.erase("themeData");
             return j;
         },
         "field \"themeData\": missing"},
        {"enum given as text",
         [](json j) {
             j["themeData"][1]["themeType"] = "Desert";
             return j;
         },
         "field \"themeData[1].themeType\": expected ThemeType (integer 0 to 5)"},
        {"enum out of range",
         [](json j) {
             // A number outside the range is quoted in the message as "got 9", whereas the text
             // "Desert" in the case before is reported without its value.
             j["themeData"][4]["themeType"] = 9;
             return j;
         },
         "field \"themeData[4].themeType\": expected ThemeType (integer 0 to 5), got 9"},
        {"integer given as fraction",
         [](json j) {
             // A fraction is refused, not cut down to 2.
             j["themeData"][0]["decorations"][0]["maxSpawn"] = 2.5;
             return j;
         },
         "field \"themeData[0].decorations[0].maxSpawn\": expected integer"},
        {"integer too large",
         [](json j) {
             // A valid JSON integer, but beyond the 32-bit maximum of 2147483647, so it gets a
             // message other than the one for a wrong type.
             j["themeData"][0]["decorations"][0]["maxSpawn"] = 10000000000LL;
             return j;
         },
         "field \"themeData[0].decorations[0].maxSpawn\": integer out of range"},
        {"string given as number",
         [](json j) {
             j["themeData"][3]["backgroundMaterial"] = 7;
             return j;
         },
         "field \"themeData[3].backgroundMaterial\": expected string"},
        {"number given as text",
         [](json j) {
             j["themeData"][0]["gradients"][0]["colorKeys"][0]["color"]["g"] = "half";
             return j;
         },
         "field \"themeData[0].gradients[0].colorKeys[0].color.g\": expected number"},
        {"vector of wrong length",
         [](json j) {
             j["themeData"][0]["decorations"][0]["scaleRange"] = {1};
             return j;
         },
         "field \"themeData[0].decorations[0].scaleRange\": expected array of 2 numbers"},
        {"list given as object",
         [](json j) {
             j["themeData"][0]["decorations"] = json::object();
             return j;
         },
         "field \"themeData[0].decorations\": expected array"},
        {"row given as number",
         [](json j) {
             j["themeData"][1] = 3;
             return j;
         },
         "field \"themeData[1]\": expected object"},
        {"unknown field",
         [](json j) {
             // The correct maxSpawn stays in place, so the misspelt extra key is the sole fault:
             // unknown keys are errors and are not skipped.
             j["themeData"][0]["decorations"][0]["maxSpawm"] = 3;
             return j;
         },
         "field \"themeData[0].decorations[0].maxSpawm\": unknown field"},
        {"too few themes",
         [](json j) {
             // After the first erase the old row 4 moves down to index 3, so erasing index 3 twice
             // removes the last two rows and leaves three.
             j["themeData"].erase(3);
             j["themeData"].erase(3);
             return j;
         },
         "field \"themeData\": expected at least 5 rows, has 3"},
        {"scale range upside down",
         [](json j) {
             // Both numbers are positive, so only the order of the pair breaks the rule.
             j["themeData"][2]["decorations"][0]["scaleRange"] = {2, 1};
             return j;
         },
         "field \"themeData[2].decorations[0].scaleRange\": expected 0 < smallest <= largest"},
        {"top level not an object", [](json) { return json::array(); }, "expected a JSON object at the top"},
    };
    for (const auto& c : cases) {
        Write("ThemeConfig", c.edit(ValidThemes()).dump(2));
        // Compares the whole message, so a wrong path, a missing index or an extra problem
        // reported after the first fails the case.
        EXPECT_EQ(ErrorOf<ThemeConfig>("ThemeConfig"), File("ThemeConfig") + ": " + c.problem) << c.name;
    }
}

TEST_F(ConfigLoaderTest, UnreadableFilesGiveOneError) {
    // Has to come before the first Write of this test, while the folder is still empty.
    EXPECT_EQ(ErrorOf<ThemeConfig>("ThemeConfig"), File("ThemeConfig") + ": file not found");

    const struct {
        const char* name;
        std::string text;
    } cases[] = {{"truncated", "{ \"themeData\": [ "},
                 {"empty", ""},
                 {"trailing comma", "{\"themeData\": [],}"},
                 {"bad bytes in a string", "{\"themeData\": \"\xff\"}"}};
    for (const auto& c : cases) {
        Write("ThemeConfig", c.text);
        const std::string error = ErrorOf<ThemeConfig>("ThemeConfig");
        // Finding the text at position 0 means the message starts with it. What follows is the
        // parser's own wording, which is left unchecked.
        EXPECT_EQ(error.rfind(File("ThemeConfig") + ": malformed JSON: parse error", 0), 0u)
            << c.name << ": " << error;
    }
}

TEST_F(ConfigLoaderTest, LinkedAssetsAreReadFromTheirOwnFiles) {
    // A string where a record is expected names another asset, here MatchColors.json in the same
    // config folder.
    Write("MatchGameConfig", R"({"numObjectMatch": 3, "dataColorMatchGameConfig": "MatchColors"})");
    Write("MatchColors",
          R"({"dataColorByQuantity": [{"rangePlane": [1, 4], "numColor": 2}], "dataColorByLevel": []})");
    const MatchGameConfig config = ConfigLoader(m_Root).Load<MatchGameConfig>("MatchGameConfig");
    EXPECT_EQ(config.numObjectMatch, 3);
    // 4 is the upper end of rangePlane [1, 4], so this also checks that the end belongs to the
    // range.
    EXPECT_EQ(config.dataColorMatchGameConfig.GetColorByPlane(4), 2);

    // The same record may also stand inline.
    Write(
        "MatchGameConfig",
        R"({"numObjectMatch": 2, "dataColorMatchGameConfig": {"dataColorByQuantity": [], "dataColorByLevel": []}})");
    EXPECT_EQ(ErrorOf<MatchGameConfig>("MatchGameConfig"), "");
}

TEST_F(ConfigLoaderTest, LinkFaultsNameTheFileWhereTheyAre) {
    // Kept in a named string because the table below stores only a pointer to its characters.
    const std::string colours =
        R"({"dataColorByQuantity": [{"rangePlane": [1, "x"], "numColor": 2}], "dataColorByLevel": []})";
    const struct {
        const char* name;
        // Raw JSON pasted into the file, so an asset name carries its own quotes and 7 stays a
        // number.
        const char* link;
        const char* linked; // text of MatchColors.json, or null for no file
        std::string expected;
    } cases[] = {
        {"missing linked file", "\"MatchColors\"", nullptr,
         File("MatchGameConfig") +
             ": field \"dataColorMatchGameConfig\": linked asset \"MatchColors\" not found (" +
             File("MatchColors") + ")"},
        {"fault inside the linked file", "\"MatchColors\"", colours.c_str(),
         File("MatchColors") + ": field \"dataColorByQuantity[0].rangePlane\": expected array of 2 integers"},
        {"malformed linked file", "\"MatchColors\"", "{", File("MatchColors") + ": malformed JSON: "},
        {"link leaving the config folder", "\"../secret\"", nullptr,
         File("MatchGameConfig") +
             ": field \"dataColorMatchGameConfig\": invalid asset name \"../secret\" (letters, "
             "digits, '_' and '-' only)"},
        {"link of the wrong kind", "7", nullptr,
         File("MatchGameConfig") + ": field \"dataColorMatchGameConfig\": expected object"},
    };
    for (const auto& c : cases) {
        // Removes what an earlier case wrote, so that a null linked text really means no file.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(m_Root / "config" / "MatchColors.json");
        Write("MatchGameConfig",
              std::string(R"({"numObjectMatch": 2, "dataColorMatchGameConfig": )") + c.link + "}");
        if (c.linked) Write("MatchColors", c.linked);
        const std::string error = ErrorOf<MatchGameConfig>("MatchGameConfig");
        // Only the beginning is compared, since the malformed case ends in parser wording; a
        // message shorter than expected still fails.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << c.name << ": " << error;
    }
}

TEST_F(ConfigLoaderTest, InvalidTopLevelAssetNameIsAnError) {
    // ErrorOf gives an empty string when a load succeeds, and the search then finds nothing, so an
    // accepted name fails here too.
    EXPECT_NE(ErrorOf<ThemeConfig>("../ThemeConfig").find("invalid asset name"), std::string::npos);
    EXPECT_NE(ErrorOf<ThemeConfig>("").find("invalid asset name"), std::string::npos);
}

TEST_F(ConfigLoaderTest, LevelListTextsMustBeArraysOfLevelNumbers) {
    // Each value is a string that itself holds JSON, so the loader has to parse the file first and
    // then the text inside the field.
    const json valid = {{"jsonLevelsHaveObstacle", "[105, 122]"},
                        {"jsonLevelReplaceBarrierV2", "[]"},
                        {"jsonLevelDifficultyV2", "[1, 784]"},
                        {"jsonLevelPlaneDifficultyV3", "[3]"},
                        {"jsonLevelHaveStack", "[102]"}};
    Write("TrafficEscapeGroupConfig", valid.dump());
    EXPECT_EQ(ErrorOf<TrafficEscapeGroupConfig>("TrafficEscapeGroupConfig"), "");

    // Text that is no array gets the plain message, while a bad element is appended to it. 785 and
    // 0 lie just outside 1 to 784, and "12" keeps its quotes in the message because text is not
    // converted to a number.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"[105, 122", "expected a JSON array of level numbers 1 to 784 as text"},
        {"{\"a\": 1}", "expected a JSON array of level numbers 1 to 784 as text"},
        {"[105, 785]", "expected a JSON array of level numbers 1 to 784 as text, found 785"},
        {"[0]", "expected a JSON array of level numbers 1 to 784 as text, found 0"},
        {"[\"12\"]", "expected a JSON array of level numbers 1 to 784 as text, found \"12\""},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so jsonLevelHaveStack is the one faulty field and the other
        // four still load.
        json broken = valid;
        broken["jsonLevelHaveStack"] = c.text;
        Write("TrafficEscapeGroupConfig", broken.dump());
        EXPECT_EQ(ErrorOf<TrafficEscapeGroupConfig>("TrafficEscapeGroupConfig"),
                  File("TrafficEscapeGroupConfig") + ": field \"jsonLevelHaveStack\": " + c.problem)
            << c.text;
    }
}

} // namespace
} // namespace Zarvo
