#pragma once
// A routine's wait for a named event: it holds while isKeepWaiting is true, and the tutorial controller
// clears that flag when the event is raised.
//
//   co_await Wait(controller.WaitForEvent("GamePlay.TRAFFIC_ESCAPE_CAR_MOVE"));
#include <memory>

#include "engine/Routine.h"

namespace Zarvo {

struct EventYieldWait {
    bool isKeepWaiting = true;

    // The routine's wait on it: held while the flag stays set.
    static engine::WaitWhile Wait(std::shared_ptr<EventYieldWait> wait) {
        return engine::WaitWhile{[wait = std::move(wait)] { return wait && wait->isKeepWaiting; }};
    }
};

} // namespace Zarvo
