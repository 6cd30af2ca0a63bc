/*
 * Steps a popup through opening and closing and compares the events it raises, in order, with an
 * expected trace. Show and Hide change the logical state at once, then a tween scales the main
 * panel while IsLockClick turns further calls away; the "done" event and the unlocking come when
 * the tween ends. Take hands over the events gathered since the last Take, so tests also call it
 * just to drop those of an earlier phase. Without a tween the same steps run inside the call, and
 * the "done" event then comes first.
 */
#include <gtest/gtest.h>

#include "core/ui/BasePopup.h"
#include "core/ui/ParentFitScaler.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/core/ui/ScreenFixture.h"

namespace screentest {
namespace {

// Counts the clicks and passes them on to the base, so the popup still closes as it normally
// would.
class TestPopup : public Zarvo::BasePopup {
public:
    int closeClicks = 0;
    void OnHideClick() override {
        ++closeClicks;
        BasePopup::OnHideClick();
    }
};

class BasePopupTest : public ScreenTest {
protected:
    void SetUp() override {
        // Has to come first, because Make builds into the scene that the base fixture sets up.
        ScreenTest::SetUp();
        popup = Make("Popup");
    }
    // A hidden popup with a backdrop, a main panel and a close button inside it, as a layout builds it.
    TestPopup* Make(const std::string& name, bool anim = true) {
        engine::Scene::BuildScope scope(*scene);
        engine::GameObject* go = Node(name);
        auto* p = go->AddComponent<TestPopup>();
        p->isHaveAnim = anim;
        engine::GameObject* black = Node("Black", go);
        black->SetActive(false);
        p->blackPanel = black;
        engine::GameObject* panel = scene->CreateGameObject("Main", go->transform());
        engine::UI::RectTransform::Of(panel)->SetSizeDelta({400.0f, 500.0f});
        p->mainPanel = panel;
        engine::GameObject* close = scene->CreateGameObject("Close", panel->transform());
        engine::UI::RectTransform::Of(close)->SetSizeDelta({60.0f, 60.0f});
        close->AddComponent<engine::UI::Image>();
        p->btnClose = close->AddComponent<engine::UI::Button>();
        go->SetActive(false);
        p->LocateScreen();
        // Watching starts last, so nothing done while building gets into the trace.
        Watch(p);
        return p;
    }
    float PanelScale() const { return popup->mainPanel->transform()->localScale().x; }

    TestPopup* popup = nullptr;
};

TEST_F(BasePopupTest, TweenIdIsAnimAndTheObjectId) {
    // The object's id keeps the tweens of two popups apart, so stopping one by its id leaves the
    // other running.
    EXPECT_EQ(popup->TweenID(), "Anim" + std::to_string(popup->gameObject()->GetInstanceID()));
}

TEST_F(BasePopupTest, OpensByScalingTheMainPanelAndLocksMeanwhile) {
    popup->Show();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->blackPanel->activeSelf());
    EXPECT_TRUE(popup->IsShow());
    EXPECT_TRUE(popup->IsLockClick);
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    EXPECT_EQ(Take(), (Trace{"show", "haveFocus(true)"}));
    EXPECT_TRUE(engine::Tweens::IsTweening(popup->TweenID()));

    popup->Hide(); // ignored while it opens
    EXPECT_TRUE(popup->IsShow());
    // Nine frames must end before TWEEN_TIME does, or the scale would already have reached 1. The
    // full TWEEN_TIME run after them then surely passes the end.
    Frames(9);
    EXPECT_GT(PanelScale(), 0.0f);
    EXPECT_LT(PanelScale(), 1.0f);
    FramesFor(popup->TWEEN_TIME);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    EXPECT_FALSE(popup->IsLockClick);
    EXPECT_EQ(Take(), (Trace{"showDone"}));

    popup->Hide();
    // IsShow turns false as soon as closing starts, while the object stays active until the panel
    // has shrunk. Code that needs to know whether a popup is open must not go by activeSelf.
    EXPECT_FALSE(popup->IsShow());
    EXPECT_TRUE(popup->IsLockClick);
    EXPECT_EQ(Take(), (Trace{"hide", "lostFocus(true)"}));
    Frames(3);
    EXPECT_LT(PanelScale(), 1.0f + 0.5f); // in-back may dip beyond its start on the way
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    FramesFor(popup->TWEEN_TIME);
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->IsLockClick);
    EXPECT_EQ(Take(), (Trace{"hideDone"}));
}

TEST_F(BasePopupTest, WithoutAnimationEverythingHappensAtOnce) {
    TestPopup* p = Make("Instant", false);
    p->isShowBlackPanel = false;
    // Turned on by hand so that Show has to switch it off; left inactive, the check below would
    // prove nothing.
    p->blackPanel->SetActive(true);
    p->Show();
    // With no tween to wait for, completion runs inside Show before "show" is raised, the reverse
    // of the animated order. A listener cannot count on "show" coming first.
    EXPECT_EQ(Take(), (Trace{"showDone", "show", "haveFocus(true)"}));
    EXPECT_FALSE(p->blackPanel->activeSelf());
    EXPECT_FALSE(p->IsLockClick);
    EXPECT_FLOAT_EQ(p->mainPanel->transform()->localScale().x, 1.0f);
    p->Hide();
    EXPECT_EQ(Take(), (Trace{"hideDone", "hide", "lostFocus(true)"}));
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FALSE(p->IsLockClick);
}

// Showing an open popup replays the opening and its events.
TEST_F(BasePopupTest, ShownTwiceReplaysTheOpening) {
    popup->Show();
    FramesFor(popup->TWEEN_TIME);
    Take();
    popup->Show();
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    EXPECT_EQ(Take(), (Trace{"show", "haveFocus(true)"}));
    FramesFor(popup->TWEEN_TIME);
    EXPECT_EQ(Take(), (Trace{"showDone"}));
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
}

// A show during the close animation is lost; the popup ends closed, unlocked, and opens normally later.
TEST_F(BasePopupTest, ShowDuringCloseIsLostButLeavesAWorkingPopup) {
    popup->Show();
    FramesFor(popup->TWEEN_TIME);
    popup->Hide();
    // Few enough frames to land inside the closing tween. The Take after them drops "hide" and
    // "lostFocus(true)", so an empty trace proves that the second Show raised nothing.
    Frames(5);
    Take();
    popup->Show();
    EXPECT_TRUE(Take().empty());
    FramesFor(popup->TWEEN_TIME);
    EXPECT_EQ(Take(), (Trace{"hideDone"}));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->IsHide());
    EXPECT_FALSE(popup->IsLockClick);

    popup->Show();
    FramesFor(popup->TWEEN_TIME);
    EXPECT_EQ(Take(), (Trace{"show", "haveFocus(true)", "showDone"}));
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
}

TEST_F(BasePopupTest, CloseButtonHidesThroughOnHideClick) {
    popup->Show();
    // The opening must finish first, since a Hide during it is ignored and the click would then
    // count without closing anything.
    FramesFor(popup->TWEEN_TIME);
    engine::UI::EventSystem::ExecuteClick(popup->btnClose->gameObject());
    EXPECT_EQ(popup->closeClicks, 1);
    EXPECT_TRUE(popup->IsHide());
    FramesFor(popup->TWEEN_TIME);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(BasePopupTest, ShowOverallMovesThePopupLast) {
    TestPopup* other = Make("Other", false);
    popup->isShowOverall = true;
    // Make appends each popup, so the later one starts in front; without this order the move to
    // the end could not be seen.
    ASSERT_LT(popup->transform()->GetSiblingIndex(), other->transform()->GetSiblingIndex());
    popup->Show();
    EXPECT_GT(popup->transform()->GetSiblingIndex(), other->transform()->GetSiblingIndex());
    other->Show(); // without the flag it stays where it is
    EXPECT_GT(popup->transform()->GetSiblingIndex(), other->transform()->GetSiblingIndex());
}

// The fitted scale of the main panel is the target of the opening.
TEST_F(BasePopupTest, OpensToTheAspectScalersScale) {
    auto* scaler = popup->mainPanel->AddComponent<Zarvo::AspectRatioScaler>();
    scaler->m_AspectMode = Zarvo::AspectRatioScaler::AspectMode::FitInParent;
    // 540 / 1080 and 960 / 1920 both give 0.5, so the opening has to end there and not at 1.
    scaler->m_ParentOriginSize = {1080.0f, 1920.0f}; // the popup fills the 540 x 960 canvas
    popup->Show();
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    FramesFor(popup->TWEEN_TIME);
    EXPECT_FLOAT_EQ(PanelScale(), 0.5f);
}

TEST_F(BasePopupTest, DestroyedWhileAnimatingKillsItsTween) {
    popup->Show();
    Frames(3);
    Take();
    // Copied while the popup still exists, because the id cannot be asked for after the
    // destruction.
    const std::string id = popup->TweenID();
    scene->DestroyImmediate(popup->gameObject());
    EXPECT_FALSE(engine::Tweens::IsTweening(id));
    // Gives a surviving tween time to reach its end, where it would touch the destroyed panel or
    // raise "showDone".
    FramesFor(0.3f);
    EXPECT_EQ(Take(), Trace{});
}

// With no main panel to scale the popup opens and closes at once instead of staying locked.
TEST_F(BasePopupTest, NoMainPanelDoesNotLockThePopup) {
    popup->mainPanel = nullptr;
    popup->Show();
    EXPECT_FALSE(popup->IsLockClick);
    // isHaveAnim is still true here, yet the order is that of a popup without animation: a missing
    // panel takes the same immediate path.
    EXPECT_EQ(Take(), (Trace{"showDone", "show", "haveFocus(true)"}));
    popup->Hide();
    EXPECT_FALSE(popup->IsLockClick);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

} // namespace
} // namespace screentest
