/*
 * Builds a game from a resource root and steps it by a fixed 1/60 s per frame. The constructor
 * sets up resources, configuration, store and scene in that order, then runs one start-up frame;
 * if the configuration fails it leaves m_Error set and no scene, and Frame, which dereferences the
 * scene, must not be called. A board's end travels from the event bus through OnRaise into
 * s_Outcome, which is static and so shared between runs.
 */
#include "app/LoopPlayRun.h"

#include "app/ConfigParts.h"
#include "app/SceneAssembly.h"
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
#include "services/ServicesController.h"

namespace Zarvo::App {

namespace {

constexpr double DT = 1.0 / 60.0;
constexpr int RANDOM_SEED = 20261226;
// Frames an interstitial, or the end screen coming up, may hold the next board back.
constexpr int WAIT_FRAMES = 600;
// A button search walks the whole scene: a look every few frames is soon enough.
constexpr int BUTTON_LOOK_FRAMES = 6;

// Set by the bus observer, which is a plain function.
LoopPlayRun::Outcome s_Outcome;

void OnRaise(const std::string& gameEvent, const EventParam& param) {
    if (gameEvent == "GamePlay.LEVEL_WIN") s_Outcome.isWon = true;
    // Only the first loss since ClearOutcome sets loseType; a later one cannot overwrite it.
    if (gameEvent == "GamePlay.LEVEL_LOSE" && !s_Outcome.isLost) {
        s_Outcome.isLost = true;
        s_Outcome.loseType = param.p0.Value<int>(-1);
    }
}

} // namespace

LoopPlayRun::LoopPlayRun(const std::filesystem::path& root, std::function<void()> beforeFrame)
    : m_BeforeFrame(std::move(beforeFrame)) {
    // A run of its own: fresh clocks, registries and store, as the program starts one.
    engine::RunContext::Reset();
    engine::Resources::SetRoot(root);
    engine::Random::InitState(RANDOM_SEED);
    std::shared_ptr<GameConfig> config;
    try {
        RegisterConfigParts();
        config = std::make_shared<GameConfig>(ConfigLoader(engine::Resources::Root()).LoadGameConfig());
    } catch (const ConfigError& e) {
        m_Error = e.what();
        return;
    }
    engine::PlayerPrefs::OpenInMemory();
    EventController::SetRaiseObserver(&OnRaise);
    m_Scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(m_Scene.get());
    BuildGameScene(*m_Scene, std::move(config));
    if (GameController* flow = m_Scene->FindObjectOfType<GameController>()) flow->isSkipStartUpChoice = true;
    Frame(); // start-up
}

LoopPlayRun::~LoopPlayRun() {
    // No scene means the constructor stopped at a configuration error, before the store was opened
    // or the observer set.
    if (!m_Scene) return;
    engine::PlayerLoop::Quit(*m_Scene);
    m_Scene.reset();
    EventController::SetRaiseObserver(nullptr);
    // The store closes last, so it is still open while the scene quits and is destroyed.
    engine::PlayerPrefs::Close();
}

void LoopPlayRun::Frame() {
    if (m_BeforeFrame) m_BeforeFrame();
    engine::PlayerLoop::Frame(*m_Scene, DT);
    engine::Input::BeginFrame();
}

void LoopPlayRun::WaitForAds() {
    // 600 frames of 1/60 s make 10 s of stepped time; at the limit the wait simply ends, with no
    // error.
    for (int i = 0; i < WAIT_FRAMES; ++i) {
        const ServicesController* services = _BaseBehaviour::Services();
        if (!services || !services->IsShowingAd()) return;
        Frame();
    }
}

void LoopPlayRun::WaitForButton(const std::string& button) {
    for (int i = 0; i < WAIT_FRAMES; ++i) {
        // Looks on frames 0, 6, 12 and so on, up to 594: at most 100 searches.
        if (i % BUTTON_LOOK_FRAMES == 0 && engine::UI::EventSystem::FindButton(button)) return;
        Frame();
    }
}

void LoopPlayRun::ClearOutcome() {
    // A win left over from the board before would end Play after its first frame.
    s_Outcome = {};
}

const LoopPlayRun::Outcome& LoopPlayRun::LastOutcome() {
    return s_Outcome;
}

double LoopPlayRun::Now() {
    return engine::Time::realtimeSinceStartup();
}

} // namespace Zarvo::App
