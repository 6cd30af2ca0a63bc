/*
 * Builds a small UI scene for tests and keeps plain pointers to its parts. SetUp puts a Game and a
 * PlayerSecret in the Pool, lets Configure change them, and then builds the objects inside one
 * BuildScope, so the state is in place before the first component is added. Tests vary the scene
 * by overriding Configure, ScreenNames and BuildExtra, which SetUp calls in that order. One frame
 * runs at the end, so a test body begins after the first frame.
 */
#pragma once
// A scene with the event controller (the UI controller and an event recorder among its children), the
// play-mode group and a UI root holding plain stub screens, a popup and the HUD (counters, toast).
#include <memory>
#include <string>
#include <vector>

#include "app/screens/HudLayout.h"
#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/BasePopup.h"
#include "core/ui/EffectCoin.h"
#include "core/ui/Popups.h"
#include "core/ui/ScreenUI.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GamePlayGroup.h"
#include "flow/UIController.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"

namespace uitest {

// A screen with no content; counts its focus changes that come without a show or a hide.
class StubScreen : public Zarvo::ScreenUI {
public:
    // Returned by IS_PAUSE_GAME, so a test can flip it on one screen at run time without another
    // subclass.
    bool isPauseGame = true;
    // Raised by a listener that Awake adds, so it stays 0 until Awake has run.
    int shows = 0;
    int focusGained = 0; // onHaveFocus(false)
    bool IS_PAUSE_GAME() const override { return isPauseGame; }
    void LocateScreen() override {
        // All stubs register under the one type StubScreen, so the type alone cannot tell A from
        // B; tests pick one with Screen(name).
        Zarvo::Pool::Set<StubScreen>(this);
        ScreenUI::LocateScreen();
    }
    void Awake() override {
        ScreenUI::Awake();
        onShow.AddListener([this] { ++shows; });
        // Calls with true are ignored: two calls with false and one with true leave focusGained at
        // 2.
        onHaveFocus.AddListener([this](bool withShow) {
            if (!withShow) ++focusGained;
        });
    }
};

class UISceneTest : public testsupport::SceneTest {
protected:
    // Screens built under the UI root, in this order (the order of ListScreen).
    virtual std::vector<std::string> ScreenNames() const { return {"A", "B", "C", "D"}; }
    // Hook for the tests to add their own objects under the UI root before the scene starts.
    virtual void BuildExtra(engine::GameObject* /*uiRoot*/) {}

    void SetUp() override {
        SceneTest::SetUp();
        // Both objects must be set before Configure is called below, because the accessors'
        // results are dereferenced there. New ones for each test keep changes from leaking into
        // the next.
        Zarvo::Pool::Set<Zarvo::Game>(std::make_shared<Zarvo::Game>());
        Zarvo::Pool::Set<Zarvo::PlayerSecret>(std::make_shared<Zarvo::PlayerSecret>());
        Configure(*Zarvo::_BaseBehaviour::Game(), *Zarvo::_BaseBehaviour::PlayerData());
        {
            // The braces close this scope before Frames(1), so the whole tree is built when the
            // first frame runs.
            engine::Scene::BuildScope scope(*scene);
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            controller = scene->CreateGameObject("UIController", events->transform())
                             ->AddComponent<Zarvo::UIController>();
            recorder = scene->CreateGameObject("Recorder", events->transform())
                           ->AddComponent<testsupport::EventRecorder>();

            gamePlay = scene->CreateGameObject("GamePlay")->AddComponent<Zarvo::GamePlayGroup>();

            uiRoot = scene->CreateGameObject("UI");
            engine::UI::RectTransform::Of(uiRoot)->SetSizeDelta({540.0f, 960.0f});
            ui = uiRoot->AddComponent<Zarvo::UIGroup>();
            // Set before the popup is made, since the popup's parent is read through ui->Popups.
            ui->Popups =
                scene->CreateGameObject("Popups", uiRoot->transform())->AddComponent<Zarvo::Popups>();
            for (const std::string& name : ScreenNames()) {
                engine::GameObject* go = scene->CreateGameObject(name, uiRoot->transform());
                screens.push_back(go->AddComponent<StubScreen>());
                // Leaves the build switched off, so IsOn is false for a stub until something turns
                // it on.
                go->SetActive(false);
            }
            engine::GameObject* popupObject = scene->CreateGameObject("Popup", ui->Popups->transform());
            popup = popupObject->AddComponent<Zarvo::BasePopup>();
            popup->mainPanel = scene->CreateGameObject("MainPanel", popupObject->transform());
            popupObject->SetActive(false);
            // An override may use ui, screens and popup, but hud is not filled yet.
            BuildExtra(uiRoot);
            hud = Zarvo::App::BuildHud(uiRoot, ui);
        }
        Frames(1);
    }
    void TearDown() override { SceneTest::TearDown(); }
    // Runs before the scene objects exist, so an override must not touch controller, ui or
    // screens. It replaces these values altogether unless it calls this version too.
    virtual void Configure(Zarvo::Game& game, Zarvo::PlayerSecret& player) {
        game.isHaveRewardEndGame = true;
        game.isHaveTicket = true;
        player.gold = 250;
        player.ticket = 3;
    }

    static Zarvo::Game& GameState() { return *Zarvo::_BaseBehaviour::Game(); }
    static Zarvo::PlayerSecret& Profile() { return *Zarvo::_BaseBehaviour::PlayerData(); }
    // Gives the first stub whose object has that name, or null if there is none. With the default
    // names, "C" gives screens[2].
    StubScreen* Screen(const std::string& name) const {
        for (StubScreen* s : screens)
            if (s->gameObject()->name() == name) return s;
        return nullptr;
    }
    // Null reads as off. Only the object's own switch is asked, not its parent's.
    static bool IsOn(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    // Gives the text on display, so a test compares the formatting along with the value.
    static std::string Number(const Zarvo::EffectCoin* counter) { return counter->txtMainMoney->text(); }

    // These pointers do not own anything: SetUp fills them and nothing here deletes them.
    Zarvo::UIController* controller = nullptr;
    testsupport::EventRecorder* recorder = nullptr;
    Zarvo::GamePlayGroup* gamePlay = nullptr;
    engine::GameObject* uiRoot = nullptr;
    Zarvo::UIGroup* ui = nullptr;
    std::vector<StubScreen*> screens;
    Zarvo::BasePopup* popup = nullptr;
    Zarvo::App::HudParts hud;
    testsupport::LogRecorder log;
};

} // namespace uitest
