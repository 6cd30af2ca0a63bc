// Building the largest shipped traffic-escape board from its level text, whole, into a scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/RenderTarget.h"
#include "core/data/ConfigLoader.h"
#include "core/data/IShopState.h"
#include "core/data/ShopConfig.h"
#include "core/framework/Controllers.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "modes/traffic_escape/BoardPalette.h"
#include "modes/traffic_escape/CameraFit.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/LevelText.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"

namespace {

using namespace Zarvo::TrafficEscape;

TrafficEscapeLevel::SpawnOptions AllObjects() {
    TrafficEscapeLevel::SpawnOptions options;
    options.context.isCreateObstacle = true;
    options.context.isCreatePedestrian = true;
    options.context.isCreateTrafficLight = true;
    options.context.isShowCrosswalk = true;
    return options;
}

// The shipped level text with the most cells, as a resource path.
std::string LargestLevel() {
    namespace fs = std::filesystem;
    std::string best;
    size_t bestCells = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TE_RESOURCE_DIR)) {
        if (entry.path().extension() != ".csv") continue;
        const std::string path =
            fs::relative(entry.path(), TE_RESOURCE_DIR).replace_extension().generic_string();
        const std::optional<LevelAsset> asset = LevelLoader::LoadGrid(path);
        if (!asset || asset->grid.empty()) continue;
        const size_t cells = asset->grid.size() * asset->grid.front().size();
        if (cells > bestCells || (cells == bestCells && path < best)) {
            best = path;
            bestCells = cells;
        }
    }
    return best;
}

// The text of the largest level, with the templates registered; nothing (the benchmark skipped) without one.
std::optional<engine::TextAsset> LargestLevelText(benchmark::State& state) {
    engine::Debug::SetStderrEcho(false);
    engine::RunContext::Reset();
    engine::Resources::SetRoot(TE_RESOURCE_DIR);
    RegisterTrafficEscapeTemplates();
    const std::string path = LargestLevel();
    std::optional<engine::TextAsset> text = engine::Resources::LoadText(path);
    if (!text) state.SkipWithError(("no level text " + path).c_str());
    return text;
}

// The shop of a new player: the catalogue's first car and trail worn, as every board of a game wears them.
class FirstRowsWorn : public engine::Behaviour, public Zarvo::IShopState {
public:
    explicit FirstRowsWorn(std::shared_ptr<const Zarvo::ShopConfig> catalogue)
        : m_Catalogue(std::move(catalogue)) {}
    const Zarvo::CarModelData* GetCurrentCarData() const override {
        return m_Catalogue->CarModelDatas.empty() ? nullptr : &m_Catalogue->CarModelDatas.front();
    }
    const Zarvo::TrailData* GetCurrentTrailData() const override {
        return m_Catalogue->TrailDatas.empty() ? nullptr : &m_Catalogue->TrailDatas.front();
    }

private:
    std::shared_ptr<const Zarvo::ShopConfig> m_Catalogue;
};

// state.range(0): 1 with the shop's first car and trail worn (the game), 0 with no shop (the board alone).
void BM_BuildLargestBoardFromText(benchmark::State& state) {
    const std::optional<engine::TextAsset> text = LargestLevelText(state);
    if (!text) return;
    const std::string path = LargestLevel();
    const TrafficEscapeLevel::SpawnOptions options = AllObjects();
    const bool isShop = state.range(0) == 1;
    const auto catalogue =
        std::make_shared<const Zarvo::ShopConfig>(Zarvo::ConfigLoader(TE_RESOURCE_DIR).LoadShopConfig());
    size_t objects = 0;
    for (auto _ : state) {
        // A fresh scene per build, made and torn down outside the measured time.
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(scene.get());
        TrafficEscapeLevel* builder =
            scene->CreateGameObject("TrafficEscapeGroup")->AddComponent<TrafficEscapeLevel>();
        if (isShop)
            Zarvo::Controllers::Add<Zarvo::IShopState>(
                scene->CreateGameObject("Shop")->AddComponent<FirstRowsWorn>(catalogue));
        state.ResumeTiming();

        const LevelGrid grid = LevelText::GetDataLevelFromCsv(text->text);
        const bool built = builder->SpawnLevel(grid, text->name, 1, options);

        state.PauseTiming();
        objects = scene->ObjectCount();
        engine::Scene::SetCurrent(nullptr);
        scene.reset();
        state.ResumeTiming();
        if (!built) {
            state.SkipWithError("the board did not build");
            break;
        }
    }
    state.SetLabel(path + ", " + std::to_string(objects) + " objects" + (isShop ? ", first rows worn" : ""));
}
BENCHMARK(BM_BuildLargestBoardFromText)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Clearing the largest board as the game clears a level: the builder forgets it, the board object is
// switched off and destroyed, and the end of the frame frees it.
void BM_TearDownLargestBoard(benchmark::State& state) {
    const std::optional<engine::TextAsset> text = LargestLevelText(state);
    if (!text) return;
    const std::string path = LargestLevel();
    const LevelGrid grid = LevelText::GetDataLevelFromCsv(text->text);
    const TrafficEscapeLevel::SpawnOptions options = AllObjects();
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(scene.get());
        TrafficEscapeLevel* builder =
            scene->CreateGameObject("TrafficEscapeGroup")->AddComponent<TrafficEscapeLevel>();
        const bool built = builder->SpawnLevel(grid, text->name, 1, options);
        engine::GameObject* board = builder->LevelObject();
        objects = scene->ObjectCount();
        state.ResumeTiming();

        builder->OnClearLevel();
        if (board) {
            board->SetActive(false);
            scene->Destroy(board);
        }
        scene->ProcessDestroys();

        state.PauseTiming();
        const bool cleared = scene->ObjectCount() == 1;
        scene.reset();
        state.ResumeTiming();
        if (!built || !board || !cleared) {
            state.SkipWithError("the board did not build or was not cleared");
            break;
        }
    }
    state.SetLabel(path + ", " + std::to_string(objects) + " objects");
}
BENCHMARK(BM_TearDownLargestBoard)->Unit(benchmark::kMicrosecond);

// One software-rendered 540x960 frame of the largest board, framed by the board camera's fit.
void BM_SoftwareFrameOfLargestBoard(benchmark::State& state) {
    const std::optional<engine::TextAsset> text = LargestLevelText(state);
    if (!text) return;
    const std::string path = LargestLevel();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    TrafficEscapeLevel* builder =
        scene.CreateGameObject("TrafficEscapeGroup")->AddComponent<TrafficEscapeLevel>();
    engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    CameraFit::SetupBoardCamera(*camera, false);
    if (!builder->SpawnLevel(LevelText::GetDataLevelFromCsv(text->text), text->name, 1, AllObjects()) ||
        !CameraFit::AdjustCameraToLevelOf(*camera, builder->listObject, builder->ListRoadTile(),
                                          CameraFitContext{})) {
        state.SkipWithError("the board did not build or fit");
        return;
    }
    // Arg 1: through SDL's software renderer on the same surface, as before our canvas, for comparison.
    // Arg 2: the board drawn anew every frame (the camera steps a hair back and forth), as while cars move.
    const bool viaSdl = state.range(0) == 1;
    const bool moving = state.range(0) == 2;
    Zarvo::App::RenderTarget target;
    engine::Transform* eye = cameraObject->transform();
    const glm::vec3 at = eye->position();
    bool across = false;
    for (auto _ : state) {
        if (moving) {
            across = !across;
            eye->SetPosition(at + glm::vec3(across ? 1e-4f : 0.0f, 0.0f, 0.0f));
        }
        if (viaSdl) {
            target.frameRenderer().RenderFrame(target.renderer(), target.width(), target.height(),
                                               BoardPalette::BACKGROUND);
            SDL_RenderFlush(target.renderer());
        } else {
            target.RenderFrame(BoardPalette::BACKGROUND);
        }
        benchmark::DoNotOptimize(target.surface()->pixels);
    }
    state.counters["faces"] = target.frameRenderer().drawList().faces;
    state.SetLabel(path + (viaSdl   ? ", through SDL's software renderer"
                           : moving ? ", drawn anew each frame"
                                    : ""));
    engine::Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_SoftwareFrameOfLargestBoard)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
