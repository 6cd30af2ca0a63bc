/*
 * Prepares an entrance for a level and feeds its waiting cars towards the ring. Init sets the exit
 * colour, links the entrance to its waypoint, builds both paths and fills the queue. During play,
 * taking the front car shortens the queue, and moving up then shifts the slot number of every
 * active car left. The list order and each car's curPosId must therefore stay in step.
 */
#include "modes/drive_out/EntranceAndExit.h"

#include "core/data/GameConfig.h"
#include "core/util/RandomPro.h"
#include "engine/GameObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/Tweens.h"
#include "modes/drive_out/Car.h"
#include "modes/drive_out/DriveOutConfig.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/drive_out/Waypoint.h"

namespace Zarvo::DriveOut {

// Testing the whole hierarchy means that cars of a switched-off entrance do not count as waiting.
bool EntranceAndExit::IsHaveCarWaitInLine() const {
    for (const auto& car : carsWaitLine)
        if (car && car->gameObject()->activeInHierarchy()) return true;
    return false;
}

void EntranceAndExit::Init(ColorType colour, int carActive, int seed) {
    SetExitRoadColor(colour);
    InitMovePath();
    SetupCar(carActive);
    SetCarInLineColor(seed);
}

void EntranceAndExit::SetExitRoadColor(ColorType colour) {
    // Stored even when no configuration or renderer is there, because Waypoint::Init reads it
    // later.
    exitColorType = colour;
    if (const DriveOut::DriveOutConfig* config = Config()->driveOutConfig.Get();
        config && exitRoadSpriteRenderer)
        exitRoadSpriteRenderer->color = config->GetExitMaterial(colour);
}

void EntranceAndExit::InitMovePath() {
    Waypoint* link = linkWaypoint.Get();
    // This back link is what makes the waypoint a split point once its own Init runs.
    if (link) link->entranceAndExit = this;
    // Both paths are cleared before filling, so a repeated Init does not lengthen them.
    moveInPath.clear();
    if (turnPointEntrance) moveInPath.push_back(turnPointEntrance->transform()->position());
    if (link) moveInPath.push_back(link->transform()->position());
    moveOutPath.clear();
    if (turnPointExit) moveOutPath.push_back(turnPointExit->transform()->position());
    for (size_t i = 0; i < 3 && i < waypointMoveOutPos.size(); ++i)
        moveOutPath.push_back(waypointMoveOutPos[i]);
}

void EntranceAndExit::SetupCar(int carActive) {
    for (int i = 0; i < carActive && i < static_cast<int>(carsWaitLine.size()); ++i)
        if (Car* car = carsWaitLine[static_cast<size_t>(i)].Get()) SetActive(car->gameObject(), true);
}

void EntranceAndExit::SetCarInLineColor(int seed) {
    const DriveOut::DriveOutLevel* level = gameObject()->GetComponentInParent<DriveOut::DriveOutLevel>();
    const int lanes = level ? level->TotalLaneCount() : 0;
    RandomPro random(seed);
    // Cars that are switched off are coloured too, so the colour of a slot does not depend on how
    // many cars are active.
    for (const auto& handle : carsWaitLine)
        if (Car* car = handle.Get()) car->SetCarColor(static_cast<ColorType>(random.Range(0, lanes)));
}

Car* EntranceAndExit::GetFirstCarInLineMoveIn() {
    if (carsWaitLine.empty()) return nullptr;
    Car* car = carsWaitLine.front().Get();
    // A front car that is switched off stays in the queue; only a car that is returned is removed.
    if (!car || !car->gameObject()->activeInHierarchy()) return nullptr;
    carsWaitLine.erase(carsWaitLine.begin());
    return car;
}

void EntranceAndExit::MoveCarInLine() {
    for (const auto& handle : carsWaitLine) {
        Car* car = handle.Get();
        if (!car || !car->gameObject()->activeInHierarchy()) continue;
        // After the front car has left, slots 1, 2, 3 become 0, 1, 2. A car already at slot 0
        // drops to -1 and is not moved.
        --car->curPosId;
        if (car->curPosId < 0 || car->curPosId >= static_cast<int>(waypointMoveInPos.size())) continue;
        engine::Tweens::DoLocalMove(car->transform(), waypointMoveInPos[static_cast<size_t>(car->curPosId)],
                                    MOVE_IN_LINE_TIME)
            ->SetId(TWEEN_MOVE_CAR_IN_LINE);
    }
}

} // namespace Zarvo::DriveOut
