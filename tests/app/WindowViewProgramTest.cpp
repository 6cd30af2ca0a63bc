// The program's own window at shapes other than the design's, played with mouse events as SDL delivers
// them: the board's cars and every button of the lose screen and of the ad lie inside the window, are
// drawn where they lie, and a click there presses them; a click in a bar beside the game presses
// nothing. A window resized in the middle of the run behaves as one opened at its new size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "app/WindowView.h"
#include "core/data/LoseType.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"
#include "core/ui/UIGroup.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/ScreenLevelLose.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "services/sim/AdOverlay.h"
#include "services/sim/AdSimulator.h"
#include "tests/support/ScratchTest.h"

namespace {

using Zarvo::App::WindowView;

class FrameProbe : public engine::Behaviour {
public:
    std::function<void()> onFrame;
    void LateUpdate() override {
        if (onFrame) onFrame();
    }
};

// Level 2: the two cars of levels-csv/L1 on one road, (3,1) in front and (1,1) behind.
constexpr int LEVEL = 2;

struct Size {
    int w, h;
};

// What one run saw, step by step.
struct Seen {
    std::vector<std::string> problems; // a button or car outside the window, or drawn elsewhere
    int carsChecked = 0;
    int loseButtons = 0;
    bool barClickPressedNothing = false;
    bool payOpenedTheAd = false;
    bool closeEndedTheAd = false;
    bool retryLeftTheLoseScreen = false;
    std::string events; // what the run printed
};

class WindowViewProgramTest : public testsupport::ScratchTest {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ScratchTest::SetUp();
        engine::Debug::SetStderrEcho(false);
        // The rewarded ad runs until its Close is pressed; the interstitial before a retry is over at once.
        Zarvo::AdSimulator::SetRewardedSeconds(600.0f);
        Zarvo::AdSimulator::SetInterstitialSeconds(0.0f);
    }
    void TearDown() override {
        Zarvo::AdSimulator::ResetDurations();
        engine::Debug::SetStderrEcho(true);
        ScratchTest::TearDown();
    }
};

SDL_Window* s_Window = nullptr;

WindowView CurrentView() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(s_Window, &w, &h);
    return WindowView::Fit(w, h);
}

// A left click as the window system reports it: down and up at one window point.
void Click(glm::vec2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(s_Window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

SDL_Color ShownAt(glm::vec2 at) {
    SDL_Surface* shown = SDL_GetWindowSurface(s_Window);
    SDL_Color c{0, 0, 0, 0};
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    if (!shown || x < 0 || y < 0 || x >= shown->w || y >= shown->h) return c;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
    SDL_GetRGB(pixel, shown->format, &c.r, &c.g, &c.b);
    return c;
}

bool InsideWindow(glm::vec2 p) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(s_Window, &w, &h);
    return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(w) && p.y <= static_cast<float>(h);
}

// Checks that the button lies inside the window and shows its face there; returns where to click it
// (its centre) in window pixels.
glm::vec2 CheckButton(engine::UI::Button* button, Seen& seen) {
    const WindowView view = CurrentView();
    const auto corners = engine::UI::RectTransform::Of(button->gameObject())->GetWorldCorners();
    for (const glm::vec3& corner : corners)
        if (!InsideWindow(view.ToWindow(glm::vec2(corner))))
            seen.problems.push_back(button->gameObject()->name() + " reaches out of the window");
    // Beside the label, inside the rounded face.
    const glm::vec2 face = glm::mix(glm::vec2(corners[0]), glm::vec2(corners[2]), glm::vec2(0.1f, 0.5f));
    const SDL_Color shown = ShownAt(view.ToWindow(face));
    const engine::Color& want = button->gameObject()->GetComponent<engine::UI::Image>()->color();
    const auto near = [](uint8_t a, float b) {
        return std::abs(int(a) - int(engine::Color::ToByte(b))) <= 3;
    };
    if (!near(shown.r, want.r) || !near(shown.g, want.g) || !near(shown.b, want.b))
        seen.problems.push_back(button->gameObject()->name() +
                                " is not drawn where it lies: " + std::to_string(shown.r) + "," +
                                std::to_string(shown.g) + "," + std::to_string(shown.b));
    return view.ToWindow(glm::mix(glm::vec2(corners[0]), glm::vec2(corners[2]), 0.5f));
}

// The visible, pressable buttons under object.
std::vector<engine::UI::Button*> ButtonsUnder(engine::GameObject* object) {
    std::vector<engine::UI::Button*> out;
    for (engine::UI::Button* b : object->GetComponentsInChildren<engine::UI::Button>())
        if (b->gameObject()->activeInHierarchy() && b->IsInteractable()) out.push_back(b);
    return out;
}

// One windowed run of level 2: the window opens at `open` and takes `atLose` when the level is lost.
Seen PlayInAWindow(const std::filesystem::path& data, Size open, Size atLose) {
    Seen seen;
    // Each step waits until it may act, acts once and hands over to the next.
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::vector<Step> steps;
    size_t next = 0;
    int frame = 0;
    double actedAt = 0.0; // when the last step acted
    const auto since = [&] { return engine::Time::realtimeSinceStartup() - actedAt; };
    glm::vec2 payAt{0.0f};
    glm::vec2 retryAt{0.0f};
    const auto lose = [] { return Zarvo::UIGroup::ScreenLevelLose(); };
    const auto ad = [] { return Zarvo::Pool::Find<Zarvo::AdOverlay>(); };
    const auto adUp = [&] { return ad() && ad()->IsShowing(); };
    const auto loseUp = [&] {
        return lose() && lose()->gameObject()->activeInHierarchy() && lose()->IsShow();
    };

    // The board: every car inside the window, and a click on the car behind taps it.
    steps.push_back({[&] { return frame >= 20 && Zarvo::_BaseBehaviour::TrafficEscapeLevel(); },
                     [&] {
                         const WindowView view = CurrentView();
                         const engine::Camera* camera = engine::Camera::main();
                         const auto* level = Zarvo::_BaseBehaviour::TrafficEscapeLevel();
                         for (const auto& car : level->listCar) {
                             const glm::vec3 s = camera->WorldToScreenPoint(car->transform()->position());
                             ++seen.carsChecked;
                             if (!view.ToScreen(view.ToWindow(glm::vec2(s))))
                                 seen.problems.push_back("a car lies outside the view");
                         }
                         const glm::vec3 behind = camera->WorldToScreenPoint(
                             level->GetWorldPosFromGridPos(Zarvo::TrafficEscape::GridPos{1, 1}));
                         Click(view.ToWindow(glm::vec2(behind)));
                     }});
    // The level is lost; the window takes its new size.
    steps.push_back({[&] { return since() >= 0.2; },
                     [&] {
                         Zarvo::EventController::RaiseEvent(
                             Zarvo::GamePlayEvents::LEVEL_LOSE,
                             Zarvo::EventParam(nullptr, Zarvo::ScreenLevelLose::LoseType::OutOfMoves));
                         SDL_SetWindowSize(s_Window, atLose.w, atLose.h);
                     }});
    // The lose screen, its opening over: its buttons in the window; a click in a bar.
    steps.push_back({[&] { return loseUp() && since() >= 1.0; },
                     [&] {
                         for (engine::UI::Button* b : ButtonsUnder(lose()->gameObject())) {
                             ++seen.loseButtons;
                             const glm::vec2 at = CheckButton(b, seen);
                             if (b == lose()->btnAddMoves.Get()) payAt = at;
                             if (b == lose()->btnRetry.Get()) retryAt = at;
                         }
                         const SDL_Rect r = CurrentView().rect();
                         // Where the pay button would be without the bar's offset: left of the view at
                         // the button's height, or above the view in its column.
                         if (r.x > 0)
                             Click({payAt.x - static_cast<float>(r.x), payAt.y});
                         else if (r.y > 0)
                             Click({payAt.x, static_cast<float>(r.y) * 0.5f});
                     }});
    steps.push_back({[&] { return since() >= 0.2; },
                     [&] {
                         seen.barClickPressedNothing = loseUp() && !adUp();
                         Click(payAt);
                     }});
    // The ad: its Close inside the window, and pressable there.
    steps.push_back({[&] { return adUp() && since() >= 0.3; },
                     [&] {
                         seen.payOpenedTheAd = true;
                         Click(CheckButton(ad()->btnClose.Get(), seen));
                     }});
    steps.push_back({[&] { return !adUp() && since() >= 0.3; },
                     [&] {
                         seen.closeEndedTheAd = true;
                         if (loseUp()) Click(retryAt);
                     }});
    steps.push_back({[&] { return !loseUp(); },
                     [&] {
                         seen.retryLeftTheLoseScreen = true;
                         SDL_Event quit{};
                         quit.type = SDL_QUIT;
                         SDL_PushEvent(&quit);
                     }});

    Zarvo::App::RunOptions options;
    options.frames = 1500; // stops a run whose steps never come
    options.level = LEVEL;
    options.printEvents = true;
    options.dataDir = data;
    options.resourceDir = TE_RESOURCE_DIR;
    options.onWindowOpened = [open](SDL_Window* window) {
        s_Window = window;
        SDL_SetWindowSize(window, open.w, open.h);
    };
    options.onSceneBuilt = [&](engine::Scene& scene) {
        auto* probe = scene.CreateGameObject("Probe")->AddComponent<FrameProbe>();
        probe->onFrame = [&] {
            ++frame;
            if (next < steps.size() && steps[next].ready()) {
                steps[next++].act();
                actedAt = engine::Time::realtimeSinceStartup();
            }
        };
    };
    ::testing::internal::CaptureStdout();
    const int code = Zarvo::App::Run(options);
    seen.events = ::testing::internal::GetCapturedStdout();
    s_Window = nullptr;
    if (code != Zarvo::App::EXIT_OK) seen.problems.push_back("the run ended with " + std::to_string(code));
    if (next < steps.size()) seen.problems.push_back("the run stopped at step " + std::to_string(next));
    return seen;
}

TEST_F(WindowViewProgramTest, EveryButtonOfTheLoseScreenAndTheAdIsInsideTheWindowAndPressable) {
    struct Case {
        const char* name;
        Size open, atLose;
    };
    const Case cases[] = {
        {"landscape", {1000, 700}, {1000, 700}},
        {"narrow", {300, 1000}, {300, 1000}},
        {"the design", {540, 960}, {540, 960}},
        {"resized while playing", {540, 960}, {1000, 700}},
    };
    for (const Case& c : cases) {
        const Seen seen = PlayInAWindow(dir / c.name, c.open, c.atLose);
        for (const std::string& problem : seen.problems)
            ADD_FAILURE() << c.name << ": " << problem;
        EXPECT_EQ(seen.carsChecked, 2) << c.name;
        EXPECT_NE(seen.events.find("event Sound.TAP_CAR"), std::string::npos)
            << c.name << ": the click on the car";
        EXPECT_EQ(seen.loseButtons, 2) << c.name << ": +5 Moves and Retry";
        EXPECT_TRUE(seen.barClickPressedNothing) << c.name;
        EXPECT_TRUE(seen.payOpenedTheAd) << c.name;
        EXPECT_TRUE(seen.closeEndedTheAd) << c.name;
        EXPECT_TRUE(seen.retryLeftTheLoseScreen) << c.name;
    }
}

// A script's points are points of the design: in a window of another shape they land where the design
// shows them. A headless run after the window runs frames the board as one before them did.
TEST_F(WindowViewProgramTest, ScriptTapsAtDesignPointsLandWhereTheDesignShowsThem) {
    // The design point of the car behind, seen by a headless run.
    const auto carBehind = [&](const std::string& profile) {
        std::optional<glm::vec2> at;
        Zarvo::App::RunOptions options;
        options.headless = true;
        options.frames = 3;
        options.level = LEVEL;
        options.dataDir = dir / profile;
        options.resourceDir = TE_RESOURCE_DIR;
        options.onSceneBuilt = [&](engine::Scene& scene) {
            auto* probe = scene.CreateGameObject("Probe")->AddComponent<FrameProbe>();
            probe->onFrame = [&] {
                const auto* level = Zarvo::_BaseBehaviour::TrafficEscapeLevel();
                if (!level || !level->LevelObject()) return;
                const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(
                    level->GetWorldPosFromGridPos(Zarvo::TrafficEscape::GridPos{1, 1}));
                at = glm::vec2(s.x, 960.0f - s.y);
            };
        };
        EXPECT_EQ(Zarvo::App::Run(options), Zarvo::App::EXIT_OK);
        return at;
    };
    const std::optional<glm::vec2> before = carBehind("before");
    ASSERT_TRUE(before.has_value());

    for (const Size size : {Size{1000, 700}, Size{300, 1000}}) {
        const std::filesystem::path script = dir / "tap.txt";
        std::ofstream(script, std::ios::out | std::ios::trunc)
            << "at 1 tap " << static_cast<int>(before->x) << " " << static_cast<int>(before->y) << "\n";
        Zarvo::App::RunOptions options;
        options.frames = 300;
        options.level = LEVEL;
        options.until = "Sound.TAP_CAR";
        options.script = script;
        options.dataDir = dir / ("window-" + std::to_string(size.w));
        options.resourceDir = TE_RESOURCE_DIR;
        options.onWindowOpened = [size](SDL_Window* window) { SDL_SetWindowSize(window, size.w, size.h); };
        EXPECT_EQ(Zarvo::App::Run(options), Zarvo::App::EXIT_OK)
            << size.w << "x" << size.h << ": the tap missed the car";
    }

    const std::optional<glm::vec2> after = carBehind("after");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, *before);
}

} // namespace
