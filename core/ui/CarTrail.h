#pragma once
// The streak behind a vehicle, a copy of the trail the player has equipped in the shop under the
// vehicle's trail holder. Used by the traffic-escape and the drive-out cars.
//
//   ChangeTrail()    the old copy goes, a copy of the equipped trail takes its place (at the holder)
//   ResetTrail()     no streak from a jump back: the trails forget their points and keep none for one
//                    frame, then take their time again
//   TurnOffTrail()   the trails forget their points and take no new ones (a vehicle lifted away)
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine {
class Transform;
}

namespace Zarvo {

class CarTrail : public _BaseBehaviour {
public:
    // The time a trail keeps when it has no trail renderer to read it from.
    static constexpr float DEFAULT_TIME = 0.3f;

    engine::Handle<engine::Transform> Trail;       // the current copy, may be absent
    engine::Handle<engine::Transform> TrailHolder; // its parent

    void ChangeTrail();
    void ResetTrail();
    void TurnOffTrail();

private:
    engine::Routine ResetTrailRoutine();
};

} // namespace Zarvo
