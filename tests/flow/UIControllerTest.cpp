/*
 * Drives the UI by raising named events and checks what follows: which screen is shown, which
 * object is the current game state, which sounds are recorded and which counters are visible. The
 * main fixture builds bare screens, all switched off, and later fixtures vary it by leaving out
 * the home screen or adding the match invitation popup. Screens, profile and game state last for a
 * whole test, so tests that loop over cases reset what the previous round left. A separate fixture
 * needs no scene: it fills the pool with game and player data, fakes the clock and calls the
 * remove-ads rule directly.
 */
#include <gtest/gtest.h>

#include "app/screens/TryMatchingLayout.h"
#include "core/util/DateTime.h"
#include "engine/RunContext.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "flow/PopupTryMatching.h"
#include "flow/ScreenHome.h"
#include "flow/ScreenInGame.h"
#include "flow/ScreenLevelLose.h"
#include "flow/ScreenLevelWin.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "tests/core/ui/UITestFixture.h"

namespace uitest {
namespace {

using Zarvo::LoseType;

class UIControllerTest : public UISceneTest {
protected:
    std::vector<std::string> ScreenNames() const override { return {}; }
    // Read while BuildExtra runs. An override returning false leaves home null, which Shown and
    // the loop that switches screens off both accept.
    virtual bool WithHome() const { return true; }
    void BuildExtra(engine::GameObject* root) override {
        auto make = [&](const std::string& name) {
            engine::GameObject* go = scene->CreateGameObject(name, root->transform());
            return go;
        };
        engine::GameObject* inGameObject = make("ScreenInGame");
        inGame = inGameObject->AddComponent<Zarvo::ScreenInGame>();
        // The counter text gets a box of its own as parent, because the tests judge visibility by
        // the active state of txtMovesLeft's parent rather than by the text itself.
        engine::GameObject* movesBox = scene->CreateGameObject("MovesBox", inGameObject->transform());
        inGame->txtMovesLeft =
            scene->CreateGameObject("Moves", movesBox->transform())->AddComponent<engine::UI::Text>();
        inGame->txtLevelTrafficEscape =
            scene->CreateGameObject("LevelTE", inGameObject->transform())->AddComponent<engine::UI::Text>();
        if (WithHome()) home = make("ScreenHome")->AddComponent<Zarvo::ScreenHome>();
        win = make("ScreenLevelWin")->AddComponent<Zarvo::ScreenLevelWin>();
        engine::GameObject* loseObject = make("ScreenLevelLose");
        lose = loseObject->AddComponent<Zarvo::ScreenLevelLose>();
        lose->objOutOfMoves = scene->CreateGameObject("OutOfMoves", loseObject->transform());
        lose->objStuck = scene->CreateGameObject("Stuck", loseObject->transform());
        // The list is typed by the common base since the four pointers have different classes.
        // Starting inactive matters: a screen seen later must have been opened by an event. The
        // null check covers a missing home.
        for (engine::Component* c : std::initializer_list<engine::Component*>{inGame, home, win, lose})
            if (c) c->gameObject()->SetActive(false);
    }
    void Raise(const std::string& name, Zarvo::EventParam param = {}) {
        Zarvo::EventController::RaiseEvent(name, std::move(param));
    }
    // The lose reason travels as the second boxed value, with the first left empty.
    static Zarvo::EventParam Lose(LoseType type) {
        return Zarvo::EventParam(Zarvo::Boxed(), Zarvo::Boxed(type));
    }
    // Needs both the screen's own flag and an active object, so a screen that is only half opened
    // or half closed counts as not shown. Null gives false.
    static bool Shown(const Zarvo::ScreenUI* s) { return s && s->IsShow() && s->gameObject()->activeSelf(); }

    Zarvo::ScreenInGame* inGame = nullptr;
    Zarvo::ScreenHome* home = nullptr;
    Zarvo::ScreenLevelWin* win = nullptr;
    Zarvo::ScreenLevelLose* lose = nullptr;
};

TEST_F(UIControllerTest, NewGameShowsTheInGameScreenSetUpWithoutCounters) {
    // Both panels are switched on first; otherwise finding them off after the event would prove
    // nothing.
    ui->SetActiveGoldPanel(true);
    ui->SetActiveTicketPanel(true);
    Profile().level = 7;
    Raise("GamePlay.NEW_GAME");
    EXPECT_TRUE(Shown(inGame));
    EXPECT_EQ(gamePlay->GameState(), inGame);
    EXPECT_FALSE(IsOn(hud.gold));
    EXPECT_FALSE(IsOn(hud.ticket));
    EXPECT_EQ(inGame->txtLevelTrafficEscape->text(), "Lv.7");
    EXPECT_TRUE(inGame->txtMovesLeft->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(UIControllerTest, NewGameOnADriveOutLevelHidesTheInGameControls) {
    engine::GameObject* driveOutObject = scene->CreateGameObject("DriveOut");
    Zarvo::Pool::Set<Zarvo::DriveOut::DriveOutGroup>(
        driveOutObject->AddComponent<Zarvo::DriveOut::DriveOutGroup>());
    Raise("GamePlay.NEW_GAME");
    EXPECT_TRUE(Shown(inGame));
    EXPECT_FALSE(inGame->txtMovesLeft->transform()->parent()->gameObject()->activeSelf());
    // The test switches the group's object off but does not touch the pool entry itself. The box
    // coming back on the next new game shows that a group has to be active to hide it.
    driveOutObject->SetActive(false);
    Raise("GamePlay.NEW_GAME");
    EXPECT_TRUE(inGame->txtMovesLeft->transform()->parent()->gameObject()->activeSelf());
}

// Two outcome events raised in order, and the one sound that may be heard, which belongs to the
// first.
struct OutcomeCase {
    const char* first;
    const char* second;
    const char* sound;
};

// Covers all four pairs of win and lose, including the same event twice, since a repeat must not
// play its sound again.
TEST_F(UIControllerTest, OnlyTheFirstOutcomeOfALevelCounts) {
    for (const OutcomeCase& c :
         {OutcomeCase{"GamePlay.LEVEL_WIN", "GamePlay.LEVEL_LOSE", "Sound.SOUND_WIN"},
          OutcomeCase{"GamePlay.LEVEL_WIN", "GamePlay.LEVEL_WIN", "Sound.SOUND_WIN"},
          OutcomeCase{"GamePlay.LEVEL_LOSE", "GamePlay.LEVEL_WIN", "Sound.SOUND_LOSE"},
          OutcomeCase{"GamePlay.LEVEL_LOSE", "GamePlay.LEVEL_LOSE", "Sound.SOUND_LOSE"}}) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        ui->HideAllScreens();
        Raise("GamePlay.NEW_GAME");
        GameState().isGameOver = false; // the game flow clears it when a level starts
        // Drops what earlier rounds and this round's NEW_GAME recorded, so the sound counts below
        // belong to the two outcomes alone.
        recorder->events.clear();
        Raise(c.first);
        Raise(c.second);
        // Gives a screen wrongly opened by the second event a few frames to appear before the
        // checks.
        Frames(5);
        EXPECT_TRUE(GameState().isGameOver);
        EXPECT_EQ(recorder->Count("Sound.SOUND_WIN") + recorder->Count("Sound.SOUND_LOSE"), 1);
        EXPECT_EQ(recorder->Count(c.sound), 1);
        const bool isWin = std::string(c.first) == "GamePlay.LEVEL_WIN";
        EXPECT_EQ(Shown(win), isWin);
        EXPECT_EQ(Shown(lose), !isWin);
        // The cast gives both branches of the conditional a common type; pointers to two different
        // screen classes would not compile here.
        EXPECT_EQ(gamePlay->GameState(), isWin ? static_cast<engine::Component*>(win) : lose);
    }
}

// The sound is expected at once and only the screen waits. 84 frames make 1.4 s and 9 more make
// 1.55 s, so the two checks sit on either side of the 1.5 s delay.
TEST_F(UIControllerTest, MatchWinShowsTheWinScreenAfterADelayInRealTime) {
    GameState().isHaveMatchGame = true;
    gamePlay->gamePlayMode = Zarvo::GamePlayMode::Matching;
    engine::Time::SetTimeScale(0.0f); // the delay ignores the time scale
    Raise("GamePlay.LEVEL_WIN");
    EXPECT_EQ(recorder->Count("Sound.SOUND_WIN"), 1);
    Frames(84, 1.0 / 60.0); // 1.4 s
    EXPECT_FALSE(Shown(win));
    Frames(9, 1.0 / 60.0); // past 1.5 s
    EXPECT_TRUE(Shown(win));
    // The time scale is set through a static call, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(UIControllerTest, LoseSetsTheReasonOrKeepsTheLastOne) {
    Raise("GamePlay.LEVEL_LOSE", Lose(LoseType::Stuck));
    EXPECT_TRUE(Shown(lose));
    EXPECT_TRUE(lose->objStuck->activeSelf());
    EXPECT_FALSE(lose->objOutOfMoves->activeSelf());

    // While this flag is set a further outcome is ignored, so it must be cleared before the next
    // lose event. Hiding the screen then makes the following Shown check depend on that event.
    GameState().isGameOver = false;
    ui->HideScreen(lose, false);
    Raise("GamePlay.LEVEL_LOSE");
    EXPECT_TRUE(Shown(lose));
    EXPECT_TRUE(lose->objStuck->activeSelf());

    // A payload of another kind keeps the last reason too.
    GameState().isGameOver = false;
    ui->HideScreen(lose, false);
    // The text "stuck" is no LoseType, so it must not be read as a reason even though it sits in
    // the slot where one is expected.
    Raise("GamePlay.LEVEL_LOSE", Zarvo::EventParam(Zarvo::Boxed(), Zarvo::Boxed(std::string("stuck"))));
    EXPECT_TRUE(Shown(lose));
    EXPECT_TRUE(lose->objStuck->activeSelf());
}

// The sound does not wait, the screen does. At 60 frames a second the checks fall at 0.4 s, still
// hidden, and after 36 frames at 0.6 s, shown with its reason.
TEST_F(UIControllerTest, LoseWithTheSagaMapWaitsForTheInterstitialStep) {
    GameState().isHaveSagaMap = true;
    Raise("GamePlay.LEVEL_LOSE", Lose(LoseType::OutOfMoves));
    EXPECT_EQ(recorder->Count("Sound.SOUND_LOSE"), 1);
    EXPECT_FALSE(Shown(lose));
    Frames(24); // 0.4 s
    EXPECT_FALSE(Shown(lose));
    Frames(12);
    EXPECT_TRUE(Shown(lose));
    EXPECT_TRUE(lose->objOutOfMoves->activeSelf());
}

TEST_F(UIControllerTest, ContinueGoesBackToTheInGameScreenWithoutCounters) {
    Raise("GamePlay.NEW_GAME");
    Raise("GamePlay.LEVEL_LOSE", Lose(LoseType::OutOfMoves));
    EXPECT_TRUE(IsOn(hud.gold)); // the lose screen shows them
    lose->Hide();                // as its continue does
    Raise("GamePlay.LEVEL_CONTINUE");
    EXPECT_TRUE(Shown(inGame));
    EXPECT_EQ(gamePlay->GameState(), inGame);
    EXPECT_FALSE(IsOn(hud.gold));
    EXPECT_FALSE(IsOn(hud.ticket));
}

TEST_F(UIControllerTest, ShowHomeShowsTheHomeScreenWithOrWithoutTheSagaMap) {
    for (const bool saga : {false, true}) {
        SCOPED_TRACE(saga ? "saga" : "plain");
        GameState().isHaveSagaMap = saga;
        ui->HideAllScreens();
        recorder->events.clear();
        Raise("SHOW_HOME");
        EXPECT_TRUE(Shown(home));
        // With a home screen present, showing it must not start a level; the fixture without one
        // expects the opposite.
        EXPECT_EQ(recorder->Count("GamePlay.NEW_GAME"), 0);
    }
}

TEST_F(UIControllerTest, CustomLevelHidesTheHome) {
    // Home is opened first so that the custom level has something to hide.
    Raise("SHOW_HOME");
    Raise("GamePlay.NEW_GAME_CUSTOM");
    EXPECT_TRUE(Shown(inGame));
    EXPECT_FALSE(Shown(home));
}

class UIControllerNoHomeTest : public UIControllerTest {
protected:
    bool WithHome() const override { return false; }
};

TEST_F(UIControllerNoHomeTest, ShowHomeWithoutAHomeScreenStartsTheNormalProgression) {
    // Starts from Hard so that ending in Normal proves the mode was changed.
    gamePlay->gamePlayMode = Zarvo::GamePlayMode::Hard;
    Raise("SHOW_HOME");
    EXPECT_TRUE(log.Contains("SHOW_HOME without a home screen"));
    EXPECT_EQ(recorder->Count("GamePlay.NEW_GAME"), 1);
    EXPECT_EQ(gamePlay->gamePlayMode, Zarvo::GamePlayMode::Normal);
    EXPECT_TRUE(Shown(inGame));
}

TEST_F(UIControllerTest, TicketChangeRefreshesTheCounter) {
    // Writes the field directly, so the new number can reach the label through the event raised
    // next.
    Profile().ticket = 12;
    Raise("GamePlay.TICKET_CHANGE");
    EXPECT_EQ(Number(hud.ticket), "12");
}

// The remove-ads offer, on the device clock (local time, the zone fixed at UTC).
class RemoveAdsRuleTest : public ::testing::Test {
protected:
    // Sets up a player who meets every condition of the offer except the date, which each test
    // supplies through SetClock. A test can then break one condition and know that a refusal comes
    // from it.
    void SetUp() override {
        engine::RunContext::Reset();
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
        // A zero offset for every instant makes local time equal UTC, so the midnight check does
        // not depend on the machine's time zone.
        engine::Time::SetLocalOffset([](int64_t) { return 0; });
        Zarvo::_BaseBehaviour::Game()->isHaveSuggestNoads = true;
        Zarvo::PlayerSecret& p = *Zarvo::_BaseBehaviour::PlayerData();
        p.installDate = Zarvo::DateTime(2024, 3, 10, 15, 0, 0, 0, Zarvo::DateTimeKind::Local);
        p.session = 2;
        p.level = 10;
    }
    // The clock and offset hooks are static, so they are replaced with empty functions to keep the
    // fake time out of other tests.
    void TearDown() override {
        engine::Time::SetWallClock({});
        engine::Time::SetLocalOffset({});
        engine::RunContext::Reset();
    }
    // Takes a day and time in March 2024. The clock hook returns microseconds, hence the factor:
    // day 11 at 00:00 is 1710115200 s, returned as 1710115200000000.
    static void SetClock(int day, int hour, int minute) {
        const int64_t seconds =
            Zarvo::DateTime(2024, 3, day, hour, minute, 0, 0, Zarvo::DateTimeKind::Utc).ToUnixSeconds();
        engine::Time::SetWallClock([seconds] { return seconds * 1'000'000; });
    }
};

// The install was at 15:00 on the 10th. The offer is refused at 23:59 that day and due one minute
// later, only 9 hours after the install, so the rule compares calendar days and not a 24-hour
// span.
TEST_F(RemoveAdsRuleTest, OfferedFromTheMidnightAfterTheInstall) {
    SetClock(10, 23, 59);
    EXPECT_FALSE(Zarvo::UIController::IsRemoveAdsOfferDue());
    SetClock(11, 0, 0);
    EXPECT_TRUE(Zarvo::UIController::IsRemoveAdsOfferDue());
}

TEST_F(RemoveAdsRuleTest, EveryOtherConditionMustHold) {
    SetClock(12, 9, 0);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Zarvo::Game&, Zarvo::PlayerSecret&);
    };
    // Each row breaks one condition. Session 1 and level 9 lie just below the accepted 2 and 10,
    // which pins both limits exactly.
    const Case cases[] = {
        {"flag off", [](Zarvo::Game& g, Zarvo::PlayerSecret&) { g.isHaveSuggestNoads = false; }},
        {"no ads bought", [](Zarvo::Game&, Zarvo::PlayerSecret& p) { p.isNoAds = true; }},
        {"starter pack bought", [](Zarvo::Game&, Zarvo::PlayerSecret& p) { p.isBoughtStarterPack = true; }},
        {"first session", [](Zarvo::Game&, Zarvo::PlayerSecret& p) { p.session = 1; }},
        {"level 9", [](Zarvo::Game&, Zarvo::PlayerSecret& p) { p.level = 9; }},
    };
    // Confirms the untouched data passes; without this the refusals below could have some other
    // cause.
    EXPECT_TRUE(Zarvo::UIController::IsRemoveAdsOfferDue());
    for (const Case& c : cases) {
        // Keeps the good values to write back after the check, so that changes do not add up from
        // row to row. Contents are assigned through the pointers, leaving the pooled objects
        // themselves in place.
        Zarvo::Game game = *Zarvo::_BaseBehaviour::Game();
        Zarvo::PlayerSecret player = *Zarvo::_BaseBehaviour::PlayerData();
        Zarvo::Game changedGame = game;
        Zarvo::PlayerSecret changedPlayer = player;
        c.change(changedGame, changedPlayer);
        *Zarvo::_BaseBehaviour::Game() = changedGame;
        *Zarvo::_BaseBehaviour::PlayerData() = changedPlayer;
        EXPECT_FALSE(Zarvo::UIController::IsRemoveAdsOfferDue()) << c.name;
        *Zarvo::_BaseBehaviour::Game() = game;
        *Zarvo::_BaseBehaviour::PlayerData() = player;
    }
}

// The match mode's invitation, opened by the UI controller at a level's start.
class TryMatchingTest : public UIControllerTest {
protected:
    void BuildExtra(engine::GameObject* root) override {
        UIControllerTest::BuildExtra(root);
        offer = Zarvo::App::BuildPopupTryMatching(ui->Popups->gameObject());
    }
    // Runs the base configuration first, so the match flag set here is the value that stays.
    void Configure(Zarvo::Game& game, Zarvo::PlayerSecret& player) override {
        UIControllerTest::Configure(game, player);
        game.isHaveMatchGame = true;
    }
    Zarvo::PopupTryMatching* offer = nullptr;
};

TEST_F(TryMatchingTest, OpensAtEveryTenthNormalLevelUntilTheMatchModeWasEntered) {
    struct Case {
        int level;
        Zarvo::GamePlayMode mode;
        bool entered;
        bool flag;
        bool opens;
    };
    // The offer comes one level after each multiple of ten: 11, 21 and 101 open it, 10 and 12 do
    // not. Level 1 also follows a multiple, zero, but is excluded. The last three rows use fitting
    // levels and fail on mode, on having entered before and on the flag.
    const Case cases[] = {
        {11, Zarvo::GamePlayMode::Normal, false, true, true},
        {21, Zarvo::GamePlayMode::Normal, false, true, true},
        {101, Zarvo::GamePlayMode::Normal, false, true, true},
        {1, Zarvo::GamePlayMode::Normal, false, true, false},
        {10, Zarvo::GamePlayMode::Normal, false, true, false},
        {12, Zarvo::GamePlayMode::Normal, false, true, false},
        {11, Zarvo::GamePlayMode::Matching, false, true, false},
        {21, Zarvo::GamePlayMode::Normal, true, true, false},
        {21, Zarvo::GamePlayMode::Normal, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " mode " +
                     std::to_string(static_cast<int>(c.mode)) + (c.entered ? " entered" : "") +
                     (c.flag ? "" : " no flag"));
        Profile().level = c.level;
        Profile().isEnterMatchingMode = c.entered;
        GameState().isHaveMatchGame = c.flag;
        gamePlay->gamePlayMode = c.mode;
        Raise("GamePlay.NEW_GAME");
        Frames(30); // the offer's opening
        EXPECT_TRUE(Shown(inGame));
        EXPECT_EQ(c.opens, Shown(offer));
        // Presses continue only if the popup is open, which also closes it for the next row; the
        // checks after this block hold for both kinds of row.
        if (Shown(offer)) {
            EXPECT_TRUE(ui->isPausing()) << "the level waits while the offer is open";
            offer->btnContinue->onClick.Invoke();
            Frames(30);
        }
        EXPECT_FALSE(Shown(offer));
        EXPECT_EQ(c.mode, gamePlay->gamePlayMode) << "continue keeps the level";
    }
}

TEST_F(TryMatchingTest, PlayMatchStartsAMatchLevelAndCloses) {
    Profile().level = 21;
    Raise("GamePlay.NEW_GAME");
    Frames(30);
    ASSERT_TRUE(Shown(offer));
    // Forgets the event that opened the offer, so the count of one below is the new game started
    // by the button.
    recorder->events.clear();
    offer->btnPlayMatching->onClick.Invoke();
    Frames(30);
    EXPECT_EQ(Zarvo::GamePlayMode::Matching, gamePlay->gamePlayMode);
    EXPECT_EQ(1, recorder->Count("GamePlay.NEW_GAME"));
    // The level is still 21, which would fit the offer, but the mode is now Matching and that
    // rules it out.
    EXPECT_FALSE(Shown(offer)) << "not opened again for the match level, and closed";
    EXPECT_TRUE(Shown(inGame));
}

} // namespace
} // namespace uitest
