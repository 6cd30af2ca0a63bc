/*
 * Checks how the UI group keeps track of the screens on show. Showing a screen gives it an order
 * number, the focus and the place of current game state; hiding it hands focus and state to a
 * screen that remains. The tests drive stub screens from the shared fixture through the group and
 * compare order, focus, pause and game state after each step. The rest covers the gold and ticket
 * counters, their buy buttons and the click sound on buttons.
 */
#include <gtest/gtest.h>

#include "core/ui/ButtonSound.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/core/ui/UITestFixture.h"

namespace uitest {
namespace {

using Zarvo::ScreenUI;

class UIGroupTest : public UISceneTest {
protected:
    // The state is compared by pointer with a screen, because the group makes the screen itself
    // the game state.
    engine::Component* State() const { return gamePlay->GameState(); }
};

TEST_F(UIGroupTest, RegistersEveryScreenInHierarchyOrder) {
    std::vector<ScreenUI*> expected(screens.begin(), screens.end());
    std::vector<ScreenUI*> listed = ui->ListScreen();
    // The popup sits under "Popups", which comes before the screens.
    ASSERT_EQ(listed.size(), expected.size() + 1);
    EXPECT_EQ(listed.front(), popup);
    // The popup is taken off the front so that the rest can be compared with the fixture's
    // screens, order included.
    listed.erase(listed.begin());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(Zarvo::_BaseBehaviour::UI(), ui);
    EXPECT_EQ(Zarvo::Pool::Find<StubScreen>(), screens.back()); // one entry per type: the last registered
}

TEST_F(UIGroupTest, PopupTakesFocusAndGivesItBackWhenItsHideHasFinished) {
    StubScreen* inGame = Screen("A");
    ui->ShowScreen(inGame);
    EXPECT_EQ(inGame->ShowOrder(), 1);
    EXPECT_EQ(State(), inGame);

    ui->ShowScreen(popup);
    EXPECT_EQ(popup->ShowOrder(), 2);
    EXPECT_EQ(State(), popup);
    // Losing focus is not the same as being hidden: the screen below stays on show while the popup
    // holds focus.
    EXPECT_FALSE(inGame->IsFocus());
    EXPECT_TRUE(inGame->IsShow());
    EXPECT_TRUE(ui->isPausing());
    // The opening has to finish first, so that the frames after Hide measure the closing alone.
    Frames(30); // the opening scale

    popup->Hide();
    Frames(2);
    // Still closing: nothing handed back yet.
    EXPECT_EQ(State(), popup);
    // Still 0 although this screen had focus when first shown: the stub's counter rises when focus
    // is handed back, as the 1 at the end confirms.
    EXPECT_EQ(inGame->focusGained, 0);
    Frames(30);
    EXPECT_FALSE(IsOn(popup));
    EXPECT_FALSE(ui->isPausing());
    EXPECT_EQ(State(), inGame);
    EXPECT_TRUE(inGame->IsFocus());
    EXPECT_EQ(inGame->focusGained, 1);
}

// A new screen's order is the number of screens on show, itself included. A and B get 1 and 2;
// with A hidden, C also gets 2, and D gets 3. When D goes, B and C tie at 2 and B, earlier in the
// list, takes over.
TEST_F(UIGroupTest, OrderCountsShownScreensAndTiesGoToTheEarlierInTheList) {
    StubScreen* a = Screen("A");
    StubScreen* b = Screen("B");
    StubScreen* c = Screen("C");
    StubScreen* d = Screen("D");
    ui->ShowScreen(a);
    ui->ShowScreen(b);
    EXPECT_EQ(b->ShowOrder(), 2);
    a->Hide();
    EXPECT_EQ(State(), b);
    ui->ShowScreen(c);
    EXPECT_EQ(c->ShowOrder(), 2); // like B
    ui->ShowScreen(d);
    EXPECT_EQ(d->ShowOrder(), 3);
    EXPECT_FALSE(b->IsFocus());
    EXPECT_FALSE(c->IsFocus());
    d->Hide();
    EXPECT_EQ(State(), b);
    EXPECT_TRUE(b->IsFocus());
    EXPECT_FALSE(c->IsFocus());
    EXPECT_EQ(ui->CountScreenShowing(), 2);
}

TEST_F(UIGroupTest, HideAllShowsAnAlreadyShownScreenAgain) {
    StubScreen* a = Screen("A");
    StubScreen* b = Screen("B");
    ui->ShowScreen(a);
    // This flag makes showing B hide the rest. It also means a second call for B is carried out
    // and not skipped, so its show count reaches 2.
    b->isHideAllOtherScreen = true;
    ui->ShowScreen(b);
    EXPECT_EQ(b->shows, 1);
    ui->ShowScreen(b);
    EXPECT_EQ(b->shows, 2);
    EXPECT_FALSE(a->IsShow());
    EXPECT_FALSE(IsOn(a));
    // A hidden screen's order goes back to 0, and B, now alone, is counted as 1.
    EXPECT_EQ(a->ShowOrder(), 0);
    EXPECT_EQ(b->ShowOrder(), 1);
    EXPECT_EQ(State(), b);
}

TEST_F(UIGroupTest, ShowHidesItsListsFirst) {
    StubScreen* a = Screen("A");
    StubScreen* b = Screen("B");
    StubScreen* c = Screen("C");
    StubScreen* d = Screen("D");
    ui->ShowScreen(a);
    ui->ShowScreen(b);
    ui->ShowScreen(c);
    d->listHideNoEffect = {a};
    d->listHideHaveEffect = {b};
    ui->ShowScreen(d);
    EXPECT_FALSE(a->IsShow());
    EXPECT_FALSE(b->IsShow());
    EXPECT_TRUE(c->IsShow());
    EXPECT_EQ(a->ShowOrder(), 0);
    EXPECT_EQ(b->ShowOrder(), 0);
    // The hiding comes before the counting; otherwise D would be fourth. C keeps the 3 it got when
    // shown, yet D takes the state with 2: a newly shown screen becomes current whatever the
    // orders are.
    EXPECT_EQ(d->ShowOrder(), 2); // C and D shown
    EXPECT_EQ(State(), d);
}

TEST_F(UIGroupTest, LastHideLeavesTheGameStateAlone) {
    StubScreen* a = Screen("A");
    ui->ShowScreen(a);
    ui->HideScreen(a, true);
    EXPECT_EQ(ui->CountScreenShowing(), 0);
    // With no screen left to take over, the state keeps pointing at the hidden one; it is not
    // cleared.
    EXPECT_EQ(State(), a);
    ui->HideScreen(a, false); // already hidden: nothing
    EXPECT_EQ(State(), a);
}

TEST_F(UIGroupTest, PauseFollowsTheShownScreens) {
    StubScreen* a = Screen("A");
    // This screen opts out of pausing. B is left at its default, which pauses, so one such screen
    // is enough to pause the game while A is also on show.
    a->isPauseGame = false;
    EXPECT_FALSE(ui->IsPauseGame());
    ui->ShowScreen(a);
    EXPECT_FALSE(ui->IsPauseGame());
    ui->ShowScreen(Screen("B"));
    EXPECT_TRUE(ui->IsPauseGame());
    ui->HideAllScreens();
    EXPECT_FALSE(ui->IsPauseGame());
}

// One row of the truth table for a counter: it is expected on show when its feature is present and
// it is also asked for.
struct PanelCase {
    bool feature;
    bool active;
    bool expected;
};

TEST_F(UIGroupTest, CountersShowOnlyWithTheirFeature) {
    for (const PanelCase& c : {PanelCase{true, true, true}, PanelCase{true, false, false},
                               PanelCase{false, true, false}, PanelCase{false, false, false}}) {
        // Each counter depends on its own flag, ticket on isHaveTicket and gold on
        // isHaveRewardEndGame. Both are set alike here so that one table serves the two panels.
        GameState().isHaveTicket = c.feature;
        GameState().isHaveRewardEndGame = c.feature;
        ui->SetActiveTicketPanel(c.active);
        ui->SetActiveGoldPanel(c.active);
        EXPECT_EQ(IsOn(hud.ticket), c.expected) << "feature " << c.feature << " active " << c.active;
        EXPECT_EQ(IsOn(hud.gold), c.expected) << "feature " << c.feature << " active " << c.active;
    }
}

TEST_F(UIGroupTest, BuyButtonsStayHiddenWhileNeitherTheShopNorTheirBuyPopupIsInTheGame) {
    // Clicked, they would open nothing; the counters themselves still show with their features.
    EXPECT_FALSE(ui->buttonGoldPanel->gameObject()->activeSelf());
    EXPECT_FALSE(ui->buttonTicketPanel->gameObject()->activeSelf());
    GameState().isHaveTicket = GameState().isHaveRewardEndGame = true;
    ui->SetActiveTicketPanel(true);
    ui->SetActiveGoldPanel(true);
    // Even the call aimed at the ticket button leaves it hidden, though its counter is on show by
    // now.
    ui->SetActiveButtonTicketPanel();
    EXPECT_TRUE(IsOn(hud.ticket));
    EXPECT_TRUE(IsOn(hud.gold));
    EXPECT_FALSE(ui->buttonGoldPanel->gameObject()->activeSelf());
    EXPECT_FALSE(ui->buttonTicketPanel->gameObject()->activeSelf());
}

TEST_F(UIGroupTest, StartWritesTheGoldAndTicketChangeTheTickets) {
    EXPECT_EQ(Number(hud.gold), "250");
    EXPECT_EQ(Number(hud.ticket), "0");
    Profile().ticket = 7;
    // Changing the profile is followed by the event, which is how the ticket label learns of the
    // new value.
    Zarvo::EventController::RaiseEvent("GamePlay.TICKET_CHANGE");
    EXPECT_EQ(Number(hud.ticket), "7");
    ui->UpdateGoldText(300, 0.5f);
    // 40 frames are 0.667 s, longer than the 0.5 passed above, so the label is read after it has
    // settled on 300.
    Frames(40);
    EXPECT_EQ(Number(hud.gold), "300");
}

TEST_F(UIGroupTest, EveryButtonUnderTheRootSounds) {
    for (engine::UI::Button* button : ui->ListButton())
        EXPECT_NE(button->gameObject()->GetComponent<Zarvo::ButtonSound>(), nullptr)
            << button->gameObject()->name();
    // Without this an empty list would let the loop above pass with nothing checked.
    ASSERT_FALSE(ui->ListButton().empty());
    // Shown as it would be with a shop to open.
    ui->buttonTicketPanel->gameObject()->SetActive(true);
    engine::UI::EventSystem::ExecuteClick(ui->buttonTicketPanel->gameObject());
    // Exactly 1, so the button carries a single sound listener; a second one would double the
    // click.
    EXPECT_EQ(recorder->Count("Sound.SOUND_BTN"), 1);
}

} // namespace
} // namespace uitest
