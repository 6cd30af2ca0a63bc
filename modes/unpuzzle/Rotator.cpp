/*
 * Turns the cars linked to a rotator around it, in the cell map at once and on screen over
 * TURN_TIME. A tap has to pass IsClickable; then Rotate searches for the angle, moves the cars to
 * their new cells and starts the tweens, and UpdateDisplay charges the move. The list of linked
 * cars and the shown arms describe the same links, so they have to change together. While
 * isRotating is set, further taps are refused.
 */
#include "modes/unpuzzle/Rotator.h"

#include <algorithm>

#include "core/data/LoseType.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/framework/IGamePlay.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/CarSkin.h"
#include "modes/unpuzzle/LinkArm.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"
#include "modes/unpuzzle/UnpuzzleRules.h"

namespace Zarvo::Unpuzzle {

void Rotator::Init() {
    for (const auto& handle : listCarsConnect) {
        Car* car = handle.Get();
        if (!car) continue;
        // With the rotator at (2, 3) and a car at (3, 2) the offset is (1, -1), which picks the
        // arm pointing that way.
        const GridPos offset = car->gridPos - gridPos;
        for (const auto& armHandle : listLinkArms) {
            LinkArm* arm = armHandle.Get();
            if (!arm || arm->direction != offset) continue;
            arm->car = car;
            arm->gameObject()->SetActive(true);
        }
    }
}

void Rotator::OnPointerDown() {
    if (!IsClickable()) return;
    Rotate();
    UpdateDisplay();
}

bool Rotator::IsClickable() const {
    const Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    const IGamePlay* gamePlay = GamePlayState();
    return !isRotating && level && level->numberOfMoves > 0 && gamePlay && gamePlay->IsPlaying() &&
           !listCarsConnect.empty();
}

int Rotator::ActiveArmCount() const {
    return static_cast<int>(std::count_if(listLinkArms.begin(), listLinkArms.end(), [](const auto& arm) {
        return arm && arm->gameObject()->activeSelf();
    }));
}

GridPos Rotator::CalculateNextGridPosition(const UnpuzzleObject* obj, int angle) const {
    return obj ? UnpuzzleRules::NextGridPosition(gridPos, obj->gridPos, angle) : gridPos;
}

// Tries the angles in the order given and stops at the first where no linked car meets an
// obstacle. Given 90, 180 and 270, with a blocker met at 90 and none at 180, the result is {180,
// nullptr}.
std::pair<int, UnpuzzleObject*> Rotator::CalculateAngle(const std::vector<int>& possibleAngles) const {
    const ObjectMap* map = DictObjects();
    std::vector<std::pair<UnpuzzleObject*, int>> blockers;
    const auto isLinked = [this](const UnpuzzleObject* o) {
        return std::any_of(listCarsConnect.begin(), listCarsConnect.end(),
                           [o](const auto& car) { return car.Get() == o; });
    };
    for (const int angle : possibleAngles) {
        bool fits = true;
        for (const auto& handle : listCarsConnect) {
            const Car* car = handle.Get();
            if (!car) continue;
            const GridPos target = CalculateNextGridPosition(car, angle);
            UnpuzzleObject* entry = nullptr;
            if (map)
                if (const auto it = map->find(target); it != map->end()) entry = it->second.Get();
            // A linked car is no obstacle, because it leaves its cell in the same turn. A target
            // without a map entry counts as free.
            if (!entry || entry->objectType == ObjectType::Empty || isLinked(entry)) continue;
            fits = false;
            const bool known = std::any_of(blockers.begin(), blockers.end(),
                                           [entry](const auto& b) { return b.first == entry; });
            // A blocker keeps the angle at which it was first met, even when a later angle meets
            // it again.
            if (!known) blockers.emplace_back(entry, angle);
        }
        if (fits) return {angle, nullptr};
    }
    UnpuzzleObject* blocker = nullptr;
    int smallest = 0;
    // The strict comparison leaves a tie to the blocker found first.
    for (const auto& [object, angle] : blockers)
        if (!blocker || angle < smallest) {
            blocker = object;
            smallest = angle;
        }
    return {0, blocker};
}

// Rotate passes true for blink. The stuck test and the hint pass false, so that asking about a
// turn neither blinks a car nor vibrates.
int Rotator::CalculateRotationAngle(bool blink) const {
    const std::vector<int> angles(UnpuzzleRules::ROTATION_ANGLES.begin(),
                                  UnpuzzleRules::ROTATION_ANGLES.end());
    const auto [angle, blocker] = CalculateAngle(angles);
    if (blocker && blink) {
        if (Car* car = dynamic_cast<Car*>(blocker); car && car->carSkin) car->carSkin->Blink(0.0f);
        EventController::RaiseEvent(VIBRATE_MEDIUM, EventParam());
    }
    const int arms = ActiveArmCount();
    // A full set of four arms used to turn by 90 whatever the search found, which could drop a car
    // onto the blocker; it takes the search's answer like any other count.
    if (arms < 1 || arms > MAX_ARMS) return 0;
    return angle;
}

void Rotator::Rotate() {
    const int angle = CalculateRotationAngle(true);
    const bool hasCars = !listCarsConnect.empty();
    // The press takes 0.3 s to local z -0.3 and 0.3 s back, together as long as the turn. With
    // linked cars but no fitting angle the button stays still.
    if (button && ((angle != 0 && hasCars) || (angle == 0 && !hasCars))) {
        auto press = engine::Tweens::CreateSequence();
        press->SetId(TweenRotateID);
        press->SetTarget(button.Get());
        auto up = engine::Tweens::DoLocalMoveZ(button->transform(), -BUTTON_UP * 0.1f, TURN_TIME / 2.0f);
        up->SetEase(engine::Ease::OutQuad);
        auto down = engine::Tweens::DoLocalMoveZ(button->transform(), 0.0f, TURN_TIME / 2.0f);
        down->SetEase(engine::Ease::InQuad);
        press->Append(up);
        press->Append(down);
    }
    // This has to come before isRotating is set: without a turn there is no tween to clear the
    // flag, and the rotator would refuse taps from then on.
    if (angle == 0) return;
    isRotating = true;
    Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    std::vector<Car*> cars;
    for (const auto& handle : listCarsConnect)
        if (Car* car = handle.Get()) cars.push_back(car);
    // Two passes, so that cars turning into each other's cells do not erase each other.
    for (Car* car : cars) {
        // As children of the rotator the cars are carried along by its turn.
        car->transform()->SetParent(transform(), true);
        if (level) level->FreeCell(car->gridPos);
    }
    for (Car* car : cars) {
        // The target is worked out from the old gridPos, so gridPos changes last.
        const GridPos target = CalculateNextGridPosition(car, angle);
        if (level) level->PlaceInCell(target, car);
        car->gridPos = target;
    }
    // FastBeyond360 keeps the turn from taking the shortest way: from z 0 an angle of 270 runs
    // down to -270 instead of up to 90.
    const glm::vec3 euler = transform()->localEulerAngles();
    const engine::Handle<Rotator> self(this);
    engine::Tweens::DoLocalRotate(transform(), {euler.x, euler.y, euler.z - static_cast<float>(angle)},
                                  TURN_TIME, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        .SetId(TweenRotateID)
        .OnComplete([self] {
            // The handle covers a rotator destroyed while its tween still runs.
            if (Rotator* r = self.Get()) r->isRotating = false;
        });
    for (Car* car : cars)
        car->Rotate(angle, TURN_TIME);
}

void Rotator::UpdateDisplay() {
    if (hint) hint->SetActive(false);
    Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    if (!level) return;
    // IsClickable has already seen at least one move left, so a tap cannot push the count below
    // zero.
    --level->numberOfMoves;
    if (const Unpuzzle::UnpuzzleGroup* group = Unpuzzle(); group && group->carsController)
        group->carsController->ShowMovesLeft();
    // The loss is raised at once, while the last turn may still be on its way.
    if (level->numberOfMoves <= 0)
        EventController::RaiseEvent(GamePlayEvents::LEVEL_LOSE,
                                    EventParam(Boxed(this), Boxed(LoseType::OutOfMoves)));
}

// Hides the car's arm and drops the car from the list. Both steps are needed, as ActiveArmCount
// reads the arms and IsClickable reads the list; once the list is empty the rotator takes no more
// taps.
void Rotator::RemoveCarLink(Car* car) {
    for (const auto& handle : listLinkArms) {
        LinkArm* arm = handle.Get();
        if (!arm || !arm->gameObject()->activeInHierarchy() || arm->car.Get() != car) continue;
        arm->car = nullptr;
        arm->gameObject()->SetActive(false);
    }
    listCarsConnect.erase(std::remove_if(listCarsConnect.begin(), listCarsConnect.end(),
                                         [car](const auto& h) { return h.Get() == car; }),
                          listCarsConnect.end());
}

} // namespace Zarvo::Unpuzzle
