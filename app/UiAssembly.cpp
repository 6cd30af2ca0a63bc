#include "app/UiAssembly.h"

#include "app/screens/AdOverlayLayout.h"
#include "app/screens/BuySkillLayout.h"
#include "app/screens/EffectsLayout.h"
#include "app/screens/HomeLayout.h"
#include "app/screens/HudLayout.h"
#include "app/screens/InGameLayout.h"
#include "app/screens/LoseLayout.h"
#include "app/screens/PopupsLayout.h"
#include "app/screens/TryMatchingLayout.h"
#include "app/screens/TutorialLayout.h"
#include "app/screens/UiKit.h"
#include "app/screens/WinLayout.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/BackKey.h"
#include "core/ui/Popups.h"
#include "core/ui/ScreenUI.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "flow/CarMovementCinematic.h"
#include "flow/GamePlayGroup.h"
#include "flow/RewardEndgame.h"
#include "flow/ScreenHome.h"
#include "flow/ScreenHomeSaga.h"
#include "flow/ScreenInGame.h"
#include "flow/ScreenLevelLose.h"
#include "flow/ScreenLevelWin.h"
#include "flow/TutorialController.h"
#include "flow/UITutorial.h"
#include "meta/shop/ShopController.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/GamePlayMatch.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"

namespace Zarvo::App {

namespace {

// The gift box draws its car, trail or theme from the shop and unlocks it there; the unlocked item is
// worn from the next board on and saved at once.
void WireGiftBox(RewardEndgame& reward, ShopController& shop) {
    engine::Handle<ShopController> handle(&shop);
    reward.shop.getRandomItem = [handle](ShopTab tab) -> std::optional<ShopItemData> {
        const ShopController* s = handle.Get();
        if (!s) return std::nullopt;
        switch (tab) {
        case ShopTab::Car:
            if (auto row = s->GetRandomCar()) return *row;
            break;
        case ShopTab::Trail:
            if (auto row = s->GetRandomTrail()) return *row;
            break;
        case ShopTab::Theme:
            if (auto row = s->GetRandomTheme()) return *row;
            break;
        case ShopTab::Skill:
        case ShopTab::Gold:
            break;
        }
        return std::nullopt;
    };
    reward.shop.unlockItem = [handle](ShopTab tab, const ShopItemData& item) {
        ShopController* s = handle.Get();
        if (!s) return;
        if (tab == ShopTab::Car) s->ShopSaveData_->UnlockCar(item.Id);
        if (tab == ShopTab::Trail) s->ShopSaveData_->UnlockTrail(item.Id);
        if (tab == ShopTab::Theme) s->ShopSaveData_->UnlockTheme(item.Id);
        EventController::RaiseEvent("SAVE_DATA", EventParam());
    };
}

} // namespace

void BuildUserInterface(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateGameObject("UI");
    root->AddComponent<engine::UI::Canvas>();
    auto* scaler = root->AddComponent<engine::UI::CanvasScaler>();
    auto* ui = root->AddComponent<UIGroup>();
    ui->canvasScaler = scaler;
    auto* back = root->AddComponent<BackKey>();

    // Screens in the order of the group's list: it breaks ties in the stack.
    engine::GameObject* screens = UiKit::Node(root, "Screens");
    ScreenHome* home = BuildScreenHome(screens);
    ScreenHomeSaga* saga = BuildScreenHomeSaga(screens);
    ScreenInGame* inGame = BuildScreenInGame(screens);
    // With no popup open, the back key pauses a level as the in-game Pause button does, where it shows.
    back->onBackWithoutPopup = [screen = engine::Handle<ScreenInGame>(inGame)] {
        ScreenInGame* inGameScreen = screen.Get();
        if (inGameScreen && inGameScreen->IsShow() && inGameScreen->btnPause &&
            inGameScreen->btnPause->gameObject()->activeInHierarchy())
            inGameScreen->OnClickPause();
    };
    ScreenLevelWin* win = BuildScreenLevelWin(screens);
    ScreenLevelLose* lose = BuildScreenLevelLose(screens);
    // The explanations of new board pieces open over the level.
    BuildScreenTutorialObstacle(screens);
    BuildScreenTutorialPedestrian(screens);
    BuildScreenTutorialTrafficLight(screens);
    // A level and the home screen each replace whatever showed; the end screens open over the level.
    home->isHideAllOtherScreen = true;
    saga->isHideAllOtherScreen = true;
    inGame->isHideAllOtherScreen = true;
    inGame->isHaveGoldPanel = false; // the level's own bar takes the top of the screen
    win->listHideNoEffect = {engine::Handle<ScreenUI>(lose)};
    lose->listHideNoEffect = {engine::Handle<ScreenUI>(win)};

    // The tutorial hand points at the board under the counters and popups.
    UITutorial* hand = BuildTutorialHand(root);
    if (TutorialController* tutorials = scene.FindObjectOfType<TutorialController>()) {
        tutorials->uiTutorial = hand;
        tutorials->tutCanvas = hand->gameObject()->GetComponent<engine::UI::Canvas>();
    }

    // The confetti, the counters and the toast draw over the screens, the red-light flash over them, the
    // popups over that, the ad overlay over all.
    BuildConfetti(root);
    const HudParts hud = BuildHud(root, ui);
    EffectParts effects;
    BuildFlashAndCoinBurst(root, hud.gold, ui, effects);
    engine::GameObject* popups = UiKit::Node(root, "Popups");
    ui->Popups = popups->AddComponent<Zarvo::Popups>();
    BuildPopupBuySkill(popups);
    BuildPopupTryMatching(popups);
    BuildLevelFlowPopups(*ui->Popups);
    BuildAdOverlay(root);

    if (ShopController* shop = scene.FindObjectOfType<ShopController>())
        if (RewardEndgame* reward = win->RewardEndgame.Get()) WireGiftBox(*reward, *shop);

    if (CarMovementCinematic* cinematic = WinCarCinematic(win))
        if (GamePlayGroup* gamePlay = scene.FindObjectOfType<GamePlayGroup>())
            gamePlay->carCinematic = cinematic->gameObject();
}

void WireUserInterface(GamePlayGroup& gamePlay) {
    if (TrafficEscape::GamePlayMatch* row = gamePlay.MatchRow()) {
        row->ui.setGameOverType = [](LoseType loseType) {
            if (ScreenLevelLose* lose = UIGroup::ScreenLevelLose()) lose->SetGameOverType(loseType);
        };
        // Any screen or popup shown besides the in-game screen lies over the board.
        row->ui.isBoardCovered = [] {
            UIGroup* ui = Pool::Find<UIGroup>();
            if (!ui) return false;
            const ScreenUI* inGame = UIGroup::ScreenInGame();
            for (const ScreenUI* screen : ui->ListScreen())
                if (screen != inGame && screen->gameObject()->activeInHierarchy()) return true;
            return false;
        };
    }
    // The play-mode group's view of the screens is filled by the UI group when it registers.
    if (Unpuzzle::UnpuzzleGroup* unpuzzle = gamePlay.unPuzzle.Get(); unpuzzle && unpuzzle->carsController) {
        Unpuzzle::UnpuzzleCarsControllerUi& board = unpuzzle->carsController->ui;
        board.setMovesLeft = [](int movesLeft) {
            if (ScreenInGame* screen = UIGroup::ScreenInGame()) screen->SetMovesLeft(movesLeft);
        };
        board.setBtnHelperInteractable = [](bool isInteractable) {
            if (ScreenInGame* screen = UIGroup::ScreenInGame())
                screen->SetBtnHelperInteractable(isInteractable);
        };
        board.usingHelicopter = [](bool isUsing) {
            if (ScreenInGame* screen = UIGroup::ScreenInGame()) screen->UsingHelicopter(isUsing);
        };
    }
    TrafficEscape::TrafficEscapeGroup* trafficEscape = gamePlay.trafficEscape.Get();
    if (!trafficEscape || !trafficEscape->carsController) return;
    TrafficEscape::CarsControllerUi& cars = trafficEscape->carsController->ui;
    cars.setMovesLeft = [](int movesLeft) {
        if (ScreenInGame* screen = UIGroup::ScreenInGame()) screen->SetMovesLeft(movesLeft);
    };
    cars.setBtnHelperInteractable = [](bool isInteractable) {
        if (ScreenInGame* screen = UIGroup::ScreenInGame()) screen->SetBtnHelperInteractable(isInteractable);
    };
    cars.minusMoveEffect = [] {
        if (ScreenInGame* screen = UIGroup::ScreenInGame()) screen->MinusMoveEffect();
    };
    cars.usingHelicopter = [](bool isUsing) {
        if (ScreenInGame* screen = UIGroup::ScreenInGame()) screen->UsingHelicopter(isUsing);
    };
}

} // namespace Zarvo::App
