#pragma once
// A burning house of an Emergency board. It burns from the set-up; the fire truck that reaches the road
// cell in front of it (roadTilePos, the neighbour on its facing side) puts it out, waters it for 2 s and
// the level is won; lifted by the helicopter, the truck puts it out at once.
//
//   Init()                          fire on; roadTilePos from the facing letter
//   PutFireAway(truck, isByHelper)  fire out at once; the truck's watering handler then finishes: the
//                                   fire's look off and "GamePlay.LEVEL_WIN"
//   GetVectorCarDirection(letter)   from the road cell towards the house; LevelError for another letter
//
// HouseCollider sits on the house's "House" trigger and hands a fire truck's contact to its house.
#include <glm/glm.hpp>

#include "engine/Handle.h"
#include "modes/traffic_escape/CarHitTargets.h"
#include "modes/traffic_escape/GridPos.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace Zarvo::TrafficEscape {

class FireTruck;
class RoadTile;

class House : public TrafficEscapeObject {
public:
    bool isOnFire = true;
    float time = 0.0f;
    engine::Handle<engine::ParticleSystem> particle; // the fire
    engine::Handle<engine::GameObject> Holder;       // the burning look
    GridPos roadTilePos{0, 0};

    // The board's road tile at roadTilePos, or null.
    RoadTile* roadTile() const;
    glm::vec3 Dir() const;

    void Init();
    void PutFireAway(FireTruck& car, bool isByHelper);
    static glm::vec3 GetVectorCarDirection(const std::string& carDirection);
};

class HouseCollider : public _BaseBehaviour, public IHouseHit {
public:
    engine::Handle<House> house;

    bool isOnFire() const override;
    void PutFireAway(Car& fireTruck, bool isByHelper) override;
};

} // namespace Zarvo::TrafficEscape
