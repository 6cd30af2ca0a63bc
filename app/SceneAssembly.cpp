#include "app/SceneAssembly.h"

#include <memory>

#include "core/data/DataController.h"
#include "core/data/GameConfig.h"
#include "core/framework/EventController.h"
#include "core/framework/ModuleController.h"
#include "core/framework/StaticObjectsContainer.h"
#include "devtools/CheatCode.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "services/ServicesController.h"

namespace Zarvo::App {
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

    engine::GameObject* modules = scene.CreateGameObject("ModuleController");
    modules->AddComponent<_ZarvoModules::ModuleController>();
    engine::GameObject* cheat = scene.CreateGameObject("CheatCode", modules->transform());
    cheat->AddComponent<_ZarvoModules::CheatCode>();
    cheat->SetActive(false);
}

} // namespace Zarvo::App
