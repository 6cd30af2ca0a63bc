/*
 * Reads and switches the open state held in a barrier object's BarrierGate component; an object
 * without that component reads as closed and ignores a switch, so callers need not test for it
 * first.
 */
#include "modes/traffic_escape/BarrierGate.h"

#include "engine/GameObject.h"
#include "modes/traffic_escape/TrafficEscapeObject.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"

namespace Zarvo::TrafficEscape {

bool BarrierGate::IsOpen(const TrafficEscapeObject& barrier) {
    const BarrierGate* gate = barrier.GetComponent<BarrierGate>();
    return gate && gate->isOpen;
}

void BarrierGate::SetOpenClose(TrafficEscapeObject& barrier, bool isOpen) {
    BarrierGate* gate = barrier.GetComponent<BarrierGate>();
    if (!gate) return;
    gate->isOpen = isOpen;
    TrafficEscapeTemplates::SetBarrierLook(*barrier.gameObject(), gate->size, isOpen);
}

} // namespace Zarvo::TrafficEscape
