// The pause menu as its layout builds it: the switches write the profile and save at once, restart asks
// the retry-milestone warning first only while the reward is at stake (and the warning's retry closes it
// and starts the level again), resume stays while the shop has no popup to open, home leaves the milestone
// alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screens/PopupsLayout.h"
#include "core/data/GameConfig.h"
#include "core/ui/ButtonSwitch.h"
#include "core/ui/Popups.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "flow/PopupRetryMilestone.h"
#include "flow/PopupSetting.h"
#include "tests/core/ui/UITestFixture.h"

namespace {

using Zarvo::GamePlayMode;

// Runs the real popups on the UI scene, so the clicks go through the same buttons and wiring that
// the layout sets up.
class PopupSettingTest : public uitest::UISceneTest {
protected:
    // Adds the level-flow popups, the menu and the warning among them, to the popup root before
    // the tests look them up.
    void BuildExtra(engine::GameObject*) override { Zarvo::App::BuildLevelFlowPopups(*ui->Popups); }

    Zarvo::PopupSetting* Menu() const { return ui->Popups->PopupSetting(); }
    Zarvo::PopupRetryMilestone* Warning() const { return Zarvo::Popups::PopupRetryMilestone(); }
    // The menu open and done animating, the recorder cleared.
    Zarvo::PopupSetting* OpenMenu() {
        Zarvo::PopupSetting* menu = Menu();
        menu->Show();
        // Gives the opening animation time to finish, since a hide is ignored until then.
        Frames(30);
        // Events raised while opening are dropped here, so later counts hold only what the test's
        // own clicks caused.
        recorder->events.clear();
        return menu;
    }
    static void Click(const engine::Handle<engine::UI::Button>& button) {
        // A failed assert returns from this helper only; the test goes on, with the failure
        // recorded and no click sent.
        ASSERT_TRUE(button && button->gameObject()->activeInHierarchy());
        engine::UI::EventSystem::ExecuteClick(button->gameObject());
    }
    // A switch is clicked through its own object, without the check for being active that the
    // button version makes.
    static void Click(const engine::Handle<Zarvo::ButtonSwitch>& button) {
        engine::UI::EventSystem::ExecuteClick(button->gameObject());
    }
};

TEST_F(PopupSettingTest, EachSwitchFlipsItsSettingSavesAtOnceAndShowsTheSavedState) {
    struct Case {
        const char* name;
        // Pointers to members let one loop run the same steps on three different switches and
        // profile fields.
        engine::Handle<Zarvo::ButtonSwitch> Zarvo::PopupSetting::*button;
        bool Zarvo::PlayerSecret::*setting;
    };
    const Case cases[] = {
        {"sound", &Zarvo::PopupSetting::btnSound, &Zarvo::PlayerSecret::isHaveSound},
        {"vibration", &Zarvo::PopupSetting::btnVibrate, &Zarvo::PlayerSecret::isHaveVibrate},
        {"emote", &Zarvo::PopupSetting::btnEmote, &Zarvo::PlayerSecret::isHaveEmote}};
    for (const Case& c : cases) {
        Zarvo::PopupSetting* menu = OpenMenu();
        const auto& button = menu->*c.button;
        // Reads the sprite anew at each call, so it shows the state after the latest click. The
        // cast is unchecked: the button's target graphic must be an Image.
        const auto picture = [&] {
            return dynamic_cast<engine::UI::Image*>(button->Button()->targetGraphic())->sprite();
        };
        // Each setting must start on, or the first click would switch it on and the checks below
        // would be reversed.
        ASSERT_TRUE(Profile().*c.setting) << c.name;
        EXPECT_EQ(picture(), button->SpriteEnable) << c.name;

        Click(button);
        EXPECT_FALSE(Profile().*c.setting) << c.name;
        EXPECT_EQ(picture(), button->SpriteDisable) << c.name;
        EXPECT_EQ(recorder->Count("SAVE_DATA"), 1) << c.name << ": saved at the click";

        // Reopened, the menu shows what the profile holds, whatever the picture showed before.
        menu->Hide();
        Frames(30);
        // Changed behind the menu's back while it is closed: the picture still shows off, so only
        // a refresh on opening can make the next check pass.
        Profile().*c.setting = true;
        OpenMenu();
        EXPECT_EQ(picture(), button->SpriteEnable) << c.name;
        // Two clicks flip the setting off and on again, so it ends as it began.
        Click(button);
        Click(button);
        EXPECT_TRUE(Profile().*c.setting) << c.name;
        // Closed with time to finish, so the next case opens the menu from a settled state.
        menu->Hide();
        Frames(30);
    }
}

TEST_F(PopupSettingTest, RestartAsksAboutTheMilestoneOnlyWhileItsRewardIsAtStake) {
    struct Case {
        const char* name;
        bool isMilestoneOn;
        int level;
        bool isLostBefore;
        GamePlayMode mode;
        bool isAsked;
    };
    const Case cases[] = {
        {"milestone level", true, 7, false, GamePlayMode::Normal, true},
        {"already given up", true, 7, true, GamePlayMode::Normal, false},
        {"no milestone at 8", true, 8, false, GamePlayMode::Normal, false},
        {"feature off", false, 7, false, GamePlayMode::Normal, false},
        {"hard mode", true, 7, false, GamePlayMode::Hard, false},
    };
    for (const Case& c : cases) {
        GameState().isHaveMilestone = c.isMilestoneOn;
        // Both level fields are set together, so the result does not depend on which of them the
        // milestone check reads.
        Profile().level = Profile().levelTracking = c.level;
        Profile().isLoseLevel = c.isLostBefore;
        gamePlay->gamePlayMode = c.mode;
        Zarvo::PopupSetting* menu = OpenMenu();
        Click(menu->btnRestart);
        // The warning and the restart exclude each other: either the popup shows and no game event
        // is raised, or the level restarts at once with one NEW_GAME and one PUSH_REPLAY.
        EXPECT_EQ(Warning()->IsShow(), c.isAsked) << c.name;
        EXPECT_EQ(recorder->Count("GamePlay.NEW_GAME"), c.isAsked ? 0 : 1) << c.name;
        EXPECT_EQ(recorder->Count("Service.PUSH_REPLAY"), c.isAsked ? 0 : 1) << c.name;
        // A restart gives the Normal level's reward up; asking changes nothing yet.
        const bool isGivenUp = c.isLostBefore || (!c.isAsked && c.mode == GamePlayMode::Normal);
        // With the feature off, the restart still sets isLoseLevel, because the mode is Normal; in
        // the hard-mode case it stays false.
        EXPECT_EQ(Profile().isLoseLevel, isGivenUp) << c.name;
        Frames(30); // a popup ignores a hide while it opens
        // Which popups are open depends on the case, so only those still showing are hidden.
        if (Warning()->IsShow()) Warning()->Hide();
        if (menu->IsShow()) menu->Hide();
        Frames(30);
    }
}

TEST_F(PopupSettingTest, TheWarningsRetryGivesTheRewardUpClosesItAndStartsTheLevel) {
    GameState().isHaveMilestone = true;
    Zarvo::MilestoneRewardData reward;
    reward.level = 7;
    reward.type = Zarvo::RewardType::Gold;
    reward.amount = 100;
    // Replaces the whole list, so level 7 has exactly this one reward and the text to expect is
    // known.
    Zarvo::Pool::Get<Zarvo::GameConfig>()->milestoneConfig.datas = {reward};
    Profile().level = Profile().levelTracking = 7;
    // Some progress on the level, so the test can see that the retry clears the list of cars
    // already out.
    Profile().lstCarsOut = {"Car_1", "Car_2"};
    Click(OpenMenu()->btnRestart);
    // The warning opens during these frames; pressing retry earlier would have its hide ignored.
    Frames(30);
    Zarvo::PopupRetryMilestone* warning = Warning();
    ASSERT_TRUE(warning->IsShow());
    EXPECT_EQ(warning->txtReward->text(), "x100") << "the reward of level 7";

    // Drops what opening the warning raised, so the count below belongs to the retry button.
    recorder->events.clear();
    Click(warning->btnRetry);
    // Checked with no frame in between: the popup counts as hidden straight away, while its object
    // leaves the scene only after the closing frames below.
    EXPECT_FALSE(warning->IsShow()) << "closed before the new level";
    EXPECT_TRUE(Profile().isLoseLevel);
    EXPECT_TRUE(Profile().lstCarsOut.empty());
    EXPECT_EQ(recorder->Count("GamePlay.NEW_GAME"), 1);
    // A second press while it closes starts nothing more.
    engine::UI::EventSystem::ExecuteClick(warning->btnRetry->gameObject());
    // Checked on the count from the first press: it must still be one, or a double tap would start
    // the level twice.
    EXPECT_EQ(recorder->Count("GamePlay.NEW_GAME"), 1);
    Frames(30);
    EXPECT_FALSE(warning->gameObject()->activeInHierarchy());

    // Cancel closes and leaves everything as it was.
    Profile().isLoseLevel = false;
    // The flag was reset above because a reward already given up brings no warning. OpenMenu also
    // clears the recorder, so the zero count below covers just this round.
    Click(OpenMenu()->btnRestart);
    Frames(30);
    Click(Warning()->btnCancel);
    Frames(30);
    EXPECT_FALSE(Warning()->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Profile().isLoseLevel);
    EXPECT_EQ(recorder->Count("GamePlay.NEW_GAME"), 0);
}

TEST_F(PopupSettingTest, WithoutTheShopsPopupResumeKeepsItsPlaceAndHomeLeavesTheMilestoneAlone) {
    GameState().isHaveShop = true;
    GameState().isHaveHome = true;
    GameState().isHaveMilestone = true;
    Profile().level = Profile().levelTracking = 7;
    Zarvo::PopupSetting* menu = OpenMenu();
    // The feature flag alone does not bring the button up; in that case resume must keep its
    // place, or the player could not get back to the level from here.
    EXPECT_FALSE(menu->btnShop->gameObject()->activeSelf()) << "the shop is on, but its popup is not there";
    EXPECT_TRUE(menu->btnResume->gameObject()->activeSelf());
    EXPECT_FALSE(menu->btnPolicy->gameObject()->activeSelf()) << "no privacy page is configured";

    Click(menu->btnHome);
    EXPECT_EQ(recorder->Count("SHOW_HOME"), 1);
    // The level is a milestone with its reward at stake, the same state in which restart would
    // ask, yet home neither asks nor gives the reward up.
    EXPECT_FALSE(Warning()->IsShow());
    EXPECT_FALSE(Profile().isLoseLevel);
    EXPECT_FALSE(menu->IsShow());
}

} // namespace
