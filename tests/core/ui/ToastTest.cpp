/*
 * Checks the short notices of the HUD: the toast, the group that registers and hides toasts, and
 * the gold warning, along with the item row. The fixture builds the HUD under a UI root, lets the
 * toast group locate its toast and runs one frame. Tests then show a notice, step the scene at 60
 * frames a second and read its alpha, position, scale and active state at chosen moments. Frame
 * counts within a test add up, so changing one shifts the later times.
 */
#include <gtest/gtest.h>

#include "app/screens/HudLayout.h"
#include "core/framework/Pool.h"
#include "core/ui/ItemUI.h"
#include "core/ui/PopupWarningGold.h"
#include "core/ui/ToastGroup.h"
#include "core/ui/ToastNotify.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

namespace {

class ToastTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        {
            // The inner braces close this scope once the HUD is complete, before the group is
            // located.
            engine::Scene::BuildScope scope(*scene);
            root = scene->CreateGameObject("UI");
            engine::UI::RectTransform::Of(root)->SetSizeDelta({540.0f, 960.0f});
            hud = Zarvo::App::BuildHud(root, nullptr);
        }
        toast = hud.toast;
        // The group has to be located after the HUD exists, since this is the step that finds the
        // toast and registers the group in the pool.
        hud.toasts->LocateGroup();
        Frames(1);
    }
    void TearDown() override { SceneTest::TearDown(); }
    std::string Text() { return toast->TxtContent()->text(); }
    float Alpha() { return toast->CanvasGr()->alpha(); }
    float Scale() { return toast->transform()->localScale().x; }

    engine::GameObject* root = nullptr;
    Zarvo::App::HudParts hud;
    Zarvo::ToastNotify* toast = nullptr;
};

// The two lookups differ: Notify finds the toast although it is inactive, while ListToast takes in
// active ones only and so stays empty.
TEST_F(ToastTest, GroupFindsTheHiddenToastAndRegisters) {
    EXPECT_EQ(Zarvo::Pool::Find<Zarvo::ToastGroup>(), hud.toasts);
    EXPECT_EQ(hud.toasts->Notify(), toast);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    EXPECT_FALSE(toast->IsShowing());
    // Only toasts active when first asked for are in the list.
    EXPECT_TRUE(hud.toasts->ListToast().empty());
}

// The fade and rise finish early while the scale runs on to the end at 1.2 s. The steps add up as
// 15, 45, 71 and 73 frames; the last two, 1.183 s and 1.217 s, sit on either side of that end.
TEST_F(ToastTest, AdsNotReadyFadesInGrowsAndHidesAfterItsSequence) {
    toast->ShowAdsNotReady();
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    EXPECT_EQ(Text(), "The ads is not ready");
    Frames(15); // 0.25 s
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_GT(toast->RectTrans()->anchoredPosition().y, 0.0f);
    Frames(30); // 0.75 s
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(toast->RectTrans()->anchoredPosition().y, Zarvo::ToastNotify::RISE);
    EXPECT_TRUE(toast->IsShowing());
    Frames(26); // 1.183 s: still growing
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_LT(Scale(), Zarvo::ToastNotify::SCALE_END);
    Frames(2); // 1.217 s: the sequence ended at 1.2 s
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    // Hiding does not put the scale back, which the test of a second showing depends on.
    EXPECT_FLOAT_EQ(Scale(), Zarvo::ToastNotify::SCALE_END);
}

TEST_F(ToastTest, ShowingAgainWhileShowingChangesNothing) {
    toast->SetContent("Saved")->Show();
    Frames(30);
    const float alpha = Alpha();
    toast->ShowAdsNotReady();
    EXPECT_EQ(Text(), "Saved");
    EXPECT_FLOAT_EQ(Alpha(), alpha);
    // 30 + 45 frames make 1.25 s. Had the second call restarted the sequence at 0.5 s, it would
    // run until 1.7 s and the toast would still be showing here.
    Frames(45); // past the first showing's end, 1.2 s after it began
    EXPECT_FALSE(toast->IsShowing());
}

TEST_F(ToastTest, SecondShowingStartsFromTheCentreTransparentAtTheScaleReached) {
    toast->ShowAdsNotReady();
    // 80 frames are 1.333 s, past the end of the first showing; a call made earlier would be
    // ignored.
    Frames(80);
    ASSERT_FALSE(toast->IsShowing());
    toast->ShowAdsNotReady();
    // Read before any frame has run, so the position must be reset by the call itself and not by
    // the animation.
    EXPECT_EQ(toast->RectTrans()->anchoredPosition(), glm::vec2(0.0f, 0.0f));
    Frames(1);
    EXPECT_LT(Alpha(), 0.1f);
    EXPECT_NEAR(Scale(), Zarvo::ToastNotify::SCALE_END, 1e-3f);
}

TEST_F(ToastTest, RegisteringHidesTheToastsThatWereActiveThen) {
    engine::GameObject* groupObject = scene->CreateGameObject("Toasts2", root->transform());
    auto* group = groupObject->AddComponent<Zarvo::ToastGroup>();
    auto* early =
        scene->CreateGameObject("Early", groupObject->transform())->AddComponent<Zarvo::BaseToast>();
    // Shown before the group is located, so it is active when the list is built. That puts it in
    // the list and also gets it hidden by registering.
    early->Show();
    group->LocateGroup();
    EXPECT_FALSE(early->IsShowing());
    EXPECT_FALSE(early->gameObject()->activeSelf());
    // The list is built once: a toast added later is not hidden by the group.
    auto* late = scene->CreateGameObject("Late", groupObject->transform())->AddComponent<Zarvo::BaseToast>();
    late->Show();
    // Shown again so that both toasts are visible when the group hides its own. Being in the list,
    // and not being visible, decides which one goes.
    early->Show();
    group->HideAllToast();
    EXPECT_FALSE(early->IsShowing());
    EXPECT_TRUE(late->IsShowing());
}

TEST_F(ToastTest, ItemShowsItsPictureAndQuantity) {
    engine::GameObject* row = scene->CreateGameObject("Row", root->transform());
    auto* item = row->AddComponent<Zarvo::ItemUI>();
    item->img = scene->CreateGameObject("Img", row->transform())->AddComponent<engine::UI::Image>();
    item->quantityText = scene->CreateGameObject("Qty", row->transform())->AddComponent<engine::UI::Text>();
    const auto coin = engine::UI::Sprite::MakeCircle("coin");
    item->SetData(coin, "x5");
    EXPECT_EQ(item->img->sprite(), coin);
    EXPECT_EQ(item->quantityText->text(), "x5");
    // Given a name in place of a sprite, the item shows a circle sprite carrying that name.
    item->SetData(std::string("hint"), "x2");
    ASSERT_TRUE(item->img->sprite());
    EXPECT_EQ(item->img->sprite()->name, "hint");
    EXPECT_EQ(item->img->sprite()->shape, engine::UI::SpriteShape::Circle);
    EXPECT_EQ(item->quantityText->text(), "x2");
}

// The notice holds at full alpha for 0.3 s, fades for 0.2 s and switches itself off at 0.5 s. The
// checks fall at 17, 24 and 32 frames, one in each stage.
TEST_F(ToastTest, WarningGoldHoldsThenFadesOutOnRealTime) {
    Zarvo::PopupWarningGold* notice = hud.warningGold;
    ASSERT_NE(notice, nullptr);
    auto* group = notice->gameObject()->GetComponent<engine::UI::CanvasGroup>();
    EXPECT_FALSE(notice->gameObject()->activeSelf());
    // The notice runs on real time: a paused game still sees it go.
    engine::Time::SetTimeScale(0.0f);
    notice->Show();
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Frames(17); // 0.283 s
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Frames(7); // 0.4 s: fading
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    Frames(8); // 0.533 s
    EXPECT_FALSE(notice->gameObject()->activeSelf());
    // The time scale is global to the engine, so it is returned to normal after the pause.
    engine::Time::SetTimeScale(1.0f);
}

// The second showing begins at 0.4 s, in the middle of the first fade, and must cancel it.
// Otherwise the old fade would switch the notice off at 0.5 s. Counted from the first showing, the
// checks fall at 40, 48 and 56 frames.
TEST_F(ToastTest, SecondWarningGoldIsNotHiddenByTheFirstOnesFade) {
    Zarvo::PopupWarningGold* notice = hud.warningGold;
    auto* group = notice->gameObject()->GetComponent<engine::UI::CanvasGroup>();
    notice->Show();
    Frames(24); // 0.4 s: the first is fading
    ASSERT_LT(group->alpha(), 1.0f);
    notice->Show();
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // The first would have ended at 0.5 s; the second holds until 0.7 s and ends at 0.9 s.
    Frames(16); // 0.667 s
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Frames(8); // 0.8 s
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_LT(group->alpha(), 1.0f);
    Frames(8); // 0.933 s
    EXPECT_FALSE(notice->gameObject()->activeSelf());
}

// The notice starts inactive in the HUD, so the root group has to find it among hidden objects as
// well.
TEST_F(ToastTest, TheRootGroupFindsTheWarningGoldNotice) {
    auto* ui = root->AddComponent<Zarvo::UIGroup>();
    ui->LocateGroup();
    EXPECT_EQ(Zarvo::UIGroup::PopupWarningGold(), hud.warningGold);
}

} // namespace
