/*
 * Tests the life of a screen: its shown and focused states, the order of its events with and
 * without transitions, the click binders, and the gold and ticket counters that follow the
 * screens. Show and Hide change the state at once and hand the visible part to EffectUI, so the
 * object may stay active for a while after the screen counts as hidden. SetActive skips the
 * transition. Events land in the fixture's trace, and Take returns and empties it, so each check
 * sees what happened since the last one.
 */
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "core/data/Game.h"
#include "core/framework/Pool.h"
#include "core/ui/ButtonSound.h"
#include "core/ui/EffectCoin.h"
#include "core/ui/EffectUI.h"
#include "core/ui/ScreenUI.h"
#include "core/ui/UIGroup.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/core/ui/ScreenFixture.h"

namespace screentest {
namespace {

using Zarvo::EffectUI;
using Action = EffectUI::ActionType;
using Effect = EffectUI::EffectType;

// Registers under its concrete type before the base reads the active flag. The pool is looked up
// by type, so a screen without this override could not be found as itself.
class PlainScreen : public Zarvo::ScreenUI {
public:
    void LocateScreen() override {
        Zarvo::Pool::Set<PlainScreen>(this);
        ScreenUI::LocateScreen();
    }
};
// A second type lets two screens be registered together without one taking the other's place.
class OtherScreen : public Zarvo::ScreenUI {
public:
    void LocateScreen() override {
        Zarvo::Pool::Set<OtherScreen>(this);
        ScreenUI::LocateScreen();
    }
};

class ScreenUITest : public ScreenTest {
protected:
    // A screen with optional show and hide transitions; starts shown or hidden.
    PlainScreen* MakeScreen(bool active, std::optional<Effect> show, std::optional<Effect> hide,
                            float time = 0.3f) {
        engine::GameObject* go = Node("Screen");
        auto* s = go->AddComponent<PlainScreen>();
        // Without an effect no component is added, which is a different case from INSTANTLY:
        // EffectUI then finds no match and switches the object itself.
        const auto add = [&](Action action, std::optional<Effect> effect) {
            if (!effect) return;
            auto* e = go->AddComponent<EffectUI>();
            e->action = action;
            e->effect = *effect;
            e->time = time;
        };
        add(Action::SHOW, show);
        add(Action::HIDE, hide);
        // Runs while the object is still active, so the screen starts as shown; the switch below
        // then makes it hidden in state as well as in the object.
        s->LocateScreen();
        Watch(s);
        if (!active) s->SetActive(false);
        // Drops what SetActive(false) has just recorded, so a test starts from an empty trace.
        Take();
        return s;
    }
    // Reads the object's flag, not the screen's state. The two differ while a hide transition
    // runs.
    static bool On(const Zarvo::ScreenUI* s) { return s->gameObject()->activeSelf(); }
};

// Show and hide in each kind of transition: what fires at once, what fires when the transition ends.
TEST_F(ScreenUITest, EventOrderWithAndWithoutTransitions) {
    // The Now traces hold what fires inside the call, the Later ones what the following frames
    // add.
    struct Case {
        const char* name;
        std::optional<Effect> show, hide;
        Trace showNow, showLater, hideNow, hideLater;
    };
    // Without a running transition the switch finishes inside the call, so the done event comes
    // before the plain one. The true in the focus event marks a change made by Show or Hide;
    // SetActive and direct focus calls pass false.
    const Trace showAtOnce{"showDone", "show", "haveFocus(true)"};
    const Trace showAnimated{"show", "haveFocus(true)"};
    const Trace hideAtOnce{"hideDone", "hide", "lostFocus(true)"};
    const Trace hideAnimated{"hide", "lostFocus(true)"};
    const std::vector<Case> cases{
        {"none", std::nullopt, std::nullopt, showAtOnce, {}, hideAtOnce, {}},
        {"instant", Effect::INSTANTLY, Effect::INSTANTLY, showAtOnce, {}, hideAtOnce, {}},
        {"fade",
         Effect::GROUP_CANVAS_FADE,
         Effect::GROUP_CANVAS_FADE,
         showAnimated,
         {"showDone"},
         hideAnimated,
         {"hideDone"}},
        {"slide",
         Effect::SLIDE_RIGHT_LEFT,
         Effect::SLIDE_RIGHT_LEFT,
         showAnimated,
         {"showDone"},
         hideAnimated,
         {"hideDone"}},
        {"show fade only",
         Effect::GROUP_CANVAS_FADE,
         std::nullopt,
         showAnimated,
         {"showDone"},
         hideAtOnce,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts hidden, because Show on a shown screen does nothing.
        PlainScreen* s = MakeScreen(false, c.show, c.hide);
        s->Show();
        EXPECT_TRUE(s->IsShow());
        EXPECT_TRUE(s->IsFocus());
        EXPECT_TRUE(On(s)); // a transition runs on an active object
        EXPECT_EQ(Take(), c.showNow);
        FramesFor(0.3f);
        EXPECT_EQ(Take(), c.showLater);
        EXPECT_TRUE(On(s));

        s->Hide();
        // The state is hidden at once, even if the object is still fading or sliding.
        EXPECT_TRUE(s->IsHide());
        EXPECT_FALSE(s->IsFocus());
        EXPECT_EQ(Take(), c.hideNow);
        // A hide with something left to report later must keep its object active until then.
        EXPECT_EQ(On(s), !c.hideLater.empty()); // still sliding or fading out
        FramesFor(0.3f);
        EXPECT_EQ(Take(), c.hideLater);
        EXPECT_FALSE(On(s));
        scene->DestroyImmediate(s->gameObject());
    }
}

TEST_F(ScreenUITest, ShowingAShownAndHidingAHiddenScreenIsIgnored) {
    PlainScreen* s = MakeScreen(true, Effect::GROUP_CANVAS_FADE, Effect::GROUP_CANVAS_FADE);
    s->Show();
    EXPECT_TRUE(Take().empty());
    // Switches at once but fires events, hence the Take after it, so that the trace shows the
    // ignored Hide alone.
    s->SetActive(false);
    Take();
    s->Hide();
    // Gives a wrongly started fade the time to report hideDone before the trace is read.
    FramesFor(0.3f);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(engine::Tweens::IsTweening(EffectUI::EffectID(s->gameObject(), Action::HIDE)));
}

// SetActive switches at once and fires its events whatever the state was.
TEST_F(ScreenUITest, SetActiveFiresEventsEvenWithoutChange) {
    PlainScreen* s = MakeScreen(false, Effect::GROUP_CANVAS_FADE, Effect::GROUP_CANVAS_FADE);
    // The screen is hidden already, yet the full set of events comes again. The fade is not used
    // either: hideDone arrives without a frame.
    s->SetActive(false);
    EXPECT_EQ(Take(), (Trace{"hideDone", "hide", "lostFocus(false)"}));
    EXPECT_FALSE(On(s));
    s->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"showDone", "show", "haveFocus(false)"}));
    EXPECT_TRUE(On(s));
    EXPECT_TRUE(s->IsShow());
    EXPECT_TRUE(s->IsFocus());
}

// A transition still running when the screen is switched at once does not undo the switch later.
TEST_F(ScreenUITest, SetActiveStopsARunningTransition) {
    PlainScreen* s = MakeScreen(true, Effect::GROUP_CANVAS_FADE, Effect::SLIDE_RIGHT_LEFT);
    s->Hide();
    // Three of the slide's 18 frames, so most of the hide is still to come.
    Frames(3);
    s->SetActive(true);
    Take();
    // Passes the moment when the hide would have switched the object off and fired hideDone.
    FramesFor(0.3f);
    EXPECT_TRUE(On(s));
    EXPECT_TRUE(Take().empty());
}

TEST_F(ScreenUITest, FocusChangesFireOnlyOnChange) {
    PlainScreen* s = MakeScreen(true, std::nullopt, std::nullopt);
    s->SetShowOrder(3);
    EXPECT_EQ(s->ShowOrder(), 3);
    // A screen that has merely been located is shown but has no focus, so the first call is a
    // change and fires; the second is not.
    s->HaveFocus();
    s->HaveFocus();
    EXPECT_TRUE(s->IsFocus());
    s->LostFocus();
    s->LostFocus();
    EXPECT_FALSE(s->IsFocus());
    EXPECT_EQ(Take(), (Trace{"haveFocus(false)", "lostFocus(false)"}));
    // Losing focus does not hide the screen, as when another one covers it.
    EXPECT_TRUE(s->IsShow());
}

// A show while the screen's own hide slide still runs: the hide is stopped, the screen ends shown and
// the stopped hide reports nothing.
TEST_F(ScreenUITest, ShowDuringHideSlideEndsShown) {
    struct Case {
        const char* name;
        std::optional<Effect> show;
        Trace atShow, afterShow;
    };
    // The second case has no show component, so the hide must be stopped on the path that switches
    // the object directly as well.
    const std::vector<Case> cases{
        {"slide in and out", Effect::SLIDE_RIGHT_LEFT, {"show", "haveFocus(true)"}, {"showDone"}},
        {"hide slide only", std::nullopt, {"showDone", "show", "haveFocus(true)"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainScreen* s = MakeScreen(true, c.show, Effect::SLIDE_RIGHT_LEFT);
        s->Hide();
        Frames(6); // a third of the way out
        // If the slide had already ended, the test would check an ordinary show, so it stops here
        // when the overlap is not there.
        ASSERT_TRUE(On(s));
        ASSERT_TRUE(engine::Tweens::IsTweening(EffectUI::EffectID(s->gameObject(), Action::HIDE)));
        Take();
        s->Show();
        EXPECT_EQ(Take(), c.atShow);
        // The hide's tween is gone as soon as Show returns, not a frame later, so it cannot move
        // the panel against the new transition.
        EXPECT_FALSE(engine::Tweens::IsTweening(EffectUI::EffectID(s->gameObject(), Action::HIDE)));
        // 39 frames cover the new slide in and what was left of the hide; a late hideDone would
        // appear in the trace below.
        FramesFor(0.6f);
        EXPECT_EQ(Take(), c.afterShow);
        EXPECT_TRUE(s->IsShow());
        EXPECT_TRUE(On(s));
        scene->DestroyImmediate(s->gameObject());
    }
}

// The mirror case: a hide during the show fade ends hidden, and the stopped show reports nothing.
TEST_F(ScreenUITest, HideDuringShowFadeEndsHidden) {
    PlainScreen* s = MakeScreen(false, Effect::GROUP_CANVAS_FADE, Effect::GROUP_CANVAS_FADE);
    s->Show();
    Frames(6);
    s->Hide();
    FramesFor(0.6f);
    // The whole run in one trace: showDone is missing because the fade in was cut off after 6 of
    // 18 frames, and hideDone comes last from the fade out.
    EXPECT_EQ(Take(), (Trace{"show", "haveFocus(true)", "hide", "lostFocus(true)", "hideDone"}));
    EXPECT_FALSE(On(s));
}

TEST_F(ScreenUITest, LocateScreenRegistersUnderItsOwnTypeAndReadsTheActiveFlag) {
    engine::GameObject* a = Node("A");
    auto* plain = a->AddComponent<PlainScreen>();
    engine::GameObject* b = Node("B");
    auto* other = b->AddComponent<OtherScreen>();
    // Set before LocateScreen, which takes the screen's first state from this flag.
    b->SetActive(false);
    plain->LocateScreen();
    other->LocateScreen();
    EXPECT_EQ(Zarvo::Pool::Find<PlainScreen>(), plain);
    EXPECT_EQ(Zarvo::Pool::Find<OtherScreen>(), other);
    EXPECT_TRUE(plain->IsShow());
    EXPECT_TRUE(other->IsHide());
}

class ScreenClickTest : public ScreenUITest {
protected:
    // A button of 100 x 60 at the centre of its parent. The image gives a tap something to hit.
    engine::UI::Button* MakeButton(const std::string& name, engine::GameObject* parent, bool withSound) {
        engine::GameObject* go = scene->CreateGameObject(name, parent->transform());
        auto* rt = engine::UI::RectTransform::Of(go);
        rt->SetSizeDelta({100.0f, 60.0f});
        go->AddComponent<engine::UI::Image>();
        auto* button = go->AddComponent<engine::UI::Button>();
        if (withSound) go->AddComponent<Zarvo::ButtonSound>();
        return button;
    }
    // A click needs the press and the release at the same place. The result is that of the press;
    // the release's is dropped.
    static bool Tap(glm::vec2 screenPoint) {
        const bool down = engine::UI::EventSystem::DispatchPointer(screenPoint, true);
        engine::UI::EventSystem::DispatchPointer(screenPoint, false);
        return down;
    }
};

// The base binder raises the sound itself after the action; a screen's binder leaves the sound to the
// button's ButtonSound, and a tap runs both the button and its ButtonSound.
TEST_F(ScreenClickTest, BindersReplaceListenersAndRaiseTheSoundOnce) {
    PlainScreen* s = MakeScreen(true, std::nullopt, std::nullopt);
    engine::UI::Button* plainButton = MakeButton("Plain", s->gameObject(), false);
    engine::UI::Button* soundButton = MakeButton("Sounded", s->gameObject(), true);
    // Moved 200 up so that the two buttons do not overlap: the plain one covers heights 450 to 510
    // of the display, this one 650 to 710.
    engine::UI::RectTransform::Of(soundButton->gameObject())->SetAnchoredPosition({0.0f, 200.0f});

    std::vector<std::string> runs;
    Zarvo::ScreenBehaviour* base = s;
    // Would show up in runs if a binder added its listener to the old ones instead of replacing
    // them.
    plainButton->onClick.AddListener([&] { runs.push_back("stale"); });
    // The qualified name calls the base version even though the object is a ScreenUI; a plain call
    // would reach the screen's own binder. The action stores the sound count at the time it runs,
    // which shows the order of the two.
    base->Zarvo::ScreenBehaviour::SetEvent(
        plainButton, [&] { runs.push_back("base:" + std::to_string(recorder->Count("Sound.SOUND_BTN"))); });
    s->SetEvent(soundButton, [&] { runs.push_back("screen"); });
    // Binding to a null button must be harmless, since a screen may lack one of its buttons.
    s->SetEvent(nullptr, [&] { runs.push_back("never"); });

    engine::UI::EventSystem::ExecuteClick(plainButton->gameObject());
    EXPECT_EQ(runs, (std::vector<std::string>{"base:0"})); // the action runs before the sound
    EXPECT_EQ(recorder->Count("Sound.SOUND_BTN"), 1);

    runs.clear();
    // The centre of the display is (270, 480), so 200 above it is the middle of the sounded
    // button. A real tap is used because it reaches the button and its ButtonSound alike.
    EXPECT_TRUE(Tap({270.0f, 680.0f}));
    EXPECT_EQ(runs, (std::vector<std::string>{"screen"}));
    // One more than before. A binder that also raised the sound would make it 3.
    EXPECT_EQ(recorder->Count("Sound.SOUND_BTN"), 2);

    // A null action binds a click that only sounds.
    base->Zarvo::ScreenBehaviour::SetEvent(plainButton, nullptr);
    engine::UI::EventSystem::ExecuteClick(plainButton->gameObject());
    EXPECT_EQ(recorder->Count("Sound.SOUND_BTN"), 3);
}

TEST_F(ScreenClickTest, HideOnClickButtonsSwitchOffAndComeBackOnShow) {
    // Fades out but has no show transition, so Show finishes inside its call and the button can be
    // checked without a frame.
    PlainScreen* s = MakeScreen(true, std::nullopt, Effect::GROUP_CANVAS_FADE);
    engine::UI::Button* once = MakeButton("Once", s->gameObject(), true);
    s->listButtonHideOnClick.emplace_back(once);
    int clicks = 0;
    s->SetEvent(once, [&] { ++clicks; });
    engine::UI::EventSystem::ExecuteClick(once->gameObject());
    // The action still runs on the click that makes the button disappear.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(once->gameObject()->activeSelf());

    s->Hide();
    FramesFor(0.3f);
    s->Show();
    EXPECT_TRUE(once->gameObject()->activeSelf());

    // Switched off again while shown, it comes back when the screen has finished showing.
    once->gameObject()->SetActive(false);
    // Fired by hand, because Show on a shown screen is ignored. This separates the return on
    // showDone from the one on Show.
    s->onShowDone.Invoke();
    EXPECT_TRUE(once->gameObject()->activeSelf());
}

// The counters follow the screen that has shown, and after a hide the last screen still active.
TEST_F(ScreenUITest, CountersFollowTheScreens) {
    // Puts a new Game in the pool when the test ends, even when an ASSERT leaves early, so the
    // flags set below do not reach later tests.
    struct GameReset {
        ~GameReset() { Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>()); }
    } gameReset;
    auto game = std::make_shared<Zarvo::Game>();
    // Both features are switched on so that a hidden counter can be put down to the screens and
    // not to a missing feature.
    game->isHaveRewardEndGame = true;
    game->isHaveTicket = true;
    Zarvo::Pool::Set<Zarvo::Game>(game);
    Zarvo::UIGroup* ui = nullptr;
    PlainScreen* withCounters = nullptr;
    OtherScreen* without = nullptr;
    engine::GameObject* gold = nullptr;
    engine::GameObject* ticket = nullptr;
    {
        engine::Scene::BuildScope scope(*scene);
        engine::GameObject* root = Node("UI");
        ui = root->AddComponent<Zarvo::UIGroup>();
        withCounters = Node("Home", root)->AddComponent<PlainScreen>();
        without = Node("Popupish", root)->AddComponent<OtherScreen>();
        // Despite its name the flag decides about the ticket counter too, as the checks after Show
        // prove.
        without->isHaveGoldPanel = false;
        without->gameObject()->SetActive(false);
        gold = Node("Gold", root);
        ticket = Node("Ticket", root);
        ui->m_EffectCoin = gold->AddComponent<Zarvo::EffectCoin>();
        ui->m_EffectTicket = ticket->AddComponent<Zarvo::EffectCoin>();
    }
    // Comes after the counters are assigned and the screens exist, as the group gathers its
    // screens here.
    ui->LocateGroup();
    ASSERT_EQ(Zarvo::_BaseBehaviour::UI(), ui);

    // The home screen stays active below, but the screen shown last decides, so both counters go
    // off.
    without->Show();
    EXPECT_FALSE(gold->activeSelf());
    EXPECT_FALSE(ticket->activeSelf());
    without->Hide(); // the home screen is the last one still active
    EXPECT_TRUE(gold->activeSelf());
    EXPECT_TRUE(ticket->activeSelf());
    without->Show();
    // Home is gone and the other screen is still active, so its lack of counters counts now.
    withCounters->Hide(); // the last active one has no counters
    EXPECT_FALSE(gold->activeSelf());
    // With no active screen left, the counters stay hidden and do not fall back to an earlier
    // choice.
    without->Hide(); // none left
    EXPECT_FALSE(gold->activeSelf());
    EXPECT_FALSE(ticket->activeSelf());
    withCounters->Show();
    EXPECT_TRUE(gold->activeSelf());
    scene->DestroyImmediate(ui->gameObject());
}

// Without a UI group the screens still show and hide.
TEST_F(ScreenUITest, WorksWithoutAUIGroup) {
    // Makes sure that no group is left in reach; otherwise the test would not cover the case it is
    // for.
    ASSERT_EQ(Zarvo::_BaseBehaviour::UI(), nullptr);
    PlainScreen* s = MakeScreen(false, std::nullopt, std::nullopt);
    s->Show();
    s->Hide();
    // Both calls finish without a frame, so the trace holds the two at-once sequences one after
    // the other.
    EXPECT_EQ(Take(), (Trace{"showDone", "show", "haveFocus(true)", "hideDone", "hide", "lostFocus(true)"}));
}

} // namespace
} // namespace screentest
