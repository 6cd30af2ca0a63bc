/*
 * Runs the UI tweens over frames and checks that they reach their exact end values and stop with
 * their target. Several tweens on one object run side by side, since they drive different
 * properties or components. A tween made without a target still gives back a handle that can be
 * asked for its state.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine::UI;

class UITweensTest : public UIFixture {};

TEST_F(UITweensTest, AnchorSizeAndFadeReachTheirEnds) {
    engine::GameObject* go = Box("Panel", {0, 0}, {100, 100});
    auto* rt = RectTransform::Of(go);
    auto* group = go->AddComponent<CanvasGroup>();
    Image* image = go->AddComponent<Image>();
    UITweens::DoAnchorPos(rt, {200, -50}, 0.5f);
    UITweens::DoSizeDelta(rt, {300, 40}, 0.5f);
    UITweens::DoFade(group, 0.0f, 0.5f);
    UITweens::DoColor(image, engine::Color::Black(), 0.5f);
    // A few frames in, the value must lie strictly between its ends, which rules out a jump to the
    // target.
    Frames(3);
    EXPECT_GT(rt->anchoredPosition().x, 0.0f);
    EXPECT_LT(rt->anchoredPosition().x, 200.0f);
    Frames(40);
    // Compared without tolerance: the last step has to write the end value itself.
    EXPECT_EQ(glm::vec2(200, -50), rt->anchoredPosition());
    EXPECT_EQ(glm::vec2(300, 40), rt->sizeDelta());
    EXPECT_FLOAT_EQ(0.0f, group->alpha());
    EXPECT_EQ(engine::Color::Black(), image->color());

    // One axis leaves the other to whatever sets it meanwhile; snapping rounds.
    UITweens::DoAnchorPosX(rt, 10.4f, 0.2f, true);
    Frames(2);
    // Sets y while x is still moving. The x tween must write x alone, or y would not stay at 7.
    // Snapping turns the 10.4 into 10.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, 7});
    Frames(20);
    EXPECT_EQ(glm::vec2(10, 7), rt->anchoredPosition());
}

TEST_F(UITweensTest, TweensDieWithTheirTargetAndNullTargetsGiveEndedTweens) {
    engine::GameObject* go = Box("Panel", {0, 0}, {100, 100});
    auto* group = go->AddComponent<CanvasGroup>();
    auto tween = UITweens::DoFade(group, 0.0f, 1.0f);
    Frames(2);
    EXPECT_TRUE(engine::Tweens::IsTweening(group));
    // The handle is kept past the destruction of the group and must then read as inactive.
    scene->DestroyImmediate(go);
    Frames(2);
    EXPECT_FALSE(tween->IsActive());
    auto moved = UITweens::DoAnchorPosY(nullptr, 5.0f, 1.0f);
    EXPECT_FALSE(moved->IsActive());
    EXPECT_TRUE(Logged(engine::LogType::Warning, "DoAnchorPosY without a target"));
}

} // namespace
} // namespace enginetest
