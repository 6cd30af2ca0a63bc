#include "app/SceneAssembly.h"

#include "app/SoundClips.h"
#include "app/UiAssembly.h"

#include <memory>
#include <optional>

#include "core/data/ConfigError.h"
#include "core/data/ConfigLoader.h"
#include "core/data/DataController.h"
#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/framework/StaticObjectsContainer.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/ui/CarEmote.h"
#include "core/ui/Popups.h"
#include "core/ui/SoundController.h"
#include "core/ui/UIGroup.h"
#include "core/util/TemplateParts.h"
#include "devtools/CheatCode.h"
#include "devtools/ModuleController.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/UILayer.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/LevelTimerController.h"
#include "flow/PopupTutorialMatchLevel.h"
#include "flow/ScreenInGame.h"
#include "flow/TutorialController.h"
#include "flow/UIController.h"
#include "meta/shop/ShopController.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/drive_out/DriveOutTemplates.h"
#include "modes/traffic_escape/BoardPalette.h"
#include "modes/traffic_escape/CameraFit.h"
#include "modes/traffic_escape/CarCollision.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/DecorationTemplates.h"
#include "modes/traffic_escape/GamePlayMatch.h"
#include "modes/traffic_escape/LockButton.h"
#include "modes/traffic_escape/SlotMatch.h"
#include "modes/traffic_escape/ThemeDecorator.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "modes/unpuzzle/UnpuzzleTemplates.h"
#include "services/ServicesController.h"
#include "services/abtest/ABTestController.h"
#include "services/sim/SdkSimulator.h"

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

// The match row lies on its own layer, far below the boards, seen by its own camera drawn over the board's.
constexpr int MATCH_LAYER = 8;
constexpr glm::vec3 MATCH_ROW_AT{0.0f, -1000.0f, 0.0f};
constexpr int MATCH_SLOTS = 6;
constexpr float MATCH_SLOT_SPACING = 0.78f;
constexpr float MATCH_SLOT_SIZE = 0.7f;
constexpr float MATCH_SPAWN_X = 3.2f;
constexpr float MATCH_VIEW_HALF_HEIGHT = 6.0f;
// The row sits low on the screen, between the board and the booster buttons of the in-game screen.
constexpr float MATCH_VIEW_ROW_Y = -3.62f;
constexpr float MATCH_CAMERA_DISTANCE = 10.0f;

void SetLayerInChildren(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform()->children())
        SetLayerInChildren(*child->gameObject(), layer);
}

// A flat piece of the row, facing its camera.
engine::GameObject* RowPiece(engine::Scene& scene, engine::GameObject* parent, const char* name,
                             engine::ShapeKind kind, const glm::vec2& size, const engine::Color& color,
                             float z, bool active = true) {
    engine::GameObject* o = TemplateParts::Child(scene, parent, name, active);
    TemplateParts::Shape(o, kind, {size.x, size.y, 1.0f}, color, {0.0f, 0.0f, z},
                         TrafficEscape::TrafficEscapeTemplates::ORDER_MARK, false);
    return o;
}

// The slot row of the match variant: six slots, the lock with its ticket and ad badges on each, the two
// spawn points at the row's ends and the row's camera. Off until a match level switches it on.
engine::GameObject* BuildMatchRow(engine::Scene& scene, engine::Transform* parent) {
    using TrafficEscape::BoardPalette;
    TrafficEscape::GamePlayMatch::RegisterTemplates();
    engine::GameObject* rowObject = scene.CreateGameObject("GamePlayMatch", parent);
    rowObject->transform()->SetPosition(MATCH_ROW_AT);
    auto* row = rowObject->AddComponent<TrafficEscape::GamePlayMatch>();

    RowPiece(scene, rowObject, "Tray", engine::ShapeKind::Quad,
             {MATCH_SLOT_SPACING * MATCH_SLOTS + 0.2f, MATCH_SLOT_SIZE + 0.2f}, BoardPalette::CURB, 0.01f);
    for (int i = 0; i < MATCH_SLOTS; ++i) {
        engine::GameObject* slotObject = TemplateParts::Child(scene, rowObject, "Slot_" + std::to_string(i));
        slotObject->transform()->SetLocalPosition(
            {(static_cast<float>(i) - (MATCH_SLOTS - 1) * 0.5f) * MATCH_SLOT_SPACING, 0.0f, 0.0f});
        auto* slot = slotObject->AddComponent<TrafficEscape::SlotMatch>();
        RowPiece(scene, slotObject, "Frame", engine::ShapeKind::Quad, glm::vec2(MATCH_SLOT_SIZE),
                 BoardPalette::ROAD, 0.0f);
        slot->unlockObj = RowPiece(scene, slotObject, "Open", engine::ShapeKind::Quad,
                                   glm::vec2(MATCH_SLOT_SIZE - 0.1f), BoardPalette::PAVEMENT, -0.01f);
        engine::GameObject* lockObject =
            RowPiece(scene, slotObject, "Lock", engine::ShapeKind::Quad, glm::vec2(MATCH_SLOT_SIZE - 0.1f),
                     BoardPalette::GLASS, -0.01f);
        lockObject->AddComponent<engine::BoxCollider>()->SetSize({MATCH_SLOT_SIZE, MATCH_SLOT_SIZE, 0.2f});
        slot->iconLock = lockObject->AddComponent<TrafficEscape::LockButton>();
        // The padlock's shackle and body on the button.
        slot->textButton = RowPiece(scene, lockObject, "Padlock", engine::ShapeKind::Quad, {0.26f, 0.2f},
                                    BoardPalette::CONE_BAND, -0.02f);
        slot->adsObj = RowPiece(scene, lockObject, "Ads", engine::ShapeKind::Arrow, {0.26f, 0.26f},
                                BoardPalette::BACKGROUND, -0.03f);
        slot->adsObj->transform()->SetLocalPosition({0.2f, -0.2f, 0.0f});
        slot->ticketObj = RowPiece(scene, lockObject, "Ticket", engine::ShapeKind::Disc, {0.22f, 0.22f},
                                   BoardPalette::LANE_DASH, -0.03f, false);
        slot->ticketObj->transform()->SetLocalPosition({0.2f, -0.2f, 0.0f});
        lockObject->SetActive(false);
        row->lstSlotMatch.emplace_back(slot);
    }
    for (const bool isRight : {true, false}) {
        engine::GameObject* spawn =
            TemplateParts::Child(scene, rowObject, isRight ? "SpawnRight" : "SpawnLeft");
        spawn->transform()->SetLocalPosition(
            {isRight ? MATCH_SPAWN_X : -MATCH_SPAWN_X, TrafficEscape::GamePlayMatch::SETTLE_DROP, 0.0f});
        (isRight ? row->posSpawmRight : row->posSpawnLeft) = spawn->transform();
    }

    engine::GameObject* cameraObject = TemplateParts::Child(scene, rowObject, "Match Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(MATCH_VIEW_HALF_HEIGHT);
    camera->SetDepth(1.0f);
    camera->SetCullingMask(1 << MATCH_LAYER);
    cameraObject->transform()->SetLocalPosition({0.0f, -MATCH_VIEW_ROW_Y, -MATCH_CAMERA_DISTANCE});
    row->Camera = camera;

    SetLayerInChildren(*rowObject, MATCH_LAYER);
    rowObject->SetActive(false);
    return rowObject;
}

// The board cameras: the plain one, and the flipped one the group switches to on pedestrian levels.
void AddBoardCameras(engine::Scene& scene, TrafficEscape::TrafficEscapeGroup& group) {
    for (const bool isFlip : {false, true}) {
        engine::GameObject* object =
            scene.CreateGameObject(isFlip ? "Main Camera Flip" : "Main Camera", group.transform());
        object->SetTag("MainCamera");
        auto* camera = object->AddComponent<engine::Camera>();
        TrafficEscape::CameraFit::SetupBoardCamera(*camera, isFlip);
        // What lies on the UI layer is drawn by the UI (confetti, the win car), the match row by its own
        // camera.
        camera->SetCullingMask(camera->cullingMask() & ~(1 << engine::UI::UI_LAYER) & ~(1 << MATCH_LAYER));
        camera->SetBackgroundColor(TrafficEscape::BoardPalette::BACKGROUND);
        (isFlip ? group.mainCameraFlip : group.mainCamera) = camera;
        if (isFlip) object->SetActive(false);
    }
}

// The drive-out board's camera: straight down on the ring, screen up along +z. The board sits a little
// low, under the in-game screen's top bar.
constexpr float DRIVE_OUT_VIEW_HALF_HEIGHT = 13.0f;
constexpr float DRIVE_OUT_VIEW_CENTER_Z = 0.8f;
constexpr float DRIVE_OUT_CAMERA_HEIGHT = 30.0f;

void AddDriveOutCamera(engine::Scene& scene, DriveOut::DriveOutGroup& group) {
    engine::GameObject* object = scene.CreateGameObject("Main Camera", group.transform());
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(DRIVE_OUT_VIEW_HALF_HEIGHT);
    camera->transform()->SetPosition({0.0f, DRIVE_OUT_CAMERA_HEIGHT, DRIVE_OUT_VIEW_CENTER_Z});
    camera->transform()->SetRotation(engine::Transform::Euler({90.0f, 0.0f, 0.0f}));
    camera->SetBackgroundColor(TrafficEscape::BoardPalette::BACKGROUND);
    // What lies on the UI layer is drawn by the UI (confetti, the win car).
    camera->SetCullingMask(camera->cullingMask() & ~(1 << engine::UI::UI_LAYER));
    group.mainCamera = camera;
}

// The board's free view when there is no in-game screen to give it (a scene without a user interface).
constexpr glm::vec2 GAME_VIEW_SIZE{540.0f, 760.0f};
constexpr float GAME_VIEW_CENTER_Y = 0.47f;

// Steps of the board build that need the cameras and the theme: the fit frames the new board, the theme
// dresses the cells around it.
void WireCameraFitAndTheme(TrafficEscape::TrafficEscapeGroup& group,
                           TrafficEscape::TrafficEscapeLevel& level) {
    engine::Handle<TrafficEscape::TrafficEscapeGroup> groupHandle(&group);
    level.fitCameras = [groupHandle](TrafficEscape::TrafficEscapeLevel& lvl) {
        TrafficEscape::TrafficEscapeGroup* g = groupHandle.Get();
        if (!g) return;
        // The in-game screen's free view, between its top bar and the bottom of the screen.
        glm::vec2 viewSize = GAME_VIEW_SIZE;
        float viewCenterY = GAME_VIEW_CENTER_Y;
        std::optional<glm::vec4> viewport;
        if (ScreenInGame* screen = UIGroup::ScreenInGame()) {
            viewSize = screen->GetGameViewSize();
            viewCenterY = screen->GetGameViewCenter().y;
            viewport = screen->GetGameViewViewport();
        }
        auto context =
            TrafficEscape::CameraFitContext::From(*_BaseBehaviour::Game(), g->IsPedestrianLevel(),
                                                  _BaseBehaviour::PlayerData()->level, viewSize, viewCenterY);
        // The bars and buttons of the screen cover what lies outside its game view.
        context.gameViewViewport = viewport;
        for (engine::Camera* camera : {g->mainCamera.Get(), g->mainCameraFlip.Get()})
            if (camera)
                TrafficEscape::CameraFit::AdjustCameraToLevelOf(*camera, lvl.listObject, lvl.ListRoadTile(),
                                                                context);
    };
    level.createLevelTheme = [groupHandle](TrafficEscape::TrafficEscapeLevel& lvl) {
        TrafficEscape::TrafficEscapeGroup* g = groupHandle.Get();
        if (!g || !lvl.LevelObject()) return;
        const auto board = TrafficEscape::DecorationBoard::From(
            lvl.Roads(), lvl.LevelObject()->transform(), g->MainCamera(), lvl.ExcludeEnvironmentTiles());
        // The theme the player wears in the shop.
        const ShopSaveData* shop = Pool::Find<ShopSaveData>();
        const auto result = TrafficEscape::ThemeDecorator::CreateLevelTheme(
            _BaseBehaviour::Config()->themeConfig, shop ? shop->CurrentTheme : 0, board,
            lvl.LevelObject()->transform(), lvl.bgEnvironmentDecorations.Get(), lvl.BoardBackground(),
            lvl.SeaSprite());
        lvl.bgEnvironmentDecorations = result.decorations;
    };
}

// The play-mode group and its three mode groups. The traffic-escape builder sits on the group's own
// object, so each board's level object is a direct child of the group.
void BuildGamePlay(engine::Scene& scene, const GameConfig& config) {
    if (!TrafficEscape::TrafficEscapeTemplates::IsRegistered())
        TrafficEscape::TrafficEscapeTemplates::Register();
    TrafficEscape::RegisterDecorationTemplates(config.themeConfig);
    engine::GameObject* gamePlayObject = scene.CreateGameObject("GamePlay");
    auto* gamePlay = gamePlayObject->AddComponent<GamePlayGroup>();
    // The Emergency countdown's time: the daily puzzles' row of the level.
    gamePlay->emergencyTimeLimit = [](int level) {
        return _BaseBehaviour::Config()->dailyPuzzleConfig.GetTimer(level);
    };

    engine::GameObject* trafficEscapeObject =
        scene.CreateGameObject("TrafficEscape", gamePlayObject->transform());
    auto* trafficEscape = trafficEscapeObject->AddComponent<TrafficEscape::TrafficEscapeGroup>();
    trafficEscape->SetGroupData(LoadTrafficEscapeGroupData());
    auto* level = trafficEscapeObject->AddComponent<TrafficEscape::TrafficEscapeLevel>();
    trafficEscape->trafficEscapeLevel = level;
    // The board's rules; the group hands its start step to every build.
    TrafficEscape::CarsController::RegisterEffectTemplates();
    TrafficEscape::CarCollision::RegisterEffectTemplates();
    auto* cars = scene.CreateGameObject("CarsController", trafficEscapeObject->transform())
                     ->AddComponent<TrafficEscape::CarsController>();
    cars->prefabCarHitParticle = TrafficEscape::CarCollision::PARTICLE_CAR_HIT;
    cars->prefabCarOutParticle = TrafficEscape::CarsController::PARTICLE_CAR_OUT;
    cars->prefabCarExplodeParticle = TrafficEscape::CarCollision::PARTICLE_CAR_EXPLODE;
    cars->prefabCarSmokeDeadParticle = TrafficEscape::CarCollision::PARTICLE_CAR_SMOKE_DEAD;
    // The faces over the vehicles come from their own emote component.
    cars->emotes.spawnEmoteHappy = [](TrafficEscape::Car& car) {
        if (CarEmote* emote = car.GetComponent<CarEmote>()) emote->SpawnEmoteHappy(*car.transform());
    };
    cars->emotes.spawnEmoteAngry = [](TrafficEscape::Car& car, const glm::vec3& pos) {
        if (CarEmote* emote = car.GetComponent<CarEmote>()) emote->SpawnEmoteAngry(pos);
    };
    trafficEscape->carsController = cars;
    AddBoardCameras(scene, *trafficEscape);
    WireCameraFitAndTheme(*trafficEscape, *level);

    if (!DriveOut::DriveOutTemplates::IsRegistered()) DriveOut::DriveOutTemplates::Register();
    engine::GameObject* driveOutObject = scene.CreateGameObject("DriveOut", gamePlayObject->transform());
    auto* driveOut = driveOutObject->AddComponent<DriveOut::DriveOutGroup>();
    driveOut->levelTemplate = DriveOut::DriveOutTemplates::LEVEL;
    driveOut->carOutEffectTemplate = DriveOut::DriveOutTemplates::CAR_OUT_EFFECT;
    AddDriveOutCamera(scene, *driveOut);
    driveOutObject->SetActive(false);

    engine::GameObject* unpuzzleObject = scene.CreateGameObject("Unpuzzle", gamePlayObject->transform());
    Unpuzzle::UnpuzzleGroup* unpuzzle = Unpuzzle::UnpuzzleTemplates::BuildGroup(scene, *unpuzzleObject);
    unpuzzleObject->SetActive(false);

    gamePlay->gamePlayMatch = BuildMatchRow(scene, gamePlayObject->transform());
    gamePlay->trafficEscape = trafficEscape;
    gamePlay->driveOut = driveOut;
    gamePlay->unPuzzle = unpuzzle;
}

// The traffic-escape hand points at the vehicle the hint would show; the first boss-match level opens the
// match explanation.
void WireTutorials(TutorialController& tutorials, GamePlayGroup& gamePlay) {
    engine::Handle<TrafficEscape::TrafficEscapeGroup> board(gamePlay.trafficEscape.Get());
    tutorials.getMovableCar = [board]() -> TrafficEscape::Car* {
        const TrafficEscape::TrafficEscapeGroup* group = board.Get();
        TrafficEscape::CarsController* cars = group ? group->carsController.Get() : nullptr;
        return cars ? cars->GetMovableCar() : nullptr;
    };
    tutorials.popupTutorialMatchLevel = [] { return Popups::AsBase<PopupTutorialMatchLevel>(); };
}

// The shop's catalogue, an asset of the resources. A broken one is reported and the shop sells nothing;
// the boards then wear their own look.
std::shared_ptr<const ShopConfig> LoadShopConfig() {
    try {
        return std::make_shared<const ShopConfig>(ConfigLoader(engine::Resources::Root()).LoadShopConfig());
    } catch (const ConfigError& e) {
        engine::Debug::LogError(e.what());
        return std::make_shared<const ShopConfig>();
    }
}

constexpr const char* AUDIO_SOURCE_TEMPLATE = "Sound/AudioSource";
constexpr float MUSIC_VOLUME = 0.4f;

// The sound controller with its clips, the template its pooled sources are cloned from, and the
// background music under it, so the sound switch mutes the music with the effects.
void BuildSound(engine::Scene& scene, engine::Transform* parent) {
    if (!engine::Templates::Has(AUDIO_SOURCE_TEMPLATE))
        engine::Templates::Register(AUDIO_SOURCE_TEMPLATE, [](engine::Scene& s) {
            engine::GameObject* object = s.CreateGameObject("AudioSource");
            object->AddComponent<engine::AudioSource>();
            return object;
        });
    // Names and lengths only: the sound of a clip is made when a sink first plays it, so a start (and a
    // run that never sounds) does not wait for it.
    const SoundClips clips = OutlineSoundClips();
    engine::GameObject* object = scene.CreateGameObject("SoundController", parent);
    auto* sound = object->AddComponent<SoundController>();
    GiveEffectClips(*sound, clips);
    sound->audioSource = AUDIO_SOURCE_TEMPLATE;
    auto* music = scene.CreateGameObject("BGMusic", object->transform())->AddComponent<engine::AudioSource>();
    music->clip = clips.music;
    music->loop = true;
    music->playOnAwake = true;
    music->SetVolume(MUSIC_VOLUME);
}

} // namespace

void BuildGameScene(engine::Scene& scene, std::shared_ptr<GameConfig> config,
                    std::shared_ptr<const ServicesConfig> services,
                    const std::vector<std::string>& sdkOutcomes, std::shared_ptr<const ShopConfig> shop) {
    engine::Scene::BuildScope scope(scene);
    const std::shared_ptr<const GameConfig> gameConfig = config ? config : std::make_shared<GameConfig>();

    // The module host comes first: it sets the log filter before any other object's awake step logs.
    engine::GameObject* modules = scene.CreateGameObject("ModuleController");
    modules->AddComponent<_ZarvoModules::ModuleController>();
    engine::GameObject* cheat = scene.CreateGameObject("CheatCode", modules->transform());
    cheat->AddComponent<_ZarvoModules::CheatCode>();
    cheat->SetActive(false);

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
    auto* hub = scene.CreateGameObject("ServicesController", staticControllers->transform())
                    ->AddComponent<ServicesController>();
    if (services) hub->config = *services;
    for (const std::string& outcome : sdkOutcomes)
        hub->Simulator().SetOutcome(outcome);
    // After the hub, which assigns the variants in its awake step; its start makes the game-state record
    // before the game flow's start reads it.
    scene.CreateGameObject("ABTestController", staticControllers->transform())
        ->AddComponent<ABTestController>();
    // After the data controller: its awake step reads the saved sound setting.
    BuildSound(scene, staticControllers->transform());
    // After the data controller, which it loads its record through.
    scene.CreateGameObject("ShopController", staticControllers->transform())
        ->AddComponent<ShopController>()
        ->ShopConfig_ = shop ? std::move(shop) : LoadShopConfig();

    engine::GameObject* events = scene.CreateGameObject("EventController");
    events->AddComponent<EventController>()->m_IsDontDestroy = true;
    // The game flow handles a level's start, win and loss before anything that reads the level or marks
    // it over; the UI controller, which marks a level over on its first outcome, comes after it.
    scene.CreateGameObject("GameController", events->transform())->AddComponent<GameController>();
    scene.CreateGameObject("UIController", events->transform())->AddComponent<UIController>();
    scene.CreateGameObject("LevelTimerController", events->transform())->AddComponent<LevelTimerController>();
    // After the game flow, which builds the level the tutorial points into, and after the UI controller,
    // which opens the in-game screen whose buttons the hand locks.
    auto* tutorials =
        scene.CreateGameObject("TutorialController", events->transform())->AddComponent<TutorialController>();

    // Groups register from any place in the scene; the play-mode group is no listener, so its place
    // among the event controller's children does not matter.
    BuildGamePlay(scene, *gameConfig);
    BuildUserInterface(scene);
    if (GamePlayGroup* gamePlay = scene.FindObjectOfType<GamePlayGroup>()) {
        WireUserInterface(*gamePlay);
        WireTutorials(*tutorials, *gamePlay);
    }
}

} // namespace Zarvo::App
