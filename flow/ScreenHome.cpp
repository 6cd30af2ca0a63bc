#include "flow/ScreenHome.h"

#include <string>

#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "services/ServicesController.h"
#include "services/analytics/HOMESCREEN.h"

namespace Zarvo {

void ScreenHome::Awake() {
    ScreenUI::Awake();
    // A plain listener, as the home buttons are bound: ScreenUI's binder would drop other listeners.
    if (btnPlay) btnPlay->onClick.AddListener([this] { OnClickPlay(); });
}

void ScreenHome::Show() {
    ScreenUI::Show();
    if (txtLevel) txtLevel->SetText("Level " + std::to_string(PlayerData()->level));
    if (UIGroup* ui = UI()) ui->UpdateGoldText(PlayerData()->gold, 0.0f);
    // Pool::Find: a bare UI scene has no play-mode group to switch off.
    if (GamePlayGroup* group = Pool::Find<GamePlayGroup>()) group->HideAll();
}

void ScreenHome::OnClickPlay() {
    if (GamePlayGroup* group = Pool::Find<GamePlayGroup>()) group->gamePlayMode = GamePlayMode::Normal;
    EventController::RaiseEvent(GameController::NEW_GAME);
    if (ServicesController* services = Services()) services->PushEvent(TrackingEvent::ClickPlayLevel());
    Hide();
}

void ScreenHome::LocateScreen() {
    Pool::Set<ScreenHome>(this);
    ScreenUI::LocateScreen();
}

} // namespace Zarvo
