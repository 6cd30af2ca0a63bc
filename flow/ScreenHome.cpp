/*
 * Extends the shared home screen with a layout for two game modes. Each mode button starts its
 * level, reports the click and then hides the screen, while each show picks the one-button or
 * two-button group by the match flag and fills both level labels.
 */
#include "flow/ScreenHome.h"

#include <string>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ServicesController.h"
#include "services/analytics/MATCH.h"

namespace Zarvo {

void ScreenHome::Awake() {
    ScreenHomeBase::Awake();
    SetEvent(btnPlayEscape.Get(), [this] {
        Play(GamePlayMode::Normal);
        if (ServicesController* services = Services())
            services->PushEvent(TrackingEvent::ClickPlayEscape("Home"));
        Hide();
    });
    SetEvent(btnPlayMatching.Get(), [this] {
        Play(GamePlayMode::Matching);
        if (ServicesController* services = Services())
            services->PushEvent(TrackingEvent::ClickPlayMatch("Home"));
        Hide();
    });
    if (btnNoAds2 && btnNoads) {
        // The match layout's no-ads button does what the other one does.
        const engine::Handle<engine::UI::Button> first(btnNoads.Get());
        // Forwarding the click runs the listeners the base Awake put on the first button, so the
        // choice between popup and purchase stays in one place.
        btnNoAds2->onClick.AddListener([first] {
            if (first) first->onClick.Invoke();
        });
    }
}

void ScreenHome::Show() {
    ShowCommon();
    const Zarvo::Game* game = Game();
    const PlayerSecret* player = PlayerData();
    SetActive(noMatchingGroup.Get(), !game->isHaveMatchGame);
    SetActive(havingMatchingGroup.Get(), game->isHaveMatchGame);
    if (txtLevelEscape) txtLevelEscape->SetText("LEVEL " + std::to_string(player->level));
    if (txtLevelMatching) txtLevelMatching->SetText("LEVEL " + std::to_string(player->levelMatch));
    UpdateUILeaderboard();
    UpdateUIWinstreak();
}

// ShowCommon reaches this through the virtual call, so both no-ads buttons are refreshed on each
// show.
void ScreenHome::UpdateNoAds() {
    ScreenHomeBase::UpdateNoAds();
    if (btnNoAds2) SetActive(btnNoAds2->gameObject(), Game()->isHaveNoAds && !PlayerData()->isNoAds);
}

void ScreenHome::LocateScreen() {
    // Registered under the concrete type, so a lookup of ScreenHome finds this screen.
    Pool::Set<ScreenHome>(this);
    ScreenUI::LocateScreen();
}

} // namespace Zarvo
