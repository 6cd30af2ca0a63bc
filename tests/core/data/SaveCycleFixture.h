#pragma once
// A scene with the save cycle's controllers (the data controller before the services hub under the static
// container, as the game's scene has them) over an in-memory device store, and a store that records what
// the save writes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/DataController.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/data/SecurePlayerPrefsModule.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/framework/StaticObjectsContainer.h"
#include "engine/PlayerPrefs.h"
#include "engine/RunContext.h"
#include "services/ServicesController.h"
#include "tests/support/SceneFixture.h"

namespace savetest {

// The enciphered store, with every write and save noted as "set:<key>" and "save".
class RecordingStore : public Zarvo::SecurePlayerPrefsModule {
public:
    RecordingStore() : Zarvo::SecurePlayerPrefsModule(nullptr) {}

    void SetObject(const std::string& key, Zarvo::JsonConstRef value) override {
        log.push_back("set:" + key);
        if (onSet) onSet(key);
        Zarvo::SecurePlayerPrefsModule::SetObject(key, value);
    }
    bool Save() override {
        log.push_back("save");
        return Zarvo::SecurePlayerPrefsModule::Save();
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const std::string& e : log)
            n += e == entry ? 1 : 0;
        return n;
    }

    std::vector<std::string> log;
    std::function<void(const std::string&)> onSet;
};

// Records every bus event by name.
class EventLog : public engine::Behaviour, public Zarvo::IEventListener {
public:
    bool IsActive() override { return gameObject()->activeSelf(); }
    void OnEventRaise(const std::string& gameEvent, Zarvo::EventParam) override {
        events.push_back(gameEvent);
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& e : events)
            n += e == name ? 1 : 0;
        return n;
    }
    std::vector<std::string> events;
};

class SaveCycleTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        testsupport::SceneTest::SetUp();
        engine::PlayerPrefs::OpenInMemory();
    }
    void TearDown() override {
        testsupport::SceneTest::TearDown();
        engine::PlayerPrefs::Close();
    }

    // Builds the scene and runs its first frame (awake and start steps). The store keeps its values, so a
    // second call is the next launch.
    void Launch(std::shared_ptr<Zarvo::GameConfig> config = std::make_shared<Zarvo::GameConfig>()) {
        if (scene) {
            scene.reset();
            engine::RunContext::Reset();
            scene = std::make_unique<engine::Scene>();
            engine::Scene::SetCurrent(scene.get());
        }
        {
            engine::Scene::BuildScope build(*scene);
            engine::GameObject* statics = scene->CreateGameObject("StaticObjects");
            auto* container = statics->AddComponent<Zarvo::StaticObjectsContainer>();
            engine::GameObject* parent = scene->CreateGameObject("StaticControllers", statics->transform());
            container->staticControllersParent = parent->transform();
            data = scene->CreateGameObject("DataController", parent->transform())
                       ->AddComponent<Zarvo::DataController>();
            data->SetGameConfig(std::move(config));
            services = scene->CreateGameObject("ServicesController", parent->transform())
                           ->AddComponent<Zarvo::ServicesController>();
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            eventLog = scene->CreateGameObject("EventLog", events->transform())->AddComponent<EventLog>();
        }
        Frames(1);
    }
    // Records from here on go through the recording store.
    void RecordWrites() {
        store = std::make_shared<RecordingStore>();
        services->SetDataServices(nullptr, store, true);
    }

    Zarvo::DataController* data = nullptr;
    Zarvo::ServicesController* services = nullptr;
    EventLog* eventLog = nullptr;
    std::shared_ptr<RecordingStore> store;
};

} // namespace savetest
