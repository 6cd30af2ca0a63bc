/*
 * Drives a real lose screen inside a small built scene and checks what reaches the event bus, the
 * tracking log, the board and the player profile. The fixture builds the scene once per test and
 * opens the screen for a chosen lose reason; button presses then go through the event system, and
 * enough frames are run for an ad to finish. Bus events and tracking pushes land in one shared
 * sequence, so a test can check their order across both channels. Opening the screen wipes what
 * was recorded so far, so expectations cover only what happens after it. Table-driven tests reuse
 * one scene for many cases, which is why they reset profile and board state inside their loops.
 */
#include "flow/ScreenLevelLose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/LoseLayout.h"
#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/data/WinstreakSaveData.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/ItemUI.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GamePlayGroup.h"
#include "flow/PopupRetryMilestone.h"
#include "modes/drive_out/DriveOutTemplates.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"
#include "modes/unpuzzle/UnpuzzleTemplates.h"
#include "services/ServicesController.h"
#include "services/sim/AdSimulator.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ServicesStart.h"

namespace {

using Zarvo::GamePlayMode;
using Zarvo::ScreenLevelLose;
using LoseType = ScreenLevelLose::LoseType;
using ButtonField = engine::Handle<engine::UI::Button> ScreenLevelLose::*;
using PanelField = engine::Handle<engine::GameObject> ScreenLevelLose::*;
using Names = std::vector<std::string>;

// These must match the raised event names character for character. Flow() filters the recorded
// sequence with them and the recorder counts by them, so a renamed event would show up as a count
// of zero.
constexpr const char* CONTINUE = "GamePlay.LEVEL_CONTINUE";
constexpr const char* NEW_GAME = "GamePlay.NEW_GAME";
constexpr const char* NEW_GAME_CUSTOM = "GamePlay.NEW_GAME_CUSTOM";
constexpr const char* SHOW_HOME = "SHOW_HOME";
constexpr const char* TICKET_CHANGE = "GamePlay.TICKET_CHANGE";

// Bus raises and tracking pushes in one order: bus events by name, pushes as "push:<name> <params>".
std::vector<std::string>* s_Sequence = nullptr;

// Holds the scene, the services and the screen under test, plus helpers to open the screen, press
// a button and read back what happened. Board changes are checked as differences from a value read
// just before opening, because one board serves all the cases of a test.
class LoseScreenTest : public testsupport::SceneTest {
protected:
    // The order matters: shared data goes into the pool before any component is created, observers
    // are attached before the scene is built, and the level is spawned last, once frames have run
    // and the ads have started.
    void SetUp() override {
        SceneTest::SetUp();
        m_Environment.emplace();
        // The layout test compares button rectangles with this same 540 by 960 area, so the two
        // places must change together.
        engine::Camera::SetDisplaySize(540, 960);
        Zarvo::AdSimulator::ResetDurations();
        // New objects for each test keep flags, tickets and streaks set by one test from leaking
        // into the next.
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
        Zarvo::Pool::Set<Zarvo::GameConfig>(std::make_shared<Zarvo::GameConfig>());
        Zarvo::Pool::Set<Zarvo::WinstreakSaveData>(std::make_shared<Zarvo::WinstreakSaveData>());
        Zarvo::TrafficEscape::TrafficEscapeTemplates::Register();

        // Set before the observer is installed, because the observer's lambda captures nothing and
        // dereferences this pointer on each raise.
        s_Sequence = &sequence;
        Zarvo::EventController::SetRaiseObserver(
            [](const std::string& name, const Zarvo::EventParam&) { s_Sequence->push_back(name); });
        m_LogId = engine::Debug::Subscribe([this](const std::string& m, const std::string&, engine::LogType) {
            // "PushEvent " is ten characters long, so substr(10) keeps the event name and its
            // parameters. The zero passed to rfind makes this a prefix test, so a log line that
            // merely contains the words later on is ignored.
            if (m.rfind("PushEvent ", 0) == 0) sequence.push_back("push:" + m.substr(10));
        });

        {
            // All references between groups, controllers and the screen are wired inside this
            // block, before the first frame runs below.
            engine::Scene::BuildScope scope(*scene);
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            recorder = scene->CreateGameObject("Recorder", events->transform())
                           ->AddComponent<testsupport::EventRecorder>();
            services = scene->CreateGameObject("Services", events->transform())
                           ->AddComponent<Zarvo::ServicesController>();
            testsupport::AnswerAtOnce(services);

            engine::GameObject* gamePlayObject = scene->CreateGameObject("GamePlay");
            group = gamePlayObject->AddComponent<Zarvo::GamePlayGroup>();
            engine::GameObject* te = scene->CreateGameObject("TrafficEscape", gamePlayObject->transform());
            trafficEscape = te->AddComponent<Zarvo::TrafficEscape::TrafficEscapeGroup>();
            trafficEscape->trafficEscapeLevel = te->AddComponent<Zarvo::TrafficEscape::TrafficEscapeLevel>();
            cars = te->AddComponent<Zarvo::TrafficEscape::CarsController>();
            trafficEscape->carsController = cars;
            engine::GameObject* dout = scene->CreateGameObject("DriveOut", gamePlayObject->transform());
            auto* driveOut = dout->AddComponent<Zarvo::DriveOut::DriveOutGroup>();
            // SetUp runs before each test while the registration is reached through static calls,
            // so it can already be in place from an earlier test in the same process.
            if (!Zarvo::DriveOut::DriveOutTemplates::IsRegistered())
                Zarvo::DriveOut::DriveOutTemplates::Register();
            driveOut->levelTemplate = Zarvo::DriveOut::DriveOutTemplates::LEVEL;
            // The drive-out and unpuzzle boards start switched off, which leaves traffic escape as
            // the active board. SetMode() swaps it with unpuzzle when a test needs that.
            dout->SetActive(false);
            engine::GameObject* up = scene->CreateGameObject("Unpuzzle", gamePlayObject->transform());
            unpuzzle = Zarvo::Unpuzzle::UnpuzzleTemplates::BuildGroup(*scene, *up);
            up->SetActive(false);
            group->trafficEscape = trafficEscape;
            group->driveOut = driveOut;
            group->unPuzzle = unpuzzle;

            engine::GameObject* canvas = scene->CreateGameObject("Canvas");
            canvas->AddComponent<engine::UI::Canvas>();
            canvas->AddComponent<engine::UI::CanvasScaler>();
            screen = Zarvo::App::BuildScreenLevelLose(canvas);
        }
        Frames(1);
        // The ads need frames to start, so frames are run one at a time until they have. Tests can
        // then expect a press to open an ad straight away.
        testsupport::RunUntilAdsStarted(services, [this] { Frames(1); });
        // Gives the tests a spawned board whose move count and lock state the continues can
        // change.
        trafficEscape->SpawnLevel(2);
    }
    // Both listeners are detached before the sequence pointer is cleared, since the raise observer
    // would dereference null otherwise. The environment was created after the base SetUp but is
    // released after the base TearDown, so it is still there while the scene is taken down.
    void TearDown() override {
        engine::Debug::Unsubscribe(m_LogId);
        Zarvo::EventController::SetRaiseObserver(nullptr);
        s_Sequence = nullptr;
        Zarvo::AdSimulator::ResetDurations();
        engine::Camera::SetDisplaySize(engine::Camera::DEFAULT_DISPLAY_WIDTH,
                                       engine::Camera::DEFAULT_DISPLAY_HEIGHT);
        SceneTest::TearDown();
        m_Environment.reset();
    }

    static Zarvo::Game& GameState() { return *Zarvo::_BaseBehaviour::Game(); }
    static Zarvo::PlayerSecret& Profile() { return *Zarvo::_BaseBehaviour::PlayerData(); }

    // The lose screen as the UI controller opens it, with its buttons bound (its start step ran).
    void Open(LoseType type) {
        // The reason is chosen before Show(), so the right panel is already selected when the
        // screen appears.
        screen->SetGameOverType(type);
        screen->Show();
        Frames(1);
        // Drops whatever showing the screen raised or pushed. Counts in the tests therefore start
        // at zero for each showing, even in a loop that opens the screen many times.
        sequence.clear();
        recorder->events.clear();
    }
    // Returns false when the field holds no button or the event system does not take the click. A
    // true result says only that the click was delivered: the screen may still refuse the action,
    // as it does for a continue pressed while another ad runs.
    bool Press(ButtonField field) {
        engine::UI::Button* button = (screen->*field).Get();
        return button && engine::UI::EventSystem::ExecuteClick(button->gameObject());
    }
    // Enough real time for a rewarded ad or an interstitial to end.
    void RunAds() { Frames(static_cast<int>(60.0f * (Zarvo::AdSimulator::RewardedSeconds() + 0.5f))); }

    // The sequence narrowed to the names that matter here: the continue and start events, ticket changes and
    // the screen's own tracking events (the hub's ad bookkeeping left out).
    Names Flow() const {
        Names out;
        for (const std::string& s : sequence) {
            // A push is reduced to its name, with its position added after a colon when it has
            // one. For example "push:use_ticket {position=revive}" becomes "use_ticket:revive",
            // the form the tables below use.
            if (s.rfind("push:", 0) == 0) {
                const std::string rest = s.substr(5);
                const std::string name = rest.substr(0, rest.find(' '));
                // The "reward_" prefix covers ad bookkeeping in general, so the screen's own two
                // events with that prefix have to be named as exceptions. A new screen event
                // starting with "reward_" would be dropped here until it is added.
                const bool isHubBookkeeping = name == "show_reward_ad" || name == "show_full_ad" ||
                                              (name.rfind("reward_", 0) == 0 &&
                                               name != "reward_ads_add_move" && name != "reward_ads_revive");
                if (isHubBookkeeping) continue;
                // "position=" is nine characters long, and the value runs up to the next comma or
                // closing brace. With "sra_position {position=moves}" the key is found at 14 and
                // the brace at 28, so 28 - 14 - 9 = 5 characters are taken: "moves". If neither
                // mark follows, the count is huge and substr stops at the end of the string.
                const auto pos = rest.find("position=");
                out.push_back(pos == std::string::npos
                                  ? name
                                  : name + ":" +
                                        rest.substr(pos + 9, rest.find_first_of(",}", pos) - pos - 9));
            } else if (s == CONTINUE || s == NEW_GAME || s == NEW_GAME_CUSTOM || s == SHOW_HOME ||
                       s == TICKET_CHANGE) {
                out.push_back(s);
            }
        }
        return out;
    }
    // Adds up the three events that leave the lost level. Expecting a total of 1 next to a count
    // of 1 for the wanted event proves that no other kind of start was raised as well.
    int Starts() const {
        return recorder->Count(NEW_GAME) + recorder->Count(NEW_GAME_CUSTOM) + recorder->Count(SHOW_HOME);
    }
    // Keeps the mode and the active board in step. Tests that care only about which event is
    // raised set gamePlayMode directly and leave the traffic-escape board active.
    void SetMode(GamePlayMode mode, bool isUnpuzzle = false) {
        group->gamePlayMode = mode;
        trafficEscape->gameObject()->SetActive(!isUnpuzzle);
        unpuzzle->gameObject()->SetActive(isUnpuzzle);
    }

    // These pointers refer to objects created in the scene during SetUp, so they are valid only
    // until TearDown.
    testsupport::EventRecorder* recorder = nullptr;
    Zarvo::ServicesController* services = nullptr;
    Zarvo::GamePlayGroup* group = nullptr;
    Zarvo::TrafficEscape::TrafficEscapeGroup* trafficEscape = nullptr;
    Zarvo::TrafficEscape::CarsController* cars = nullptr;
    Zarvo::Unpuzzle::UnpuzzleGroup* unpuzzle = nullptr;
    ScreenLevelLose* screen = nullptr;
    // Filled by both the raise observer and the log subscription, which is what preserves the
    // order between bus events and pushes.
    std::vector<std::string> sequence;

private:
    // Optional so that its lifetime can be set by hand: created after the base SetUp has run and
    // released after the base TearDown.
    std::optional<testsupport::GameEnvironment> m_Environment;
    int m_LogId = 0;
};

// ---- Panels ----

TEST_F(LoseScreenTest, BuiltInactiveWithEveryFieldSet) {
    // The screen must stay hidden until Show() is called, even though a frame has already run and
    // the level is spawned.
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    for (ButtonField f : {&ScreenLevelLose::btnAddMoves,
                          &ScreenLevelLose::btnRetry,
                          &ScreenLevelLose::btnHome,
                          &ScreenLevelLose::btnRevive,
                          &ScreenLevelLose::btnNoThanks,
                          &ScreenLevelLose::btnContinue,
                          &ScreenLevelLose::btnCarCrashRetry,
                          &ScreenLevelLose::btnRetryStuck,
                          &ScreenLevelLose::btnContinueOutOftime,
                          &ScreenLevelLose::btnRetryOutOftime,
                          &ScreenLevelLose::btnContinueBarrier,
                          &ScreenLevelLose::btnRetryBarrier,
                          &ScreenLevelLose::btnContinueFatal,
                          &ScreenLevelLose::btnRetryFatal,
                          &ScreenLevelLose::btnContinueInstantDead,
                          &ScreenLevelLose::btnRetryInstantDead,
                          &ScreenLevelLose::btnContinueRedLight,
                          &ScreenLevelLose::btnRetryRedLight,
                          &ScreenLevelLose::btnContinueOutOfSlots,
                          &ScreenLevelLose::btnRetryOutOfSlots,
                          &ScreenLevelLose::btnContinueOutOfTime,
                          &ScreenLevelLose::btnRetryOutOfTime})
        EXPECT_TRUE((screen->*f).Get() != nullptr);
    EXPECT_EQ(screen->btnRetry->gameObject()->name(), "Retry");
    EXPECT_TRUE(screen->textTimer && screen->milestoneUI && screen->offerGroup && screen->objWinstreak);
    // Ad and ticket badges are swapped as two lists, so they must be equally long. The check for a
    // non-empty list matters too: the badge loops in the show test would pass without checking
    // anything if the lists were empty.
    EXPECT_EQ(screen->adsObjs.size(), screen->ticketObjs.size());
    EXPECT_FALSE(screen->adsObjs.empty());
}

// Walks through the reasons in order on one screen, so a panel left on from the previous reason is
// caught as well as a missing one.
TEST_F(LoseScreenTest, SetGameOverTypeShowsExactlyThePanelOfTheReason) {
    const std::vector<std::pair<LoseType, PanelField>> table = {
        {LoseType::OutOfMoves, &ScreenLevelLose::objOutOfMoves},
        {LoseType::DontHitObstacle, &ScreenLevelLose::objObstacle},
        {LoseType::CarCrash, &ScreenLevelLose::objCarCrash},
        {LoseType::DontHitPedestrian, &ScreenLevelLose::objPedestrian},
        {LoseType::Stuck, &ScreenLevelLose::objStuck},
        {LoseType::Emergency, &ScreenLevelLose::objEmergency},
        {LoseType::Barrier, &ScreenLevelLose::objBarrier},
        {LoseType::Fatal, &ScreenLevelLose::objFatal},
        {LoseType::InstantDead, &ScreenLevelLose::objInstantDead},
        {LoseType::RedLight, &ScreenLevelLose::objRedLight},
        {LoseType::MatchFail, &ScreenLevelLose::objOutOfSlots},
        {LoseType::OutOfTime, &ScreenLevelLose::objOutOfTime},
    };
    // Twice round, so every panel is switched off again after being on.
    for (int round = 0; round < 2; ++round) {
        // One pass would never see the last panel, OutOfTime, switched off. The second pass covers
        // that when it goes back to OutOfMoves.
        for (const auto& [type, expected] : table) {
            screen->SetGameOverType(type);
            for (const auto& [other, panel] : table)
                EXPECT_EQ((screen->*panel)->activeSelf(), panel == expected)
                    << "lose type " << static_cast<int>(type) << ", panel of " << static_cast<int>(other);
            // Checked apart from the table because this object is on for two reasons, obstacle and
            // pedestrian, while each panel in the table belongs to exactly one.
            EXPECT_EQ(screen->objDontHitObstacle->activeSelf(),
                      type == LoseType::DontHitObstacle || type == LoseType::DontHitPedestrian)
                << static_cast<int>(type);
        }
    }
}

// Checks the laid-out screen as a player meets it: each visible button lies inside the display, is
// tall enough, and is what a tap at its centre reaches.
TEST_F(LoseScreenTest, EveryShownButtonFitsTheScreenAndTakesTheTapAtItsCentre) {
    GameState().isHaveChallenge = true; // the home button too
    // Casting from a counter relies on the lose types being numbered from 0 without gaps, with
    // OutOfTime as the last. A type added after OutOfTime would not be visited until this bound is
    // moved.
    for (int t = 0; t <= static_cast<int>(LoseType::OutOfTime); ++t) {
        SCOPED_TRACE(t);
        Open(static_cast<LoseType>(t));
        Frames(30); // the show transition
        int shown = 0;
        for (engine::UI::Button* button :
             screen->gameObject()->GetComponentsInChildren<engine::UI::Button>()) {
            // The search starts at the screen root and can return buttons of panels that belong to
            // other reasons, so those not visible right now are passed over.
            if (!button->gameObject()->activeInHierarchy()) continue;
            ++shown;
            const engine::UI::Rect r = engine::UI::RectTransform::Of(button->gameObject())->WorldRect();
            EXPECT_TRUE(r.xMin() >= 0.0f && r.yMin() >= 0.0f && r.xMax() <= 540.0f && r.yMax() <= 960.0f)
                << button->gameObject()->name();
            EXPECT_GE(r.height, 60.0f) << button->gameObject()->name() << " is big enough for a thumb";
            // The first hit is taken as the topmost object at that point, the one that would
            // receive the tap.
            const auto hits = engine::UI::EventSystem::RaycastAll(r.center());
            ASSERT_FALSE(hits.empty());
            engine::Transform* hit = hits.front().gameObject->transform();
            // The hit may be a label or an image inside the button, so the walk goes up through
            // the parents until it meets the button. Running out of parents means that something
            // outside the button lies on top.
            while (hit && hit != button->transform())
                hit = hit->parent();
            EXPECT_TRUE(hit != nullptr)
                << button->gameObject()->name() << " is covered by " << hits.front().gameObject->name();
        }
        // Stuck offers no continue, so its panel adds a single button to home, giving 2. The other
        // panels add two, giving 3.
        EXPECT_EQ(shown, t == static_cast<int>(LoseType::Stuck) ? 2 : 3) << "home, then the panel's own";
        screen->Hide();
        Frames(30);
    }
}

// ---- Continues ----

struct ContinueCase {
    LoseType type;
    ButtonField button;
    // When false, the continue costs an ad even if the player holds tickets.
    bool takesTicket;
    // The position pushed with use_ticket; left empty for the cases that take no ticket.
    std::string ticketPosition;
    Names adFlow; // the screen's events after the ad is watched
    // The expected change in the traffic-escape move count, not an absolute number.
    int movesAdded;
    // Whether the continue releases the move lock that the tests set before opening the screen.
    bool unlocksBoard;
};

// Both payment tests share this table, so the same repair is checked whether an ad or a ticket
// pays. The order inside adFlow is compared exactly. OutOfTime differs from the rest: its tracking
// push comes before the continue event. It and OutOfMoves are also the two cases that leave the
// board locked.
const std::vector<ContinueCase>& ContinueCases() {
    static const std::vector<ContinueCase> cases = {
        {LoseType::OutOfMoves,
         &ScreenLevelLose::btnAddMoves,
         false,
         "",
         {CONTINUE, "reward_ads_add_move", "sra_position:moves"},
         5,
         false},
        {LoseType::CarCrash,
         &ScreenLevelLose::btnContinue,
         false,
         "",
         {CONTINUE, "sra_position:continue"},
         0,
         true},
        {LoseType::DontHitObstacle,
         &ScreenLevelLose::btnRevive,
         true,
         "revive",
         {CONTINUE, "sra_position:revive", "reward_ads_revive"},
         1,
         true},
        {LoseType::DontHitPedestrian,
         &ScreenLevelLose::btnRevive,
         true,
         "revive",
         {CONTINUE, "sra_position:revive", "reward_ads_revive"},
         1,
         true},
        {LoseType::Emergency,
         &ScreenLevelLose::btnContinueOutOftime,
         true,
         "continue",
         {CONTINUE, "sra_position:continue"},
         0,
         true},
        {LoseType::Barrier,
         &ScreenLevelLose::btnContinueBarrier,
         true,
         "continue",
         {CONTINUE, "sra_position:continue"},
         1,
         true},
        {LoseType::Fatal,
         &ScreenLevelLose::btnContinueFatal,
         true,
         "continue",
         {CONTINUE, "sra_position:continue"},
         0,
         true},
        {LoseType::InstantDead,
         &ScreenLevelLose::btnContinueInstantDead,
         true,
         "continue",
         {CONTINUE, "sra_position:continue", "reward_ads_revive"},
         0,
         true},
        {LoseType::RedLight,
         &ScreenLevelLose::btnContinueRedLight,
         true,
         "continue",
         {CONTINUE, "sra_position:continue", "reward_ads_revive"},
         0,
         true},
        {LoseType::MatchFail,
         &ScreenLevelLose::btnContinueOutOfSlots,
         true,
         "continue",
         {CONTINUE, "sra_position:continue"},
         0,
         true},
        {LoseType::OutOfTime,
         &ScreenLevelLose::btnContinueOutOfTime,
         true,
         "continue_roundabout",
         {"sra_position:continue_roundabout", CONTINUE},
         0,
         false},
    };
    return cases;
}

TEST_F(LoseScreenTest, EachContinuePaidWithAnAdRepairsTheBoardOnlyOnceTheAdIsWatched) {
    // The ticket feature is on but the purse is empty, so even the continues that accept tickets
    // have to fall back to an ad.
    GameState().isHaveTicket = true;
    Profile().ticket = 0;
    for (const ContinueCase& c : ContinueCases()) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A full time of 40 with 0 left makes a refill plainly visible. The clock is also stopped,
        // so a restart by the continue shows in isCountTime.
        group->maxTime = 40.0f;
        group->time = 0.0f;
        group->isCountTime = false;
        // Locked again for each case, since most continues unlock the board and the next case
        // would otherwise start from that state.
        cars->SetLockMove(true);
        // Moves pile up from case to case, so each one needs its own baseline. After the first
        // four cases the total has grown by 5 + 0 + 1 + 1 = 7, yet each still compares only its
        // own share.
        const int moves = cars->NumberMove();
        Open(c.type);

        ASSERT_TRUE(Press(c.button));
        EXPECT_TRUE(services->IsShowingAd());
        EXPECT_TRUE(Flow().empty()) << "nothing is granted before the ad ends";
        EXPECT_EQ(cars->NumberMove(), moves);
        RunAds();

        EXPECT_EQ(Flow(), c.adFlow);
        EXPECT_EQ(cars->NumberMove() - moves, c.movesAdded);
        EXPECT_EQ(cars->IsLockMove(), !c.unlocksBoard);
        // Emergency is the one reason here whose continue refills the clock to maxTime and sets it
        // running. For the others the clock must stay exactly as the test left it.
        const bool isEmergency = c.type == LoseType::Emergency;
        EXPECT_EQ(group->isCountTime, isEmergency);
        EXPECT_FLOAT_EQ(group->time, isEmergency ? 40.0f : 0.0f);
        EXPECT_EQ(Profile().ticket, 0);
    }
}

TEST_F(LoseScreenTest, TicketPaysAtOnceWhereAllowedAndNeverForMovesOrTheCarCrash) {
    GameState().isHaveTicket = true;
    for (const ContinueCase& c : ContinueCases()) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Refilled to 2 for each case, so one spent ticket leaves 1. That tells a single payment
        // apart from both no payment and an emptied purse.
        Profile().ticket = 2;
        cars->SetLockMove(true);
        const int moves = cars->NumberMove();
        Open(c.type);
        ASSERT_TRUE(Press(c.button));
        if (c.takesTicket) {
            EXPECT_EQ(Profile().ticket, 1);
            EXPECT_FALSE(services->IsShowingAd());
            // With a ticket everything happens within the press, with no frames run: the purse
            // changes first, then the use is tracked, and the board event follows. None of the
            // ad-related pushes from adFlow may appear.
            EXPECT_EQ(Flow(), (Names{TICKET_CHANGE, "use_ticket:" + c.ticketPosition, CONTINUE}));
            EXPECT_EQ(cars->NumberMove() - moves, c.movesAdded);
            EXPECT_EQ(cars->IsLockMove(), !c.unlocksBoard);
        } else {
            EXPECT_EQ(Profile().ticket, 2) << "always a rewarded ad";
            EXPECT_TRUE(services->IsShowingAd());
            RunAds();
            EXPECT_EQ(Flow(), c.adFlow);
            EXPECT_EQ(Profile().ticket, 2);
        }
        RunAds(); // nothing left running for the next case
    }
}

// Uses Barrier because its continue accepts tickets when the feature is on. Three tickets are
// held, yet the ad must run and all three must remain.
TEST_F(LoseScreenTest, TicketsAreNotUsedWhileTheTicketFeatureIsOff) {
    GameState().isHaveTicket = false;
    Profile().ticket = 3;
    Open(LoseType::Barrier);
    ASSERT_TRUE(Press(&ScreenLevelLose::btnContinueBarrier));
    EXPECT_TRUE(services->IsShowingAd());
    RunAds();
    EXPECT_EQ(Profile().ticket, 3);
    EXPECT_EQ(recorder->Count(CONTINUE), 1);
}

TEST_F(LoseScreenTest, MovesGoToTheUnpuzzleBoardInAnUnpuzzleLevel) {
    // The mode and the active board are switched before the level is spawned, and the board
    // reference is taken only after the spawn.
    SetMode(GamePlayMode::UnPuzzle, true);
    ASSERT_TRUE(unpuzzle->SpawnLevel(1));
    Zarvo::Unpuzzle::UnpuzzleLevel& board = *unpuzzle->unpuzzleLevel;
    // Starting from zero makes the final count equal to the grant itself, 5.
    board.numberOfMoves = 0;
    const int moves = cars->NumberMove();
    Open(LoseType::OutOfMoves);
    // A daily-puzzle loss opens with an interstitial; a continue pressed meanwhile is refused, not lost.
    ASSERT_TRUE(services->IsShowingAd());
    // The press reaches the button, but the running interstitial makes the screen refuse it
    // without marking a continue as pending. If it stayed pending, the second press below would be
    // blocked.
    ASSERT_TRUE(Press(&ScreenLevelLose::btnAddMoves));
    EXPECT_FALSE(screen->IsContinuePending());
    RunAds();
    // Checked after the interstitial has ended, so a press that had been queued and carried out
    // late would be noticed here.
    EXPECT_EQ(recorder->Count(CONTINUE), 0);
    ASSERT_TRUE(Press(&ScreenLevelLose::btnAddMoves));
    RunAds();
    EXPECT_EQ(board.numberOfMoves, 5);
    EXPECT_EQ(cars->NumberMove(), moves) << "the traffic-escape board is not this level";
    EXPECT_EQ(recorder->Count(CONTINUE), 1);
}

// ---- One continue per showing ----

TEST_F(LoseScreenTest, ADoubleTapWithTicketsHeldTakesOneTicket) {
    GameState().isHaveTicket = true;
    Profile().ticket = 5;
    Open(LoseType::Fatal);
    Press(&ScreenLevelLose::btnContinueFatal);
    Press(&ScreenLevelLose::btnContinueFatal);
    // Invoking the handler directly skips the event system, so the protection against repeats has
    // to work in the screen's own click handling too, not just in whether the button can be
    // tapped.
    screen->btnContinueFatal->onClick.Invoke();
    EXPECT_EQ(Profile().ticket, 4);
    EXPECT_EQ(recorder->Count(CONTINUE), 1);
    EXPECT_EQ(recorder->Count(TICKET_CHANGE), 1);
    // The pending mark stays set after the ticket has paid; it is a new showing that clears it.
    // That is what makes the second and third presses harmless: 5 tickets become 4, not 2.
    EXPECT_TRUE(screen->IsContinuePending());

    // The next loss shows the screen again: its continue can be bought.
    screen->Hide();
    Frames(30);
    Open(LoseType::Fatal);
    EXPECT_FALSE(screen->IsContinuePending());
    Press(&ScreenLevelLose::btnContinueFatal);
    // The second showing takes one more ticket, from 4 to 3. The event count is still 1 because
    // Open() cleared the recorder.
    EXPECT_EQ(Profile().ticket, 3);
    EXPECT_EQ(recorder->Count(CONTINUE), 1);
}

// Presses come at three moments: to start the ad, ten frames into it, and after its reward.
// Together they may give 5 moves, not 10 or 15. The second ad run gives a wrongly started ad the
// time to pay out, so that it would be seen.
TEST_F(LoseScreenTest, PressesDuringARunningAdGrantOnce) {
    cars->SetLockMove(true);
    const int moves = cars->NumberMove();
    Open(LoseType::OutOfMoves);
    Press(&ScreenLevelLose::btnAddMoves);
    Frames(10);
    Press(&ScreenLevelLose::btnAddMoves);
    RunAds();
    Press(&ScreenLevelLose::btnAddMoves); // after the grant, before the screen closes
    RunAds();
    EXPECT_EQ(recorder->Count(CONTINUE), 1);
    EXPECT_EQ(cars->NumberMove() - moves, 5);
}

TEST_F(LoseScreenTest, AnAdThatEndsWithoutItsRewardLetsThePlayerPressAgain) {
    Open(LoseType::CarCrash);

    // Closed early: skipped, nothing granted.
    Press(&ScreenLevelLose::btnContinue);
    ASSERT_TRUE(services->IsShowingAd());
    // Time is still run after the early close, so a reward arriving late would be counted. The
    // pending mark must also be gone, or the player could not try again on this showing.
    EXPECT_TRUE(services->CloseAd());
    RunAds();
    EXPECT_EQ(recorder->Count(CONTINUE), 0);
    EXPECT_FALSE(screen->IsContinuePending());

    // Not ready: the toast, nothing granted.
    services->Ads().SetRewardReady(false);
    Press(&ScreenLevelLose::btnContinue);
    // With no rewarded ad ready, the press must end by itself. No ad will ever report back, so the
    // pending mark has to be cleared right away rather than by an ad result.
    EXPECT_FALSE(services->IsShowingAd());
    RunAds();
    EXPECT_EQ(recorder->Count(CONTINUE), 0);
    EXPECT_FALSE(screen->IsContinuePending());

    // Ready again: the next press is granted once.
    services->Ads().SetRewardReady(true);
    Press(&ScreenLevelLose::btnContinue);
    RunAds();
    EXPECT_EQ(recorder->Count(CONTINUE), 1);
}

TEST_F(LoseScreenTest, ARewardOfAnEarlierShowingIsNotPaidIntoTheNextLoss) {
    // The ad is started by the car crash showing but finishes during the out-of-moves one. Its
    // reward belongs to the showing that asked for it, so it must raise no continue for the new
    // loss.
    Open(LoseType::CarCrash);
    Press(&ScreenLevelLose::btnContinue);
    ASSERT_TRUE(services->IsShowingAd());
    screen->Hide();
    Frames(1);
    Open(LoseType::OutOfMoves); // shown again while the old ad still runs
    RunAds();
    EXPECT_EQ(recorder->Count(CONTINUE), 0);
}

// ---- Retries ----

struct RetryCase {
    // Printed as the trace label when a row fails.
    std::string name;
    // Decides which start event is expected, independently of the lose reason.
    GamePlayMode mode;
    LoseType type;
    ButtonField button;
    std::string start;       // the one start event raised
    bool clickRetry;         // ClickBtnRetry pushed
    std::string sfaPosition; // interstitial position, empty when none
};

TEST_F(LoseScreenTest, EachRetryStartsTheRightGame) {
    using S = ScreenLevelLose;
    // In these rows Emergency, Barrier, FatalCrash and UnPuzzle replay through the custom start
    // event, while Normal, Hard and Matching use the plain one. Matching is the easy one to get
    // wrong: it is not replayed as a puzzle. The reason and button decide the rest, namely whether
    // a retry click is tracked and which interstitial position is pushed.
    const std::vector<RetryCase> table = {
        {"retry normal", GamePlayMode::Normal, LoseType::OutOfMoves, &S::btnRetry, NEW_GAME, true, "retry"},
        {"retry puzzle", GamePlayMode::Emergency, LoseType::OutOfMoves, &S::btnRetry, NEW_GAME_CUSTOM, true,
         ""},
        {"crash retry", GamePlayMode::Normal, LoseType::CarCrash, &S::btnCarCrashRetry, NEW_GAME, false,
         "retry_crash"},
        {"no thanks", GamePlayMode::Hard, LoseType::DontHitObstacle, &S::btnNoThanks, NEW_GAME, false,
         "nothanks"},
        {"stuck puzzle", GamePlayMode::Barrier, LoseType::Stuck, &S::btnRetryStuck, NEW_GAME_CUSTOM, false,
         ""},
        {"stuck normal", GamePlayMode::Normal, LoseType::Stuck, &S::btnRetryStuck, NEW_GAME, false, ""},
        {"emergency puzzle", GamePlayMode::Emergency, LoseType::Emergency, &S::btnRetryOutOftime,
         NEW_GAME_CUSTOM, false, ""},
        {"emergency normal", GamePlayMode::Normal, LoseType::Emergency, &S::btnRetryOutOftime, NEW_GAME,
         false, ""},
        {"barrier puzzle", GamePlayMode::Barrier, LoseType::Barrier, &S::btnRetryBarrier, NEW_GAME_CUSTOM,
         false, ""},
        {"barrier normal", GamePlayMode::Normal, LoseType::Barrier, &S::btnRetryBarrier, NEW_GAME, false, ""},
        {"fatal puzzle", GamePlayMode::FatalCrash, LoseType::Fatal, &S::btnRetryFatal, NEW_GAME_CUSTOM, false,
         ""},
        {"fatal match", GamePlayMode::Matching, LoseType::Fatal, &S::btnRetryFatal, NEW_GAME, false, ""},
        {"fatal normal", GamePlayMode::Normal, LoseType::Fatal, &S::btnRetryFatal, NEW_GAME, false, ""},
        {"instant dead normal", GamePlayMode::Normal, LoseType::InstantDead, &S::btnRetryInstantDead,
         NEW_GAME, true, "retry"},
        {"instant dead puzzle", GamePlayMode::UnPuzzle, LoseType::InstantDead, &S::btnRetryInstantDead,
         NEW_GAME_CUSTOM, true, ""},
        {"red light normal", GamePlayMode::Normal, LoseType::RedLight, &S::btnRetryRedLight, NEW_GAME, true,
         "retry"},
        {"red light puzzle", GamePlayMode::Barrier, LoseType::RedLight, &S::btnRetryRedLight, NEW_GAME_CUSTOM,
         true, ""},
        {"out of slots", GamePlayMode::Matching, LoseType::MatchFail, &S::btnRetryOutOfSlots, NEW_GAME, false,
         ""},
        {"out of time", GamePlayMode::Normal, LoseType::OutOfTime, &S::btnRetryOutOfTime, NEW_GAME, false,
         "retry"},
    };
    for (const RetryCase& c : table) {
        SCOPED_TRACE(c.name);
        group->gamePlayMode = c.mode;
        // A recognisable puzzle level, expected back as the first parameter of the custom start
        // event.
        group->levelPuzzle = 12;
        Open(c.type);
        ASSERT_TRUE(Press(c.button));
        // Some retries show an interstitial first, so the start event may come only after it has
        // ended.
        RunAds();
        EXPECT_EQ(recorder->Count(c.start), 1);
        EXPECT_EQ(Starts(), 1);
        const Names flow = Flow();
        EXPECT_EQ(std::count(flow.begin(), flow.end(), "click_btn_retry"), c.clickRetry ? 1 : 0);
        if (!c.sfaPosition.empty()) {
            EXPECT_EQ(std::count(flow.begin(), flow.end(), "sfa_position:" + c.sfaPosition), 1);
        }
        if (c.start == NEW_GAME_CUSTOM) {
            ASSERT_NE(recorder->Last(c.start), nullptr);
            const Zarvo::EventParam& p = recorder->Last(c.start)->param;
            // The fallbacks differ from the expected values: -1 is not 12, and Normal is not the
            // mode of any custom row. A parameter that is missing therefore fails the check
            // instead of passing by accident.
            EXPECT_EQ(p.p0.Value<int>(-1), 12);
            EXPECT_EQ(p.p1.Value<GamePlayMode>(GamePlayMode::Normal), c.mode);
            EXPECT_EQ(p.sender.GetObject<ScreenLevelLose>(), screen);
        }
        // Show again re-activates the retry that hid itself when pressed.
        screen->Hide();
        Frames(30);
    }
}

TEST_F(LoseScreenTest, ANormalRetryGivesTheLevelUpAndOtherModesKeepTheProfile) {
    // Normal and Hard both use the same button and start event, so the difference seen here comes
    // from the mode alone.
    for (GamePlayMode mode : {GamePlayMode::Normal, GamePlayMode::Hard}) {
        SCOPED_TRACE(static_cast<int>(mode));
        group->gamePlayMode = mode;
        Profile().isLoseLevel = false;
        // Filled beforehand so that clearing can be told apart from a list that was empty all
        // along. A Normal retry empties it and marks the level as lost; Hard leaves both alone.
        Profile().lstCarsOut = {"Car_1", "Car_2"};
        Open(LoseType::Stuck);
        Press(&ScreenLevelLose::btnRetryStuck);
        const bool isNormal = mode == GamePlayMode::Normal;
        EXPECT_EQ(Profile().isLoseLevel, isNormal);
        EXPECT_EQ(Profile().lstCarsOut.empty(), isNormal);
        screen->Hide();
        Frames(30);
    }
}

TEST_F(LoseScreenTest, RetryHidesItsButtonUntilTheScreenShowsAgain) {
    // Hiding the button after a press stops a second tap on the same showing. The next showing has
    // to bring it back, or the player would be left without a retry.
    Open(LoseType::OutOfMoves);
    Press(&ScreenLevelLose::btnRetry);
    EXPECT_FALSE(screen->btnRetry->gameObject()->activeSelf());
    screen->Hide();
    Frames(30);
    Open(LoseType::OutOfMoves);
    EXPECT_TRUE(screen->btnRetry->gameObject()->activeSelf());
}

TEST_F(LoseScreenTest, WithTheSagaMapARetryGoesHomeAtOnce) {
    GameState().isHaveSagaMap = true;
    Open(LoseType::OutOfMoves);
    Press(&ScreenLevelLose::btnRetry);
    // Counted straight after the press, before any time is run, so going home cannot have waited
    // for an ad. The later total of 1 shows that no new game follows it.
    EXPECT_EQ(recorder->Count(SHOW_HOME), 1) << "no interstitial on the way";
    RunAds();
    EXPECT_EQ(Starts(), 1);
    EXPECT_FALSE(services->IsShowingAd());
}

TEST_F(LoseScreenTest, StreakAndMilestoneDoNotStopARetryWhileTheirFlagsAreOff) {
    // A running streak and a reward at the current level are both in place, so either one could
    // hold the retry back. With the two flags off, neither may.
    Zarvo::Pool::Get<Zarvo::WinstreakSaveData>()->isInWinstreak = true;
    Zarvo::Pool::Get<Zarvo::WinstreakSaveData>()->currentWinCount = 3;
    Zarvo::MilestoneRewardData row;
    row.level = 5;
    row.type = Zarvo::RewardType::Gold;
    row.amount = 50;
    Zarvo::_BaseBehaviour::Config()->milestoneConfig.datas = {row};
    Profile().levelTracking = 5;
    GameState().isHaveWinStreak = false;
    GameState().isHaveMilestone = false;
    for (ButtonField button : {&ScreenLevelLose::btnRetry, &ScreenLevelLose::btnRetryStuck,
                               &ScreenLevelLose::btnRetryInstantDead, &ScreenLevelLose::btnHome}) {
        GameState().isHaveChallenge = true; // the home button shows
        recorder->events.clear();
        // Picks the reason whose panel holds the button. Home belongs to no single panel, so it
        // shares OutOfMoves with the plain retry.
        Open(button == &ScreenLevelLose::btnRetryStuck         ? LoseType::Stuck
             : button == &ScreenLevelLose::btnRetryInstantDead ? LoseType::InstantDead
                                                               : LoseType::OutOfMoves);
        ASSERT_TRUE(Press(button));
        RunAds();
        EXPECT_EQ(Starts(), 1);
        EXPECT_TRUE(Profile().isLoseLevel);
        // Reset so that the next button has to set it by itself.
        Profile().isLoseLevel = false;
        screen->Hide();
        Frames(30);
    }
}

// The retry pauses on a question instead of starting a game. Until the player answers, no start
// event is raised and the level is not given up, so cancelling leaves the loss exactly as it was.
TEST_F(LoseScreenTest, AMilestoneAtStakeAsksInItsWarningAndCancelLeavesTheRetryThere) {
    engine::GameObject* warningObject = scene->CreateGameObject("PopupRetryMilestone");
    auto* warning = warningObject->AddComponent<Zarvo::PopupRetryMilestone>();
    warning->LocateScreen();
    warningObject->SetActive(false);
    GameState().isHaveMilestone = true;
    Profile().level = Profile().levelTracking = 7;
    // Covers two buttons on different panels, since both must go through the same warning.
    for (ButtonField button : {&ScreenLevelLose::btnRetry, &ScreenLevelLose::btnNoThanks}) {
        recorder->events.clear();
        Open(button == &ScreenLevelLose::btnRetry ? LoseType::OutOfMoves : LoseType::DontHitObstacle);
        ASSERT_TRUE(Press(button));
        RunAds();
        EXPECT_TRUE(warning->IsShow());
        EXPECT_EQ(Starts(), 0);
        EXPECT_FALSE(Profile().isLoseLevel);
        // Cancelled, the lose screen still offers its retry.
        warning->OnClickCancel();
        Frames(30);
        // Checks the whole parent chain, so the panel must still be showing as well as the button
        // itself.
        EXPECT_TRUE((screen->*button)->gameObject()->activeInHierarchy());
        screen->Hide();
        Frames(30);
    }
}

// ---- Home ----

TEST_F(LoseScreenTest, HomeShowsWithChallengesOrInADailyPuzzle) {
    struct Case {
        bool challenge;
        GamePlayMode mode;
        bool visible;
    };
    // Either condition is enough: challenges switched on, or a puzzle mode such as Emergency.
    // Matching with challenges off shows that a mode other than Normal does not bring up the
    // button by itself.
    for (const Case& c :
         {Case{false, GamePlayMode::Normal, false}, Case{true, GamePlayMode::Normal, true},
          Case{false, GamePlayMode::Emergency, true}, Case{false, GamePlayMode::Matching, false}}) {
        GameState().isHaveChallenge = c.challenge;
        group->gamePlayMode = c.mode;
        Open(LoseType::OutOfMoves);
        EXPECT_EQ(screen->btnHome->gameObject()->activeSelf(), c.visible) << static_cast<int>(c.mode);
        screen->Hide();
        RunAds(); // the puzzle-lose interstitial
    }
}

TEST_F(LoseScreenTest, HomeGoesHomeAndClosesTheScreen) {
    Profile().level = 12; // past the levels without interstitials
    // At the level set above, version 1 goes home within the press, while version 4 puts an
    // interstitial first and raises the event when it has ended. Both must finish in the same
    // state.
    for (int sfaVer : {1, 4}) {
        SCOPED_TRACE(sfaVer);
        GameState().isHaveChallenge = true;
        GameState().SfaVer = sfaVer;
        Profile().isLoseLevel = false;
        Open(LoseType::CarCrash);
        ASSERT_TRUE(Press(&ScreenLevelLose::btnHome));
        if (sfaVer == 4) {
            EXPECT_EQ(recorder->Count(SHOW_HOME), 0) << "after the interstitial";
            RunAds();
        }
        EXPECT_EQ(recorder->Count(SHOW_HOME), 1);
        EXPECT_EQ(Starts(), 1);
        // Unlike the retry tests, nothing here calls Hide(): home has to close the screen by
        // itself.
        EXPECT_FALSE(screen->IsShow());
        EXPECT_TRUE(Profile().isLoseLevel);
        const Names flow = Flow();
        EXPECT_EQ(std::count(flow.begin(), flow.end(), "sfa_position:home_lose"), sfaVer == 4 ? 1 : 0);
        Frames(30);
    }
}

// ---- Show ----

TEST_F(LoseScreenTest, ShowFillsTimerStreakOfferAndBadges) {
    // A fractional time shows that the label keeps one decimal, "+12.5s". The 45 used further down
    // must read "+45s", without a trailing ".0".
    group->maxTime = 12.5f;
    GameState().isHaveWinStreak = true;
    Zarvo::Pool::Get<Zarvo::WinstreakSaveData>()->isInWinstreak = true;
    GameState().isHaveTicket = true;
    Profile().ticket = 1;
    GameState().isHaveLoseOffer = false;
    Open(LoseType::Emergency);
    EXPECT_EQ(screen->textTimer->text(), "+12.5s");
    // The streak, offer and ticket settings are read when the screen is shown, so they are all set
    // before Open().
    EXPECT_TRUE(screen->objWinstreak->activeSelf());
    EXPECT_FALSE(screen->offerGroup->activeSelf());
    for (const auto& t : screen->ticketObjs)
        EXPECT_TRUE(t->activeSelf());
    for (const auto& a : screen->adsObjs)
        EXPECT_FALSE(a->activeSelf());
    // The +5 offer keeps its ad mark: it is never paid with a ticket.
    EXPECT_TRUE(screen->btnAddMoves->transform()->Find("AdBadge")->gameObject()->activeSelf());

    // The last ticket spent: the ad badges come back.
    Profile().ticket = 0;
    // Called on the open screen to show that the badges follow the purse without a new showing.
    screen->UpdateTicket();
    for (const auto& t : screen->ticketObjs)
        EXPECT_FALSE(t->activeSelf());
    for (const auto& a : screen->adsObjs)
        EXPECT_TRUE(a->activeSelf());

    screen->Hide();
    Frames(30);
    // Each setting is turned the other way for a second showing, which proves that objects
    // switched on or off by the first one are updated and not left as they were.
    group->maxTime = 45.0f;
    GameState().isHaveWinStreak = false;
    GameState().isHaveLoseOffer = true;
    Open(LoseType::Emergency);
    EXPECT_EQ(screen->textTimer->text(), "+45s");
    EXPECT_FALSE(screen->objWinstreak->activeSelf());
    EXPECT_TRUE(screen->offerGroup->activeSelf());
}

// The first case meets all the conditions, and each of the others breaks exactly one of them. A
// wrongly shown reward therefore points straight at the condition that was ignored.
TEST_F(LoseScreenTest, MilestoneRewardShowsOnlyWhileItIsAtStake) {
    Zarvo::MilestoneRewardData row;
    row.level = 5;
    row.type = Zarvo::RewardType::Gold;
    row.amount = 50;
    Zarvo::_BaseBehaviour::Config()->milestoneConfig.datas = {row};
    struct Case {
        const char* name;
        int level;
        bool flag;
        bool lost;
        GamePlayMode mode;
        bool visible;
    };
    for (const Case& c : {Case{"at stake", 5, true, false, GamePlayMode::Normal, true},
                          Case{"flag off", 5, false, false, GamePlayMode::Normal, false},
                          Case{"lost before", 5, true, true, GamePlayMode::Normal, false},
                          Case{"not a milestone", 4, true, false, GamePlayMode::Normal, false},
                          Case{"other mode", 5, true, false, GamePlayMode::Hard, false}}) {
        SCOPED_TRACE(c.name);
        // Compared with the level of the configured reward row, 5, so level 4 has nothing at
        // stake.
        Profile().levelTracking = c.level;
        Profile().isLoseLevel = c.lost;
        GameState().isHaveMilestone = c.flag;
        group->gamePlayMode = c.mode;
        // Blanked so that "x50" must have been written by this showing and cannot be left over
        // from an earlier one.
        screen->milestoneUI->quantityText->SetText("");
        Open(LoseType::OutOfMoves);
        EXPECT_EQ(screen->milestoneUI->gameObject()->activeSelf(), c.visible);
        if (c.visible) {
            EXPECT_EQ(screen->milestoneUI->quantityText->text(), "x50");
        }
        screen->Hide();
        Frames(30);
    }
}

} // namespace
