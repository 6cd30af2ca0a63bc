/*
 * Builds the tween identifiers of a board object from its name and hands out the level's two cell
 * maps, or null while there is no level.
 */
#include "modes/unpuzzle/UnpuzzleObject.h"

#include "engine/GameObject.h"
#include "modes/unpuzzle/UnpuzzleLevel.h"

namespace Zarvo::Unpuzzle {

void UnpuzzleObject::CacheVariables() {
    const std::string& name = gameObject()->name();
    TweenMoveID = name + "Move";
    TweenMoveBackID = name + "MoveBack";
    TweenRotateID = name + "Rotate";
    TweenGetHitID = name + "GetHit";
    TweenRemoveID = name + "Remove";
    TweenBlinkID = name + "Blink";
}

ObjectMap* UnpuzzleObject::DictObjects() {
    // The qualified type is needed because the accessor of the same name hides the class here.
    Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    return level ? &level->dictObjects : nullptr;
}

ObjectMap* UnpuzzleObject::DictEmptyRoads() {
    Unpuzzle::UnpuzzleLevel* level = UnpuzzleLevel();
    return level ? &level->dictEmptyRoads : nullptr;
}

} // namespace Zarvo::Unpuzzle
