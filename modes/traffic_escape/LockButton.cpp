/*
 * Handles a press on a locked slot: Press finds the slot among its parents, checks that play is
 * still open, then unlocks it for a ticket or through a rewarded ad. The ticket route finishes at
 * once, while the ad route finishes later in a callback.
 */
#include "modes/traffic_escape/LockButton.h"

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "modes/traffic_escape/GamePlayMatch.h"
#include "modes/traffic_escape/SlotMatch.h"
#include "services/ServicesController.h"
#include "services/analytics/Level.h"

namespace Zarvo::TrafficEscape {

namespace {

// The search starts at t itself and returns the nearest match going up.
template <class T> T* InParents(const engine::Transform* t) {
    for (; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

} // namespace

SlotMatch* LockButton::Slot() const {
    return InParents<SlotMatch>(transform());
}

void LockButton::Press() {
    SlotMatch* slot = Slot();
    // An open slot stops here, so a repeated press cannot spend a second ticket.
    if (!slot || !slot->locked) return;
    const IGamePlay* gamePlay = GamePlayState();
    if (!gamePlay || gamePlay->IsGameOver() || Game()->isGameOver) return;
    const GamePlayMatch* row = InParents<GamePlayMatch>(slot->transform());
    if (row && row->ui.isBoardCovered && row->ui.isBoardCovered()) return;

    ServicesController* services = Services();
    PlayerSecret* player = PlayerData();
    if (Game()->isHaveTicket && player->ticket >= 1) {
        player->AddTicket(-1, true);
        if (services) services->PushEvent(TrackingEvent::UseTicket(POSITION_ADD_SLOT));
        slot->SetLock(false);
        return;
    }
    if (!services) {
        engine::Debug::LogError("LockButton: no services hub for the rewarded ad");
        return;
    }
    // A second press while the ad runs would be refused by the hub anyway.
    if (services->IsShowingAd()) return;
    // The slot may be destroyed while the ad runs, so the callback holds a handle instead of the
    // pointer. The services hub is fetched again for the same reason.
    const engine::Handle<SlotMatch> slotHandle(slot);
    services->ShowRewardAds(
        [slotHandle] {
            if (ServicesController* hub = Services())
                hub->PushEvent(TrackingEvent::SRAPosition(POSITION_ADD_SLOT));
            if (SlotMatch* s = slotHandle.Get()) s->SetLock(false);
        },
        nullptr, true);
}

} // namespace Zarvo::TrafficEscape
