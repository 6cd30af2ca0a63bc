// The game scene with its screens over the largest shipped board: software-rendered 540x960 frames with
// the UI (text included) on top, the UI's own layout and draw list, and one player-loop frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/ConfigParts.h"
#include "app/RenderTarget.h"
#include "app/SceneAssembly.h"
#include "app/UiRenderer.h"
#include "core/data/ConfigError.h"
#include "core/data/ConfigLoader.h"
#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/LoseType.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/BaseBehaviour.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/ui/UIGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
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
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/ScreenHomeSaga.h"
#include "flow/ScreenInGame.h"
#include "flow/ScreenLevelLose.h"
#include "flow/ScreenLevelWin.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/LevelSelection.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace {

using Zarvo::TrafficEscape::LevelSelection;

constexpr double DT = 1.0 / 60.0;
// Long enough for every show tween of a screen to end.
constexpr int SETTLE_FRAMES = 120;

// The challenge level with the most cells: the largest board the game plays (challenge levels are the
// largest shipped), as its mode and level number.
struct ChallengeBoard {
    std::string path;
    Zarvo::GamePlayMode mode = Zarvo::GamePlayMode::Hard;
    int level = 0;
    size_t cells = 0;
};

std::optional<ChallengeBoard> LargestChallengeBoard() {
    namespace fs = std::filesystem;
    std::optional<ChallengeBoard> best;
    const std::pair<std::string_view, Zarvo::GamePlayMode> folders[] = {
        {LevelSelection::FOLDER_CHALLENGE_HARD, Zarvo::GamePlayMode::Hard},
        {LevelSelection::FOLDER_CHALLENGE_SUPER_HARD, Zarvo::GamePlayMode::Insane}};
    for (const auto& [folder, mode] : folders) {
        const fs::path dir = fs::path(TE_RESOURCE_DIR) / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".csv") continue;
            const std::string stem = entry.path().stem().string(); // "L1000022"
            if (stem.size() < 2 || stem[0] != 'L') continue;
            const int fileNumber = std::atoi(stem.c_str() + 1);
            const int level = fileNumber - LevelSelection::CHALLENGE_FILE_OFFSET;
            if (level <= 0) continue;
            const std::string path = std::string(folder) + "/" + stem;
            const std::optional<Zarvo::TrafficEscape::LevelAsset> asset =
                Zarvo::TrafficEscape::LevelLoader::LoadGrid(path);
            if (!asset || asset->grid.empty()) continue;
            const size_t cells = asset->grid.size() * asset->grid.front().size();
            if (!best || cells > best->cells || (cells == best->cells && path < best->path))
                best = ChallengeBoard{path, mode, level, cells};
        }
    }
    return best;
}

// The program's scene as a headless run builds it, with the largest challenge board started through the
// game flow (so the in-game screen is set up for it) and its screens settled. A UI renderer on a
// software target lives beside it, so text is measured with the font as in a window.
class GameScene {
public:
    explicit GameScene(benchmark::State& state) {
        engine::Debug::SetStderrEcho(false);
        engine::RunContext::Reset();
        engine::Resources::SetRoot(TE_RESOURCE_DIR);
        engine::Random::InitState(20261226);
        m_DataDir = std::filesystem::temp_directory_path() / "te-bench-screens";
        std::filesystem::remove_all(m_DataDir);
        engine::PlayerPrefs::Open(m_DataDir);

        const std::optional<ChallengeBoard> board = LargestChallengeBoard();
        if (!board) {
            state.SkipWithError("no challenge level text");
            return;
        }
        m_Board = *board;
        std::shared_ptr<Zarvo::GameConfig> config;
        try {
            Zarvo::RegisterConfigParts();
            config = std::make_shared<Zarvo::GameConfig>(
                Zarvo::ConfigLoader(engine::Resources::Root()).LoadGameConfig());
        } catch (const Zarvo::ConfigError& e) {
            state.SkipWithError(e.what());
            return;
        }
        m_Target = std::make_unique<Zarvo::App::RenderTarget>();
        if (!m_Target->ok()) {
            state.SkipWithError(m_Target->error().c_str());
            return;
        }
        m_Ui = std::make_unique<Zarvo::App::UiRenderer>();
        if (!m_Ui->hasFont()) {
            state.SkipWithError(m_Ui->error().c_str());
            return;
        }
        m_Target->frameRenderer().overlay = m_Ui->Overlay();

        m_Scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(m_Scene.get());
        Zarvo::App::BuildGameScene(*m_Scene, std::move(config));
        if (auto* flow = m_Scene->FindObjectOfType<Zarvo::GameController>()) flow->isSkipStartUpChoice = true;
        engine::PlayerLoop::Frame(*m_Scene, DT); // start-up

        // Challenge levels are played with the challenge feature on (start-up has made the game record).
        Zarvo::_BaseBehaviour::Game()->isHaveChallenge = true;
        Zarvo::PlayerSecret* player = Zarvo::_BaseBehaviour::PlayerData();
        (m_Board.mode == Zarvo::GamePlayMode::Insane ? player->levelInsane : player->levelHard) =
            m_Board.level;
        Zarvo::_BaseBehaviour::GamePlay()->gamePlayMode = m_Board.mode;
        Zarvo::EventController::RaiseEvent(Zarvo::GameController::NEW_GAME);
        Settle();

        const Zarvo::TrafficEscape::TrafficEscapeLevel* level = Zarvo::_BaseBehaviour::TrafficEscapeLevel();
        const std::string stem = std::filesystem::path(m_Board.path).filename().string();
        if (!level || !level->LevelObject() || level->LevelObject()->name().find(stem) == std::string::npos) {
            state.SkipWithError(("the board " + m_Board.path + " was not started").c_str());
            return;
        }
        Zarvo::ScreenInGame* inGame = Zarvo::UIGroup::ScreenInGame();
        if (!inGame || !inGame->gameObject()->activeInHierarchy()) {
            state.SkipWithError("the in-game screen is not showing");
            return;
        }
        m_Ok = true;
    }

    ~GameScene() {
        if (m_Scene) {
            engine::PlayerLoop::Quit(*m_Scene);
            m_Scene.reset();
        }
        m_Ui.reset(); // its textures belong to the target's renderer
        m_Target.reset();
        engine::RunContext::Reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_DataDir);
    }

    bool ok() const { return m_Ok; }
    engine::Scene& scene() { return *m_Scene; }
    Zarvo::App::RenderTarget& target() { return *m_Target; }
    Zarvo::App::UiRenderer& ui() { return *m_Ui; }
    const ChallengeBoard& board() const { return m_Board; }

    void Settle() {
        for (int i = 0; i < SETTLE_FRAMES; ++i)
            engine::PlayerLoop::Frame(*m_Scene, DT);
    }

    // The level is lost (out of moves): the lose screen opens over the board.
    bool OpenLoseScreen(benchmark::State& state) {
        Zarvo::EventController::RaiseEvent(Zarvo::GamePlayEvents::LEVEL_LOSE,
                                           Zarvo::EventParam(nullptr, Zarvo::LoseType::OutOfMoves));
        Settle();
        Zarvo::ScreenLevelLose* lose = Zarvo::UIGroup::ScreenLevelLose();
        if (!lose || !lose->gameObject()->activeInHierarchy()) {
            state.SkipWithError("the lose screen is not showing");
            return false;
        }
        return true;
    }

    // The player goes home with the saga map on: the map, centred on the next level, covers the board.
    bool OpenSagaHome(benchmark::State& state) {
        Zarvo::_BaseBehaviour::Game()->isHaveSagaMap = true;
        Zarvo::EventController::RaiseEvent(Zarvo::GameController::SHOW_HOME);
        Settle();
        Zarvo::ScreenHomeSaga* home = Zarvo::UIGroup::ScreenHomeSaga();
        if (!home || !home->gameObject()->activeInHierarchy()) {
            state.SkipWithError("the saga home is not showing");
            return false;
        }
        return true;
    }

    // The level is won: the win screen opens over the board.
    bool OpenWinScreen(benchmark::State& state) {
        Zarvo::EventController::RaiseEvent(Zarvo::GamePlayEvents::LEVEL_WIN);
        Settle();
        Zarvo::ScreenLevelWin* win = Zarvo::UIGroup::ScreenLevelWin();
        if (!win || !win->gameObject()->activeInHierarchy()) {
            state.SkipWithError("the win screen is not showing");
            return false;
        }
        return true;
    }

    static engine::Color ClearColor() {
        const engine::Camera* camera = engine::Camera::main();
        return camera ? camera->backgroundColor() : engine::Color::FromBytes(0x3a, 0x9b, 0xd9);
    }

private:
    bool m_Ok = false;
    std::filesystem::path m_DataDir;
    ChallengeBoard m_Board;
    std::unique_ptr<Zarvo::App::RenderTarget> m_Target;
    std::unique_ptr<Zarvo::App::UiRenderer> m_Ui; // after the target: destroyed first by hand
    std::unique_ptr<engine::Scene> m_Scene;
};

void ReportFrame(benchmark::State& state, GameScene& game) {
    const engine::UI::UIDrawList& list = game.ui().drawList();
    state.counters["faces"] = game.target().frameRenderer().drawList().faces;
    state.counters["ui_commands"] = static_cast<double>(list.commands.size());
    state.counters["ui_texts"] = static_cast<double>(list.texts.size());
    state.counters["ui_vertices"] = static_cast<double>(list.vertices.size());
    state.counters["text_textures"] = static_cast<double>(game.ui().cachedTextures());
    state.SetLabel(game.board().path);
}

// The board, then the UI drawn over it; the first frame (outside the timing) fills the text cache.
// Arg 1: the same frame through SDL's software renderer on the same surface, for comparison (the same
// picture, drawn the way it was before our canvas). Arg 2: the board drawn anew every frame (the main
// camera steps a hair back and forth), as while cars move; a still board is kept from frame to frame.
void RenderFrames(benchmark::State& state, GameScene& game) {
    const engine::Color clear = GameScene::ClearColor();
    Zarvo::App::RenderTarget& target = game.target();
    const bool viaSdl = state.range(0) == 1;
    const bool moving = state.range(0) == 2;
    engine::Camera* camera = engine::Camera::main();
    engine::Transform* eye = camera ? camera->transform() : nullptr;
    const glm::vec3 at = eye ? eye->position() : glm::vec3(0.0f);
    bool across = false;
    const auto frame = [&] {
        if (moving && eye) {
            across = !across;
            eye->SetPosition(at + glm::vec3(across ? 1e-4f : 0.0f, 0.0f, 0.0f));
        }
        if (!viaSdl) return target.RenderFrame(clear);
        const bool drawn =
            target.frameRenderer().RenderFrame(target.renderer(), target.width(), target.height(), clear);
        SDL_RenderFlush(target.renderer());
        return drawn;
    };
    if (!frame()) {
        state.SkipWithError("the frame did not draw");
        return;
    }
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(target.surface()->pixels);
    }
    ReportFrame(state, game);
    if (viaSdl) state.SetLabel(game.board().path + ", through SDL's software renderer");
    if (moving) state.SetLabel(game.board().path + ", drawn anew each frame");
}

void BM_SoftwareFrameInGameScreen(benchmark::State& state) {
    GameScene game(state);
    if (!game.ok()) return;
    RenderFrames(state, game);
}
BENCHMARK(BM_SoftwareFrameInGameScreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameLoseScreen(benchmark::State& state) {
    GameScene game(state);
    if (!game.ok() || !game.OpenLoseScreen(state)) return;
    RenderFrames(state, game);
}
BENCHMARK(BM_SoftwareFrameLoseScreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameWinScreen(benchmark::State& state) {
    GameScene game(state);
    if (!game.ok() || !game.OpenWinScreen(state)) return;
    RenderFrames(state, game);
}
BENCHMARK(BM_SoftwareFrameWinScreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameSagaHome(benchmark::State& state) {
    GameScene game(state);
    if (!game.ok() || !game.OpenSagaHome(state)) return;
    RenderFrames(state, game);
}
BENCHMARK(BM_SoftwareFrameSagaHome)->Arg(0)->Unit(benchmark::kMillisecond);

// The split: the same board in the same scene with the UI left out.
void BM_SoftwareFrameInGameBoardOnly(benchmark::State& state) {
    GameScene game(state);
    if (!game.ok()) return;
    game.target().frameRenderer().overlay = nullptr;
    RenderFrames(state, game);
}
BENCHMARK(BM_SoftwareFrameInGameBoardOnly)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The UI alone, for the split: layout of every canvas, then layout and the draw list together.
void BM_UiCanvasLayoutInGame(benchmark::State& state) {
    GameScene game(state);
    if (!game.ok()) return;
    for (auto _ : state)
        engine::UI::UISystem::UpdateCanvases();
    state.SetLabel(game.board().path);
}
BENCHMARK(BM_UiCanvasLayoutInGame)->Unit(benchmark::kMicrosecond);

void BM_UiDrawListInGame(benchmark::State& state) {
    GameScene game(state);
    if (!game.ok()) return;
    engine::Camera::SetDisplaySize(Zarvo::App::RenderTarget::DEFAULT_WIDTH,
                                   Zarvo::App::RenderTarget::DEFAULT_HEIGHT);
    engine::UI::UIDrawList list;
    for (auto _ : state) {
        engine::UI::UISystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["ui_commands"] = static_cast<double>(list.commands.size());
    state.counters["ui_texts"] = static_cast<double>(list.texts.size());
    state.SetLabel(game.board().path);
}
BENCHMARK(BM_UiDrawListInGame)->Unit(benchmark::kMicrosecond);

// The UI's part of drawing: the draw list submitted to the software canvas (text from the cache),
// over nothing.
void BM_UiSubmitInGame(benchmark::State& state) {
    GameScene game(state);
    if (!game.ok()) return;
    Zarvo::App::Painter painter = game.target().painter();
    game.ui().Draw(painter);
    for (auto _ : state) {
        game.ui().Draw(painter);
        benchmark::DoNotOptimize(game.target().surface()->pixels);
    }
    state.SetLabel(game.board().path);
}
BENCHMARK(BM_UiSubmitInGame)->Unit(benchmark::kMillisecond);

// One frame of the player loop with the screens built and the board waiting for a tap: every
// behaviour's step, the screens' included. Arg 1: the lose screen open over the board.
void BM_PlayerLoopFrameWithScreens(benchmark::State& state) {
    GameScene game(state);
    if (!game.ok()) return;
    const bool isLose = state.range(0) != 0;
    if (isLose && !game.OpenLoseScreen(state)) return;
    for (auto _ : state)
        engine::PlayerLoop::Frame(game.scene(), DT);
    state.SetLabel(game.board().path + (isLose ? ", lose screen" : ", in-game screen"));
}
BENCHMARK(BM_PlayerLoopFrameWithScreens)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
