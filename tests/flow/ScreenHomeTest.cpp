// The plain home screen as the game builds it: its level labels, the match layout, the play buttons and
// the no-ads button's two ways.
#include <gtest/gtest.h>

#include "app/screens/HomeLayout.h"
#include "core/data/IapPackages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/ScreenHome.h"
#include "tests/core/ui/UITestFixture.h"

namespace uitest {
namespace {

class ScreenHomeTest : public UISceneTest {
protected:
    std::vector<std::string> ScreenNames() const override { return {}; }
    void BuildExtra(engine::GameObject* root) override { home = Zarvo::App::BuildScreenHome(root); }
    void Configure(Zarvo::Game& game, Zarvo::PlayerSecret& player) override {
        UISceneTest::Configure(game, player);
        game.isHaveHome = true;
        player.level = 12;
        player.levelMatch = 4;
    }
    // A null component counts as off, and activeInHierarchy also needs the ancestors active, so a
    // button hidden by its layout's parent reads as off too.
    static bool On(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    Zarvo::ScreenHome* home = nullptr;
};

TEST_F(ScreenHomeTest, ShowsTheLevelAndThePlayButtonsOfItsLayout) {
    // One home serves both layouts: it is hidden and shown again after the flag flips. The labels
    // are checked in both passes, so the layout that is not on view must be filled too.
    for (const bool match : {false, true}) {
        SCOPED_TRACE(match ? "match layout" : "plain layout");
        GameState().isHaveMatchGame = match;
        ui->HideAllScreens();
        ui->ShowScreen(home);
        EXPECT_EQ("Level 12", home->txtLevel->text());
        EXPECT_EQ(!match, On(home->btnPlay.Get()));
        EXPECT_EQ(match, On(home->btnPlayEscape.Get()));
        EXPECT_EQ(match, On(home->btnPlayMatching.Get()));
        EXPECT_EQ("LEVEL 12", home->txtLevelEscape->text());
        EXPECT_EQ("LEVEL 4", home->txtLevelMatching->text());
    }
}

TEST_F(ScreenHomeTest, EachPlayButtonStartsItsModeAndLeavesTheHome) {
    struct Case {
        // Takes the screen as an argument, so the lambdas capture nothing and convert to this
        // plain function pointer.
        engine::UI::Button* (*button)(Zarvo::ScreenHome&);
        Zarvo::GamePlayMode mode;
    };
    const Case cases[] = {
        {[](Zarvo::ScreenHome& h) { return h.btnPlay.Get(); }, Zarvo::GamePlayMode::Normal},
        {[](Zarvo::ScreenHome& h) { return h.btnPlayEscape.Get(); }, Zarvo::GamePlayMode::Normal},
        {[](Zarvo::ScreenHome& h) { return h.btnPlayMatching.Get(); }, Zarvo::GamePlayMode::Matching},
    };
    for (const Case& c : cases) {
        // Hard is what none of the cases expects, so a button that leaves the mode alone fails
        // here.
        gamePlay->gamePlayMode = Zarvo::GamePlayMode::Hard;
        ui->HideAllScreens();
        ui->ShowScreen(home);
        recorder->events.clear();
        engine::UI::Button* button = c.button(*home);
        SCOPED_TRACE(button->gameObject()->name());
        // Invoke runs the listeners directly, so a button can be pressed whichever layout is on
        // view.
        button->onClick.Invoke();
        EXPECT_EQ(c.mode, gamePlay->gamePlayMode);
        EXPECT_EQ(1, recorder->Count("GamePlay.NEW_GAME"));
        EXPECT_FALSE(home->IsShow());
    }
}

TEST_F(ScreenHomeTest, NoAdsShowsUntilBoughtAndBuysWithoutThePacksOffer) {
    GameState().isHaveNoAds = true;
    GameState().isHaveMatchGame = true;
    ui->ShowScreen(home);
    EXPECT_TRUE(On(home->btnNoads.Get()));
    EXPECT_TRUE(On(home->btnNoAds2.Get()));

    // Without the packs the button asks the store for the no-ads package itself; both buttons do.
    for (engine::UI::Button* button : {home->btnNoads.Get(), home->btnNoAds2.Get()}) {
        recorder->events.clear();
        button->onClick.Invoke();
        // An ASSERT, because the next line dereferences the event that Last finds.
        ASSERT_EQ(1, recorder->Count("IAP_BUY_PACKAGES")) << button->gameObject()->name();
        const Zarvo::EventParam& param = recorder->Last("IAP_BUY_PACKAGES")->param;
        EXPECT_EQ(std::optional(Zarvo::IapPackages::NoAds), param.p0.Get<Zarvo::IapPackages>());
        EXPECT_EQ(home, param.sender.GetObject<Zarvo::ScreenHome>());
    }

    Profile().isNoAds = true;
    // The profile flag was written directly, so the UI is told by hand to bring the buttons in
    // line with it.
    ui->UpdateNoAds();
    EXPECT_FALSE(On(home->btnNoads.Get()));
    EXPECT_FALSE(On(home->btnNoAds2.Get()));
}

} // namespace
} // namespace uitest
