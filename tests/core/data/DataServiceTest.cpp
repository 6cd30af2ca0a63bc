/*
 * Holds the plain and the enciphered preference store to one set of expectations for bools, typed
 * values and records. StoreKinds gives, for each store, a way to make it and a way to put raw text
 * beneath it. Before each parameterised test the fixture opens an empty in-memory PlayerPrefs,
 * starts collecting warnings and makes the store; the test then works through IDataService, so a
 * further store needs only one more entry. The last test stands apart: it looks at the enciphered
 * text itself and edits it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/JsonTextModule.h"
#include "core/data/PlayerPrefsModule.h"
#include "core/data/SecurePlayerPrefsModule.h"
#include "core/util/SecurityPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace Zarvo::datatest {

// The starting values count as expectations: a member missing from a saved text must come back as
// gold 0 or level 1.
struct Profile {
    int gold = 0;
    int level = 1;
    std::vector<std::string> cars;

    // The names and their order here fix the JSON text that the record test compares character by
    // character.
    template <class V> void Visit(V& v) {
        v("gold", gold);
        v("level", level);
        v("cars", cars);
    }
};

// Both stores keep the same rules for bools, records and absent keys; they differ in what lies beneath.
struct StoreKind {
    // Becomes the suffix of the test names, so it must be unique and hold only letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    std::function<std::unique_ptr<IDataService>(std::shared_ptr<const IJsonService>)> make;
    // Puts a raw text where the store would keep the key's string value.
    std::function<void(const std::string& key, const std::string& raw)> damage;
};

std::vector<StoreKind> StoreKinds() {
    return {
        {"Plain",
         [](std::shared_ptr<const IJsonService> json) {
             return std::make_unique<PlayerPrefsModule>(std::move(json));
         },
         [](const std::string& key, const std::string& raw) { engine::PlayerPrefs::SetString(key, raw); }},
        {"Secure",
         [](std::shared_ptr<const IJsonService> json) {
             return std::make_unique<SecurePlayerPrefsModule>(std::move(json));
         },
         [](const std::string& key, const std::string& raw) {
             // The enciphered store keeps a value under a derived name. Writing under the plain
             // key would leave the real value undamaged and the test would prove nothing.
             engine::PlayerPrefs::SetString(SecurityPlayerPrefs::StoredName(key), raw);
         }},
    };
}

class DataServiceTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        engine::Debug::SetStderrEcho(false);
        // The callback captures this, so TearDown has to remove it before the fixture is
        // destroyed.
        m_LogId = engine::Debug::Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) warnings.push_back(message);
            });
        store = GetParam().make(std::make_shared<JsonTextModule>());
    }
    void TearDown() override {
        engine::Debug::Unsubscribe(m_LogId);
        engine::Debug::SetStderrEcho(true);
        engine::PlayerPrefs::Close();
    }

    std::unique_ptr<IDataService> store;
    // Texts of warnings only, gathered since SetUp; tests that check several cases clear it
    // between them.
    std::vector<std::string> warnings;

private:
    int m_LogId = 0;
};

TEST_P(DataServiceTest, BoolsAreOneAndZeroAndMinusOneReadsAsTheDefault) {
    struct Case {
        const char* what;
        std::function<void(IDataService&)> write;
        bool defaultValue;
        bool expected;
    };
    // Any stored integer other than 0 and -1 counts as true, so 5 wins over a false default. A
    // stored -1 reads like an absent key, and text is no integer; both give the default.
    const Case cases[] = {
        {"absent, default true", [](IDataService&) {}, true, true},
        {"absent, default false", [](IDataService&) {}, false, false},
        {"false over a true default", [](IDataService& s) { s.SetBool("flag", false); }, true, false},
        {"true over a false default", [](IDataService& s) { s.SetBool("flag", true); }, false, true},
        {"stored -1", [](IDataService& s) { s.SetInt("flag", -1); }, true, true},
        {"stored 5", [](IDataService& s) { s.SetInt("flag", 5); }, false, true},
        {"stored text", [](IDataService& s) { s.SetString("flag", "yes"); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the key "flag", so a value left by one would spoil the "absent" cases.
        engine::PlayerPrefs::DeleteAll();
        c.write(*store);
        EXPECT_EQ(store->GetBool("flag", c.defaultValue), c.expected);
    }
    store->SetBool("flag", true);
    EXPECT_EQ(store->GetInt("flag", 0), 1);
}

TEST_P(DataServiceTest, TypedReadsGiveTheDefaultForAbsentOrForeignValues) {
    EXPECT_EQ(store->GetInt("none", 7), 7);
    EXPECT_EQ(store->GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("none", "dflt"), "dflt");
    EXPECT_FALSE(store->HasKey("none"));

    store->SetInt("i", -3);
    store->SetFloat("f", 0.1f);
    store->SetString("s", "text");
    EXPECT_EQ(store->GetInt("i", 0), -3);
    // An exact comparison: 0.1f has no exact binary form, so a store that rounded it on the way
    // through text would fail here.
    EXPECT_EQ(store->GetFloat("f", 0.0f), 0.1f);
    EXPECT_EQ(store->GetString("s", ""), "text");
    EXPECT_TRUE(store->HasKey("s"));
    EXPECT_EQ(store->GetInt("s", 4), 4); // text is no integer

    // The plain store now finds text where an integer was, the enciphered one finds text it cannot
    // decipher. Both must give the default 8, not the earlier -3.
    GetParam().damage("i", "%%not what was written%%");
    EXPECT_EQ(store->GetInt("i", 8), 8);
}

TEST_P(DataServiceTest, RecordsReadBackAsNewRecordsOrTheDefault) {
    Profile saved;
    saved.gold = 5;
    saved.cars = {"a", "b"};
    store->SetObject("PlayerData", saved);
    EXPECT_EQ(store->GetString("PlayerData", ""), R"({"gold":5,"level":1,"cars":["a","b"]})");

    Profile fallback;
    // 99 differs from the saved 5 and from the constructor's 0, so the gold that comes back tells
    // which source it was taken from.
    fallback.gold = 99;
    const Profile loaded = store->GetObject("PlayerData", fallback);
    EXPECT_EQ(loaded.gold, 5);
    EXPECT_EQ(loaded.cars, (std::vector<std::string>{"a", "b"}));

    // A new record: what the text lacks takes the constructor's value, not the default's.
    store->SetString("Partial", R"({"level":3})");
    const Profile partial = store->GetObject("Partial", fallback);
    EXPECT_EQ(partial.level, 3);
    EXPECT_EQ(partial.gold, 0);
    // Members missing from a text are normal, as with a record saved before a member was added,
    // and cause no warning.
    EXPECT_TRUE(warnings.empty());
}

TEST_P(DataServiceTest, UnreadableRecordsGiveTheDefaultWithAWarningThatNamesOnlyTheKey) {
    struct Case {
        const char* what;
        std::function<void(IDataService&)> write;
        // Absent and empty values are ordinary and stay quiet; only text that is there but is no
        // record gives a warning.
        bool warns;
    };
    const Case cases[] = {
        {"absent", [](IDataService&) {}, false},
        {"empty text", [](IDataService& s) { s.SetString("Rec", ""); }, false},
        {"malformed", [](IDataService& s) { s.SetString("Rec", R"({"gold":"secret-value)"); }, true},
        {"null", [](IDataService& s) { s.SetString("Rec", "null"); }, true},
        {"a list", [](IDataService& s) { s.SetString("Rec", "[1]"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::DeleteAll();
        warnings.clear();
        c.write(*store);
        Profile fallback;
        fallback.gold = 42;
        EXPECT_EQ(store->GetObject("Rec", fallback).gold, 42);
        // Must stop the test on a mismatch, because warnings[0] is read next.
        ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
        if (c.warns) {
            EXPECT_NE(warnings[0].find("\"Rec\""), std::string::npos) << warnings[0];
            // The malformed text contains "secret-value", so this catches a parser message that
            // quotes its input.
            EXPECT_EQ(warnings[0].find("secret"), std::string::npos) << warnings[0];
        }
    }

    // A member that cannot be read keeps its value: the rest of the record is read, the key named.
    store->SetString("Rec", R"({"gold":"secret-value","level":4})");
    warnings.clear();
    const Profile read = store->GetObject("Rec", Profile());
    EXPECT_EQ(read.level, 4);
    // Unlike the cases above, the text is a record, so the default is not handed back whole: level
    // is read and only gold keeps its starting value.
    EXPECT_EQ(read.gold, Profile().gold);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Rec\": gold"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find("secret"), std::string::npos) << warnings[0];

    // The in-place read leaves the target untouched when the text is no record at all.
    store->SetString("Rec", R"([{"gold":1}])");
    Profile target;
    target.gold = 7;
    // The false result is how a caller learns that nothing was read, since the target gives no
    // sign of it.
    EXPECT_FALSE(store->GetObjectOverwrite("Rec", target));
    EXPECT_EQ(target.gold, 7);
}

TEST_P(DataServiceTest, ASharedDefaultIsHandedBackItself) {
    auto fallback = std::make_shared<Profile>();
    // Compares pointers: for a missing key the caller gets its own default object, so changing the
    // result changes that default too. A stored record comes back as a separate object.
    EXPECT_EQ(store->GetObject("Missing", fallback), fallback);
    store->SetObject("Present", Profile{3, 4, {}});
    const auto loaded = store->GetObject("Present", fallback);
    EXPECT_NE(loaded, fallback);
    EXPECT_EQ(loaded->gold, 3);
}

TEST_P(DataServiceTest, LoadNeverCallsBackAndSaveSucceedsInMemory) {
    bool called = false;
    store->Load([&] { called = true; });
    // Code that waits for this callback before going on would wait for good; values can be read
    // without calling Load.
    EXPECT_FALSE(called);
    EXPECT_TRUE(store->Save());
}

INSTANTIATE_TEST_SUITE_P(Stores, DataServiceTest, ::testing::ValuesIn(StoreKinds()),
                         [](const ::testing::TestParamInfo<StoreKind>& info) {
                             return std::string(info.param.name);
                         });

TEST(SecurePlayerPrefsModuleTest, DamagedOrEditedValuesReadAsTheDefault) {
    // There is no fixture here, so the test opens the store and silences the echo itself, and has
    // to undo both at the end.
    engine::PlayerPrefs::OpenInMemory();
    engine::Debug::SetStderrEcho(false);
    SecurePlayerPrefsModule store(nullptr); // makes its own JSON service
    store.SetObject("ShopData", Profile{10, 2, {"x"}});
    const std::string name = SecurityPlayerPrefs::StoredName("ShopData");
    const std::string stored = engine::PlayerPrefs::GetString(name, "");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("gold"), std::string::npos); // enciphered

    // Three kinds of damage: the text cut in half, its last four characters replaced so that the
    // length stays the same, and a text of another form altogether.
    const std::string edits[] = {stored.substr(0, stored.size() / 2),
                                 stored.substr(0, stored.size() - 4) + "AAAA", "not base64 at all"};
    for (const std::string& edit : edits) {
        engine::PlayerPrefs::SetString(name, edit);
        // -1 can come neither from the saved 10 nor from the constructor's 0, so it proves that
        // the default was returned.
        EXPECT_EQ(store.GetObject("ShopData", Profile{-1, -1, {}}).gold, -1);
        // Something is still stored under the name, yet a value that cannot be deciphered counts
        // as no key at all.
        EXPECT_FALSE(store.HasKey("ShopData"));
    }
    engine::Debug::SetStderrEcho(true);
    engine::PlayerPrefs::Close();
}

} // namespace Zarvo::datatest
