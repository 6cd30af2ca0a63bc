/*
 * Starting the road adds a listener to each waypoint that is set, on both sides; the listener
 * passes a reported car on to the cars controller together with the waypoint's index and its
 * side's list.
 */
#include "modes/unpuzzle/OutlineRoad.h"

#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/OutlineWaypoint.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"

namespace Zarvo::Unpuzzle {

void OutlineRoad::Start() {
    Subscribe();
}

void OutlineRoad::Subscribe() {
    // A second round of listeners would start the same car on the ring road twice.
    if (m_Subscribed) return;
    m_Subscribed = true;
    for (const auto* side : {&outlineWaypointsLeft, &outlineWaypointsRight})
        for (size_t i = 0; i < side->size(); ++i) {
            OutlineWaypoint* w = (*side)[i].Get();
            if (!w) continue;
            const auto* list = side;
            const engine::Handle<OutlineRoad> self(this);
            const int index = static_cast<int>(i);
            // The list pointer leads into this road, so it may be used only while the handle still
            // finds the road.
            w->onTriggerEnter.push_back([self, list, index](Car* car) {
                const OutlineRoad* road = self.Get();
                const Unpuzzle::UnpuzzleGroup* group = _BaseBehaviour::Unpuzzle();
                if (!road || !group || !group->carsController) return;
                group->carsController->StartMoveCarOutline(car, index, *list);
            });
        }
}

} // namespace Zarvo::Unpuzzle
