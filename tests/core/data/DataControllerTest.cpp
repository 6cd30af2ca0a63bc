/*
 * Takes DataController through launch, frames, pause and quit, and checks what reaches the
 * preference store. A launch reads the saved profile and offers it through
 * _BaseBehaviour::PlayerData; tests then change it, or register further records with
 * SetAutoSaveObject, and a save writes them out. Saves start from a direct SaveData call, from
 * pause or quit, or from the "SAVE_DATA" event, which is answered at the end of the frame. Tests
 * that count writes call RecordWrites after Launch and before the step they measure. A second
 * Launch plays the next run of the game and reads what the earlier one left behind.
 */
#include "core/data/DataController.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/framework/Controllers.h"
#include "core/util/SecurityPlayerPrefs.h"
#include "engine/Log.h"
#include "tests/core/data/SaveCycleFixture.h"

namespace Zarvo::datatest {
namespace {

using DataControllerTest = savetest::SaveCycleTest;

// Raises "SAVE_DATA" from its own per-frame step, as game code does.
class SaveAsker : public engine::Behaviour {
public:
    void Update() override {
        for (int i = 0; i < times; ++i)
            EventController::RaiseEvent("SAVE_DATA");
        // Clearing the count keeps the asks within one frame, so the frames after it show whether
        // a save follows without a new ask.
        times = 0;
    }
    // How many asks the next Update raises; the test sets it once the asker has had its start
    // frame.
    int times = 0;
};

// A feature record whose constructor puts an entry into its list.
struct SeededRecord {
    // The seeded entry is also part of the saved text. A reader that appended to the list instead
    // of replacing it would hold two entries after the first reload.
    SeededRecord() { names.push_back("starter"); }
    std::vector<std::string> names;
    int count = 0;

    template <class V>

    void Visit(V& v) {
        v("names", names);
        v("count", count);
    }
};

// A record whose writing fails, as one with a fault in its own text form would.
struct BrokenRecord {
    // Not passed to the visitor, so it never becomes part of the saved text. The test leaves it
    // off for one good save and then switches it on.
    bool broken = true;
    int value = 7;

    template <class V>

    void Visit(V& v) {
        // Only the writing visitor gets the throwing branch; for other visitors it is compiled
        // away. The throw comes before value is visited.
        if constexpr (std::is_same_v<V, JsonWriter>) {
            if (broken) throw std::runtime_error("cannot write");
        }
        v("value", value);
    }
};

// Its one member has the same name as BrokenRecord's, so a text saved from that record can be read
// back as this type.
struct PlainRecord {
    int value = 0;

    template <class V>

    void Visit(V& v) {
        v("value", value);
    }
};

// Reads the profile from the store through a module of its own, so it shows what was saved and not
// the controller's live object. With nothing readable stored, it gives a default PlayerSecret.
PlayerSecret SavedProfile() {
    return SecurePlayerPrefsModule(nullptr).GetObject<PlayerSecret>("PlayerData", PlayerSecret());
}

TEST_F(DataControllerTest, FirstLaunchGivesSessionOneAndANextLaunchCountsOn) {
    Launch();
    PlayerSecret* profile = _BaseBehaviour::PlayerData();
    EXPECT_EQ(profile->session, 1);
    EXPECT_TRUE(profile->IsFirstTime());
    EXPECT_EQ(profile->lastVersion, DataController::AppVersion());
    EXPECT_EQ(profile->level, 1);
    EXPECT_EQ(Controllers::Get<DataController>(), data);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SecurityPlayerPrefs::StoredName("PlayerData")))
        << "loading alone writes nothing";

    profile->gold = 40;
    // Gold was changed only in memory; the save made on quit is what lets the next launch see 40
    // and count on to session 2.
    engine::PlayerLoop::Quit(*scene);
    Launch();
    EXPECT_EQ(_BaseBehaviour::PlayerData()->session, 2);
    EXPECT_FALSE(_BaseBehaviour::PlayerData()->IsFirstTime());
    EXPECT_EQ(_BaseBehaviour::PlayerData()->gold, 40);
}

TEST_F(DataControllerTest, ASavedProfileWithUnreadableMembersLoadsTheRestAndLogsThem) {
    // Members given by name and members that cannot be read at all, in a profile an earlier run saved.
    const std::string saved =
        R"({"session":3,"gold":40,"ticket":"lots","level":12,)"
        R"("ListLevelHardUnlock":[{"level":2,"isUnlock":true,"mode":"Hard"},)"
        R"({"level":3,"isUnlock":true,"mode":"Sideways"},{"level":4,"mode":1}],)"
        R"("SkillDict":{"Helicopter":1,"Hint":2,"Rocket":5,"0":4},"isHaveSound":false})";
    // Stored before Launch, through the same kind of module that reads it, so the text arrives
    // intact and only its members are at fault.
    SecurePlayerPrefsModule(nullptr).SetString("PlayerData", saved);
    std::vector<std::string> warnings;
    // Subscribed before Launch because the profile is read, and its warnings logged, during the
    // launch.
    const int id =
        engine::Debug::Subscribe([&](const std::string& message, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Warning) warnings.push_back(message);
        });
    Launch();
    // The callback holds a reference to the local warnings vector, so it must be removed before
    // the test returns.
    engine::Debug::Unsubscribe(id);

    const PlayerSecret* profile = _BaseBehaviour::PlayerData();
    // The saved count of 3 plus this launch.
    EXPECT_EQ(profile->session, 4) << "the saved profile was read, not a new one";
    EXPECT_EQ(profile->gold, 40);
    EXPECT_EQ(profile->level, 12);
    EXPECT_FALSE(profile->isHaveSound);
    EXPECT_EQ(profile->ticket, 0) << "an unreadable member keeps its default";
    // An unreadable member does not cost the list its entry: entry 1 stays, with its isUnlock, and
    // only its mode falls back to Normal. Entry 2 gives its mode as the number 1, which reads as
    // Hard, just like the name in entry 0.
    ASSERT_EQ(profile->ListLevelHardUnlock.size(), 3u);
    EXPECT_EQ(profile->ListLevelHardUnlock[0].mode, GamePlayMode::Hard) << "a member given by name";
    EXPECT_EQ(profile->ListLevelHardUnlock[1].mode, GamePlayMode::Normal);
    EXPECT_TRUE(profile->ListLevelHardUnlock[1].isUnlock);
    EXPECT_EQ(profile->ListLevelHardUnlock[2].mode, GamePlayMode::Hard);
    // Keys may be names or numbers: "0" becomes None with the value 4. "Rocket" names no
    // SkillType, so that one entry is dropped and the other three are kept.
    EXPECT_EQ(
        profile->SkillDict,
        (std::map<SkillType, int>{{SkillType::None, 4}, {SkillType::Hint, 2}, {SkillType::Helicopter, 1}}));

    const auto logged = [&](const std::string& part) {
        for (const std::string& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("ticket: expected an integer")) << ::testing::PrintToString(warnings);
    EXPECT_TRUE(logged("ListLevelHardUnlock[1].mode"));
    EXPECT_TRUE(logged("SkillDict.Rocket"));
    for (const std::string& w : warnings)
        EXPECT_EQ(w.find("lots"), std::string::npos) << "warnings never quote the saved values: " << w;
}

TEST_F(DataControllerTest, AwakePublishesTheConfigurationAndRaisesNoneAtStart) {
    auto config = std::make_shared<GameConfig>();
    Launch(config);
    // Compares addresses: the published configuration must be the very object handed to Launch,
    // not an equal copy.
    EXPECT_EQ(_BaseBehaviour::Config(), config.get());
    EXPECT_EQ(eventLog->Count("NONE"), 1);
}

TEST_F(DataControllerTest, SaveAsksInOneFrameGiveOneSaveAtTheEndOfThatFrame) {
    Launch();
    RecordWrites();
    auto* asker = scene->CreateGameObject("Asker")->AddComponent<SaveAsker>();
    Frames(1); // the asker's start
    // Three asks fall into a single Update. They only mark that a save is needed, and the end of
    // the frame turns them into one write of the profile and one save.
    asker->times = 3;
    Frames(1);
    EXPECT_EQ(store->Count("set:PlayerData"), 1);
    EXPECT_EQ(store->Count("save"), 1);
    EXPECT_FALSE(data->IsNeedSaveData());

    Frames(2);
    EXPECT_EQ(store->Count("save"), 1) << "no further save without a new ask";
}

TEST_F(DataControllerTest, AskDuringASaveGivesOneMoreSaveInTheNextFrame) {
    Launch();
    RecordWrites();
    bool asked = false;
    // Runs in the middle of a save, as the profile is being written. The asked flag limits it to
    // one ask; without it every save would ask for another and the count would not settle at two.
    store->onSet = [&](const std::string& key) {
        if (key == "PlayerData" && !asked) {
            asked = true;
            EventController::RaiseEvent("SAVE_DATA");
        }
    };
    EventController::RaiseEvent("SAVE_DATA");
    Frames(1);
    EXPECT_EQ(store->Count("save"), 1);
    // The first save must not clear an ask that came in while it was running, or changes made
    // during the save would wait for some later ask.
    EXPECT_TRUE(data->IsNeedSaveData());
    Frames(1);
    EXPECT_EQ(store->Count("save"), 2);
}

TEST_F(DataControllerTest, PauseAndQuitSaveAtOnceAndResumeWritesNothing) {
    struct Case {
        const char* name;
        void (*act)(engine::Scene&);
        // Expected number of saves, and also of profile writes, for this one action.
        int saves;
    };
    const Case cases[] = {
        {"pause", [](engine::Scene& s) { engine::PlayerLoop::Pause(s, true); }, 1},
        {"resume", [](engine::Scene& s) { engine::PlayerLoop::Pause(s, false); }, 0},
        {"quit", [](engine::Scene& s) { engine::PlayerLoop::Quit(s); }, 1},
    };
    for (const Case& c : cases) {
        // Launching and recording anew for each case keeps the counts apart, so the 0 for resume
        // is not hidden by the save of the pause case.
        Launch();
        RecordWrites();
        c.act(*scene);
        EXPECT_EQ(store->Count("save"), c.saves) << c.name;
        EXPECT_EQ(store->Count("set:PlayerData"), c.saves) << c.name;
    }
}

TEST_F(DataControllerTest, ASaveWritesProfileRecordsThenServicesAndEndsInOneWrite) {
    Launch();
    auto shop = data->LoadData<PlainRecord>("SHOP_DATA_SECRET");
    auto spin = data->LoadData<SeededRecord>("DAILY_SPIN_SECRET");
    // The order of registration is the order of writing, which the expected list below relies on.
    data->SetAutoSaveObject("SHOP_DATA_SECRET", shop);
    data->SetAutoSaveObject("DAILY_SPIN_SECRET", spin);
    RecordWrites();
    ASSERT_TRUE(data->SaveData());
    // The whole log is compared, so an extra write, a changed order or a second "save" fails. The
    // profile comes first, then the records, then the two service entries, and a single store save
    // closes the run.
    const std::vector<std::string> expected = {"set:PlayerData",        "set:SHOP_DATA_SECRET",
                                               "set:DAILY_SPIN_SECRET", "set:ServiceData",
                                               "set:AnalyticEventData", "save"};
    EXPECT_EQ(store->log, expected);
}

TEST_F(DataControllerTest, TheBasicStoresSaveTheDeviceStoreOnce) {
    Launch();
    // A closed device store reports every save in the log, so the log counts the engine's saves.
    engine::PlayerPrefs::Close();
    // Starts after the close, so the messages counted come from SaveData alone.
    testsupport::LogRecorder log;
    data->SaveData();
    int saves = 0;
    for (const auto& m : log.messages)
        saves += m.text.find("Save with no store open") != std::string::npos ? 1 : 0;
    EXPECT_EQ(saves, 1);
}

TEST_F(DataControllerTest, ARecordRegisteredTwiceIsWrittenOnceTheLaterWinning) {
    Launch();
    auto first = std::make_shared<PlainRecord>();
    first->value = 1;
    auto second = std::make_shared<PlainRecord>();
    second->value = 2;
    data->SetAutoSaveObject("SHOP_DATA_SECRET", first);
    // Placed between the two registrations of the shop record: the key list then shows that
    // registering a key again replaces the record but keeps its first place.
    data->SetAutoSaveObject("RACE_DATA_SECRET", std::make_shared<PlainRecord>());
    data->SetAutoSaveObject("SHOP_DATA_SECRET", second);
    EXPECT_EQ(data->AutoSaveKeys(), (std::vector<std::string>{"SHOP_DATA_SECRET", "RACE_DATA_SECRET"}));
    RecordWrites();
    data->SaveData();
    EXPECT_EQ(store->Count("set:SHOP_DATA_SECRET"), 1);
    EXPECT_EQ(data->LoadData<PlainRecord>("SHOP_DATA_SECRET")->value, 2);
}

TEST_F(DataControllerTest, ARecordThatCannotBeWrittenKeepsItsLastSaveAndTheOthersStillSave) {
    Launch();
    auto broken = std::make_shared<BrokenRecord>();
    broken->broken = false;
    broken->value = 5;
    auto after = std::make_shared<PlainRecord>();
    // The failing record is registered ahead of the good one, so the good one is saved only if the
    // loop goes on past the failure.
    data->SetAutoSaveObject("MONTH_EVENT_SAVE_DATA", broken);
    data->SetAutoSaveObject("WIN_STREAK_DATA", after);
    data->SaveData(); // a good save of the record first

    broken->broken = true;
    broken->value = 9;
    after->value = 3;
    _BaseBehaviour::PlayerData()->gold = 12;
    testsupport::LogRecorder log;
    // One record that cannot be written does not make the whole save fail; it is reported in the
    // log instead.
    EXPECT_TRUE(data->SaveData());
    EXPECT_TRUE(log.Contains("\"MONTH_EVENT_SAVE_DATA\" could not be written"));

    Launch();
    EXPECT_EQ(data->LoadData<PlainRecord>("WIN_STREAK_DATA")->value, 3);
    // The value in memory was 9 when the write failed, so 5 shows that the earlier text was
    // neither replaced nor removed.
    EXPECT_EQ(data->LoadData<PlainRecord>("MONTH_EVENT_SAVE_DATA")->value, 5) << "the last good save stays";
    EXPECT_EQ(_BaseBehaviour::PlayerData()->gold, 12);
    // The services are written after the records, so this key shows that saving ran on to its end.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SecurityPlayerPrefs::StoredName("ServiceData")));
}

TEST_F(DataControllerTest, AListFilledByTheConstructorDoesNotGrowFromLoadToLoad) {
    for (int launch = 0; launch < 3; ++launch) {
        Launch();
        auto record = data->LoadData<SeededRecord>("DAILY_PUZZLE_SECRET");
        Pool::Set<SeededRecord>(record);
        data->SetAutoSaveObject("DAILY_PUZZLE_SECRET", record);
        // From the second launch on, the constructor and the saved text both supply "starter", and
        // still just one may remain.
        EXPECT_EQ(record->names, std::vector<std::string>{"starter"}) << "launch " << launch;
        // Each run adds one before quitting, so the expected values are 0, 1 and 2. This proves
        // that the record really was read back and not merely built anew.
        EXPECT_EQ(record->count, launch);
        record->count += 1;
        engine::PlayerLoop::Quit(*scene);
    }
}

TEST_F(DataControllerTest, LoadOfAnAbsentOrUnreadableRecordGivesThePooledInstance) {
    Launch();
    // The three keys cover three ways to fail: nothing stored, a text cut off in the middle, and
    // valid JSON of the wrong shape.
    SecurityPlayerPrefs::SetString("LEADERBOARD_DATA_SECRET", "{\"value\":");
    SecurityPlayerPrefs::SetString("RACE_DATA_SECRET", "[{\"value\":4}]"); // not a record
    for (const char* key : {"SHOP_DATA_SECRET", "LEADERBOARD_DATA_SECRET", "RACE_DATA_SECRET"}) {
        auto record = data->LoadData<PlainRecord>(key);
        // Compares addresses: on failure the caller gets the pooled object itself, so changes to
        // it are seen by others who use the Pool.
        EXPECT_EQ(record.get(), Pool::Get<PlainRecord>()) << key;
        EXPECT_EQ(record->value, 0) << key;
    }
    EXPECT_EQ(Pool::Get<PlainRecord>(), data->LoadData<PlainRecord>("SHOP_DATA_SECRET").get())
        << "the result is not put into the Pool in place of it";
}

TEST_F(DataControllerTest, ADamagedProfileGivesAFreshOneWithAWarning) {
    struct Case {
        const char* name;
        void (*damage)();
    };
    const Case cases[] = {
        {"enciphered text changed",
         [] {
             // Goes straight to PlayerPrefs under the stored name, so the text cannot be
             // deciphered. The other two cases go through SecurityPlayerPrefs and fail only later,
             // when the JSON is read.
             engine::PlayerPrefs::SetString(SecurityPlayerPrefs::StoredName("PlayerData"),
                                            "bm90IGEgcHJvZmlsZQ==");
         }},
        {"malformed JSON", [] { SecurityPlayerPrefs::SetString("PlayerData", "{\"gold\":12,"); }},
        {"wrong member type", [] { SecurityPlayerPrefs::SetString("PlayerData", "{\"gold\":\"many\"}"); }},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        Launch();
        // A nonzero amount is saved first; otherwise gold 0 after the damage could not be told
        // from the old profile.
        _BaseBehaviour::PlayerData()->gold = 50;
        engine::PlayerLoop::Quit(*scene);
        // Must follow the quit, whose save would overwrite the damaged text.
        c.damage();
        testsupport::LogRecorder log;
        Launch();
        EXPECT_EQ(_BaseBehaviour::PlayerData()->session, 1) << c.name;
        EXPECT_EQ(_BaseBehaviour::PlayerData()->gold, 0) << c.name;
        bool warned = false;
        for (const auto& m : log.messages)
            warned |= m.type == engine::LogType::Warning;
        EXPECT_TRUE(warned) << c.name;
    }
}

TEST_F(DataControllerTest, DeveloperResetStopsEverySaveOnceTheNewGameIsApplied) {
    Launch();
    RecordWrites();
    auto resetGame = std::make_shared<Game>();
    resetGame->isDebugReset = true;
    Pool::Set<Game>(resetGame);

    // Until "GamePlay.APPLY_AB_TEST" the controller still holds the Game it read at its awake step.
    EXPECT_TRUE(data->SaveData());
    EXPECT_EQ(store->Count("save"), 1);

    // This event makes the controller take up the Game now in the Pool, and its isDebugReset
    // blocks saving from here on.
    EventController::RaiseEvent("GamePlay.APPLY_AB_TEST");
    // The frame-end save, the pause save and the quit save are tried in turn; the counts must stay
    // at the one save made before the event.
    EventController::RaiseEvent("SAVE_DATA");
    Frames(1);
    engine::PlayerLoop::Pause(*scene, true);
    engine::PlayerLoop::Quit(*scene);
    EXPECT_EQ(store->Count("save"), 1);
    EXPECT_EQ(store->Count("set:PlayerData"), 1);
}

TEST_F(DataControllerTest, EverySaveStampsThePlayTimes) {
    int64_t micros = 1'700'000'000'000'000;
    // The clock reads the local variable by reference, so adding to micros moves time on. It has
    // to be set back before the variable goes out of scope.
    engine::Time::SetWallClock([&] { return micros; });
    Launch();
    data->SaveData();
    const int64_t first = _BaseBehaviour::PlayerData()->startTickPlayTime;
    micros += 1'000'000;
    data->SaveData();
    engine::Time::SetWallClock({});
    const PlayerSecret saved = SavedProfile();
    // Each save moves the previous start time into lastTickPlayTime and stamps the current time as
    // the new start. The clock went on by 1,000,000 microseconds, so the two lie one second of
    // ticks apart.
    EXPECT_EQ(saved.lastTickPlayTime, first);
    EXPECT_EQ(saved.startTickPlayTime, first + TimeSpan::TICKS_PER_SECOND);
}

TEST_F(DataControllerTest, WithoutAServicesHubNothingIsSavedAndNothingBreaks) {
    Launch();
    scene->Destroy(services->gameObject());
    // Lets a frame pass after the Destroy, so the save is asked for when the hub is gone.
    Frames(1);
    testsupport::LogRecorder log;
    EXPECT_FALSE(data->SaveData());
    EXPECT_TRUE(log.Contains("no ServicesController"));
}

} // namespace
} // namespace Zarvo::datatest
