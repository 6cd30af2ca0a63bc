/*
 * Moves records between the Pool and the enciphered store. Loading asks SecureStore for the store
 * and falls back to the pooled instance; saving runs each record's stored write function in turn
 * and then commits through the services. The services are looked up again at each use, so they
 * must be registered with Controllers before BehaviourAwake for a stored profile to be loaded.
 */
#include "core/data/DataController.h"

#include <exception>

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/ISaveServices.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "engine/GameObject.h"

namespace Zarvo {
DataController::DataController() = default;

const std::string& DataController::AppVersion() {
    static const std::string s_AppVersion = "1.0.0";
    return s_AppVersion;
}

void DataController::LocateController() {
    Controllers::Add<DataController>(this);
}

bool DataController::IsActive() {
    return gameObject()->activeSelf();
}

// The A/B event replaces the pooled Game, so the pointer is read again here; otherwise SaveData
// would test isDebugReset on the old instance.
void DataController::OnEventRaise(const std::string& gameEvent, EventParam) {
    if (gameEvent == SAVE_DATA)
        m_IsNeedSaveData = true;
    else if (gameEvent == APPLY_AB_TEST)
        m_GameData = Pool::Get<Zarvo::Game>();
}

void DataController::BehaviourAwake() {
    Pool::Set<GameConfig>(m_GameConfig);
    m_GameData = Pool::Get<Zarvo::Game>();
    LoadData();
}

void DataController::BehaviourStart() {
    EventController::RaiseEvent(NONE, EventParam());
}

void DataController::BehaviourPauseApp(bool pause) {
    if (pause) SaveData();
}

void DataController::BehaviourQuitApp() {
    SaveData();
}

void DataController::LateUpdate() {
    if (m_IsNeedSaveData) SaveData();
}

IDataService* DataController::SecureStore() const {
    ISaveServices* services = Controllers::Get<ISaveServices>();
    if (!services) {
        engine::Debug::LogError(
            "DataController: no ServicesController in the scene; nothing is loaded or saved");
        return nullptr;
    }
    return &services->DataSecure();
}

void DataController::LoadData() {
    std::shared_ptr<PlayerSecret> profile = LoadData<PlayerSecret>(PLAYER_DATA_KEY);
    Pool::Set<PlayerSecret>(profile);
    m_PlayerSecret = Pool::Get<PlayerSecret>();
    // The new count and version are changed in memory only and reach the store with the next save.
    m_PlayerSecret->session += 1;
    m_PlayerSecret->lastVersion = AppVersion();
    engine::Debug::Log("Application.version " + AppVersion());
}

void DataController::HoldProgress(GamePlayMode mode, const PlayerSecret& saved, int startedLevel) {
    // Keeps its own copy of the saved profile, so the caller's may change afterwards. A second
    // call replaces the first hold.
    m_HeldProgress = HeldProgress{mode, saved, startedLevel};
}

void DataController::AddAutoSave(const std::string& key, std::shared_ptr<const void> keepAlive,
                                 std::function<void(IDataService&, const std::string&)> write) {
    // The index holds each key's position in m_DictAutoSave, which stays right because entries are
    // appended or overwritten in place, never erased. Registering A, B and then A again leaves A
    // at 0 and B at 1.
    const auto it = m_AutoSaveIndex.find(key);
    if (it != m_AutoSaveIndex.end()) {
        // Record and writer are replaced together, because the writer made by SetAutoSaveObject
        // holds only a raw pointer to the record that keepAlive owns.
        m_DictAutoSave[it->second].keepAlive = std::move(keepAlive);
        m_DictAutoSave[it->second].write = std::move(write);
        return;
    }
    // The size before push_back is the position the new entry will get, so this line has to come
    // first.
    m_AutoSaveIndex.emplace(key, m_DictAutoSave.size());
    m_DictAutoSave.push_back(AutoSaveEntry{key, std::move(keepAlive), std::move(write)});
}

std::vector<std::string> DataController::AutoSaveKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_DictAutoSave.size());
    for (const AutoSaveEntry& entry : m_DictAutoSave)
        keys.push_back(entry.key);
    return keys;
}

bool DataController::WriteRecord(IDataService& store, const std::string& key,
                                 const std::function<void(IDataService&, const std::string&)>& write) {
    try {
        write(store, key);
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError("DataController: the record \"" + key + "\" could not be written (" +
                                e.what() + "); its previous save is kept");
    } catch (...) {
        engine::Debug::LogError("DataController: the record \"" + key +
                                "\" could not be written; its previous save is kept");
    }
    return false;
}

bool DataController::SaveData() {
    // Cleared before the writing starts, so a request that arrives during the save is kept and
    // leads to another one.
    m_IsNeedSaveData = false;
    // m_GameData is null until the awake step or an A/B event sets it; until then the Pool is
    // asked directly.
    const Zarvo::Game* game = m_GameData ? m_GameData : Pool::Get<Zarvo::Game>();
    if (game->isDebugReset) return false;

    ISaveServices* services = Controllers::Get<ISaveServices>();
    IDataService* store = SecureStore();
    if (!services || !store) return false;

    PlayerSecret* profile = Pool::Get<PlayerSecret>();
    // Runs before the profile is written, so that what it records is part of this save.
    profile->SaveLastPlayTime();
    WriteRecord(*store, PLAYER_DATA_KEY, [this, profile](IDataService& s, const std::string& key) {
        if (!m_HeldProgress) return s.SetObject(key, *profile);
        // A fresh copy is taken at each save, so the hold is applied to the profile's present
        // state and not to an earlier held copy.
        PlayerSecret written = *profile;
        written.HoldProgress(m_HeldProgress->mode, m_HeldProgress->saved, m_HeldProgress->startedLevel);
        s.SetObject(key, written);
    });
    for (const AutoSaveEntry& entry : m_DictAutoSave)
        WriteRecord(*store, entry.key, entry.write);
    // The records above are only in memory until this single write of the device store.
    return services->SaveData();
}

} // namespace Zarvo
