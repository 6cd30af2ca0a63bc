/*
 * Exercises the show and hide transitions that EffectUI components run on an object. A test puts a
 * stretched panel on the fixture's canvas, attaches components with AddEffect and starts a run,
 * either through the static DoShowHide, which picks a component by action, or on a component
 * itself. It then steps frames by hand and reads the active flag, alpha or position at the start,
 * midway and after the end. Callbacks write to one shared list, whose content and order tell which
 * runs reported and which were cut off.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/ui/EffectUI.h"
#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/ui/ScreenFixture.h"

namespace screentest {
namespace {

using Zarvo::EffectUI;
using Action = EffectUI::ActionType;
using Effect = EffectUI::EffectType;

class EffectUITest : public ScreenTest {
protected:
    // Each call adds a further component, even for an action the object already has. The default
    // 0.3 s is 18 frames at 60 a second, and FramesFor(0.3f) runs 21.
    EffectUI* AddEffect(engine::GameObject* go, Action action, Effect effect, float time = 0.3f) {
        auto* e = go->AddComponent<EffectUI>();
        e->action = action;
        e->effect = effect;
        e->time = time;
        return e;
    }
    // Records each onDone call as the flag it was given.
    std::function<void(bool)> Done() {
        // The closure holds this, so a run must not call it after the fixture is gone.
        return [this](bool isShow) { done.push_back(isShow ? "done(true)" : "done(false)"); };
    }
    std::vector<std::string> done;
};

// The id joins the action's name and the instance id, so the two actions of one object have
// separate tweens that can be looked up or stopped one by one.
TEST_F(EffectUITest, IdsNameTheActionAndTheObject) {
    engine::GameObject* go = Node("Panel");
    EffectUI* show = AddEffect(go, Action::SHOW, Effect::GROUP_CANVAS_FADE);
    EffectUI* hide = AddEffect(go, Action::HIDE, Effect::GROUP_CANVAS_FADE);
    const std::string id = std::to_string(go->GetInstanceID());
    EXPECT_EQ(show->EffectID(), "EffectUI_SHOW" + id);
    EXPECT_EQ(hide->EffectID(), "EffectUI_HIDE" + id);
    EffectUI::DoShowHide(go, false, nullptr);
    EXPECT_TRUE(engine::Tweens::IsTweening("EffectUI_HIDE" + id));
    EXPECT_FALSE(engine::Tweens::IsTweening("EffectUI_SHOW" + id));
}

TEST_F(EffectUITest, WithoutAMatchingComponentTheObjectSwitchesAtOnce) {
    engine::GameObject* go = Node("Panel");
    // Holds a HIDE component alone, so the show below finds no match and must not borrow the fade.
    AddEffect(go, Action::HIDE, Effect::GROUP_CANVAS_FADE);
    go->SetActive(false);
    EffectUI::DoShowHide(go, true, Done());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(done, (std::vector<std::string>{"done(true)"}));
    EffectUI::DoShowHide(go, true, nullptr); // no callback is fine
    // With no object there is nothing to report: the list keeps its one entry from the first call.
    EffectUI::DoShowHide(nullptr, true, Done());
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(EffectUITest, InstantEffectSwitchesAndReports) {
    engine::GameObject* go = Node("Panel");
    AddEffect(go, Action::HIDE, Effect::INSTANTLY);
    // No frame is stepped before the checks, so both the switch and the callback must happen
    // inside this call.
    EffectUI::DoShowHide(go, false, Done());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(done, (std::vector<std::string>{"done(false)"}));
}

TEST_F(EffectUITest, FadeRunsTheCanvasGroupBetweenZeroAndOne) {
    engine::GameObject* go = Node("Panel");
    AddEffect(go, Action::SHOW, Effect::GROUP_CANVAS_FADE);
    AddEffect(go, Action::HIDE, Effect::GROUP_CANVAS_FADE);
    go->SetActive(false);
    EffectUI::DoShowHide(go, true, Done());
    // Fetched after the call because the panel was built without a group and the run adds it.
    auto* group = go->GetComponent<engine::UI::CanvasGroup>();
    ASSERT_NE(group, nullptr); // added when missing
    EXPECT_TRUE(go->activeSelf());
    // Alpha is already 0 before the first frame; otherwise the panel would be seen at full
    // strength for a moment.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // 9 frames are 0.15 s, half of the fade.
    Frames(9);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_TRUE(done.empty());
    FramesFor(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"done(true)"}));

    EffectUI::DoShowHide(go, false, Done());
    Frames(9);
    // The object must stay active while it fades out, and goes off when the fade ends.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_LT(group->alpha(), 1.0f);
    FramesFor(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(done, (std::vector<std::string>{"done(true)", "done(false)"}));
}

// A rect 400 wide: the show comes in from x 400 to 0, the hide goes out from 0 to -400, size kept.
TEST_F(EffectUITest, SlideMovesOneWidth) {
    engine::GameObject* holder = scene->CreateGameObject("Holder", canvasObject->transform());
    engine::UI::RectTransform::Of(holder)->SetSizeDelta({400.0f, 700.0f});
    engine::GameObject* go = Node("Panel", holder); // stretched over the 400 x 700 holder
    auto* rect = engine::UI::RectTransform::Of(go);
    AddEffect(go, Action::SHOW, Effect::SLIDE_RIGHT_LEFT);
    AddEffect(go, Action::HIDE, Effect::SLIDE_RIGHT_LEFT);

    // The run moves the anchors to the centre at once. A stretched rect takes its size from its
    // parent, so 400 x 700 has to be written into sizeDelta for the panel to keep its size.
    EffectUI::DoShowHide(go, true, Done());
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.5f));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(0.5f));
    EXPECT_EQ(rect->sizeDelta(), glm::vec2(400.0f, 700.0f));
    Frames(1);
    const float first = rect->anchoredPosition().x;
    // In-quad after one of 18 frames gives 400 * (1 - (1/18)^2), about 398.8; the upper bound
    // allows a first frame that has not moved yet.
    EXPECT_GT(first, 395.0f); // in-quad starts slowly from 400
    EXPECT_LE(first, 400.0f);
    Frames(9);
    EXPECT_LT(rect->anchoredPosition().x, first);
    FramesFor(0.3f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"done(true)"}));

    EffectUI::DoShowHide(go, false, Done());
    Frames(1);
    EXPECT_LE(rect->anchoredPosition().x, 0.0f);
    // The same curve on the way out: -400 * (1/18)^2 is about -1.2.
    EXPECT_GT(rect->anchoredPosition().x, -5.0f);
    FramesFor(0.3f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -400.0f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(rect->rect().width, 400.0f);
}

// Of two components with the same action only the last one runs.
TEST_F(EffectUITest, TheLastComponentOfAnActionIsUsed) {
    engine::GameObject* go = Node("Panel");
    auto* rect = engine::UI::RectTransform::Of(go);
    EffectUI* slide = AddEffect(go, Action::SHOW, Effect::SLIDE_RIGHT_LEFT);
    EffectUI* fade = AddEffect(go, Action::SHOW, Effect::GROUP_CANVAS_FADE);
    go->SetActive(false);
    EffectUI::DoShowHide(go, true, Done());
    // The callback is handed to the chosen component alone, so an empty onDone shows that the
    // earlier one was passed over.
    EXPECT_FALSE(static_cast<bool>(slide->onDone));
    EXPECT_TRUE(static_cast<bool>(fade->onDone));
    FramesFor(0.3f);
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.0f)); // never slid: still stretched
    EXPECT_FLOAT_EQ(go->GetComponent<engine::UI::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"done(true)"}));
}

// A second run of one component stops the first without its callback; a run of the other action
// stops it too.
TEST_F(EffectUITest, NewRunsStopEarlierOnes) {
    engine::GameObject* go = Node("Panel");
    EffectUI* show = AddEffect(go, Action::SHOW, Effect::GROUP_CANVAS_FADE);
    EffectUI* hide = AddEffect(go, Action::HIDE, Effect::GROUP_CANVAS_FADE);
    // The member call takes no callback, so onDone has to be set before it.
    show->onDone = [this](bool) { done.push_back("first"); };
    show->DoShowHide(true);
    Frames(5);
    show->onDone = [this](bool) { done.push_back("second"); };
    show->DoShowHide(true);
    // The first run would have ended 13 frames into this wait, so its missing entry proves that it
    // was stopped and not merely late.
    FramesFor(0.3f);
    EXPECT_EQ(done, (std::vector<std::string>{"second"}));

    done.clear();
    hide->onDone = [this](bool) { done.push_back("hide"); };
    hide->DoShowHide(false);
    Frames(5);
    show->onDone = [this](bool) { done.push_back("show"); };
    show->DoShowHide(true);
    // Had the hide lived on, it would have switched the object off within these 21 frames, after
    // the show began.
    FramesFor(0.3f);
    EXPECT_EQ(done, (std::vector<std::string>{"show"}));
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(EffectUITest, DestroyedObjectEndsItsTransitionSilently) {
    engine::GameObject* go = Node("Panel");
    EffectUI* hide = AddEffect(go, Action::HIDE, Effect::SLIDE_RIGHT_LEFT);
    // Read now, because the component dies with its object and the pointer must not be used
    // afterwards.
    const std::string id = hide->EffectID();
    EffectUI::DoShowHide(go, false, Done());
    Frames(3);
    scene->DestroyImmediate(go);
    // Runs past the slide's planned end, where a surviving tween would work on a destroyed rect
    // and call back.
    FramesFor(0.3f);
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(engine::Tweens::IsTweening(id));
}

TEST_F(EffectUITest, TestEffectRunsTheComponentsOwnAction) {
    engine::GameObject* go = Node("Panel");
    EffectUI* hide = AddEffect(go, Action::HIDE, Effect::INSTANTLY);
    // Takes no flag: the direction comes from the component's action, so HIDE switches the object
    // off.
    hide->TestEffect();
    EXPECT_FALSE(go->activeSelf());
}

} // namespace
} // namespace screentest
