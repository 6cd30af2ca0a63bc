#pragma once
// The match variant's slot row beside a traffic-escape board, with its own camera. Every match car that
// leaves the board sends a copy of its colour into the first free slot; two copies of one colour clear
// each other; a car leaving while every open slot holds a copy loses the level (MatchFail). The last
// slot starts each level locked and opens for a ticket or a rewarded ad (LockButton) or with a continue.
//
//   OnInit()                       a new match level: camera back on, slots numbered, the last locked,
//                                  the row emptied
//   OnResetGame()                  every copy back to its pool, every slot free (locks kept)
//   OnSpawnPlane(isRight, idColor) a match car left on the right (x > 0) or left side of the board
//   CheckObjSameColor()            the pair test, when a copy arrives
//   CheckFullSlot()                the lose test, when a copy finds no free slot
//   UpdateTicket()                 the locked slot's badges, after the ticket count changed
//   PlaceWaiting()                 copies waiting for room take free slots in turn
//
// A copy that finds no free slot while another copy is still flying waits for a slot rather than being
// dropped, so its partner can still pair; copies wait and arrive in the order their cars left, so the
// row fills exactly as when each car leaves after the previous copy has landed. A copy still waiting
// when the row loses stays waiting: a continue that opens the last slot gives it that slot.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/data/LoseType.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Transform.h"

namespace Zarvo::TrafficEscape {

class ObjMatch;
class SlotMatch;

// What the row asks of the screens; unset entries do nothing and answer "no".
struct GamePlayMatchUi {
    // The lose screen shows the panel of this lose type (the row's lose event carries none).
    std::function<void(LoseType loseType)> setGameOverType;
    // A popup or a screen other than the in-game screen lies over the board.
    std::function<bool()> isBoardCovered;
};

class GamePlayMatch : public _BaseBehaviour {
public:
    static constexpr float MOVE_TIME = 0.5f;    // seconds from the spawn point to above the slot
    static constexpr float SETTLE_TIME = 0.15f; // seconds to turn and drop into the slot
    static constexpr float SETTLE_DROP = 0.5f;  // world units the copy drops into its slot
    static constexpr float CAMERA_DELAY = 0.02f;
    static constexpr const char* PREFAB_OBJ_MATCH = "TrafficEscape/ObjMatch";

    // The copy's template: a root with ObjMatch and its model as child 0.
    static void RegisterTemplates();

    engine::Handle<engine::Camera> Camera;
    std::vector<engine::Handle<SlotMatch>> lstSlotMatch;
    std::string prefabObjMatch = PREFAB_OBJ_MATCH;
    engine::Handle<engine::Transform> posSpawmRight;
    engine::Handle<engine::Transform> posSpawnLeft;
    bool isLoseFullSlot = false;

    GamePlayMatchUi ui;

    void Start() override;

    void OnInit();
    void OnResetGame();
    void OnSpawnPlane(bool isRight, int idColor);
    void CheckObjSameColor();
    void CheckFullSlot();
    void UpdateTicket();
    void PlaceWaiting();

    // The copies in the row that have not started to sink away.
    std::vector<ObjMatch*> listCarOnPlane() const;
    // Copies waiting for a free slot.
    size_t WaitingCount() const { return m_Waiting.size(); }

private:
    struct Pending {
        bool isRight = false;
        int idColor = 0;
    };

    SlotMatch* FirstFreeSlot() const;
    // Sends a copy from its spawn point into slot; it arrives 0.65 s later.
    void SendTo(SlotMatch& slot, const Pending& copy);
    void OnArrive(SlotMatch& slot, ObjMatch& copy, int idColor);
    bool IsLevelOver() const;

    std::deque<Pending> m_Waiting;
};

} // namespace Zarvo::TrafficEscape
