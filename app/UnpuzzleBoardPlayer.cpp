#include "app/UnpuzzleBoardPlayer.h"

#include <memory>

#include "app/ConfigParts.h"
#include "app/SceneAssembly.h"
#include "app/UnpuzzleOrderPlayer.h"
#include "core/data/ConfigError.h"
#include "core/data/ConfigLoader.h"
#include "core/data/GameConfig.h"
#include "core/framework/EventController.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Input.h"
#include "engine/PlayerLoop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "modes/unpuzzle/LevelUnpuzzle.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "services/ServicesController.h"
#include "tools/UnpuzzleSolver.h"

namespace Zarvo::App {
namespace {

constexpr double DT = 1.0 / 60.0;
constexpr int RANDOM_SEED = 20261226;
constexpr int WAIT_FRAMES = 600;
constexpr int BUTTON_LOOK_FRAMES = 6;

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

class Driver {
public:
    Driver(engine::Scene& scene, const std::function<void()>& onBuilt) : m_Scene(scene), m_OnBuilt(onBuilt) {}

    void Frame() {
        m_Taps.Update();
        engine::PlayerLoop::Frame(m_Scene, DT);
        engine::Input::BeginFrame();
    }

    UnpuzzlePlayResult Play(int number) {
        UnpuzzlePlayResult result;
        result.number = number;
        WaitForAds();
        const double start = engine::Time::realtimeSinceStartup();
        if (const std::string error = Start(number); !error.empty()) {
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
                result.reason = "the game parts from the solver at " + m_Taps.Parting();
                break;
            }
            if (now - start > UnpuzzleBoardPlayer::STALL_SECONDS) {
                result.reason = "stalls after " + m_Taps.Where();
                break;
            }
        }
        m_Taps.Clear();
        WaitForButton(result.isWon ? "Next" : "Retry");
        return result;
    }

private:
    void WaitForButton(const std::string& button) {
        for (int i = 0; i < WAIT_FRAMES; ++i) {
            if (i % BUTTON_LOOK_FRAMES == 0 && engine::UI::EventSystem::FindButton(button)) return;
            Frame();
        }
    }

    void WaitForAds() {
        for (int i = 0; i < WAIT_FRAMES; ++i) {
            const ServicesController* services = _BaseBehaviour::Services();
            if (!services || !services->IsShowingAd()) return;
            Frame();
        }
    }

    std::string Start(int number) {
        GamePlayGroup* gamePlay = _BaseBehaviour::GamePlay();
        if (!gamePlay) return "the game scene is incomplete";
        s_Outcome = Outcome{};
        gamePlay->levelPuzzle = number;
        EventController::RaiseEvent("GamePlay.NEW_GAME_CUSTOM",
                                    EventParam(nullptr, number, GamePlayMode::UnPuzzle));
        const Unpuzzle::UnpuzzleGroup* group = _BaseBehaviour::Unpuzzle();
        if (!group || !gamePlay->isUnpuzzle()) return "the game starts no unpuzzle board";
        if (!group->m_LevelUnpuzzle || group->m_LevelUnpuzzle->Name != std::to_string(number))
            return "the game builds another file in its place";
        if (m_OnBuilt) m_OnBuilt();
        const Unpuzzle::Grid& grid = group->m_LevelUnpuzzle->Grids[0];
        const Tools::UnpuzzleSolveResult solved = Tools::UnpuzzleSolver::Solve(grid);
        if (!solved.isWon) return "the solver does not win it: " + solved.reason;
        m_Taps.Begin(grid, solved.order);
        return {};
    }

    engine::Scene& m_Scene;
    const std::function<void()>& m_OnBuilt;
    UnpuzzleOrderPlayer m_Taps;
};

} // namespace

std::string UnpuzzlePlayResult::Text() const {
    return Unpuzzle::LevelUnpuzzleReader::PathOf(number) + ": " + (isWon ? "won" : reason);
}

std::vector<UnpuzzlePlayResult> UnpuzzleBoardPlayer::Play(const std::vector<int>& numbers,
                                                          const std::filesystem::path& root,
                                                          const std::function<void()>& onBuilt) {
    std::vector<UnpuzzlePlayResult> results;
    engine::RunContext::Reset();
    engine::Resources::SetRoot(root);
    engine::Random::InitState(RANDOM_SEED);
    std::shared_ptr<GameConfig> config;
    try {
        RegisterConfigParts();
        config = std::make_shared<GameConfig>(ConfigLoader(engine::Resources::Root()).LoadGameConfig());
    } catch (const ConfigError& e) {
        for (const int n : numbers)
            results.push_back({n, false, e.what()});
        return results;
    }
    engine::PlayerPrefs::OpenInMemory();
    EventController::SetRaiseObserver(&OnRaise);
    {
        engine::Scene scene;
        engine::Scene::SetCurrent(&scene);
        BuildGameScene(scene, std::move(config));
        if (GameController* flow = scene.FindObjectOfType<GameController>()) flow->isSkipStartUpChoice = true;
        Driver driver(scene, onBuilt);
        driver.Frame();
        for (const int n : numbers)
            results.push_back(driver.Play(n));
        engine::PlayerLoop::Quit(scene);
    }
    EventController::SetRaiseObserver(nullptr);
    engine::PlayerPrefs::Close();
    return results;
}

} // namespace Zarvo::App
