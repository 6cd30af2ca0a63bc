#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/Autoplayer.h"
#include "app/ConfigParts.h"
#include "app/ControllerRumble.h"
#include "app/FrameRenderer.h"
#include "app/MixerAudioSink.h"
#include "app/RenderTarget.h"
#include "app/RunOptions.h"
#include "app/SceneAssembly.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/SoundClips.h"
#include "app/TtfLibrary.h"
#include "app/UiRenderer.h"
#include "app/WindowPresenter.h"
#include "app/WindowSize.h"
#include "app/WindowView.h"
#include "core/data/ConfigError.h"
#include "core/data/ConfigLoader.h"
#include "core/data/DataController.h"
#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/data/ShopConfig.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/util/SecurityPlayerPrefs.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PlayerLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/WebPage.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "modes/traffic_escape/LevelSelection.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"
#include "services/ServicesConfig.h"
#include "services/abtest/ABTestController.h"

namespace Zarvo::App {
namespace {

constexpr int HEADLESS_RANDOM_SEED = 20261226;

struct RunState {
    const RunOptions* options = nullptr;
    bool untilSeen = false;
    std::unique_ptr<ScriptPlayer> script;
    std::unique_ptr<Autoplayer> autoplayer;
    size_t scriptErrorsShown = 0;
};
RunState& TheRun() {
    return engine::RunContext::Get<RunState>();
}

// The script's hooks into the game. Board cells and buttons answer once the board and the screens
// exist; until then such a line is reported as failed.
ScriptHooks GameScriptHooks() {
    ScriptHooks hooks;
    // The centre of a cell of the current board, through the camera that shows it.
    hooks.cellToScreen = [](int x, int y) -> std::optional<glm::vec2> {
        const engine::Camera* camera = engine::Camera::main();
        if (const GamePlayGroup* gamePlay = _BaseBehaviour::GamePlay(); gamePlay && gamePlay->isUnpuzzle()) {
            const Unpuzzle::UnpuzzleLevel* board = _BaseBehaviour::UnpuzzleLevel();
            const Unpuzzle::UnpuzzleObject* road = board ? board->RoadAt({x, y}) : nullptr;
            if (!road || !camera) return std::nullopt;
            const glm::vec3 screen = camera->WorldToScreenPoint(road->transform()->position());
            if (screen.z <= 0.0f) return std::nullopt;
            return glm::vec2(screen.x, screen.y);
        }
        const TrafficEscape::TrafficEscapeLevel* level = _BaseBehaviour::TrafficEscapeLevel();
        if (!level || !level->LevelObject() || !camera) return std::nullopt;
        const TrafficEscape::GridPos cell{x, y};
        if (!TrafficEscape::TrafficEscapeLevel::IsInsideBoard(cell, level->BoardSize())) return std::nullopt;
        const glm::vec3 screen = camera->WorldToScreenPoint(level->GetWorldPosFromGridPos(cell));
        if (screen.z <= 0.0f) return std::nullopt;
        return glm::vec2(screen.x, screen.y);
    };
    hooks.clickButton = [](const std::string& name) {
        engine::UI::Button* button = engine::UI::EventSystem::FindButton(name);
        return button && engine::UI::EventSystem::ExecuteClick(button->gameObject());
    };
    hooks.raiseEvent = [](const std::string& name) { EventController::RaiseEvent(name); };
    // Script points are points of the 540 x 960 design; a window of another size shows the design
    // scaled into its view, whose pixels are the screen.
    hooks.windowToScreen = [](glm::vec2 p) {
        const glm::vec2 design(DESIGN_WINDOW);
        return engine::Input::WindowToScreen(p, design.y) *
               (glm::vec2(engine::Camera::displaySize()) / design);
    };
    hooks.setAbTest = [](const std::string& key, int variant) {
        engine::Scene* scene = engine::Scene::Current();
        ABTestController* abTests = scene ? scene->FindObjectOfType<ABTestController>() : nullptr;
        return abTests && abTests->ForceAbTestVersion(key, variant);
    };
    return hooks;
}

// Input of this frame: the script's lines that are due, then the frame itself.
void Step(engine::Scene& scene, double dt) {
    if (TheRun().script) {
        TheRun().script->Update(engine::Time::realtimeSinceStartup());
        const auto& errors = TheRun().script->errors();
        for (; TheRun().scriptErrorsShown < errors.size(); ++TheRun().scriptErrorsShown)
            std::fprintf(stderr, "traffic-escape: %s\n", errors[TheRun().scriptErrorsShown].c_str());
    }
    if (TheRun().autoplayer) TheRun().autoplayer->Update(engine::Time::realtimeSinceStartup());
    engine::PlayerLoop::Frame(scene, dt);
    engine::Input::BeginFrame();
}

void OnRaise(const std::string& gameEvent, const EventParam& param) {
    if (TheRun().options->printEvents) {
        std::string line = "[";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", engine::Time::realtimeSinceStartup());
        line += seconds;
        line += "] event " + gameEvent;
        const Boxed* payloads[] = {&param.p0, &param.p1, &param.p2, &param.p3, &param.p4};
        for (int i = 0; i < 5; ++i)
            if (payloads[i]->HasValue()) line += " p" + std::to_string(i) + "=" + payloads[i]->ToString();
        std::fputs((line + "\n").c_str(), stdout);
    }
    // Before any listener sees the fresh record of the A/B tests.
    if (gameEvent == ABTestController::APPLY_AB_TEST && TheRun().options->onGameState)
        if (Zarvo::Game* game = Pool::Find<Zarvo::Game>()) TheRun().options->onGameState(*game);
    if (!TheRun().options->until.empty() && gameEvent == TheRun().options->until) TheRun().untilSeen = true;
    if (TheRun().autoplayer) TheRun().autoplayer->OnEvent(gameEvent, param);
}

// --level N (with --mode M), after the first frame so that start-up has run: the mode's level counter
// becomes N and the game flow starts the level as it starts any level. What is saved never goes below
// the progress the profile had: a win of level 2 saves level 3 only when the profile was not further on.
// The daily-puzzle modes start as their retries do.
void StartRequestedLevel() {
    if (!TheRun().options->level) return;
    const int level = *TheRun().options->level;
    const auto mode = static_cast<GamePlayMode>(TheRun().options->mode);
    GamePlayGroup* gamePlay = _BaseBehaviour::GamePlay();
    PlayerSecret* player = _BaseBehaviour::PlayerData();
    if (TrafficEscape::LevelSelection::IsPuzzleMode(mode)) {
        gamePlay->levelPuzzle = level;
        EventController::RaiseEvent(GameController::NEW_GAME_CUSTOM, EventParam(nullptr, level, mode));
        return;
    }
    // The daily challenge's stages are those of the day begun last; a profile that has begun none plays
    // the first day, which the challenge would begin before its first stage.
    if (mode == GamePlayMode::DailyChallenge && player->dailyChallengeCount < 1)
        player->SetDailyChallengeDataNewDay();
    if (DataController* data = Controllers::Get<DataController>()) data->HoldProgress(mode, *player, level);
    switch (mode) {
    case GamePlayMode::Hard:
        player->levelHard = level;
        break;
    case GamePlayMode::Insane:
        player->levelInsane = level;
        break;
    case GamePlayMode::Matching:
        player->levelMatch = level;
        break;
    case GamePlayMode::DailyChallenge:
        player->levelDailyChallenge = level;
        break;
    default:
        player->level = level;
        break;
    }
    gamePlay->gamePlayMode = mode;
    EventController::RaiseEvent(GameController::NEW_GAME);
}

bool FramesLeft(int64_t done) {
    if (TheRun().autoplayer && TheRun().autoplayer->Done()) return false;
    return !TheRun().options->frames || done < *TheRun().options->frames;
}

// The run reads the store's settings at its start and derives their keys beside the start-up work
// until their first use; no way out of the run leaves that work running.
class KeysDerivedAside {
public:
    KeysDerivedAside() { SecurityPlayerPrefs::PrepareKeys(); }
    ~KeysDerivedAside() { SecurityPlayerPrefs::AwaitKeys(); }
    KeysDerivedAside(const KeysDerivedAside&) = delete;
    KeysDerivedAside& operator=(const KeysDerivedAside&) = delete;
};

// Behind the board when the scene has no camera yet.
constexpr engine::Color SKY = engine::Color::FromBytes(0x3a, 0x9b, 0xd9);

engine::Color ClearColor() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->backgroundColor() : SKY;
}

// The scene as it stands, drawn by the software renderer into the screenshot file. The same picture
// for a window or a headless run, so screenshots compare byte for byte.
int SaveScreenshot() {
    if (TheRun().options->screenshot.empty()) return EXIT_OK;
    RenderTarget target(RenderTarget::DEFAULT_WIDTH, RenderTarget::DEFAULT_HEIGHT);
    UiRenderer ui; // after the target: its text textures go before the target's renderer
    target.frameRenderer().overlay = ui.Overlay();
    std::string error = target.error();
    if (target.ok() && !target.RenderFrame(ClearColor()))
        error = std::string("cannot draw: ") + SDL_GetError();
    if (error.empty()) target.SavePng(TheRun().options->screenshot, error);
    if (!error.empty()) {
        std::fprintf(stderr, "traffic-escape: screenshot %s: %s\n",
                     TheRun().options->screenshot.string().c_str(), error.c_str());
        return EXIT_FAILURE_RUN;
    }
    return EXIT_OK;
}

engine::KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
        return engine::KeyCode::Escape;
    case SDLK_SPACE:
        return engine::KeyCode::Space;
    case SDLK_RETURN:
        return engine::KeyCode::Return;
    case SDLK_LEFT:
        return engine::KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return engine::KeyCode::RightArrow;
    case SDLK_UP:
        return engine::KeyCode::UpArrow;
    case SDLK_DOWN:
        return engine::KeyCode::DownArrow;
    default:
        break;
    }
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::A) + (key - SDLK_a));
    return engine::KeyCode::None;
}

// The mouse is one finger. Window points go through the window's view into the game's screen: a press
// in a bar beside the view hits nothing, while a drag or a lift that has left the view still reaches
// the finger that went down inside it.
void InjectWindowInput(const SDL_Event& e, SDL_Window* window) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const WindowView view = WindowView::Fit(w, h);
    const auto at = [&view](int x, int y) { return view.ToScreenAnywhere({float(x), float(y)}); };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
            if (const std::optional<glm::vec2> p = view.ToScreen({float(e.button.x), float(e.button.y)}))
                engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, *p, engine::PointerAction::Down);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, at(e.button.x, e.button.y),
                                         engine::PointerAction::Up);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.state & SDL_BUTTON_LMASK)
            engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, at(e.motion.x, e.motion.y),
                                         engine::PointerAction::Move);
        break;
    case SDL_MOUSEWHEEL: {
        // The wheel scrolls what lies under the pointer, which may have moved with no button held.
        int mx = 0;
        int my = 0;
        SDL_GetMouseState(&mx, &my);
        const std::optional<glm::vec2> p = view.ToScreen({float(mx), float(my)});
        if (!p) break; // over a bar
        engine::Input::InjectPointer(engine::Input::MOUSE_FINGER_ID, *p, engine::PointerAction::Move);
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        engine::Input::InjectScroll(glm::vec2(float(e.wheel.x), float(e.wheel.y)) * flip);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat == 0)
            if (const engine::KeyCode k = KeyOf(e.key.keysym.sym); k != engine::KeyCode::None)
                engine::Input::InjectKey(k, e.type == SDL_KEYDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine::Input::CancelAll();
        break;
    default:
        break;
    }
}

// The window's sound, made on each clip's first play. What already sounds (the music from the first
// frame) is handed to the new device as it stands; it was recorded when it started.
std::unique_ptr<MixerAudioSink> OpenSound(engine::Scene& scene) {
    auto sound = std::make_unique<MixerAudioSink>(
        [](const engine::AudioClip& clip) { return SynthesiseSoundClip(clip.name); });
    if (std::string error; !sound->Open(error)) {
        engine::Debug::Log("No audio device, the game plays silent: " + error);
        return sound;
    }
    engine::Audio::SetSink(sound.get());
    for (engine::AudioSource* source : scene.FindObjectsOfType<engine::AudioSource>())
        if (source->isPlaying())
            sound->Play(source->GetInstanceID(), source->playingClip(), source->loop, source->volume(),
                        source->mute());
    return sound;
}

// SDL_Init asks once for the desktop's session bus, wanted only to hold off the screen saver. Where the
// session names no bus, the bus library would fork a launcher that starts a bus daemon for the display,
// a process outliving the game, on every start; the game goes without instead. The name is taken back
// once video has started, so what the game opens later (a browser) finds the desktop as it was.
class NoSessionBusLaunch {
public:
    static constexpr const char* ADDRESS_VAR = "DBUS_SESSION_BUS_ADDRESS";
    NoSessionBusLaunch() {
        if (std::getenv(ADDRESS_VAR)) return;
        // A user bus at its usual place is found without a launcher.
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec)) return;
        }
        m_Set = setenv(ADDRESS_VAR, "disabled:", 0) == 0;
    }
    ~NoSessionBusLaunch() {
        if (m_Set) unsetenv(ADDRESS_VAR);
    }
    NoSessionBusLaunch(const NoSessionBusLaunch&) = delete;
    NoSessionBusLaunch& operator=(const NoSessionBusLaunch&) = delete;

private:
    bool m_Set = false;
};

int InitVideo() {
    const NoSessionBusLaunch noLaunch;
    return SDL_Init(SDL_INIT_VIDEO);
}

// A window of our own: frames follow the wall clock at the target frame rate.
int RunWindow(engine::Scene& scene) {
    // The game takes no text input: the X input method's compose table, thousands of lines parsed as the
    // window's keyboard starts, is left empty unless the player names one.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (InitVideo() != 0) {
        std::fprintf(stderr, "traffic-escape: cannot open a window (%s); use --headless\n", SDL_GetError());
        return EXIT_FAILURE_RUN;
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    const glm::ivec2 size = FitWindowToScreen({usable.w, usable.h});
    SDL_Window* window = SDL_CreateWindow("Traffic Escape", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.x, size.y, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::fprintf(stderr, "traffic-escape: cannot open a window (%s); use --headless\n", SDL_GetError());
        SDL_Quit();
        return EXIT_FAILURE_RUN;
    }
    if (SDL_Surface* icon = WindowPresenter::DrawIcon()) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    if (TheRun().options->onWindowOpened) TheRun().options->onWindowOpened(window);
    auto presenter = std::make_unique<WindowPresenter>(window);
    // A page the game links to (the privacy page) opens in the desktop's browser.
    engine::WebPage::SetOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    // Sound and rumble when the machine has them, opened once the first frame is up: the window does
    // not wait for the devices, and the game plays on without them.
    std::unique_ptr<MixerAudioSink> sound;
    std::unique_ptr<ControllerRumble> rumble;
    FrameRenderer frame;
    UiRenderer ui; // after the presenter: its textures go before the presenter's renderer
    frame.overlay = ui.Overlay();
    bool drawFailureLogged = false;

    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    int64_t frames = 0;
    bool running = true;
    while (running && FramesLeft(frames) && !TheRun().untilSeen) {
        if (frames == 1) {
            sound = OpenSound(scene);
            rumble = std::make_unique<ControllerRumble>();
            last = Clock::now(); // the game's clock does not count the devices' opening
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // The window's close button; the quit step below saves first. Escape is the game's back.
            if (e.type == SDL_QUIT) running = false;
            InjectWindowInput(e, window);
            if (rumble) rumble->OnEvent(e);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                engine::PlayerLoop::Pause(scene, true);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                engine::PlayerLoop::Pause(scene, false);
        }
        const Clock::time_point now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Step(scene, dt);
        if (++frames == 1) StartRequestedLevel();
        if (!presenter->Present(frame, ClearColor()) && !drawFailureLogged) {
            engine::Debug::LogError(std::string("The window cannot draw: ") + SDL_GetError());
            drawFailureLogged = true;
        }
        // The last frame waits for none to follow.
        if (!FramesLeft(frames) || TheRun().untilSeen) break;
        const int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
        const double budget = 1.0 / fps;
        const double spent = std::chrono::duration<double>(Clock::now() - now).count();
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    const int code = SaveScreenshot();
    engine::PlayerLoop::Quit(scene);
    // The window and the scene are taken down while the store writes the quit step's save through.
    engine::PlayerPrefs::BeginFlush();
    engine::Audio::SetSink(nullptr); // the scene's sources outlive the window
    sound.reset();
    rumble.reset();
    ui.ReleaseTextures(); // they belong to the presenter's renderer
    presenter.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}

int RunHeadless(engine::Scene& scene) {
    int64_t frames = 0;
    while (FramesLeft(frames) && !TheRun().untilSeen) {
        Step(scene, TheRun().options->dt);
        if (++frames == 1) StartRequestedLevel();
    }
    // Only the last frame is drawn, and only when asked: headless runs stay fast.
    const int code = SaveScreenshot();
    engine::PlayerLoop::Quit(scene);
    // The scene is taken down while the store writes the quit step's save through.
    engine::PlayerPrefs::BeginFlush();
    return code;
}

} // namespace

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "traffic-escape";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "traffic-escape";
    return std::filesystem::current_path() / "traffic-escape-data";
}

int Run(const RunOptions& options) {
    // A run starts from nothing, also when it is not the first of its process (tests, benchmarks).
    engine::RunContext::Reset();
    // The screen is the design's until a frame is drawn: a window run before this one left its view's size.
    engine::Camera::SetDisplaySize(DESIGN_WINDOW.x, DESIGN_WINDOW.y);
    TheRun().options = &options;
    const KeysDerivedAside keys;
    // What draws text loads its library beside the start.
    if (!options.headless || !options.screenshot.empty()) TtfLibrary::LoadAside();
    engine::Resources::SetRoot(options.resourceDir);
    // A headless run is a replay: the same flags and script give the same run, picture for picture.
    if (options.headless) engine::Random::InitState(HEADLESS_RANDOM_SEED);
    // Broken configuration is a broken install: one clear line, and nothing saved is touched.
    std::shared_ptr<GameConfig> config;
    std::shared_ptr<ShopConfig> shopConfig;
    std::shared_ptr<const ServicesConfig> servicesConfig;
    try {
        RegisterConfigParts();
        const ConfigLoader loader(engine::Resources::Root());
        config = std::make_shared<GameConfig>(loader.LoadGameConfig());
        // The shop's catalogue: the boosters the in-game screen sells, the board's car skins.
        shopConfig = std::make_shared<ShopConfig>(loader.LoadShopConfig());
        Pool::Set<ShopConfig>(shopConfig);
        servicesConfig =
            std::make_shared<const ServicesConfig>(LoadServicesConfig(engine::Resources::Root()));
    } catch (const ConfigError& e) {
        std::fprintf(stderr, "traffic-escape: %s\n", e.what());
        return EXIT_FAILURE_RUN;
    }
    if (!options.script.empty()) {
        ScriptParseResult parsed = Script::Load(options.script);
        if (!parsed.ok()) {
            std::fprintf(stderr, "traffic-escape: %s\n", parsed.error.c_str());
            return EXIT_BAD_ARGUMENTS;
        }
        TheRun().script = std::make_unique<ScriptPlayer>(std::move(*parsed.script), GameScriptHooks());
    }
    if (options.autoplay > 0) TheRun().autoplayer = std::make_unique<Autoplayer>(options.autoplay, stdout);
    // The screens get the first look at the pointer; the board takes only what no screen took.
    engine::Input::AddPointerListener([](glm::vec2 at, bool down) {
        if (!engine::UI::EventSystem::DispatchPointer(at, down)) engine::Physics::DispatchPointer(at, down);
    });
    engine::PlayerPrefs::Open(options.dataDir);
    EventController::SetRaiseObserver(&OnRaise);

    int code = EXIT_OK;
    {
        engine::Scene scene;
        engine::Scene::SetCurrent(&scene);
        BuildGameScene(scene, std::move(config), std::move(servicesConfig), options.sdkOutcomes,
                       std::move(shopConfig));
        if (options.onSceneBuilt) options.onSceneBuilt(scene);
        if (options.level)
            if (GameController* flow = scene.FindObjectOfType<GameController>())
                flow->isSkipStartUpChoice = true;
        code = options.headless ? RunHeadless(scene) : RunWindow(scene);
        if (code == EXIT_OK && !options.until.empty() && !TheRun().untilSeen) {
            std::fprintf(stderr, "traffic-escape: event %s was not raised\n", options.until.c_str());
            code = EXIT_UNTIL_NOT_SEEN;
        }
    }
    EventController::SetRaiseObserver(nullptr);
    const bool scriptFailed = TheRun().script && !TheRun().script->errors().empty();
    if (TheRun().autoplayer && TheRun().autoplayer->IsParted() && code == EXIT_OK) code = EXIT_FAILURE_RUN;
    if (TheRun().autoplayer && !TheRun().autoplayer->Done()) {
        std::fprintf(stderr, "traffic-escape: autoplay played %d of %d levels before the frames ran out\n",
                     TheRun().autoplayer->played(), options.autoplay);
        if (code == EXIT_OK) code = EXIT_UNTIL_NOT_SEEN;
    }
    TheRun().autoplayer.reset();
    TheRun().script.reset();
    if (code == EXIT_OK && scriptFailed) code = EXIT_FAILURE_RUN;
    // The quit step has saved every record in one write; nothing is left to save here.
    engine::PlayerPrefs::Close();
    std::fflush(stdout);
    return code;
}

} // namespace Zarvo::App
