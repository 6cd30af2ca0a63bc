#include "app/SceneAssembly.h"

#include <memory>

#include "core/data/DataController.h"
#include "core/data/ConfigError.h"
#include "core/data/ConfigLoader.h"
#include "core/data/GameConfig.h"
#include "core/framework/EventController.h"
#include "core/framework/ModuleController.h"
#include "core/framework/StaticObjectsContainer.h"
#include "devtools/CheatCode.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/ScreenlessFlow.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "services/ServicesController.h"

namespace Zarvo::App {

namespace {

// The traffic-escape group's editor lists. A broken asset is reported and the lists read as empty, so
// the progression still plays every level file in order.
TrafficEscape::TrafficEscapeGroupData LoadTrafficEscapeGroupData() {
    try {
        return ConfigLoader(engine::Resources::Root())
            .Load<TrafficEscape::TrafficEscapeGroupData>(TrafficEscape::TrafficEscapeGroupData::ASSET_NAME);
    } catch (const ConfigError& e) {
        engine::Debug::LogError(e.what());
        return {};
    }
}

// The play-mode group and its three mode groups. The traffic-escape builder sits on the group's own
// object, so each board's level object is a direct child of the group.
void BuildGamePlay(engine::Scene& scene) {
    if (!TrafficEscape::TrafficEscapeTemplates::IsRegistered()) TrafficEscape::TrafficEscapeTemplates::Register();
    engine::GameObject* gamePlayObject = scene.CreateGameObject("GamePlay");
    auto* gamePlay = gamePlayObject->AddComponent<GamePlayGroup>();

    engine::GameObject* trafficEscapeObject = scene.CreateGameObject("TrafficEscape", gamePlayObject->transform());
    auto* trafficEscape = trafficEscapeObject->AddComponent<TrafficEscape::TrafficEscapeGroup>();
    trafficEscape->SetGroupData(LoadTrafficEscapeGroupData());
    trafficEscape->trafficEscapeLevel = trafficEscapeObject->AddComponent<TrafficEscape::TrafficEscapeLevel>();

    engine::GameObject* driveOutObject = scene.CreateGameObject("DriveOut", gamePlayObject->transform());
    auto* driveOut = driveOutObject->AddComponent<DriveOut::DriveOutGroup>();
    driveOut->carsController = driveOutObject->AddComponent<DriveOut::CarsController>();
    driveOutObject->SetActive(false);

    engine::GameObject* unpuzzleObject = scene.CreateGameObject("Unpuzzle", gamePlayObject->transform());
    auto* unpuzzle = unpuzzleObject->AddComponent<Unpuzzle::UnpuzzleGroup>();
    unpuzzle->carsController = unpuzzleObject->AddComponent<Unpuzzle::UnpuzzleCarsController>();
    unpuzzleObject->SetActive(false);

    gamePlay->trafficEscape = trafficEscape;
    gamePlay->driveOut = driveOut;
    gamePlay->unPuzzle = unpuzzle;
}

} // namespace

void BuildGameScene(engine::Scene& scene, std::shared_ptr<GameConfig> config) {
    engine::Scene::BuildScope scope(scene);

    // Controllers that live for the whole run sit under the static container's parent; they are
    // registered and dispatched to before the event controller's own children.
    engine::GameObject* statics = scene.CreateGameObject("StaticObjects");
    auto* container = statics->AddComponent<StaticObjectsContainer>();
    engine::GameObject* staticControllers = scene.CreateGameObject("StaticControllers", statics->transform());
    container->staticControllersParent = staticControllers->transform();
    // The data controller loads the profile in its awake step, before any other controller reads it.
    scene.CreateGameObject("DataController", staticControllers->transform())
        ->AddComponent<DataController>()
        ->SetGameConfig(std::move(config));
    scene.CreateGameObject("ServicesController", staticControllers->transform())->AddComponent<ServicesController>();

    engine::GameObject* events = scene.CreateGameObject("EventController");
    events->AddComponent<EventController>()->m_IsDontDestroy = true;
    // The game flow handles a level's start, win and loss before anything that reads the level or marks
    // it over; the screenless flow stands in for the UI controller, which comes after it.
    scene.CreateGameObject("GameController", events->transform())->AddComponent<GameController>();
    scene.CreateGameObject("ScreenlessFlow", events->transform())->AddComponent<ScreenlessFlow>();

    engine::GameObject* modules = scene.CreateGameObject("ModuleController");
    modules->AddComponent<_ZarvoModules::ModuleController>();
    engine::GameObject* cheat = scene.CreateGameObject("CheatCode", modules->transform());
    cheat->AddComponent<_ZarvoModules::CheatCode>();
    cheat->SetActive(false);

    // Groups register from any place in the scene; the play-mode group is no listener, so its place
    // among the event controller's children does not matter.
    BuildGamePlay(scene);
}

} // namespace Zarvo::App
