/*
 * Sets a house alight, works out the road cell in front of it and, once a fire truck reaches it,
 * puts the fire out and raises the level win. Contact enters through HouseCollider, which passes
 * fire trucks on to House::PutFireAway; the truck's handler then decides when the finish callback
 * runs. Init must come before roadTile(), which looks up the cell Init stored.
 */
#include "modes/traffic_escape/House.h"

#include "core/framework/EventController.h"
#include "core/framework/GamePlayEvents.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "modes/traffic_escape/FireTruck.h"
#include "modes/traffic_escape/LevelError.h"
#include "modes/traffic_escape/LevelRules.h"
#include "modes/traffic_escape/RoadTile.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace Zarvo::TrafficEscape {

// Uses find, so asking for a cell without a tile adds no entry to the board's map.
RoadTile* House::roadTile() const {
    const TrafficEscape::TrafficEscapeLevel* level = TrafficEscapeLevel();
    if (!level) return nullptr;
    const auto it = level->dictRoadTile.find(roadTilePos);
    return it == level->dictRoadTile.end() ? nullptr : it->second.Get();
}

glm::vec3 House::Dir() const {
    return GetVectorCarDirection(objDirection);
}

// The signs run against the facing: a house facing right has its road on the right, so the way
// from road to house is -x.
glm::vec3 House::GetVectorCarDirection(const std::string& carDirection) {
    if (carDirection == "R") return {-1.0f, 0.0f, 0.0f};
    if (carDirection == "L") return {1.0f, 0.0f, 0.0f};
    if (carDirection == "U") return {0.0f, -1.0f, 0.0f};
    if (carDirection == "D") return {0.0f, 1.0f, 0.0f};
    LevelError::Throw("GetCarDirection", "carDirection", carDirection);
}

void House::Init() {
    isOnFire = true;
    if (particle) particle->Play();
    SetActive(Holder.Get(), true);
    // The road cell on the facing side; another letter leaves (0, 0), which no board's house uses.
    if (LevelRules::IsDirectionLetter(objDirection))
        roadTilePos = gridPos + LevelRules::GetVectorObjectDirection(objDirection);
}

void House::PutFireAway(FireTruck& car, bool isByHelper) {
    // Cleared before the handler starts, so a further contact during the watering already reads
    // the house as not burning.
    isOnFire = false;
    if (!car.onPutAwayFire) return;
    // The finish may run after the house is gone; it then does nothing and raises no win.
    const engine::Handle<House> self(this);
    car.onPutAwayFire(
        *this,
        [self] {
            House* house = self.Get();
            if (!house) return;
            if (house->particle) house->particle->Stop();
            house->SetActive(house->Holder.Get(), false);
            EventController::RaiseEvent(GamePlayEvents::LEVEL_WIN, EventParam());
        },
        !isByHelper);
}

bool HouseCollider::isOnFire() const {
    const House* h = house.Get();
    return h && h->isOnFire;
}

void HouseCollider::PutFireAway(Car& fireTruck, bool isByHelper) {
    House* h = house.Get();
    // Any other kind of vehicle gives null here and leaves the fire burning.
    auto* truck = dynamic_cast<FireTruck*>(&fireTruck);
    if (h && truck) h->PutFireAway(*truck, isByHelper);
}

} // namespace Zarvo::TrafficEscape
