/*
 * Plays the win screen through in a live scene and checks what the player sees, is paid and is
 * sent on to. Each test sets flags on the pooled game state and profile, opens the screen through
 * the UI group, steps frames while the car, ads and gift box run, then reads three outputs: object
 * visibility, profile values, and events or analytics pushes. Flags go in before the screen opens.
 * Looping tests keep one scene, so each case sets what it depends on and hides the screen for the
 * next one.
 */
#include "flow/ScreenLevelWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/HomeLayout.h"
#include "app/screens/HudLayout.h"
#include "app/screens/UiKit.h"
#include "app/screens/WinLayout.h"
#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/IDailyPuzzleState.h"
#include "core/data/IapPackages.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShapeView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMesh.h"
#include "flow/CarMovementCinematic.h"
#include "flow/EndGameX2Value.h"
#include "flow/GamePlayGroup.h"
#include "flow/RewardEndgame.h"
#include "flow/ScreenHome.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarInfo.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"
#include "services/ServicesController.h"
#include "services/sim/AdSimulator.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ServicesStart.h"

namespace {

using Zarvo::GamePlayMode;
using Zarvo::ScreenLevelWin;

// The two events that count as leaving the win screen. RoutingEvents() compares recorded names
// with them by content, because one side of the comparison is a std::string.
constexpr const char* NEW_GAME = "GamePlay.NEW_GAME";
constexpr const char* SHOW_HOME = "SHOW_HOME";

// Builds the whole stage for each test: event controller, recorder, services, gameplay group, home
// and win screens. The helpers below turn the recorder and the captured log lines into counts the
// tests can compare.
class WinScreenTest : public testsupport::SceneTest {
protected:
    // The order matters: in-memory prefs and the pooled Game, PlayerSecret and GameConfig are in
    // place before the scene is built, since the code that follows reads them through accessors
    // that are dereferenced without a null check.
    void SetUp() override {
        SceneTest::SetUp();
        m_OldFilter = engine::Debug::GetFilter();
        engine::Debug::SetFilter(engine::LogFilter::Full);
        engine::PlayerPrefs::OpenInMemory();
        engine::Camera::SetDisplaySize(540, 960);
        // A fixed seed makes the random gold repeat from run to run. The test that expects every
        // amount from 10 to 14 within 21 wins leans on this; a different number of draws before it
        // would shift the sequence.
        engine::Random::InitState(7);
        Zarvo::AdSimulator::ResetDurations();
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
        Zarvo::Pool::Set<Zarvo::GameConfig>(std::make_shared<Zarvo::GameConfig>());
        // Baseline profile. Several tests compute expected gold from this 100, and the routing
        // cases replace both level values.
        Profile().level = 20;
        Profile().levelTracking = 19;
        Profile().gold = 100;

        // Analytics pushes are read back from the log, which is why the filter was set to Full
        // above. The callback writes to this fixture, so its id is kept and TearDown()
        // unsubscribes it.
        m_LogId = engine::Debug::Subscribe([this](const std::string& m, const std::string&, engine::LogType) {
            // "PushEvent " is 10 characters long, so "PushEvent use_ticket ..." is stored as
            // "use_ticket ...", with the event name at position 0 for the prefix searches below.
            if (m.rfind("PushEvent ", 0) == 0) pushes.push_back(m.substr(10));
        });
        {
            // The inner block ends the build scope before the first frame is run.
            engine::Scene::BuildScope scope(*scene);
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            recorder = scene->CreateGameObject("Recorder", events->transform())
                           ->AddComponent<testsupport::EventRecorder>();
            services = scene->CreateGameObject("Services", events->transform())
                           ->AddComponent<Zarvo::ServicesController>();
            testsupport::AnswerAtOnce(services);
            group = scene->CreateGameObject("GamePlay")->AddComponent<Zarvo::GamePlayGroup>();

            engine::GameObject* uiRoot = scene->CreateGameObject("UI");
            uiRoot->AddComponent<engine::UI::Canvas>();
            uiRoot->AddComponent<engine::UI::CanvasScaler>();
            ui = uiRoot->AddComponent<Zarvo::UIGroup>();
            engine::GameObject* screens = Zarvo::App::UiKit::Node(uiRoot, "Screens");
            home = Zarvo::App::BuildScreenHome(screens);
            screen = Zarvo::App::BuildScreenLevelWin(screens);
            Zarvo::App::BuildHud(uiRoot, ui);
            cinematic = Zarvo::App::WinCarCinematic(screen);
            // The gameplay group and the win screen must refer to the same cinematic; the layout
            // test checks the screen's side of this link.
            group->carCinematic = cinematic->gameObject();
        }
        Frames(1);
        // Tests count interstitials and rewarded ads, so the ads have to be running before a test
        // body begins. Frames are stepped one at a time until they are.
        testsupport::RunUntilAdsStarted(services, [this] { Frames(1); });
    }
    // Puts back the process-wide settings that SetUp() changed, so the next test starts from the
    // defaults. The log callback goes first because it captures this fixture, and the old log
    // filter is restored last.
    void TearDown() override {
        engine::Debug::Unsubscribe(m_LogId);
        Zarvo::AdSimulator::ResetDurations();
        engine::Camera::SetDisplaySize(engine::Camera::DEFAULT_DISPLAY_WIDTH,
                                       engine::Camera::DEFAULT_DISPLAY_HEIGHT);
        SceneTest::TearDown();
        engine::PlayerPrefs::Close();
        engine::Debug::SetFilter(m_OldFilter);
    }

    // Both accessors dereference at once, so they can be used just after the pooled objects have
    // been set.
    static Zarvo::Game& GameState() { return *Zarvo::_BaseBehaviour::Game(); }
    static Zarvo::PlayerSecret& Profile() { return *Zarvo::_BaseBehaviour::PlayerData(); }
    // Null counts as not shown, and an active object under a hidden parent does too. A false
    // result therefore does not tell a missing object from a hidden one.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

    // Turns seconds into frames at 60 per second. The cast drops fractions, and two spare frames
    // cover rounding and the frame on which a timer fires: 0.25 s gives 15 + 2 = 17 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f) + 2); }
    // The screen as the UI controller opens it after a win.
    void Open() {
        // One frame is run after showing, so timings measured by the tests start one frame into
        // the opening.
        ui->ShowScreen(screen);
        Frames(1);
    }
    // A button the player can press now, found as a script finds it (name or label).
    engine::UI::Button* Reachable(const std::string& name) const {
        // The lookup may return a button that is hidden, so visibility is tested separately and a
        // hidden button is reported as null.
        engine::UI::Button* button = engine::UI::EventSystem::FindButton(name);
        return button && button->gameObject()->activeInHierarchy() ? button : nullptr;
    }
    // False means that the button was missing or hidden, or that the click was not handled. Tests
    // assert on the result so that a press that did nothing cannot pass unnoticed.
    bool Press(const std::string& name) {
        engine::UI::Button* button = Reachable(name);
        return button && engine::UI::EventSystem::ExecuteClick(button->gameObject());
    }
    // Interstitials the screen asked for that were shown, by position.
    int Interstitials(const std::string& position) const {
        // A push counts when it starts with "sfa_position " and holds the wanted position anywhere
        // after that, for example "position=win".
        int n = 0;
        for (const std::string& p : pushes)
            n += p.rfind("sfa_position ", 0) == 0 && p.find("position=" + position) != std::string::npos ? 1
                                                                                                         : 0;
        return n;
    }
    // The space added to the name stops a longer event name with the same beginning from being
    // counted.
    int PushCount(const std::string& name) const {
        int n = 0;
        for (const std::string& p : pushes)
            n += p.rfind(name + " ", 0) == 0 ? 1 : 0;
        return n;
    }
    // Looks at events recorded from index `from` onward. The recorder is not emptied between
    // cases, so callers note events.size() just before a press and pass that mark here. Other
    // events are skipped and the order is kept.
    std::vector<std::string> RoutingEvents(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < recorder->events.size(); ++i) {
            const std::string& name = recorder->events[i].name;
            if (name == NEW_GAME || name == SHOW_HOME) out.push_back(name);
        }
        return out;
    }

    // Filled in by SetUp() and valid while the scene lives; the fixture does not delete them.
    testsupport::EventRecorder* recorder = nullptr;
    Zarvo::ServicesController* services = nullptr;
    Zarvo::GamePlayGroup* group = nullptr;
    Zarvo::UIGroup* ui = nullptr;
    Zarvo::ScreenHome* home = nullptr;
    ScreenLevelWin* screen = nullptr;
    Zarvo::CarMovementCinematic* cinematic = nullptr;
    // Pushes since the last clear(). Tests that loop over cases clear it so that counts belong to
    // one case.
    std::vector<std::string> pushes;

private:
    engine::LogFilter m_OldFilter = engine::LogFilter::Full;
    int m_LogId = 0;
};

// Checks the screen as built, before any opening. The searches pass true so that they also look
// through inactive objects, since the screen itself is still hidden.
TEST_F(WinScreenTest, LayoutStartsHiddenWithTitleAndNextButton) {
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    ASSERT_TRUE(screen->btnNext);
    EXPECT_EQ(screen->btnNext->gameObject()->name(), "Next");
    const auto* label = screen->btnNext->gameObject()->GetComponentInChildren<engine::UI::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Next");
    bool hasTitle = false;
    for (const auto* text : screen->gameObject()->GetComponentsInChildren<engine::UI::Text>(true)) {
        // The flag gathers over all texts, so the title may sit anywhere in the tree, while the
        // minimum font size is checked on each text along the way.
        hasTitle = hasTitle || text->text() == "Level Complete!";
        EXPECT_GE(text->fontSize, Zarvo::App::UiKit::TypeSize::SMALL) << text->gameObject()->name();
    }
    EXPECT_TRUE(hasTitle);
    EXPECT_EQ(Zarvo::UIGroup::ScreenLevelWin(), screen);
    EXPECT_EQ(screen->carCinematic(), cinematic);
}

// The shop button follows its own flag. The no-ads offer has two buttons: the first shows while
// tickets are off, the second while they are on, and neither once no-ads is bought. Turning on
// noAds and ticket, for instance, shows just the second.
TEST_F(WinScreenTest, ShopAndNoAdsButtonsFollowTheirFlags) {
    struct Case {
        bool shop, noAds, ticket, bought;
        bool shopShown, noads1, noads2;
    };
    const std::vector<Case> cases = {
        {false, false, false, false, false, false, false},
        {true, true, false, false, true, true, false},
        {false, true, true, false, false, false, true},
        {true, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "shop " << c.shop << " noAds " << c.noAds << " ticket "
                                          << c.ticket << " bought " << c.bought);
        // All four flags are written in each case, because the state object is shared and would
        // otherwise keep the previous row's values.
        GameState().isHaveShop = c.shop;
        GameState().isHaveNoAds = c.noAds;
        GameState().isHaveTicket = c.ticket;
        Profile().isNoAds = c.bought;
        Open();
        EXPECT_EQ(Shown(screen->btnShop.Get()), c.shopShown);
        EXPECT_EQ(Shown(screen->btnNoads.Get()), c.noads1);
        EXPECT_EQ(Shown(screen->btnNoads2.Get()), c.noads2);
        EXPECT_FALSE(Shown(screen->btnNoads.Get()) && Shown(screen->btnNoads2.Get()));
        // The next case has to open a closed screen for its flags to be applied on showing.
        ui->HideScreen(screen, false);
        Frames(1);
    }
}

// Covers the path from a press to a purchase request, then the refresh of a screen that is already
// open.
TEST_F(WinScreenTest, NoAdsBoughtWhileOpenHidesBothAndAPressAsksForThePackage) {
    GameState().isHaveNoAds = true;
    Open();
    ASSERT_TRUE(Shown(screen->btnNoads.Get()));
    ASSERT_TRUE(engine::UI::EventSystem::ExecuteClick(screen->btnNoads->gameObject()));
    int asks = 0;
    for (const auto& e : recorder->events) {
        // Other events may be recorded as well, so the loop picks out the purchase requests and
        // counts them; a duplicate request would make the count 2.
        if (e.name != ScreenLevelWin::EVENT_IAP_BUY_PACKAGES) continue;
        ++asks;
        EXPECT_EQ(e.param.p0.Value<int>(0), static_cast<int>(Zarvo::IapPackages::NoAds));
        EXPECT_EQ(e.param.sender.GetObject<ScreenLevelWin>(), screen);
    }
    EXPECT_EQ(asks, 1);
    // The test plays the shop's part: it marks the purchase in the profile, then asks the UI group
    // to refresh the buttons without reopening the screen.
    Profile().isNoAds = true;
    ui->UpdateNoAds();
    EXPECT_FALSE(Shown(screen->btnNoads.Get()));
    EXPECT_FALSE(Shown(screen->btnNoads2.Get()));
}

// Brackets the car's timing. It must still be moving 18 frames after opening (1 + 17) and have
// arrived by frame 38 (20 more), so a changed drive time has to stay inside that window.
TEST_F(WinScreenTest, CarDrivesInToTheMiddleThenOutAndIsDestroyed) {
    Open();
    engine::Transform* car = cinematic->Car();
    ASSERT_NE(car, nullptr);
    // A handle turns false once its object is destroyed, which a raw pointer could not show.
    const engine::Handle<engine::GameObject> carObject(car->gameObject());
    auto* rect = engine::UI::RectTransform::Of(car->gameObject());
    // One frame has already passed since the opening, so the car may have moved a little; hence
    // the 5 unit tolerance.
    EXPECT_NEAR(rect->anchoredPosition().x, cinematic->carPosStart->anchoredPosition().x, 5.0f);
    EXPECT_FALSE(Shown(screen->btnNext.Get())) << "the way on waits for the car";
    Seconds(0.25f);
    EXPECT_FALSE(screen->IsCarArrived());
    Seconds(0.3f);
    EXPECT_TRUE(screen->IsCarArrived());
    EXPECT_EQ(rect->anchoredPosition(), cinematic->carPosMid->anchoredPosition());
    EXPECT_TRUE(Shown(screen->btnNext.Get()));

    bool done = false;
    // The callback holds a reference to a local flag, so the drive out has to finish, as it does
    // below, while that local is still in scope.
    cinematic->ShowCarOut([&done] { done = true; });
    Seconds(0.25f);
    EXPECT_FALSE(done);
    Seconds(0.3f);
    EXPECT_TRUE(done);
    EXPECT_EQ(cinematic->Car(), nullptr);
    // Car() is already null when the callback has run, but the object itself is given one more
    // frame to be destroyed.
    Frames(1);
    EXPECT_FALSE(carObject) << "the car is destroyed";

    bool again = false;
    // With no car left, the callback must run inside this very call; no frame is stepped before
    // the check.
    cinematic->ShowCarOut([&again] { again = true; });
    EXPECT_TRUE(again) << "without a car the flow goes on at once";
}

TEST_F(WinScreenTest, WinCarIsACopyOfTheBoardsCarShownOnTheScreen) {
    // The screen has not been opened yet, so this is the case of no car having existed at all,
    // unlike the one where a car has already left.
    bool early = false;
    cinematic->ShowCarOut([&early] { early = true; });
    EXPECT_TRUE(early) << "no car shown yet: the flow goes on at once";

    // Registered before the opening, because the checks below look for a real board Car inside the
    // win car.
    Zarvo::TrafficEscape::TrafficEscapeTemplates::Register();
    Open();
    engine::Transform* car = cinematic->Car();
    ASSERT_NE(car, nullptr);
    auto* vehicle = car->gameObject()->GetComponentInChildren<Zarvo::TrafficEscape::Car>(true);
    ASSERT_NE(vehicle, nullptr) << "a copy of the vehicle template";
    // The hint and the direction mark help on the board but have no place in the picture, so the
    // copy has to have them switched off.
    EXPECT_FALSE(vehicle->hint->activeSelf());
    EXPECT_FALSE(vehicle->carInfo->directionS->activeSelf());
    // A picture: the board's cameras leave it out and the screen's view draws it inside the car's box.
    EXPECT_EQ(vehicle->gameObject()->layer(), engine::UI::UI_LAYER);
    auto* view = car->gameObject()->GetComponent<engine::UI::ShapeView>();
    ASSERT_NE(view, nullptr);
    engine::UI::UIMesh mesh;
    view->Populate(mesh, 1.0f);
    // Asserted before the loop, which would pass without checking a single point if the mesh were
    // empty.
    ASSERT_GE(mesh.polygons.size(), 6u) << "roof and side faces of the body blocks";
    const engine::UI::Rect box = view->rectTransform()->rect();
    for (const auto& poly : mesh.polygons)
        for (const glm::vec2& p : poly.points) {
            // Only the horizontal extent is held to the box, with a small tolerance for float
            // rounding.
            EXPECT_GE(p.x, box.xMin() - 1e-3f);
            EXPECT_LE(p.x, box.xMax() + 1e-3f);
        }

    // The next win makes a new copy in place of the old one.
    const engine::Handle<engine::GameObject> first(car->gameObject());
    // Called while a car is still standing: the old one must be gone a frame later and a new one
    // must be in its place, so repeated wins do not pile up cars.
    cinematic->ShowCarIn();
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_NE(cinematic->Car(), nullptr);
}

// With the saga map on, the "win" interstitial comes before the arrival. The 0.6 s waited first
// would be enough for the car in the plain flow, so the car not having arrived shows that the ad
// holds it back.
TEST_F(WinScreenTest, SagaMapShowsTheButtonsOnlyWhenTheArrivalInterstitialCloses) {
    GameState().isHaveSagaMap = true;
    Open();
    Seconds(0.6f);
    EXPECT_EQ(Interstitials("win"), 1);
    EXPECT_FALSE(screen->IsCarArrived()) << "the ad runs first";
    EXPECT_FALSE(Shown(screen->btnNext.Get()));
    // The wait is taken from the simulator's own duration, with a small margin, so the test keeps
    // working if that duration changes.
    Seconds(Zarvo::AdSimulator::InterstitialSeconds() + 0.1f);
    EXPECT_TRUE(screen->IsCarArrived());
    EXPECT_NE(Reachable("Next"), nullptr);
}

// Whatever the flags, the player ends with a way on: Next, or the x1/x2 pair with the shop-skill flag.
TEST_F(WinScreenTest, WayOnIsReachableAtTheEndInEveryFlagCombination) {
    // One flag combination. A progress of 90 becomes 100 with this win's step of 10, which brings
    // the gift box into the flow as well.
    struct Case {
        bool reward, shopSkill, saga;
        int sfa;
        GamePlayMode mode;
        int progress; // gift box at 90 (the bar reaches 100)
    };
    // The loops give 2 x 2 x 3 x 2 = 24 combinations with the saga map off and an empty bar. Four
    // more rows add the saga map and the full bar, 28 in all.
    std::vector<Case> cases;
    for (bool reward : {false, true})
        for (bool shopSkill : {false, true})
            for (GamePlayMode mode : {GamePlayMode::Normal, GamePlayMode::Hard, GamePlayMode::UnPuzzle})
                for (int sfa : {1, 3})
                    cases.push_back({reward, shopSkill, false, sfa, mode, 0});
    cases.push_back({true, false, true, 1, GamePlayMode::Normal, 0});
    cases.push_back({true, true, true, 1, GamePlayMode::Normal, 0});
    cases.push_back({true, false, false, 1, GamePlayMode::Normal, 90});
    cases.push_back({true, true, false, 3, GamePlayMode::Normal, 90});

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "reward " << c.reward << " shopSkill " << c.shopSkill << " saga " << c.saga << " sfa "
                     << c.sfa << " mode " << static_cast<int>(c.mode) << " progress " << c.progress);
        GameState().isHaveRewardEndGame = c.reward;
        GameState().isHaveShopSkill = c.shopSkill;
        GameState().isHaveSagaMap = c.saga;
        GameState().isHaveChallenge = true;
        GameState().SfaVer = c.sfa;
        GameState().timeDelayFullAds = 0.0f;
        // Written for each case, since the wins of earlier cases would otherwise carry the bar
        // forward and open a gift box in an unrelated row.
        Profile().progressRewardEndgame = c.progress;
        group->gamePlayMode = c.mode;
        // The pair depends on the shop-skill flag and the mode, not on the reward flag: shop skill
        // with Normal expects X1 and X2 even without rewards, while Hard expects Next.
        const bool isPair = c.shopSkill && c.mode != GamePlayMode::Hard;

        Open();
        // This is 20 frames on top of the one in Open(), a point at which the car is still on its
        // way in.
        Seconds(0.3f);
        EXPECT_FALSE(Shown(screen->EndGameX2Value.Get())) << "the pair waits for the car";
        Seconds(4.0f); // car, bar, gift, interstitials and the delayed re-shows are all over
        if (isPair) {
            EXPECT_NE(Reachable("X1"), nullptr);
            EXPECT_NE(Reachable("X2"), nullptr);
        } else {
            EXPECT_NE(Reachable("Next"), nullptr);
            EXPECT_FALSE(Shown(screen->EndGameX2Value.Get())) << "no doubling of a reward already paid";
        }

        // Marks the end of the recorded events, so that only what follows the press is counted.
        // The long wait afterwards gives a second, unwanted routing event time to appear.
        const size_t from = recorder->events.size();
        ASSERT_TRUE(Press(isPair ? "X1" : "Next"));
        Seconds(4.0f);
        EXPECT_EQ(RoutingEvents(from).size(), 1u) << "the way on leads somewhere, once";
        ui->HideScreen(screen, false);
        Frames(1);
    }
}

// With the shop-skill flag off, the panel pays by itself as it opens. A random level gold of 12
// would leave 112 in the profile straight after Open(), with the bar at 10.
TEST_F(WinScreenTest, WithoutThePairTheRewardIsPaidOnceAtOnce) {
    GameState().isHaveRewardEndGame = true;
    Open();
    // The amount is random, so it is read from the panel and the profile is checked against it.
    const int level = screen->RewardEndgame->gold;
    EXPECT_GE(level, 10);
    EXPECT_LE(level, 14);
    EXPECT_EQ(Profile().gold, 100 + level);
    EXPECT_EQ(Profile().progressRewardEndgame, 10);
    screen->Show(); // a second show while open pays nothing more
    Seconds(3.0f);
    EXPECT_EQ(Profile().gold, 100 + level);
    EXPECT_EQ(Profile().progressRewardEndgame, 10);
    // The bar runs to 100, so a progress of 10 is a fill of 0.1.
    EXPECT_FLOAT_EQ(screen->RewardEndgame->progressImage->fillAmount(), 0.1f);
}

TEST_F(WinScreenTest, X1AndX2PayTheLevelGoldOnceOrTwiceThenGoOn) {
    // One press of the pair. The ads column is the expected number of rewarded ads, and
    // ticketsAfter shows whether a ticket was spent instead.
    struct Case {
        bool ticketFeature;
        int tickets;
        const char* button;
        int multiply;
        int ticketsAfter;
        int ads;
    };
    // Example for the second row, with a level gold of 12: X2 spends one of the two tickets,
    // leaves 1, shows no ad and brings the gold from 100 to 124.
    const std::vector<Case> cases = {
        {true, 2, "X1", 1, 2, 0},
        {true, 2, "X2", 2, 1, 0},  // a ticket, no ad
        {true, 0, "X2", 2, 0, 1},  // no ticket held: a rewarded ad
        {false, 3, "X2", 2, 3, 1}, // tickets off: an ad whatever is held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.button << " tickets " << c.tickets << " feature " << c.ticketFeature);
        GameState().isHaveRewardEndGame = true;
        GameState().isHaveShopSkill = true;
        GameState().isHaveTicket = c.ticketFeature;
        Profile().ticket = c.tickets;
        Profile().gold = 100;
        pushes.clear();
        Open();
        Seconds(1.0f);
        EXPECT_EQ(Profile().gold, 100) << "the pair pays, not the panel";
        const int level = screen->RewardEndgame->gold;
        // The ticket and ad marks on the X2 button exclude each other: the ticket mark needs both
        // the feature and at least one ticket held, and the ad mark covers the rest.
        EXPECT_EQ(Shown(screen->EndGameX2Value->ticketObj.Get()), c.ticketFeature && c.tickets > 0);
        EXPECT_EQ(Shown(screen->EndGameX2Value->adsObj.Get()), !(c.ticketFeature && c.tickets > 0));

        const size_t from = recorder->events.size();
        ASSERT_TRUE(Press(c.button));
        // Long enough for a rewarded ad plus the way on; ticket cases simply wait longer than they
        // need.
        Seconds(Zarvo::AdSimulator::RewardedSeconds() + 3.0f);
        EXPECT_EQ(Profile().gold, 100 + c.multiply * level);
        EXPECT_EQ(Profile().ticket, c.ticketsAfter);
        EXPECT_EQ(PushCount("sra_position"), c.ads);
        EXPECT_EQ(PushCount("reward_ads_xgold"), c.ads);
        // The difference in tickets is also the number of "use_ticket" pushes, so a ticket spent
        // without being reported would fail here.
        EXPECT_EQ(PushCount("use_ticket"), c.tickets - c.ticketsAfter);
        EXPECT_EQ(PushCount("click_btn_next"), 1);
        EXPECT_EQ(RoutingEvents(from), std::vector<std::string>{NEW_GAME});
        EXPECT_FALSE(Shown(screen->EndGameX2Value->btnX2.Get()));
        ui->HideScreen(screen, false);
        Frames(1);
    }
}

// Presses X2, X1 and X2 again without a frame in between. With a ticket the first call pays and
// the others must do nothing; with an ad, X1 pays while the ad is running, so the finished ad must
// pay nothing.
TEST_F(WinScreenTest, X2AfterThePairHasPaidSpendsNothing) {
    for (const bool withTicket : {true, false}) {
        SCOPED_TRACE(withTicket ? "ticket" : "ad");
        GameState().isHaveRewardEndGame = true;
        GameState().isHaveShopSkill = true;
        GameState().isHaveTicket = withTicket;
        Profile().ticket = 2;
        pushes.clear();
        Open();
        Seconds(1.0f);
        Zarvo::EndGameX2Value* pair = screen->EndGameX2Value.Get();
        // Called directly rather than through Press(), which would refuse a button that has been
        // hidden, so the pair's own guard is what gets tested.
        pair->OnClickx2(); // the ad path starts an ad, the ticket path pays at once
        pair->OnClickx1Reward();
        pair->OnClickx2();
        Seconds(Zarvo::AdSimulator::RewardedSeconds() + 3.0f);
        // Starting from 2 tickets, the ticket path ends with 1 and the ad path still has 2.
        EXPECT_EQ(Profile().ticket, withTicket ? 1 : 2) << "one ticket at the most";
        EXPECT_EQ(PushCount("reward_ads_xgold"), 0) << "an ad that pays nothing is not a reward";
        ui->HideScreen(screen, false);
        Frames(1);
    }
}

TEST_F(WinScreenTest, ASecondPressOfNextRoutesOnce) {
    Open();
    // Next appears when the car has arrived, so pressing earlier would fail the assert.
    Seconds(0.6f);
    const size_t from = recorder->events.size();
    ASSERT_TRUE(Press("Next"));
    // The second press goes straight to the handler, so it counts even if the first press has
    // hidden the button. Both the routing and the click push must happen once.
    screen->OnNext();
    Seconds(0.6f + Zarvo::AdSimulator::InterstitialSeconds() + 0.5f);
    EXPECT_EQ(RoutingEvents(from).size(), 1u);
    EXPECT_EQ(PushCount("click_btn_next"), 1);
}

// Follows a full gift bar through to a claim. The ticket feature is on and one ticket is held, so
// the claim is paid with that ticket.
TEST_F(WinScreenTest, FullGiftBarOpensAGoldGiftThatATicketClaims) {
    GameState().isHaveRewardEndGame = true;
    GameState().isHaveTicket = true;
    Profile().ticket = 1;
    Profile().progressRewardEndgame = 90;
    Open();
    // Read after the opening, when the level gold is already in the profile, so that the rest of
    // the increase can be put down to the gift alone.
    const int goldAfterLevel = Profile().gold;
    Seconds(1.0f);
    Zarvo::RewardEndgame* reward = screen->RewardEndgame.Get();
    ASSERT_TRUE(Shown(reward->GiftBox.Get()));
    EXPECT_TRUE(Shown(reward->CoinGiftBox.Get()));
    EXPECT_EQ(reward->giftTitle->text(), "GOLD");
    EXPECT_GE(reward->goldGiftbox, 10);
    EXPECT_LE(reward->goldGiftbox, 14);
    EXPECT_TRUE(Shown(reward->ticketObjs[0].Get()));
    EXPECT_NE(Reachable("Next"), nullptr);

    ASSERT_TRUE(Press("ButtonClaim"));
    // Checked with no frame stepped after the press: a ticket claim takes the ticket and pays the
    // gold at once. Closing the box takes longer, hence the wait below.
    EXPECT_EQ(Profile().ticket, 0);
    EXPECT_EQ(Profile().gold, goldAfterLevel + reward->goldGiftbox);
    Seconds(2.0f);
    EXPECT_FALSE(Shown(reward->GiftBox.Get()));
    EXPECT_NE(Reachable("Next"), nullptr);

    // The next win starts the bar again from 0.
    ui->HideScreen(screen, false);
    Frames(1);
    Open();
    // The full bar of 100 is reset before this win's step is added, giving 10 and not 110.
    EXPECT_EQ(Profile().progressRewardEndgame, 10);
}

// Runs 21 wins in a row on one profile, which fills the bar twice and starts it a third time.
TEST_F(WinScreenTest, TenToFourteenGoldEveryWinAndTheGiftBoxOnEveryTenthWin) {
    GameState().isHaveRewardEndGame = true;
    std::vector<int> seen;
    for (int win = 1; win <= 21; ++win) {
        SCOPED_TRACE(win);
        const int before = Profile().gold;
        Open();
        Zarvo::RewardEndgame* reward = screen->RewardEndgame.Get();
        EXPECT_GE(reward->gold, 10);
        EXPECT_LE(reward->gold, 14);
        EXPECT_EQ(Profile().gold, before + reward->gold) << "paid once, at once";
        seen.push_back(reward->gold);
        Seconds(1.0f);
        EXPECT_EQ(Shown(reward->GiftBox.Get()), win % 10 == 0);
        // Each win adds 10: win 3 gives 30, win 10 gives 100, and win 11 is back at 10. The full
        // value stays until the next win, which is why multiples of ten expect 100 and not 0.
        EXPECT_EQ(Profile().progressRewardEndgame, win % 10 == 0 ? 100 : (win % 10) * 10);
        // Compared again after the box has had time to open, so gold handed out without a claim
        // would be noticed.
        EXPECT_EQ(Profile().gold, before + reward->gold) << "an unclaimed gift pays nothing";
        ui->HideScreen(screen, false);
        Frames(1);
    }
    // Proves that both ends of the range can come up, which the range checks above cannot show.
    for (int gold = 10; gold <= 14; ++gold)
        EXPECT_NE(std::find(seen.begin(), seen.end(), gold), seen.end()) << gold << " never came";
}

TEST_F(WinScreenTest, TheGiftBoxGivesAShopItemWhileOneIsLeftAndAClaimUnlocksIt) {
    // Leaves one kind of shop item available at a time and follows it from the caption to the
    // unlock and the analytics number.
    struct Case {
        Zarvo::ShopTab left; // the only kind with an item not yet owned
        const char* caption;
        int analyticsNumber; // Id 4 plus the kind's offset
    };
    // With item Id 4 the expected numbers mean offsets of 1 for cars (5), 12 for trails (16) and
    // 18 for themes (22).
    const Case cases[] = {
        {Zarvo::ShopTab::Car, "NEW CAR", 5},
        {Zarvo::ShopTab::Trail, "NEW TRAIL", 16},
        {Zarvo::ShopTab::Theme, "NEW THEME", 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        GameState().isHaveRewardEndGame = true;
        // With tickets off, a claim goes through a rewarded ad, hence the longer wait after the
        // press.
        GameState().isHaveTicket = false;
        Profile().progressRewardEndgame = 90;
        Zarvo::RewardEndgame* reward = screen->RewardEndgame.Get();
        std::vector<std::pair<Zarvo::ShopTab, int>> unlocked;
        // Stands in for the shop: an empty result means that nothing is left of that kind, so the
        // gift has to settle on c.left. This hook and the next one capture locals by reference and
        // are good for this case alone; the next case installs its own before opening.
        reward->shop.getRandomItem = [&c](Zarvo::ShopTab tab) -> std::optional<Zarvo::ShopItemData> {
            if (tab != c.left) return std::nullopt;
            Zarvo::ShopItemData item;
            item.Id = 4;
            return item;
        };
        reward->shop.unlockItem = [&unlocked](Zarvo::ShopTab tab, const Zarvo::ShopItemData& item) {
            unlocked.emplace_back(tab, item.Id);
        };
        pushes.clear();
        Open();
        // Taken after Open(), so the level gold is already included and any later change would
        // have to come from the gift.
        const int gold = Profile().gold;
        Seconds(1.0f);
        ASSERT_TRUE(Shown(reward->GiftBox.Get()));
        EXPECT_TRUE(Shown(reward->GiftBoxImage.Get()));
        EXPECT_FALSE(Shown(reward->CoinGiftBox.Get()));
        EXPECT_EQ(reward->giftTitle->text(), c.caption);

        ASSERT_TRUE(Press("ButtonClaim"));
        Seconds(Zarvo::AdSimulator::RewardedSeconds() + 1.0f);
        EXPECT_EQ(unlocked, (std::vector<std::pair<Zarvo::ShopTab, int>>{{c.left, 4}}));
        EXPECT_EQ(Profile().gold, gold) << "an item gift is no gold";
        EXPECT_FALSE(Shown(reward->GiftBox.Get()));
        bool isPushed = false;
        // The number is looked for in whatever field of the claim push carries it, so the test
        // does not depend on the field's name.
        for (const std::string& p : pushes)
            isPushed = isPushed || (p.rfind("reward_ads_claim_giftbox ", 0) == 0 &&
                                    p.find("=" + std::to_string(c.analyticsNumber)) != std::string::npos);
        EXPECT_TRUE(isPushed) << "the item's number goes to analytics";
        ui->HideScreen(screen, false);
        Frames(1);
    }
}

// The milestone row is for level 7, matching levelTracking, while level stays at 20. Milestone
// gold joins the level gold and is doubled with it; hints go to the skill stock instead.
TEST_F(WinScreenTest, AMilestoneRewardIsPaidWithTheLevelGoldAndX2DoublesIt) {
    struct Case {
        const char* name;
        Zarvo::RewardType type;
        bool isLoseLevel; // the milestone level was lost or retried before
        const char* button;
        int extraGold; // folded into the level gold
        int hints;     // added to the stock
        bool isLoseLevelAfter;
    };
    // Gold rows carry 20, so X1 adds 20 and X2 adds 40. The hint row carries 3, doubled to 6. The
    // retried row expects no milestone reward at all.
    const Case cases[] = {
        {"gold, x1", Zarvo::RewardType::Gold, false, "X1", 20, 0, false},
        {"gold, x2", Zarvo::RewardType::Gold, false, "X2", 40, 0, false},
        {"hint, x2", Zarvo::RewardType::Hint, false, "X2", 0, 6, false},
        {"retried", Zarvo::RewardType::Gold, true, "X2", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh config replaces the pooled one in each case, so just this case's row is in
        // force. It must be set before the screen opens.
        auto config = std::make_shared<Zarvo::GameConfig>();
        Zarvo::MilestoneRewardData row;
        row.level = 7;
        row.type = c.type;
        row.amount = c.type == Zarvo::RewardType::Gold ? 20 : 3;
        config->milestoneConfig.datas = {row};
        Zarvo::Pool::Set<Zarvo::GameConfig>(config);
        GameState().isHaveRewardEndGame = true;
        GameState().isHaveShopSkill = true;
        GameState().isHaveMilestone = true;
        GameState().isHaveTicket = true;
        Profile().ticket = 1;
        Profile().levelTracking = 7;
        Profile().isLoseLevel = c.isLoseLevel;
        // Starts from an empty stock, so the final count equals what the milestone added.
        Profile().SkillDict[Zarvo::SkillType::Hint] = 0;
        Profile().gold = 100;
        Open();
        Seconds(1.0f);
        const int multiply = std::string(c.button) == "X2" ? 2 : 1;
        // The panel's gold holds the milestone amount once, before any doubling, so the expected
        // extra is divided back: 40 / 2 = 20 for X2. A panel gold of 32 then leaves a level gold
        // of 12.
        const int levelGold = screen->RewardEndgame->gold - (c.extraGold / multiply);
        EXPECT_GE(levelGold, 10);
        EXPECT_LE(levelGold, 14);
        EXPECT_EQ(Profile().gold, 100) << "the pair pays";
        ASSERT_TRUE(Press(c.button));
        Seconds(3.0f);
        // For the same example, 100 + 2 x 12 + 40 = 164, which is the panel's 32 paid twice on top
        // of 100.
        EXPECT_EQ(Profile().gold, 100 + multiply * levelGold + c.extraGold);
        EXPECT_EQ(Profile().SkillDict[Zarvo::SkillType::Hint], c.hints);
        // A level that was lost before keeps its mark after the win; the press does not clear it.
        EXPECT_EQ(Profile().isLoseLevel, c.isLoseLevelAfter);
        ui->HideScreen(screen, false);
        Frames(1);
    }
}

// A daily puzzle state with fixed answers. Hard pays 40 and Medium 25, while Easy has no reward,
// which lets a test reach the fallback to random gold. Puzzles() returns a pointer to the member
// list, valid as long as this component lives.
class FakePuzzles : public engine::Behaviour, public Zarvo::IDailyPuzzleState {
public:
    const std::vector<Zarvo::PuzzleData>* Puzzles() const override { return &puzzles; }
    bool IsClaimAllPuzzle() const override { return false; }
    bool IsEnterDailyPuzzlePopup() const override { return false; }
    Zarvo::DateTime StartTimePlay() const override { return {}; }
    Zarvo::DateTime EndTimePlay() const override { return {}; }
    void SetEndTimePlay(Zarvo::DateTime) override {}
    std::optional<int> GetPuzzleDataReward(Zarvo::Difficulty diff) const override {
        if (diff == Zarvo::Difficulty::Hard) return 40;
        if (diff == Zarvo::Difficulty::Medium) return 25;
        return std::nullopt;
    }
    // Public so that a test can fill in the day's puzzles directly.
    std::vector<Zarvo::PuzzleData> puzzles;
};

// The reward is found in two steps: the current mode picks the puzzle of the day, and its
// difficulty picks the gold. Barrier leads to Hard and 40, Emergency to Medium and 25. A miss at
// either step falls back to the random 10 to 14.
TEST_F(WinScreenTest, AWonDailyPuzzlePaysTheGoldOfItsDifficulty) {
    struct Case {
        GamePlayMode mode;
        int gold; // 0: the random 10 to 14
    };
    FakePuzzles& fake = *scene->CreateGameObject("DailyPuzzle")->AddComponent<FakePuzzles>();
    fake.puzzles = {{1, Zarvo::Difficulty::Easy, GamePlayMode::UnPuzzle},
                    {2, Zarvo::Difficulty::Medium, GamePlayMode::Emergency},
                    {3, Zarvo::Difficulty::Hard, GamePlayMode::Barrier}};
    // Registered under the interface type and before the first opening, so that code asking for
    // the daily puzzle state gets this object.
    Zarvo::Controllers::Add<Zarvo::IDailyPuzzleState>(&fake);
    const Case cases[] = {
        {GamePlayMode::Barrier, 40},   {GamePlayMode::Emergency, 25},
        {GamePlayMode::UnPuzzle, 0},   // no reward row for Easy
        {GamePlayMode::FatalCrash, 0}, // not among the day's puzzles
        {GamePlayMode::Normal, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameState().isHaveRewardEndGame = true;
        group->gamePlayMode = c.mode;
        // Gold adds up across the cases, so each one measures from its own starting amount.
        const int before = Profile().gold;
        Open();
        const int gold = screen->RewardEndgame->gold;
        if (c.gold > 0) {
            EXPECT_EQ(gold, c.gold);
        } else {
            EXPECT_GE(gold, 10);
            EXPECT_LE(gold, 14);
        }
        EXPECT_EQ(Profile().gold, before + gold);
        ui->HideScreen(screen, false);
        Frames(1);
    }
}

// Next: who goes where, and whether the screen asked for its own interstitial "next".
TEST_F(WinScreenTest, NextRoutesByVersionModeAndFeatures) {
    // One press of Next: the state before it, the routing events expected after it and the number
    // of "next" interstitials. homeShown defaults to false, so only the rows that open the home
    // screen directly spell it out.
    struct Case {
        const char* name;
        int sfa;
        bool saga;
        int sagaVer;
        GamePlayMode mode;
        int level;
        int levelTracking;
        int levelMatch;
        bool winStreak;
        std::vector<std::string> events;
        int nextAds;
        bool homeShown = false;
    };
    // Neighbouring rows pin the limits. Version 2 has no ad at level 2 but one at level 3; version
    // 4 has none at tracking 8 but one at 9; saga version 2 starts a new game at level 9 and goes
    // home at level 10. Win-streak rows in version 1 expect no event, since home is shown
    // directly.
    const std::vector<Case> cases = {
        {"normal v1", 1, false, 1, GamePlayMode::Normal, 20, 19, 1, false, {NEW_GAME}, 1},
        {"v2 early level", 2, false, 1, GamePlayMode::Normal, 2, 1, 1, false, {NEW_GAME}, 0},
        {"v2 level 3", 2, false, 1, GamePlayMode::Normal, 3, 2, 1, false, {NEW_GAME}, 1},
        {"v4 tracking 8", 4, false, 1, GamePlayMode::Normal, 20, 8, 1, false, {NEW_GAME}, 0},
        {"v4 tracking 9", 4, false, 1, GamePlayMode::Normal, 20, 9, 1, false, {NEW_GAME}, 1},
        {"v3 normal", 3, false, 1, GamePlayMode::Normal, 20, 19, 1, false, {NEW_GAME}, 0},
        {"v3 hard", 3, false, 1, GamePlayMode::Hard, 20, 19, 1, false, {NEW_GAME}, 0},
        {"v3 daily challenge", 3, false, 1, GamePlayMode::DailyChallenge, 20, 19, 1, false, {NEW_GAME}, 0},
        {"v3 win streak", 3, false, 1, GamePlayMode::Normal, 20, 19, 1, true, {NEW_GAME}, 0},
        {"first match levels", 1, false, 1, GamePlayMode::Matching, 20, 19, 3, false, {NEW_GAME}, 0},
        {"first match levels v3", 3, true, 2, GamePlayMode::Matching, 20, 19, 2, false, {NEW_GAME}, 0},
        {"later match level v2", 2, false, 1, GamePlayMode::Matching, 2, 1, 4, false, {NEW_GAME}, 1},
        {"daily challenge", 1, false, 1, GamePlayMode::DailyChallenge, 20, 19, 1, false, {SHOW_HOME}, 1},
        {"daily challenge v2 early",
         2,
         false,
         1,
         GamePlayMode::DailyChallenge,
         2,
         1,
         1,
         false,
         {SHOW_HOME},
         1},
        {"hard challenge", 1, false, 1, GamePlayMode::Hard, 20, 19, 1, false, {NEW_GAME}, 1},
        {"insane challenge", 4, false, 1, GamePlayMode::Insane, 20, 19, 1, false, {NEW_GAME}, 1},
        {"daily puzzle", 1, false, 1, GamePlayMode::Barrier, 20, 19, 1, false, {SHOW_HOME}, 0},
        {"daily puzzle saga", 1, true, 2, GamePlayMode::Emergency, 5, 4, 1, false, {SHOW_HOME}, 0},
        {"saga v1", 1, true, 1, GamePlayMode::Normal, 5, 4, 1, false, {SHOW_HOME}, 0},
        {"saga v2 level 9", 1, true, 2, GamePlayMode::Normal, 9, 8, 1, false, {NEW_GAME}, 0},
        {"saga v2 level 10", 1, true, 2, GamePlayMode::Normal, 10, 9, 1, false, {SHOW_HOME}, 0},
        {"win streak", 1, false, 1, GamePlayMode::Normal, 20, 19, 1, true, {}, 1, true},
        {"win streak daily challenge",
         1,
         false,
         1,
         GamePlayMode::DailyChallenge,
         20,
         19,
         1,
         true,
         {},
         1,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState().SfaVer = c.sfa;
        GameState().isHaveSagaMap = c.saga;
        GameState().sagaVer = c.sagaVer;
        GameState().isHaveChallenge = true;
        GameState().isHaveMatchGame = true;
        GameState().isHaveWinStreak = c.winStreak;
        // Set to true on purpose, so that the puzzle rows below can see it being cleared.
        GameState().isGameOver = true;
        GameState().timeDelayFullAds = 0.0f;
        Profile().level = c.level;
        Profile().levelTracking = c.levelTracking;
        Profile().levelMatch = c.levelMatch;
        group->gamePlayMode = c.mode;
        // A win-streak row leaves the home screen open, which would spoil the IsShow() check of
        // the row after it.
        ui->HideScreen(home, false);

        Open();
        Seconds(3.0f); // arrival, its interstitials and the delayed re-shows are over
        // Cleared once the arrival is over, so that the counts below come from the press alone.
        pushes.clear();
        const size_t from = recorder->events.size();
        ASSERT_TRUE(Press("Next"));
        Seconds(0.6f + Zarvo::AdSimulator::InterstitialSeconds() + 0.2f);
        EXPECT_EQ(RoutingEvents(from), c.events);
        EXPECT_EQ(Interstitials("next"), c.nextAds);
        EXPECT_EQ(PushCount("click_btn_next"), 1);
        EXPECT_EQ(home->IsShow(), c.homeShown);
        if (c.homeShown) {
            // When home is opened directly, the win screen has to close itself, because no routing
            // event is sent for others to act on.
            EXPECT_FALSE(screen->IsShow());
        }
        if (c.mode == GamePlayMode::Barrier || c.mode == GamePlayMode::Emergency) {
            EXPECT_FALSE(GameState().isGameOver) << "the puzzle route ends the game-over state";
        }
        // Applies to the two Normal saga rows that go home. The event must name this screen as its
        // sender, and the assert guards the dereference of the last recorded event.
        if (c.events == std::vector<std::string>{SHOW_HOME} && c.saga && c.mode == GamePlayMode::Normal) {
            ASSERT_NE(recorder->Last(SHOW_HOME), nullptr);
            const auto& e = *recorder->Last(SHOW_HOME);
            EXPECT_EQ(e.param.sender.GetObject<ScreenLevelWin>(), screen)
                << "the UI controller reads the sender";
        }
        ui->HideScreen(screen, false);
        Frames(1);
    }
}

} // namespace
