/*
 * Turns the invitation's answer into a mode change: accepting switches the current GamePlayGroup
 * to Matching and raises NEW_GAME, while declining hides the popup and leaves the mode alone.
 */
#include "flow/PopupTryMatching.h"

#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/ui/Button.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "services/ServicesController.h"
#include "services/analytics/MATCH.h"

namespace Zarvo {

void PopupTryMatching::Awake() {
    BasePopup::Awake();
    SetEvent(btnPlayMatching.Get(), [this] { OnClickPlayMatching(); });
    SetEvent(btnContinue.Get(), [this] { OnClickContinue(); });
}

void PopupTryMatching::Show() {
    BasePopup::Show();
}

void PopupTryMatching::OnClickPlayMatching() {
    // Set before NEW_GAME is raised, so that its listeners find the new mode; in the other order
    // they would still see the old one.
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->gamePlayMode = GamePlayMode::Matching;
    if (ServicesController* services = Services())
        services->PushEvent(TrackingEvent::ClickPlayMatch("Pop Up"));
    EventController::RaiseEvent(GameController::NEW_GAME);
    // The new level's screen may have closed the popup with the others already.
    if (IsShow()) Hide();
}

void PopupTryMatching::OnClickContinue() {
    Hide();
}

void PopupTryMatching::LocateScreen() {
    Pool::Set<PopupTryMatching>(this);
    ScreenUI::LocateScreen();
}

} // namespace Zarvo
