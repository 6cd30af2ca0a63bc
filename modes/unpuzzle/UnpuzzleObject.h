#pragma once
// The common part of every unpuzzle board object (cars, rotators, parking cells, road tiles, empty-road
// objects): its cell code, cell, spawn index, motion flags and tween identifiers.
//
//   CacheVariables()         identifiers from the object's name: name + "Move", "MoveBack", "Rotate",
//                            "GetHit", "Remove", "Blink" (C_2_0Move); road tiles never build them
//   DictObjects() / DictEmptyRoads()   the builder's occupancy map and road-tile map
#include <string>
#include <unordered_map>

#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "modes/unpuzzle/GridPos.h"
#include "modes/unpuzzle/LevelUnpuzzle.h"

namespace Zarvo::Unpuzzle {

class UnpuzzleObject;
using ObjectMap = std::unordered_map<GridPos, engine::Handle<UnpuzzleObject>, GridPosHash>;

class UnpuzzleObject : public _BaseBehaviour {
public:
    ObjectType objectType = ObjectType::None;
    GridPos gridPos;
    int index = 0;
    bool isMoving = false;
    bool isMovingBack = false;
    bool isMovingOut = false;
    bool isRotating = false;
    std::string TweenMoveID;
    std::string TweenMoveBackID;
    std::string TweenRotateID;
    std::string TweenGetHitID;
    std::string TweenRemoveID;
    std::string TweenBlinkID;

    void CacheVariables();
    int TypeCode() const { return static_cast<int>(objectType); }

    static ObjectMap* DictObjects();
    static ObjectMap* DictEmptyRoads();
};

} // namespace Zarvo::Unpuzzle
