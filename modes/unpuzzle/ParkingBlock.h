#pragma once
// A parking cell (code 6): a driving car that touches it parks there and leaves the board.
#include "engine/Collider.h"
#include "modes/unpuzzle/UnpuzzleObject.h"

namespace Zarvo::Unpuzzle {

class ParkingBlock : public UnpuzzleObject, public engine::ITriggerListener {
public:
    static constexpr const char* TAG = "Parking";

    void OnTriggerEnter(engine::Collider* other) override;
};

} // namespace Zarvo::Unpuzzle
