#pragma once
// The drive-out mode's group: builds level n (the drive-out index) from the one level template, clears
// the level before, and plays the car-out effect. Switched on only while the play-mode group shows the
// drive-out mode.
//
//   SetNewLevel(n)        ClearCurrentLevel, a copy of levelTemplate named "Level_{n}",
//   DriveOutLevel::Init(n) ClearCurrentLevel()   kills every tween of the mode (ids shared by all cars) and
//   destroys the level SpawnParticle(car)    the effect of a car leaving the screen, gone after 1 s of real
//   time
#include <string>

#include "core/data/AssetIds.h"
#include "core/framework/IGroup.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Camera.h"
#include "engine/Handle.h"

namespace Zarvo::DriveOut {

class Car;
class DriveOutLevel;

class DriveOutGroup : public _BaseBehaviour, public IGroup {
public:
    static constexpr float EFFECT_UP = 0.3f;
    static constexpr float EFFECT_TIME = 1.0f;
    static constexpr float EMOTE_TURN = 60.0f; // degrees about x: the face turns up to the camera

    engine::Handle<engine::Camera> mainCamera;  // shows the drive-out board
    engine::Handle<engine::Camera> emoteCamera; // for emotes; nothing reads it
    TemplateId levelTemplate;
    TemplateId carOutEffectTemplate;
    engine::Handle<DriveOut::DriveOutLevel> driveOutLevel; // the current level
    int m_Level = 1;                                       // the level TestSpawnLevel builds

    void LocateGroup() override;
    void SetNewLevel(int n);
    void ClearCurrentLevel();
    void SpawnParticle(Car* car);
    void TestSpawnLevel() { SetNewLevel(m_Level); }
};

} // namespace Zarvo::DriveOut
