#include "app/BoardPlayer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>

#include "app/ConfigParts.h"
#include "app/OrderPlayer.h"
#include "app/SceneAssembly.h"
#include "core/data/ConfigError.h"
#include "core/data/ConfigLoader.h"
#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/_BaseBehaviour.h"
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
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/LevelSelection.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "services/ServicesController.h"
#include "tools/LevelSetCheck.h"
#include "tools/LevelSolver.h"

namespace Zarvo::App {

namespace {

using Tools::LevelFolder;
using Tools::LevelPlaySet;
using TrafficEscape::LevelBuildContext;

constexpr double DT = 1.0 / 60.0;
constexpr int RANDOM_SEED = 20261226;
constexpr int TIGHT_DIFFICULTY_VER = 2;
constexpr int TIGHT_OBSTACLE_VER = 2;
// Frames an interstitial, or the end screen coming up, may hold the next board back.
constexpr int AD_FRAMES = 600;
constexpr int END_SCREEN_FRAMES = 600;
constexpr int BUTTON_LOOK_FRAMES = 6;

using ContextKey = std::tuple<bool, bool, bool, bool, bool>;

ContextKey KeyOf(const LevelBuildContext& c) {
    return {c.isCreateObstacle, c.isCreatePedestrian, c.isCreateTrafficLight, c.isPedestrianLevel,
            c.isShowCrosswalk};
}

// What the current board's end brought; set by the bus observer.
struct Outcome {
    bool isWon = false;
    bool isLost = false;
    int loseType = -1;
};
Outcome s_Outcome;

void OnRaise(const std::string& gameEvent, const EventParam& param) {
    if (gameEvent == "GamePlay.LEVEL_WIN") s_Outcome.isWon = true;
    if (gameEvent == "GamePlay.LEVEL_LOSE" && !s_Outcome.isLost) {
        s_Outcome.isLost = true;
        s_Outcome.loseType = param.p0.Value<int>(-1);
    }
}

Tools::SolveRules RulesOf(const LevelPlaySet& set, const TrafficEscape::LevelData& level,
                          const DataColorMatchGameConfig& colors) {
    Tools::SolveRules rules;
    rules.isBarrierMode = set.isBarrierMode;
    rules.isEmergency = set.isEmergency;
    // Outside the barrier mode no winning order crashes, as the set check solves it.
    rules.isCrashFatal = set.isCrashFatal && set.isBarrierMode;
    rules.isMatch = set.isMatch;
    rules.isStackLevel = set.isStackLevel;
    rules.freeSlots = Tools::LevelSetCheck::MATCH_FREE_SLOTS;
    if (set.isMatch) rules.colorCount = colors.GetColorByPlane(Tools::LevelSolver::MatchCarCount(level));
    return rules;
}

class Driver {
public:
    Driver(engine::Scene& scene, const DataColorMatchGameConfig& colors, const std::function<void()>& onBuilt)
        : m_Scene(scene), m_Colors(colors), m_OnBuilt(onBuilt) {}

    void Frame() {
        m_Taps.Update(engine::Time::realtimeSinceStartup());
        engine::PlayerLoop::Frame(m_Scene, DT);
        engine::Input::BeginFrame();
    }

    BoardPlayResult Play(const BoardPlay& play) {
        BoardPlayResult result;
        result.path = play.Path();
        result.label = play.set.label;
        WaitForAds();
        const double start = engine::Time::realtimeSinceStartup();
        std::string error = Start(play);
        if (!error.empty()) {
            result.reason = error;
            return result;
        }
        while (true) {
            Frame();
            const double now = engine::Time::realtimeSinceStartup();
            result.seconds = now - start;
            result.taps = m_Taps.Taps();
            if (s_Outcome.isWon) {
                result.isWon = true;
                break;
            }
            if (s_Outcome.isLost) {
                result.reason =
                    "lost (lose type " + std::to_string(s_Outcome.loseType) + ") at " + m_Taps.Where();
                break;
            }
            if (m_Taps.IsParted()) {
                result.reason = "the game parts from the solver: " + m_Taps.Parting();
                break;
            }
            if (now - start > BoardPlayer::STALL_SECONDS) {
                result.reason = "stalls after " + m_Taps.Where();
                break;
            }
        }
        m_Taps.Clear();
        WaitForWayOn(result.isWon ? "Next" : "Retry");
        return result;
    }

private:
    // The end screen comes up after its own delay; the next board starts once its button can be pressed,
    // as a player's does.
    void WaitForWayOn(const std::string& button) {
        // A button search walks the whole scene: a look every few frames is soon enough.
        for (int i = 0; i < END_SCREEN_FRAMES; ++i) {
            if (i % BUTTON_LOOK_FRAMES == 0 && engine::UI::EventSystem::FindButton(button)) return;
            Frame();
        }
    }

    // An interstitial between levels holds the time scale; the next board waits for it as a player does.
    void WaitForAds() {
        for (int i = 0; i < AD_FRAMES; ++i) {
            const ServicesController* services = _BaseBehaviour::Services();
            if (!services || !services->IsShowingAd()) return;
            Frame();
        }
    }

    // Sets the game's flags for the set, starts a level in its mode through the flow and has the board of
    // the file built in its place; returns what went wrong.
    std::string Start(const BoardPlay& play) {
        const LevelPlaySet& set = play.set;
        Zarvo::Game* game = _BaseBehaviour::Game();
        PlayerSecret* player = _BaseBehaviour::PlayerData();
        GamePlayGroup* gamePlay = _BaseBehaviour::GamePlay();
        TrafficEscape::TrafficEscapeGroup* group = _BaseBehaviour::TrafficEscape();
        TrafficEscape::TrafficEscapeLevel* builder = _BaseBehaviour::TrafficEscapeLevel();
        if (!game || !player || !gamePlay || !group || !builder) return "the game scene is incomplete";
        const std::string path = play.Path();

        game->difficultyVer = TIGHT_DIFFICULTY_VER;
        game->obstacleVer = TIGHT_OBSTACLE_VER;
        game->isHaveObstacle = set.context.isCreateObstacle;
        game->isHaveChallenge = set.isHaveChallenge;
        game->isHaveMatchGame = set.isMatch;
        game->CollisionVer = set.collisionVer;
        player->level = LevelPlaySet::TIGHT_PLAYER_LEVEL;
        player->lstCarsOut.clear(); // no saved board to resume
        gamePlay->gamePlayMode = set.mode;
        group->OnResetAll(); // no kind of level carried over from the board before
        s_Outcome = Outcome{};

        if (TrafficEscape::LevelSelection::IsPuzzleMode(set.mode)) {
            // The daily puzzles draw their file by number, as the flow does.
            gamePlay->levelPuzzle = play.fileNumber;
            EventController::RaiseEvent("GamePlay.NEW_GAME_CUSTOM",
                                        EventParam(nullptr, play.fileNumber, set.mode));
        } else {
            EventController::RaiseEvent("GamePlay.NEW_GAME");
            TrafficEscape::LevelChoice choice =
                TrafficEscape::LevelSelection::SpawnLevel(play.fileNumber, path, play.fileNumber);
            choice.isPedestrianLevel = set.context.isPedestrianLevel;
            choice.isTrafficLightLevel = set.context.isCreateTrafficLight && !set.context.isShowCrosswalk;
            group->SpawnChoice(choice);
        }
        if (group->LastChoice().pathResource != path)
            return "the game builds " + group->LastChoice().pathResource + " in its place";
        const LevelBuildContext built = builder->CurrentSpawnOptions().context;
        if (KeyOf(built) != KeyOf(set.context))
            return "the game builds the board with other objects than the set";
        if (!gamePlay->IsPlaying()) return "the level does not start";
        if (m_OnBuilt) m_OnBuilt();

        const TrafficEscape::LevelLoadResult loaded = TrafficEscape::LevelLoader::Load(path, set.context);
        if (!loaded.levelData) return "the level text does not load: " + loaded.error;
        const Tools::SolveResult solved =
            Tools::LevelSolver::Solve(*loaded.levelData, RulesOf(set, *loaded.levelData, m_Colors));
        if (!solved.isWon) return "the solver does not win it: " + solved.reason;
        m_Taps.Begin(solved.order, engine::Time::realtimeSinceStartup());
        return {};
    }

    engine::Scene& m_Scene;
    const DataColorMatchGameConfig& m_Colors;
    const std::function<void()>& m_OnBuilt;
    OrderPlayer m_Taps;
};

} // namespace

std::vector<BoardPlay> BoardPlayer::ShippedPlays(const std::filesystem::path& root) {
    const Tools::LevelListSet lists = Tools::LevelSetCheck::ReadLists(root);
    std::vector<BoardPlay> plays;
    for (const Tools::LevelFolderInfo& info : Tools::LevelFolderInfo::All()) {
        for (const int n : Tools::LevelSetCheck::ShippedFileNumbers(root, info.folder)) {
            const std::string path = Tools::LevelFolderInfo::PathOf(info.folder, n);
            const auto asset = TrafficEscape::LevelLoader::LoadGrid(path);
            // Which kinds the board holds: a context that differs only in kinds it lacks builds alike.
            bool hasObstacles = true, hasWalkers = true, hasLights = true;
            LevelBuildContext everything;
            everything.isCreateObstacle = everything.isCreatePedestrian = everything.isCreateTrafficLight =
                true;
            if (asset) {
                const TrafficEscape::LevelBuildResult built =
                    TrafficEscape::LevelData::TryBuild(asset->grid, asset->name, everything);
                if (built) {
                    using Kind = TrafficEscape::LevelObjectKind;
                    const auto& cells = built.levelData->cells;
                    const auto holds = [&](Kind a, Kind b) {
                        return std::any_of(cells.begin(), cells.end(), [&](const auto& c) {
                            return c.objectKind == a || c.objectKind == b;
                        });
                    };
                    hasObstacles = holds(Kind::Bulldozer, Kind::Obstacle);
                    hasWalkers = holds(Kind::Pedestrian, Kind::Pedestrian);
                    hasLights = holds(Kind::TrafficLight, Kind::TrafficLight);
                }
            }
            std::vector<std::tuple<ContextKey, GamePlayMode, int, bool>> seen;
            for (const LevelPlaySet& set : LevelPlaySet::ForFile(info.folder, n, lists)) {
                const LevelBuildContext& c = set.context;
                // The camera and crosswalks follow the kind of level even where the board lacks its objects.
                const ContextKey key{c.isCreateObstacle && hasObstacles, c.isCreatePedestrian && hasWalkers,
                                     c.isCreateTrafficLight && hasLights, c.isPedestrianLevel,
                                     c.isShowCrosswalk};
                const auto way = std::make_tuple(key, set.mode, set.collisionVer, set.isMatch);
                if (std::find(seen.begin(), seen.end(), way) != seen.end()) continue;
                seen.push_back(way);
                plays.push_back({info.folder, n, set});
            }
        }
    }
    return plays;
}

std::vector<BoardPlayResult> BoardPlayer::Play(const std::vector<BoardPlay>& plays,
                                               const std::filesystem::path& root,
                                               const std::function<void()>& onBuilt) {
    std::vector<BoardPlayResult> results;
    // A run of its own: fresh clocks, registries and store, as the program starts one.
    engine::RunContext::Reset();
    engine::Resources::SetRoot(root);
    engine::Random::InitState(RANDOM_SEED);
    std::shared_ptr<GameConfig> config;
    DataColorMatchGameConfig colors;
    try {
        RegisterConfigParts();
        config = std::make_shared<GameConfig>(ConfigLoader(engine::Resources::Root()).LoadGameConfig());
        colors = Tools::LevelSetCheck::ReadColors(root);
    } catch (const ConfigError& e) {
        for (const BoardPlay& play : plays)
            results.push_back({play.Path(), play.set.label, false, e.what()});
        return results;
    }
    engine::PlayerPrefs::OpenInMemory();
    EventController::SetRaiseObserver(&OnRaise);
    {
        engine::Scene scene;
        engine::Scene::SetCurrent(&scene);
        BuildGameScene(scene, std::move(config));
        if (GameController* flow = scene.FindObjectOfType<GameController>()) flow->isSkipStartUpChoice = true;
        Driver driver(scene, colors, onBuilt);
        driver.Frame(); // start-up
        for (const BoardPlay& play : plays)
            results.push_back(driver.Play(play));
        engine::PlayerLoop::Quit(scene);
    }
    EventController::SetRaiseObserver(nullptr);
    engine::PlayerPrefs::Close();
    return results;
}

} // namespace Zarvo::App
