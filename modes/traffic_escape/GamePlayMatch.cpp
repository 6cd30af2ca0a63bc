/*
 * Feeds coloured car copies into a row of slots and takes them out again in pairs. OnSpawnPlane
 * queues an entry, PlaceWaiting hands queued entries to free slots, and SendTo flies a copy there
 * with two chained tweens whose end calls OnArrive. OnArrive seats the copy, runs the pair test
 * and then calls PlaceWaiting again, so a landing is also what moves the queue on. Two slot fields
 * carry the state: haveObj is set when a copy departs for the slot, while a null curObjMatch tells
 * the lose test that nothing has landed there yet.
 */
#include "modes/traffic_escape/GamePlayMatch.h"

#include <algorithm>
#include <set>

#include "core/data/Game.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/IGamePlay.h"
#include "core/util/PrefabHelper.h"
#include "core/util/TemplateParts.h"
#include "core/util/TweenControl.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "modes/traffic_escape/CarModelTemplates.h"
#include "modes/traffic_escape/CarSkin.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/ObjMatch.h"
#include "modes/traffic_escape/SlotMatch.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"

namespace Zarvo::TrafficEscape {

namespace {

using TemplateParts::Child;

// Degrees about z, multiplied by +1 for the right side and -1 for the left. A right copy turns
// from 90 to 180 and a left one from -90 to -180, so both settle facing the same way.
constexpr float TURN_SPAWN = 90.0f;
constexpr float TURN_SETTLED = 180.0f;

// The row shows each car as a small copy of the car skin the board wears, centred on its slot.
constexpr float COPY_SCALE = 0.34f;
// The middle of that span: (0.4 - 1.4) / 2 = -0.5, measured along the model's heading.
constexpr float MODEL_MIDDLE = -0.5f; // a car model lies from 0.4 ahead of its front cell to 1.4 behind

engine::GameObject* BuildObjMatch(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject("ObjMatch");
    root->AddComponent<ObjMatch>();
    engine::GameObject* model = Child(s, root, "Model");
    // Moves the model up by 0.5 * 0.34 = 0.17, which puts the middle of the scaled model on the
    // root, so the root can be placed straight on a slot.
    model->transform()->SetLocalPosition({0.0f, -MODEL_MIDDLE * COPY_SCALE, 0.0f});
    model->transform()->SetLocalScale(glm::vec3(COPY_SCALE));
    auto* skin = root->AddComponent<CarSkin>();
    skin->m_PrefabHolder = model->transform();
    skin->SetModel(CarModelTemplates::DEFAULT_MODEL);
    return root;
}

void SetLayerInChildren(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (engine::Transform* child : object.transform()->children())
        SetLayerInChildren(*child->gameObject(), layer);
}

} // namespace

// The Has test makes repeated calls harmless: a template already registered under this name stays
// in place.
void GamePlayMatch::RegisterTemplates() {
    if (!engine::Templates::Has(PREFAB_OBJ_MATCH))
        engine::Templates::Register(PREFAB_OBJ_MATCH, BuildObjMatch);
}

// A camera found among the children replaces the assigned one; when there is none, the assigned
// handle is kept.
void GamePlayMatch::Start() {
    PrefabHelper::SetUpPrefab(prefabObjMatch);
    if (engine::Camera* camera = gameObject()->GetComponentInChildren<engine::Camera>(true)) Camera = camera;
}

// A missing play state counts as not over, but Game() must return an object here.
bool GamePlayMatch::IsLevelOver() const {
    const IGamePlay* gamePlay = GamePlayState();
    return Game()->isGameOver || (gamePlay && gamePlay->IsGameOver());
}

void GamePlayMatch::OnInit() {
    m_Waiting.clear();
    TweenControl& tweens = TweenControl::GetInstance();
    if (engine::Camera* camera = Camera.Get()) {
        SetActive(camera->gameObject(), false);
        // The camera delay below is bound to this same transform, so killing first drops a delay
        // still pending from an earlier OnInit.
        tweens.KillAllTweenTrans(transform(), false);
        const engine::Handle<engine::Camera> handle(camera);
        // Game time: the row shows again with the board's first frame.
        tweens.DelayCall(
            transform(), CAMERA_DELAY,
            [handle] {
                if (engine::Camera* c = handle.Get()) c->gameObject()->SetActive(true);
            },
            nullptr, false);
    }
    // A null entry is skipped but still uses up its index, so idSlot always equals the position in
    // the list. With six slots, 0 to 4 start open and 5 starts locked.
    const int count = static_cast<int>(lstSlotMatch.size());
    for (int i = 0; i < count; ++i) {
        SlotMatch* slot = lstSlotMatch[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        slot->idSlot = i;
        slot->SetRow(this);
        slot->SetLock(i == count - 1);
    }
    OnResetGame();
}

void GamePlayMatch::OnResetGame() {
    m_Waiting.clear();
    TweenControl& tweens = TweenControl::GetInstance();
    for (ObjMatch* copy : gameObject()->GetComponentsInChildren<ObjMatch>(false)) {
        // The tweens have to go before the copy returns to its pool. A landing callback left
        // running could still find its handle valid and seat the copy in a row that was just
        // emptied.
        tweens.KillAllTweenTrans(copy->transform(), false);
        // A copy still sinking must not come back to its pool a second time once reused.
        copy->StopFly();
        PrefabHelper::Destroy(copy->gameObject());
    }
    // Both fields are cleared, since a slot may be reserved by a copy in flight without holding
    // one yet.
    for (const engine::Handle<SlotMatch>& slot : lstSlotMatch) {
        if (!slot) continue;
        slot->curObjMatch = nullptr;
        slot->haveObj = false;
    }
}

SlotMatch* GamePlayMatch::FirstFreeSlot() const {
    for (const engine::Handle<SlotMatch>& slot : lstSlotMatch)
        if (slot && slot->IsFree()) return slot.Get();
    return nullptr;
}

void GamePlayMatch::OnSpawnPlane(bool isRight, int idColor) {
    m_Waiting.push_back({isRight, idColor});
    PlaceWaiting();
}

// Serves the queue strictly from the front. With two entries and one free slot, the first is sent
// and the second stays; the lose test then runs but returns at once, because the first copy has
// not landed. Its landing calls this method again.
void GamePlayMatch::PlaceWaiting() {
    while (!m_Waiting.empty()) {
        SlotMatch* slot = FirstFreeSlot();
        if (!slot) break;
        // Taken by value, because pop_front destroys the queue's element before SendTo reads it.
        const Pending copy = m_Waiting.front();
        m_Waiting.pop_front();
        SendTo(*slot, copy);
    }
    if (m_Waiting.empty()) return;
    // Reached on each pass that leaves an entry waiting, whether or not the lose test that follows
    // ends the level.
    if (CarsController* cars = TrafficEscape() ? TrafficEscape()->carsController.Get() : nullptr)
        cars->AddToLastObjMatchListResetObject();
    CheckFullSlot();
}

void GamePlayMatch::SendTo(SlotMatch& slot, const Pending& pending) {
    engine::GameObject* object = PrefabHelper::Clone(prefabObjMatch, slot.transform());
    ObjMatch* copy = object ? object->GetComponent<ObjMatch>() : nullptr;
    // The entry has already left the queue, so on this path it is dropped, and the slot stays
    // unreserved because haveObj is set further down.
    if (!copy) {
        engine::Debug::LogError("GamePlayMatch: no copy template at " + prefabObjMatch);
        return;
    }
    // The worn model, then the row's layer for all of it.
    if (CarSkin* skin = object->GetComponent<CarSkin>()) skin->SetModel(CarSkin::CurrentCarData().Prefab);
    SetLayerInChildren(*object, gameObject()->layer());
    const float side = pending.isRight ? 1.0f : -1.0f;
    const engine::Transform* spawn = (pending.isRight ? posSpawmRight : posSpawnLeft).Get();
    engine::Transform* t = object->transform();
    // Without a spawn marker the copy starts at the slot itself.
    t->SetPosition(spawn ? spawn->position() : slot.transform()->position());
    t->SetEulerAngles({0.0f, 0.0f, side * TURN_SPAWN});
    TrafficEscapeTemplates::SetVehicleColor(*object, TrafficEscapeLevel::MatchColorOf(pending.idColor));
    copy->isRight = pending.isRight;
    copy->idSlot = slot.idSlot;
    copy->isGetOut = false;
    // Reserves the slot at departure, before PlaceWaiting looks for the next free one.
    slot.haveObj = true;

    // The callbacks run up to 0.65 s later, when the row, slot or copy may be gone, so they hold
    // handles and test them instead of keeping raw pointers.
    const engine::Handle<GamePlayMatch> self(this);
    const engine::Handle<SlotMatch> slotHandle(&slot);
    const engine::Handle<ObjMatch> copyHandle(copy);
    const int idColor = pending.idColor;
    // Takes x from the slot and y from the spawn point, so the first leg is purely horizontal
    // apart from bringing z to 0. The landing height is therefore the spawn height less
    // SETTLE_DROP: a spawn point at y = 3 lands the copy at 2.5.
    const glm::vec3 above{slot.transform()->position().x, t->position().y, 0.0f};
    TweenControl::GetInstance().Move(
        t, above, MOVE_TIME,
        [self, slotHandle, copyHandle, idColor, side] {
            ObjMatch* c = copyHandle.Get();
            if (!c) return;
            engine::Transform* ct = c->transform();
            TweenControl& tweens = TweenControl::GetInstance();
            tweens.LocalRotateFast(ct, {0.0f, 0.0f, side * TURN_SETTLED}, SETTLE_TIME, nullptr,
                                   TweenControl::EaseType::Linear, 0.0f);
            // The drop runs alongside the turn for the same time, and only the drop carries a
            // callback, so one landing gives one OnArrive.
            tweens.Move(
                ct, ct->position() + glm::vec3(0.0f, -SETTLE_DROP, 0.0f), SETTLE_TIME,
                [self, slotHandle, copyHandle, idColor] {
                    GamePlayMatch* row = self.Get();
                    SlotMatch* s = slotHandle.Get();
                    ObjMatch* arrived = copyHandle.Get();
                    if (row && s && arrived) row->OnArrive(*s, *arrived, idColor);
                },
                TweenControl::EaseType::Linear, 0.0f);
        },
        TweenControl::EaseType::Linear, 0.0f);
}

// The order matters: the copy must be seated before the pair test can count it, and a pair cleared
// there may make room for the waiting entries.
void GamePlayMatch::OnArrive(SlotMatch& slot, ObjMatch& copy, int idColor) {
    slot.OnObjMoveIn(&copy, idColor);
    CheckObjSameColor();
    PlaceWaiting();
}

void GamePlayMatch::CheckObjSameColor() {
    if (lstSlotMatch.size() < 2) return;
    // Every colour in the row, lowest first; at most one pair clears per arrival.
    std::set<int> colors;
    for (const engine::Handle<SlotMatch>& slot : lstSlotMatch)
        if (slot && slot->curObjMatch) colors.insert(slot->curObjMatch->clrID);
    // Only a colour held exactly twice clears. With colours 3, 1, 3 in the row, colour 1 is
    // counted once and passed over, then colour 3 matches and its two slots are emptied.
    for (const int color : colors) {
        std::vector<SlotMatch*> same;
        for (const engine::Handle<SlotMatch>& slot : lstSlotMatch)
            if (slot && slot->curObjMatch && slot->curObjMatch->clrID == color) same.push_back(slot.Get());
        if (same.size() != 2) continue;
        same[0]->OnObjMoveOut(false, false);
        same[1]->OnObjMoveOut(false, false);
        return;
    }
}

// Locked and null slots are left out of the count, and a single open slot without a landed copy
// ends the test.
void GamePlayMatch::CheckFullSlot() {
    int unlocked = 0;
    for (const engine::Handle<SlotMatch>& slot : lstSlotMatch) {
        if (!slot || slot->locked) continue;
        // A copy still flying there: the row is not full yet, and the waiting copy keeps its turn.
        if (!slot->curObjMatch) return;
        ++unlocked;
    }
    // At this point unlocked is the number of open slots, all of them filled. Counts other than 5
    // and 6 leave the flag as it was.
    if (unlocked == 5)
        isLoseFullSlot = false;
    else if (unlocked == 6)
        isLoseFullSlot = true;
    // The flag above is updated even when the level is already over, but the loss is not raised a
    // second time.
    if (IsLevelOver()) return;
    if (ui.setGameOverType) ui.setGameOverType(LoseType::MatchFail);
    EventController::RaiseEvent(GamePlayEvents::LEVEL_LOSE, EventParam());
}

// Does nothing unless the play state is in matching mode or the group marks a boss match level;
// either one is enough.
void GamePlayMatch::UpdateTicket() {
    const IGamePlay* gamePlay = GamePlayState();
    const TrafficEscapeGroup* group = TrafficEscape();
    const bool isMatch = (gamePlay && gamePlay->IsMatchingMode()) || (group && group->isBossMatchLevel);
    if (!isMatch) return;
    for (const engine::Handle<SlotMatch>& slot : lstSlotMatch)
        if (slot) slot->UpdateTicket();
}

std::vector<ObjMatch*> GamePlayMatch::listCarOnPlane() const {
    std::vector<ObjMatch*> copies;
    for (ObjMatch* copy : gameObject()->GetComponentsInChildren<ObjMatch>(false))
        if (!copy->isGetOut) copies.push_back(copy);
    return copies;
}

} // namespace Zarvo::TrafficEscape
