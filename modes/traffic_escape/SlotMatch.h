#pragma once
// One slot of the match row. A slot is locked (takes no copy), free, reserved (a copy flies to it:
// haveObj without curObjMatch) or occupied (the copy arrived). Only a free slot takes a copy.
//
//   SetLock(isLock)         locks or opens the slot and shows the matching look; opening lets a copy
//                           waiting for room take it
//   UpdateTicket()          a locked slot shows its ticket badge when tickets pay, else its ad badge
//   OnObjMoveIn(obj, id)    the copy arrived
//   OnObjMoveOut(...)       the copy's pair cleared: it sinks away and the slot is free at once
//   IsFree()                not locked, not reserved, no copy
#include "core/framework/_BaseBehaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace Zarvo::TrafficEscape {

class GamePlayMatch;
class LockButton;
class ObjMatch;

class SlotMatch : public _BaseBehaviour {
public:
    int idSlot = 0;
    bool locked = false;
    bool haveObj = false; // reserved from the moment a copy is sent to it
    engine::Handle<ObjMatch> curObjMatch;
    engine::Handle<LockButton> iconLock;
    engine::Handle<engine::GameObject> textButton;
    engine::Handle<engine::GameObject> unlockObj;
    engine::Handle<engine::GameObject> adsObj;
    engine::Handle<engine::GameObject> ticketObj;

    void SetLock(bool isLock);
    void UpdateTicket();
    void OnObjMoveIn(ObjMatch* obj, int idColor);
    void OnObjMoveOut(bool randomDerectionFly, bool derectionFly);
    void OnInit() {}

    bool IsFree() const { return !locked && !haveObj && !curObjMatch; }
    // The row this slot belongs to; set by the row when it prepares a level.
    void SetRow(GamePlayMatch* row);

private:
    engine::Handle<GamePlayMatch> m_Row;
};

} // namespace Zarvo::TrafficEscape
