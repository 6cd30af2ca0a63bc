// The home screens in the running game: a fresh profile plays level 1 and comes back to the saga map, a
// returning player starts on the home screen, the map under the wheel and a drag, and golden pictures of
// both homes. The home and saga switches are set as the A/B tests would set them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/RecyclingListView.h"
#include "flow/ItemSaga.h"
#include "flow/Saga.h"
#include "flow/ScreenHome.h"
#include "flow/ScreenHomeSaga.h"
#include "tests/support/Golden.h"
#include "tests/support/ScratchTest.h"

namespace {

// What the saga home shows at the end of each frame while it is on screen.
struct SagaSeen {
    int frames = 0;     // frames the saga home was shown
    int centred = 0;    // the level at the middle of the map in the last of them
    int marked = 0;     // the level whose current marker showed then
    bool moved = false; // the car drove at some point
    bool plainHome = false;
    std::vector<float> positions; // the map's scroll position, frame by frame
};

class SagaWatch : public engine::Behaviour {
public:
    SagaSeen* seen = nullptr;
    void LateUpdate() override {
        if (const auto* home = Zarvo::Pool::Find<Zarvo::ScreenHome>(); home && home->IsShow())
            seen->plainHome = true;
        const auto* screen = Zarvo::Pool::Find<Zarvo::ScreenHomeSaga>();
        if (!screen || !screen->IsShow() || !screen->saga) return;
        const Zarvo::Saga* saga = screen->saga.Get();
        const engine::UI::RecyclingListView* list = saga->scroller();
        ++seen->frames;
        seen->positions.push_back(list->ScrollPosition());
        seen->moved = seen->moved || saga->isMoving();
        const float middle = list->ScrollPosition() + list->ViewSize() * 0.5f;
        const auto index = static_cast<size_t>(middle / Zarvo::Saga::CELL_SIZE);
        if (index < saga->Data.size()) seen->centred = saga->Data[index];
        for (const int level : saga->Data)
            if (const Zarvo::ItemSaga* cell = saga->CellOf(level); cell && cell->currentObj->activeSelf())
                seen->marked = level;
    }
};

class HomeProgramTest : public testsupport::QuietScratchTest {
protected:
    struct Result {
        int code = -1;
        std::string out;
    };
    // A headless run on the profile in dir/data with the home and the saga map switched as asked.
    Result Run(Zarvo::App::RunOptions options, bool home, bool saga, const std::string& script = "") {
        const std::filesystem::path file = dir / "script.txt";
        std::ofstream(file, std::ios::out | std::ios::trunc) << script;
        options.headless = true;
        options.printEvents = true;
        options.script = file;
        options.dataDir = dir / "data";
        options.resourceDir = TE_RESOURCE_DIR;
        options.onGameState = [this, home, saga](Zarvo::Game& game) {
            game.isHaveHome = home;
            game.isHaveSagaMap = saga;
            game.isHaveMatchGame = matchGame;
        };
        options.onSceneBuilt = [this](engine::Scene& scene) {
            scene.CreateGameObject("SagaWatch")->AddComponent<SagaWatch>()->seen = &seen;
        };
        seen = {};
        ::testing::internal::CaptureStdout();
        Result r;
        r.code = Zarvo::App::Run(options);
        r.out = ::testing::internal::GetCapturedStdout();
        return r;
    }
    // Wins the levels before n on the fresh profile, with the home off.
    void ReachLevel(int n) {
        Zarvo::App::RunOptions options;
        options.autoplay = n - 1;
        options.frames = 600 * n;
        const Result r = Run(options, false, false);
        ASSERT_EQ(Zarvo::App::EXIT_OK, r.code) << r.out;
        seen = {};
    }
    static std::vector<std::string> Events(const std::string& out, const std::vector<std::string>& names) {
        std::vector<std::string> found;
        size_t at = 0;
        while ((at = out.find("] event ", at)) != std::string::npos) {
            at += 8;
            const std::string name = out.substr(at, out.find_first_of(" \n", at) - at);
            for (const std::string& n : names)
                if (name == n) found.push_back(name);
        }
        return found;
    }
    SagaSeen seen;
    bool matchGame = false;
};

TEST_F(HomeProgramTest, AFreshProfilePlaysLevel1AndComesBackToTheSagaMapOnTheNextLevel) {
    Zarvo::App::RunOptions options;
    options.autoplay = 2; // level 1, Next, the map, Play, level 2
    options.frames = 3600;
    const Result r = Run(options, true, true);
    ASSERT_EQ(Zarvo::App::EXIT_OK, r.code) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("autoplay: level 1 drive-out win")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("autoplay: level 2 ")) << r.out;
    const std::vector<std::string> flow =
        Events(r.out, {"GamePlay.NEW_GAME", "GamePlay.LEVEL_WIN", "SHOW_HOME"});
    EXPECT_EQ((std::vector<std::string>{"GamePlay.NEW_GAME", "GamePlay.LEVEL_WIN", "SHOW_HOME",
                                        "GamePlay.NEW_GAME", "GamePlay.LEVEL_WIN"}),
              flow)
        << "no home before the first level; the win screen's Next leads home";
    EXPECT_GT(seen.frames, 0) << "the saga home was on screen";
    EXPECT_TRUE(seen.moved) << "the win's Next asked the map to drive to level 2";
    EXPECT_EQ(2, seen.marked) << "the car waited at level 2 when Play was pressed";
    EXPECT_EQ(2, seen.centred) << "and the map had followed it there";
}

TEST_F(HomeProgramTest, AReturningPlayerSeesTheMapCentredOnTheNextLevel) {
    ReachLevel(7);
    const std::filesystem::path shot = dir / "saga.png";
    Zarvo::App::RunOptions options;
    options.frames = 60;
    options.screenshot = shot;
    const Result r = Run(options, true, true);
    ASSERT_EQ(Zarvo::App::EXIT_OK, r.code) << r.out;
    EXPECT_EQ((std::vector<std::string>{"SHOW_HOME"}), Events(r.out, {"GamePlay.NEW_GAME", "SHOW_HOME"}));
    EXPECT_FALSE(seen.moved) << "no win to drive from";
    EXPECT_EQ(7, seen.centred);
    EXPECT_EQ(7, seen.marked);
    testsupport::ExpectGolden(shot, "home-saga.png");
}

TEST_F(HomeProgramTest, TheWheelOverTheMapGlidesItDownToTheLevelsDone) {
    ReachLevel(7);
    Zarvo::App::RunOptions options;
    options.frames = 90;
    // Three notches towards the player, over the map: 270 units down, past the middle of level 6's stop.
    const Result r = Run(options, true, true, "at 0.8 wheel 270 400 -3\n");
    ASSERT_EQ(Zarvo::App::EXIT_OK, r.code) << r.out;
    EXPECT_EQ(6, seen.centred);
    EXPECT_EQ(7, seen.marked) << "scrolling changes no progress";
    const std::vector<float>& p = seen.positions;
    ASSERT_FALSE(p.empty());
    // The map stood still on level 7 until the wheel turned, about 45 frames before the end.
    ASSERT_GE(p.size(), 80u);
    const size_t before = p.size() - 45;
    EXPECT_EQ(p[before - 10], p[before]);
    EXPECT_NEAR(270.0f, p.back() - p[before], 0.01f) << "the whole travel, settled";
    int steps = 0;
    for (size_t i = before + 1; i < p.size(); ++i) {
        EXPECT_GE(p[i], p[i - 1]);
        steps += p[i] > p[i - 1];
    }
    EXPECT_GE(steps, 5) << "a glide over several frames, not one jump";
}

TEST_F(HomeProgramTest, ADragDownTheMapPullsUpTheLevelsAheadAndItGlidesOnAfterTheRelease) {
    ReachLevel(7);
    Zarvo::App::RunOptions options;
    options.frames = 240;
    // The finger 120 pixels down the map over a second, as a hand drags a list; it lifts at about 1.82 s.
    // The map is drawn at half its size: that is 240 of its units.
    const Result r = Run(options, true, true, "at 0.8 drag 270 300 270 420 1\n");
    ASSERT_EQ(Zarvo::App::EXIT_OK, r.code) << r.out;
    EXPECT_EQ(8, seen.centred) << "the stop above level 7 came to the middle";
    EXPECT_EQ(7, seen.marked) << "dragging changes no progress";
    const std::vector<float>& p = seen.positions;
    // The map stood on level 7 until the press; from it on the content only moves down.
    ASSERT_GE(p.size(), 230u);
    const size_t press = p.size() - 192; // the frame of 0.8 s, counted from the run's last frame
    const size_t release = press + 62;
    EXPECT_EQ(p[press - 10], p[press]);
    int dragSteps = 0;
    int glideSteps = 0;
    for (size_t i = press + 1; i < p.size(); ++i) {
        EXPECT_LE(p[i], p[i - 1]) << "frame " << i;
        (i <= release ? dragSteps : glideSteps) += p[i] < p[i - 1];
    }
    EXPECT_GE(dragSteps, 40) << "the map follows the finger frame by frame";
    EXPECT_GE(glideSteps, 20) << "and glides on after it lifts";
    EXPECT_LT(p[release] - p.back(), p[press] - p[release]) << "the glide is shorter than the drag";
}

TEST_F(HomeProgramTest, WithoutTheMapTheHomeIsThePlainScreen) {
    ReachLevel(3);
    const std::filesystem::path shot = dir / "home.png";
    Zarvo::App::RunOptions options;
    options.frames = 30;
    options.screenshot = shot;
    const Result r = Run(options, true, false);
    ASSERT_EQ(Zarvo::App::EXIT_OK, r.code) << r.out;
    EXPECT_TRUE(seen.plainHome);
    EXPECT_EQ(0, seen.frames);
    EXPECT_EQ((std::vector<std::string>{"SHOW_HOME"}), Events(r.out, {"GamePlay.NEW_GAME", "SHOW_HOME"}));
    testsupport::ExpectGolden(shot, "home.png");
}

TEST_F(HomeProgramTest, TheTenthLevelsOfferTheMatchModeOverTheBoard) {
    matchGame = true;
    const std::filesystem::path shot = dir / "try-matching.png";
    Zarvo::App::RunOptions options;
    options.level = 11;
    options.frames = 40;
    options.screenshot = shot;
    const Result r = Run(options, false, false);
    ASSERT_EQ(Zarvo::App::EXIT_OK, r.code) << r.out;
    testsupport::ExpectGolden(shot, "try-matching.png");
}

} // namespace
