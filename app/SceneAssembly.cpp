#include "app/SceneAssembly.h"

#include <memory>
#include <string>

#include "core/data/ConfigError.h"
#include "core/data/ConfigLoader.h"
#include "core/data/DataController.h"
#include "core/data/GameConfig.h"
#include "core/framework/EventController.h"
#include "core/framework/ModuleController.h"
#include "core/framework/StaticObjectsContainer.h"
#include "devtools/CheatCode.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "services/ServicesController.h"

namespace Zarvo::App {
namespace {

// The root configuration, the values "set in the editor". A broken one is logged and the run goes on with
// empty settings, so the save cycle still keeps the player's progress.
std::shared_ptr<GameConfig> LoadGameConfig() {
    try {
        return std::make_shared<GameConfig>(ConfigLoader(engine::Resources::Root()).LoadGameConfig());
    } catch (const ConfigError& e) {
        engine::Debug::LogError(std::string("configuration: ") + e.what());
    }
    return std::make_shared<GameConfig>();
}

} // namespace

void BuildGameScene(engine::Scene& scene) {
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
        ->SetGameConfig(LoadGameConfig());
    scene.CreateGameObject("ServicesController", staticControllers->transform())->AddComponent<ServicesController>();

    engine::GameObject* events = scene.CreateGameObject("EventController");
    events->AddComponent<EventController>()->m_IsDontDestroy = true;

    engine::GameObject* modules = scene.CreateGameObject("ModuleController");
    modules->AddComponent<_ZarvoModules::ModuleController>();
    engine::GameObject* cheat = scene.CreateGameObject("CheatCode", modules->transform());
    cheat->AddComponent<_ZarvoModules::CheatCode>();
    cheat->SetActive(false);
}

} // namespace Zarvo::App
