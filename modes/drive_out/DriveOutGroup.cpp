/*
 * Swaps the drive-out levels in and out and shows the effect of a car that leaves. A new level
 * passes through one path: the old one is cleared, the template is copied, the copy is published
 * through the handle and the Pool, and only then is its Init run. Both level copies and effects
 * become children of the group.
 */
#include "modes/drive_out/DriveOutGroup.h"

#include <string>
#include <vector>

#include "core/data/GameConfig.h"
#include "core/framework/Pool.h"
#include "core/ui/CarEmote.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Tweens.h"
#include "modes/drive_out/Car.h"
#include "modes/drive_out/CarAnimation.h"
#include "modes/drive_out/DriveOutLevel.h"
#include "modes/drive_out/EntranceAndExit.h"

namespace Zarvo::DriveOut {

void DriveOutGroup::LocateGroup() {
    Pool::Set<DriveOutGroup>(this);
}

// Clearing comes first because ClearCurrentLevel picks its victims by name and would also take a
// fresh copy called "Level_n". If the template yields no level component, the error is logged and
// the group is left without a current level.
void DriveOutGroup::SetNewLevel(int n) {
    ClearCurrentLevel();
    engine::GameObject* copy = engine::Templates::Instantiate(levelTemplate, transform());
    DriveOut::DriveOutLevel* level = copy ? copy->GetComponent<DriveOut::DriveOutLevel>() : nullptr;
    if (!level) {
        engine::Debug::LogError("DriveOutGroup: the level template \"" + levelTemplate +
                                "\" makes no drive-out level");
        driveOutLevel = nullptr;
        return;
    }
    copy->SetName("Level_" + std::to_string(n));
    driveOutLevel = level;
    // The base behaviour's DriveOutLevel accessor answers the current level.
    Pool::Set<DriveOut::DriveOutLevel>(level);
    level->Init(n);
}

// Tweens are killed by id before the level goes, so none of them keeps driving a car that is being
// destroyed.
void DriveOutGroup::ClearCurrentLevel() {
    for (const char* id : {CarAnimation::TWEEN_MOVE_HIT_NEXT_CAR, CarAnimation::TWEEN_BE_HIT,
                           Car::TWEEN_MOVE_CIRCLE, Car::TWEEN_MOVE_OUT, Car::TWEEN_MOVE_IN,
                           EntranceAndExit::TWEEN_MOVE_CAR_IN_LINE, Car::TWEEN_CAR_MSG})
        engine::Tweens::Kill(id, false);
    // Levels are gathered first so that the child list is not walked while its members are being
    // destroyed.
    std::vector<engine::GameObject*> levels;
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name().find("Level") != std::string::npos)
            levels.push_back(child->gameObject());
    for (engine::GameObject* level : levels) {
        level->SetActive(false);
        level->scene().Destroy(level);
    }
    driveOutLevel = nullptr;
}

void DriveOutGroup::SpawnParticle(Car* car) {
    if (!car) return;
    const glm::vec3 point = car->transform()->position() + glm::vec3(0.0f, EFFECT_UP, 0.0f);
    engine::GameObject* effect = engine::Templates::Instantiate(carOutEffectTemplate, transform());
    if (!effect) return;
    effect->transform()->SetPosition(point);
    if (Zarvo::CarEmote* emote = car->gameObject()->GetComponent<Zarvo::CarEmote>())
        emote->SpawnEmote(point, Zarvo::CarEmote::PickEmote(Config()->ListEmoteHappy), EMOTE_TURN, true);
    // The delayed call holds a handle, since the effect may be gone before the second is over.
    const engine::Handle<engine::GameObject> handle(effect);
    engine::Tweens::DelayedCall(EFFECT_TIME, [handle] {
        if (engine::GameObject* o = handle.Get()) o->scene().Destroy(o);
    });
}

} // namespace Zarvo::DriveOut
