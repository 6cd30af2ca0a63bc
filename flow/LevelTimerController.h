#pragma once
// The time limit of drive-out levels, when Game.isHaveTimerDriveOut is on. A drive-out level announces
// itself with "SET_TIME_DRIVE_OUT" (p0 the drive-out index d, p1 its TotalLane); the limit comes from a
// table or a range drawn with the level's seed, and counts down while the drive-out board shows and no
// popup covers it. At 0 the level is lost with OutOfTime; a continue adds 30 s.
//
//   GetTimerDriveOutLevel(level, lanes)   5 and 15: 100 s, 10: 175 s, 20: 110 s, others seeded:
//                                         Three 70..150, Four 90..160, Six 120..200
//   isDriveOutLimitTime                   a limit runs (the in-game screen shows the time)
#include <string>

#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"
#include "modes/drive_out/TotalLane.h"

namespace Zarvo {

class LevelTimerController : public _BaseBehaviour,
                             public IController,
                             public IEventListener,
                             public IEventAwake,
                             public IEventStart {
public:
    static constexpr float CONTINUE_TIME = 30.0f;

    float time = 0.0f; // seconds left; may go below 0 on the last frame
    bool isStartCounting = false;

    float remainTime() const { return time; }
    bool isDriveOutLimitTime() const;
    static float GetTimerDriveOutLevel(int level, DriveOut::TotalLane lane);
    void SetTime(float remain) { time = remain; }

    void LocateController() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    bool IsActive() override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
    void Update() override;

private:
    void OnSetTimeDriveOut(const EventParam& param);
};

} // namespace Zarvo
