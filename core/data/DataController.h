#pragma once
// Owns the save cycle. At its awake step it publishes the root configuration, loads the player profile
// from the enciphered store under "PlayerData" and counts the launch. Feature controllers load their
// records through it and register them for saving.
//
// A save writes the profile, every registered record (in the order their keys were first registered),
// then the services' records, and ends in one write of the device store, so a crash during a save leaves
// the previous save whole. "SAVE_DATA" marks the data dirty and one save runs in that frame's late step;
// a pause (true) and the quit save at once; a resume writes nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/data/GamePlayMode.h"
#include "core/data/IDataService.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Log.h"

namespace Zarvo {

struct GameConfig;
class Game;
class PlayerSecret;

class DataController : public _BaseBehaviour,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart,
                       public IEventPauseApp,
                       public IEventQuitApp {
public:
    static constexpr const char* PLAYER_DATA_KEY = "PlayerData";
    static constexpr const char* SAVE_DATA = "SAVE_DATA";
    static constexpr const char* APPLY_AB_TEST = "GamePlay.APPLY_AB_TEST";
    static constexpr const char* NONE = "NONE";

    DataController();

    // Set in the scene: the root configuration record published at the awake step.
    void SetGameConfig(std::shared_ptr<GameConfig> gameConfig) { m_GameConfig = std::move(gameConfig); }

    void LocateController() override;
    bool IsActive() override;
    // "SAVE_DATA" marks a save for the end of the frame; "GamePlay.APPLY_AB_TEST" takes the new Game.
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    void BehaviourAwake() override;
    void BehaviourStart() override;
    void BehaviourPauseApp(bool pause) override;
    void BehaviourQuitApp() override;
    // The engine's late step, after every per-frame step: the marked save.
    void LateUpdate() override;
    // After every other component's late step, so a save asked for there is still this frame's.
    int ExecutionOrder() const override { return 1'000'000; }

    // Loads the profile into the Pool and counts the launch (once per launch).
    void LoadData();

    // The record of type T stored under the key in the enciphered store; when the key is absent or its
    // text is empty or unreadable, the Pool's instance of T. Neither pools nor registers the result.
    template <class T> std::shared_ptr<T> LoadData(const std::string& saveDataKey);

    // Registers the record to be written under the key by every save; a later record under the same key
    // replaces the earlier one in its place. The registration keeps the record alive.
    template <class T> void SetAutoSaveObject(const std::string& saveDataKey, std::shared_ptr<T> obj);

    // Writes everything and saves the device store; false when nothing was written or the store could
    // not be saved (both logged). Skipped while a developer reset is under way.
    bool SaveData();

    // From now on every save writes the profile with PlayerSecret::HoldProgress(mode, saved, startedLevel)
    // applied; the profile in memory is left as it is.
    void HoldProgress(GamePlayMode mode, const PlayerSecret& saved, int startedLevel);

    bool IsNeedSaveData() const { return m_IsNeedSaveData; }
    // Keys registered for saving, in save order.
    std::vector<std::string> AutoSaveKeys() const;

    // The app's version string, written into the profile at every launch.
    static const std::string& AppVersion();

private:
    struct AutoSaveEntry {
        std::string key;
        std::shared_ptr<const void> keepAlive;
        std::function<void(IDataService&, const std::string&)> write;
    };

    void AddAutoSave(const std::string& key, std::shared_ptr<const void> keepAlive,
                     std::function<void(IDataService&, const std::string&)> write);
    // Writes one record; a record whose writing throws is logged and the others still go.
    static bool WriteRecord(IDataService& store, const std::string& key,
                            const std::function<void(IDataService&, const std::string&)>& write);
    IDataService* SecureStore() const;

    std::shared_ptr<GameConfig> m_GameConfig;
    Zarvo::Game* m_GameData = nullptr;      // the Pool's Game as last read; the Pool keeps it alive
    PlayerSecret* m_PlayerSecret = nullptr; // the loaded profile, owned by the Pool
    bool m_IsNeedSaveData = false;
    struct HeldProgress {
        GamePlayMode mode;
        PlayerSecret saved;
        int startedLevel;
    };
    std::optional<HeldProgress> m_HeldProgress;
    std::vector<AutoSaveEntry> m_DictAutoSave; // in the order keys were first added
    std::unordered_map<std::string, size_t> m_AutoSaveIndex;
};

template <class T>

std::shared_ptr<T> DataController::LoadData(const std::string& saveDataKey) {
    // The Pool keeps its entries alive for the whole run, replaced ones included, so a view that does not
    // own the pooled instance stays valid.
    std::shared_ptr<T> pooled(std::shared_ptr<void>(), Pool::Get<T>());
    IDataService* store = SecureStore();
    if (!store) return pooled;
    return store->GetObject<T>(saveDataKey, pooled);
}

template <class T>
void DataController::SetAutoSaveObject(const std::string& saveDataKey, std::shared_ptr<T> obj) {
    if (!obj) {
        engine::Debug::LogError("DataController: a null record cannot be saved under \"" + saveDataKey +
                                "\"");
        return;
    }
    const T* record = obj.get();
    AddAutoSave(saveDataKey, std::shared_ptr<const void>(obj),
                [record](IDataService& store, const std::string& key) { store.SetObject(key, *record); });
}

} // namespace Zarvo
