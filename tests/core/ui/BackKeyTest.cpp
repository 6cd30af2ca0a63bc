// Escape, the phone's back: the popup on top closes, a popup that asks for a choice stays, and with no
// popup open the press goes on to the pause hook.
#include <gtest/gtest.h>

#include "core/ui/BackKey.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/core/ui/UITestFixture.h"

namespace uitest {
namespace {

class BackKeyTest : public UISceneTest {
protected:
    void BuildExtra(engine::GameObject* root) override {
        back = root->AddComponent<Zarvo::BackKey>();
        back->onBackWithoutPopup = [this] { ++pauses; };
        // A second popup that closes with its button, next to the fixture's one without a button.
        engine::GameObject* go = scene->CreateGameObject("Closable", ui->Popups->transform());
        closable = go->AddComponent<Zarvo::BasePopup>();
        closable->mainPanel = scene->CreateGameObject("MainPanel", go->transform());
        engine::GameObject* close = scene->CreateGameObject("Close", closable->mainPanel->transform());
        close->AddComponent<engine::UI::Image>();
        closable->btnClose = close->AddComponent<engine::UI::Button>();
        go->SetActive(false);
    }
    void PressBack() {
        // The front end begins each input frame before it hands the events over.
        engine::Input::BeginFrame();
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::BeginFrame();
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        Frames(1);
        engine::Input::BeginFrame();
        Frames(30); // any closing scale
    }

    Zarvo::BackKey* back = nullptr;
    Zarvo::BasePopup* closable = nullptr;
    int pauses = 0;
};

TEST_F(BackKeyTest, ClosesOnlyThePopupOnTopAndLeavesTheScreenUnder) {
    StubScreen* inGame = Screen("A");
    ui->ShowScreen(inGame);
    ui->ShowScreen(closable);
    Frames(30);
    PressBack();
    EXPECT_FALSE(closable->IsShow());
    EXPECT_TRUE(inGame->IsShow());
    EXPECT_TRUE(inGame->IsFocus());
    EXPECT_EQ(pauses, 0);

    // The choice popup on top of the closable one keeps the press; the one below stays open too.
    ui->ShowScreen(closable);
    Frames(30);
    ui->ShowScreen(popup);
    Frames(30);
    EXPECT_EQ(Zarvo::BackKey::TopPopup(), popup);
    PressBack();
    EXPECT_TRUE(popup->IsShow());
    EXPECT_TRUE(closable->IsShow());
    EXPECT_EQ(pauses, 0);
}

TEST_F(BackKeyTest, WithNoPopupOpenThePressGoesToThePauseHook) {
    ui->ShowScreen(Screen("A"));
    PressBack();
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(Screen("A")->IsShow());
    EXPECT_EQ(Zarvo::BackKey::TopPopup(), nullptr);
}

} // namespace
} // namespace uitest
