/*
 * Tracks what one match slot holds and keeps its lock look in step with that state. An arriving
 * copy is stored in curObjMatch, and a cleared one is sent off and forgotten in the same call.
 */
#include "modes/traffic_escape/SlotMatch.h"

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "modes/traffic_escape/GamePlayMatch.h"
#include "modes/traffic_escape/LockButton.h"
#include "modes/traffic_escape/ObjMatch.h"

namespace Zarvo::TrafficEscape {

void SlotMatch::SetRow(GamePlayMatch* row) {
    m_Row = row;
}

void SlotMatch::SetLock(bool isLock) {
    locked = isLock;
    if (iconLock) SetActive(iconLock->gameObject(), isLock);
    SetActive(textButton.Get(), isLock);
    SetActive(unlockObj.Get(), !isLock);
    UpdateTicket();
    // A copy waiting for room takes the slot just opened.
    if (!isLock)
        if (GamePlayMatch* row = m_Row.Get()) row->PlaceWaiting();
}

void SlotMatch::UpdateTicket() {
    if (!locked) return;
    const PlayerSecret* player = PlayerData();
    const bool isTicket = Game()->isHaveTicket && player && player->ticket >= 1;
    SetActive(ticketObj.Get(), isTicket);
    SetActive(adsObj.Get(), !isTicket);
}

void SlotMatch::OnObjMoveIn(ObjMatch* obj, int idColor) {
    curObjMatch = obj;
    if (obj) obj->OnMoveIn(idColor);
}

void SlotMatch::OnObjMoveOut(bool /*randomDerectionFly*/, bool /*derectionFly*/) {
    // The copy is told to fly before the handle is dropped, since the handle is the way to reach
    // it.
    if (ObjMatch* obj = curObjMatch.Get()) obj->FlyOnMatch(false);
    curObjMatch = nullptr;
    haveObj = false;
}

} // namespace Zarvo::TrafficEscape
