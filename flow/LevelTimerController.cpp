/*
 * Events drive a single countdown held in time and isStartCounting: a drive-out level sets it, a
 * continue extends it, and a win or loss stops it. Update only takes frame time off and raises the
 * loss. It does not clear the flag itself; that happens when the raised LEVEL_LOSE comes back
 * through OnEventRaise.
 */
#include "flow/LevelTimerController.h"

#include "core/data/Game.h"
#include "core/data/LoseType.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "core/ui/UIGroup.h"
#include "core/util/RandomPro.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "modes/drive_out/DriveOutLevel.h"

namespace Zarvo {

void LevelTimerController::LocateController() {
    Controllers::Add<LevelTimerController>(this);
}

bool LevelTimerController::IsActive() {
    return gameObject() && gameObject()->activeSelf();
}

bool LevelTimerController::isDriveOutLimitTime() const {
    return Game()->isHaveTimerDriveOut && isStartCounting && time > 0.0f;
}

float LevelTimerController::GetTimerDriveOutLevel(int level, DriveOut::TotalLane lane) {
    switch (level) {
    case 5:
    case 15:
        return 100.0f;
    case 10:
        return 175.0f;
    case 20:
        return 110.0f;
    default:
        break;
    }
    // The generator is seeded with the level number, so replaying a level with the same lanes
    // gives the same limit.
    RandomPro random(level);
    switch (lane) {
    case DriveOut::TotalLane::Three:
        return static_cast<float>(random.RangeFromTo(70, 150));
    case DriveOut::TotalLane::Four:
        return static_cast<float>(random.RangeFromTo(90, 160));
    case DriveOut::TotalLane::Six:
        return static_cast<float>(random.RangeFromTo(120, 200));
    }
    return 0.0f;
}

void LevelTimerController::OnEventRaise(const std::string& gameEvent, EventParam param) {
    if (gameEvent == DriveOut::DriveOutLevel::SET_TIME_DRIVE_OUT) {
        OnSetTimeDriveOut(param);
    } else if (gameEvent == GameController::LEVEL_CONTINUE) {
        // The bonus is added to what is left, so 0.9 becomes 30.9. Level kind is not checked here;
        // Update counts only while the drive-out board is active.
        time += CONTINUE_TIME;
        isStartCounting = true;
    } else if (gameEvent == GamePlayEvents::LEVEL_LOSE || gameEvent == GamePlayEvents::LEVEL_WIN) {
        if (Game()->isHaveTimerDriveOut) isStartCounting = false;
    }
}

void LevelTimerController::OnSetTimeDriveOut(const EventParam& param) {
    // Cleared first, so that the early returns below leave no count running from the previous
    // level.
    isStartCounting = false;
    if (!Game()->isHaveTimerDriveOut) return;
    // Turns the drive-out index back into a level number: 1 gives 0, 2 gives 5, 3 gives 10. A
    // missing index reads as 0 and gives -5, which also means no limit.
    const int level = param.p0.Value<int>(0) * 5 - 5;
    // The first drive-out level has no limit.
    if (level < 5) return;
    const auto lane = param.p1.Value<DriveOut::TotalLane>(DriveOut::TotalLane::Three);
    // The extra second makes up for the cut to whole seconds in Update: level 5 starts at 101 and
    // is lost on dropping below 1, after its full 100 seconds.
    time = GetTimerDriveOutLevel(level, lane) + 1.0f;
    isStartCounting = true;
}

void LevelTimerController::Update() {
    if (!isStartCounting) return;
    if (const UIGroup* ui = UI(); ui && ui->isPausing()) return;
    const GamePlayGroup* gamePlay = GamePlay();
    if (!gamePlay || !gamePlay->isDriveOut()) return;
    // The roundabout skip offer, which would also hold the count, is not in this build.
    time -= engine::Time::deltaTime();
    // The cast drops the fraction, so 1.0 still plays on and 0.99 already counts as 0.
    if (static_cast<int>(time) <= 0)
        EventController::RaiseEvent(GamePlayEvents::LEVEL_LOSE,
                                    EventParam(static_cast<engine::Object*>(this), LoseType::OutOfTime));
}

} // namespace Zarvo
