/*
 * Turns a play-mode scene into a bench for roundabout tests. SetUp pools a GameConfig with the
 * drive-out record, hangs a top-down camera under the group and only then activates the group.
 * Build replaces the current level, and the other helpers read it through the group's handles, so
 * nothing is cached between calls. Level and Cars answer null while no level exists; the helpers
 * built on them dereference without a check and need a Build first.
 */
#pragma once
// The play-mode scene with the shipped drive-out configuration, the level template and the drive-out
// camera, the drive-out group switched on; levels are built by the group as the game builds them.
#include <memory>
#include <vector>

#include "core/data/ConfigLoader.h"
#include "core/data/GameConfig.h"
#include "core/framework/Pool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "modes/drive_out/Car.h"
#include "modes/drive_out/CarsController.h"
#include "modes/drive_out/DriveOutConfig.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/drive_out/DriveOutTemplates.h"
#include "modes/drive_out/EntranceAndExit.h"
#include "modes/drive_out/Waypoint.h"
#include "tests/flow/GamePlaySceneFixture.h"

namespace driveouttest {

using Zarvo::DriveOut::Car;
using Zarvo::DriveOut::CarsController;
using Zarvo::DriveOut::ColorType;
using Zarvo::DriveOut::DriveOutLevel;
using Zarvo::DriveOut::EntranceAndExit;
using Zarvo::DriveOut::TotalLane;
using Zarvo::DriveOut::Waypoint;

// One frame at 60 per second, so the 600 frames Settle allows by default are ten seconds of game
// time.
constexpr double DT = 1.0 / 60.0;

class DriveOutTest : public gameplaytest::GamePlaySceneTest {
protected:
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        auto config = std::make_shared<Zarvo::GameConfig>();
        config->driveOutConfig.record = std::make_shared<Zarvo::DriveOut::DriveOutConfig>(
            Zarvo::ConfigLoader(TE_RESOURCE_DIR).Load<Zarvo::DriveOut::DriveOutConfig>("DriveOutConfig"));
        // Pooled before the group is activated at the end of SetUp, so code woken by that can
        // already find the record.
        Zarvo::Pool::Set<Zarvo::GameConfig>(config);
        engine::GameObject* cameraObject = scene->CreateGameObject("Main Camera", driveOut->transform());
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(13.0f);
        camera->transform()->SetPosition({0.0f, 30.0f, 0.8f});
        // A pitch of 90 degrees about x turns the view from +z to straight down, from 30 above the
        // ground.
        camera->transform()->SetRotation(engine::Transform::Euler({90.0f, 0.0f, 0.0f}));
        driveOut->mainCamera = camera;
        driveOut->carOutEffectTemplate = Zarvo::DriveOut::DriveOutTemplates::CAR_OUT_EFFECT;
        driveOut->gameObject()->SetActive(true);
    }

    DriveOutLevel* Build(int n) {
        driveOut->SetNewLevel(n);
        return driveOut->driveOutLevel.Get();
    }
    DriveOutLevel* Level() const { return driveOut->driveOutLevel.Get(); }
    CarsController* Cars() const { return Level() ? Level()->carsController.Get() : nullptr; }
    std::vector<Car*> RingCars() const {
        std::vector<Car*> out;
        // Keeps the list's order, which the level tests compare index by index. Destroyed and
        // switched-off cars are left out.
        for (const auto& handle : Cars()->cars)
            if (Car* car = handle.Get(); car && car->gameObject()->activeInHierarchy()) out.push_back(car);
        return out;
    }
    std::vector<EntranceAndExit*> UsedEntrances() const {
        std::vector<EntranceAndExit*> out;
        for (const auto& handle : Level()->entranceAndExits)
            if (EntranceAndExit* e = handle.Get(); e && e->gameObject()->activeSelf()) out.push_back(e);
        return out;
    }
    static int Waiting(const EntranceAndExit& entrance) {
        int n = 0;
        for (const auto& handle : entrance.carsWaitLine)
            n += handle && handle->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // Frames until no car moves and taps are taken again; false when that never comes.
    bool Settle(int maxFrames = 600) {
        // A frame runs before the first check, so a move that starts on the next update is not
        // mistaken for rest.
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1, DT);
            if (Cars()->MovingCarsCount() == 0 && Cars()->isCarClickable) return true;
        }
        return false;
    }
    Car* CarAtOwnExit() const { return Cars()->GetCarAtSuitableWaypoint(); }
    // A ring car on no split point whose next waypoint is free or taken, as asked.
    Car* CarBeforeWaypoint(bool taken) const {
        for (Car* car : RingCars()) {
            const Waypoint* next = Cars()->GetNextWaypoint(*car, 1);
            // With taken true this needs isEmpty false, and the reverse. A car without a next
            // waypoint is passed over.
            if (!car->curWaypoint->isSplitPoint && next && next->isEmpty != taken) return car;
        }
        return nullptr;
    }
};

} // namespace driveouttest
