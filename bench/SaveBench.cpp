// The save cycle's cost: one full save (the profile, eight feature records and the services' records,
// enciphered, then one write of the store file) and reading them all back. Budget: under 5 ms each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ConfigParts.h"
#include "core/data/ConfigLoader.h"
#include "core/data/DataController.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "services/ServicesController.h"

namespace {

// SaveSetup registers one record under each key, with seeds 0 to 7 in this order, and
// BM_ReadAllBack loads by the same list, so a key added here is both saved and read.
const char* const FEATURE_KEYS[] = {
    "SHOP_DATA_SECRET",      "DAILY_SPIN_SECRET",       "DAILY_PUZZLE_SECRET", "DAILY_REWARD_SAVE_DATA",
    "MONTH_EVENT_SAVE_DATA", "LEADERBOARD_DATA_SECRET", "RACE_DATA_SECRET",    "WIN_STREAK_DATA"};

// A simulated opponent, as the league and the race keep them.
struct Opponent {
    std::string name;
    int score = 0;
    bool isPlayer = false;
    Zarvo::DateTime joined;

    // Passes each field as a modifiable lvalue next to its key, so one list of fields can serve a
    // visitor that reads them and one that fills them.
    template <class V>

    void Visit(V& v) {
        v("name", name);
        v("score", score);
        v("isPlayer", isPlayer);
        v("joined", joined);
    }
};

// A feature record of the size the meta features keep: unlocked ids, some dates and a table of opponents.
struct FeatureRecord {
    std::vector<int> unlocked;
    std::vector<Opponent> opponents;
    Zarvo::DateTime timeStart;
    int current = 0;
    float multiplier = 1.5f;

    template <class V>

    void Visit(V& v) {
        v("unlocked", unlocked);
        v("opponents", opponents);
        v("timeStart", timeStart);
        v("current", current);
        v("multiplier", multiplier);
    }
};

// The seed shifts ids, names and scores so the records differ. With seed 2 the ids run 2, 9, 16 up
// to 205, and the opponent at i = 1 is "Player1015" with score 39.
std::shared_ptr<FeatureRecord> MakeRecord(int seed) {
    auto record = std::make_shared<FeatureRecord>();
    for (int i = 0; i < 30; ++i)
        record->unlocked.push_back(i * 7 + seed);
    // Aggregate initialisation: the values follow the field order of Opponent, so reordering its
    // fields means reordering these. Only the first opponent is marked as the player.
    for (int i = 0; i < 30; ++i)
        record->opponents.push_back(
            {"Player" + std::to_string(1000 + i * 13 + seed), i * 37 + seed, i == 0, Zarvo::DateTime::Now()});
    record->timeStart = Zarvo::DateTime::Now();
    record->current = seed;
    return record;
}

// A played-in profile: both challenge lists filled, boosters, versions and a partly played board.
void FillProfile(Zarvo::PlayerSecret& p) {
    // BM_ReadAllBack compares the loaded session with this 120; change both together.
    p.session = 120;
    p.gold = 5400;
    p.level = 340;
    // Levels 1 to 14 are complete and 15 to 20 only unlocked. The one status goes into both lists,
    // with just its mode changed between the two pushes.
    for (int i = 1; i <= 20; ++i) {
        Zarvo::ChallengeLevelStatus hard;
        hard.level = i;
        hard.isUnlock = true;
        hard.isComplete = i < 15;
        hard.mode = Zarvo::GamePlayMode::Hard;
        p.ListLevelHardUnlock.push_back(hard);
        hard.mode = Zarvo::GamePlayMode::Insane;
        p.ListLevelInsaneUnlock.push_back(hard);
    }
    for (int i = 0; i < 12; ++i)
        p.lstCarsOut.push_back("Car_" + std::to_string(i));
    // Gives "1.0.0" the value "3" and so on up to "1.0.4" with "7".
    for (int i = 0; i < 5; ++i)
        p.dictUserVersion["1.0." + std::to_string(i)] = std::to_string(i + 3);
    p.InitSkill();
}

// The save cycle's controllers over the store file in a fresh directory.
class SaveSetup {
public:
    // The process id in the folder name keeps two runs at the same time apart. The order matters:
    // the store is opened and the configuration pooled before the controllers are created, and
    // both are located before the pooled profile is filled.
    SaveSetup() : m_Dir(std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(getpid()))) {
        engine::Debug::SetStderrEcho(false);
        std::filesystem::remove_all(m_Dir);
        ok = engine::PlayerPrefs::Open(m_Dir);
        engine::RunContext::Reset();
        engine::Scene::SetCurrent(&m_Scene);
        // A configuration that fails to load clears ok instead of throwing out of the constructor,
        // so each benchmark has to test ok before it measures.
        try {
            Zarvo::RegisterConfigParts();
            Zarvo::Pool::Set<Zarvo::GameConfig>(
                std::make_shared<Zarvo::GameConfig>(Zarvo::ConfigLoader(TE_RESOURCE_DIR).LoadGameConfig()));
        } catch (const std::exception&) {
            ok = false;
        }
        services = m_Scene.CreateGameObject("ServicesController")->AddComponent<Zarvo::ServicesController>();
        data = m_Scene.CreateGameObject("DataController")->AddComponent<Zarvo::DataController>();
        services->LocateController();
        data->LocateController();
        FillProfile(*Zarvo::Pool::Get<Zarvo::PlayerSecret>());
        int seed = 0;
        for (const char* key : FEATURE_KEYS) {
            auto record = MakeRecord(seed++);
            // Keeps a share of the record, so it lives as long as this setup whatever the
            // controller holds.
            m_Records.push_back(record);
            data->SetAutoSaveObject(key, record);
        }
    }
    ~SaveSetup() {
        // The store is closed before its folder is deleted, and the current scene is unset here
        // because m_Scene itself is destroyed only after this body ends.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_Dir);
        engine::Scene::SetCurrent(nullptr);
        engine::Debug::SetStderrEcho(true);
    }

    bool ok = false;
    // Plain pointers to components on objects of m_Scene; not to be used once the setup is gone.
    Zarvo::ServicesController* services = nullptr;
    Zarvo::DataController* data = nullptr;

private:
    std::filesystem::path m_Dir;
    engine::Scene m_Scene;
    std::vector<std::shared_ptr<FeatureRecord>> m_Records;
};

void BM_FullSave(benchmark::State& state) {
    SaveSetup setup;
    // This first save runs outside the timing: it proves that saving works and leaves the store
    // file written before the loop.
    if (!setup.ok || !setup.data->SaveData()) {
        state.SkipWithError("the store or the configuration could not be opened");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.data->SaveData());
    // Read while setup is still alive, since its destructor deletes the file.
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(engine::PlayerPrefs::FilePath()));
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

void BM_ReadAllBack(benchmark::State& state) {
    SaveSetup setup;
    if (!setup.ok || !setup.data->SaveData()) {
        state.SkipWithError("the store or the configuration could not be opened");
        return;
    }
    // Checked once before the timing, so the loop does not measure loads that bring back some
    // other profile.
    if (setup.data->LoadData<Zarvo::PlayerSecret>(Zarvo::DataController::PLAYER_DATA_KEY)->session != 120) {
        state.SkipWithError("the saved profile does not read back");
        return;
    }
    for (auto _ : state) {
        auto profile = setup.data->LoadData<Zarvo::PlayerSecret>(Zarvo::DataController::PLAYER_DATA_KEY);
        benchmark::DoNotOptimize(profile->session);
        // One iteration is nine loads: the profile and then the eight feature records. Touching a
        // field of each result keeps the loads from being optimised away.
        for (const char* key : FEATURE_KEYS) {
            auto record = setup.data->LoadData<FeatureRecord>(key);
            benchmark::DoNotOptimize(record->current);
        }
    }
}
BENCHMARK(BM_ReadAllBack)->Unit(benchmark::kMillisecond);

} // namespace
