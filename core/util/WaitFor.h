#pragma once
// Shared wait objects for timed routines, so routines that wait the same time share one object.
//
//   co_await WaitFor::EndOfFrame();
//   co_await WaitFor::Seconds(0.5f);                 // scaled game time; one object per duration
//   StartCoroutine(WaitFor::Seconds(0.5f, [] { ... }));   waits, then calls back once
#include <functional>

#include "engine/Routine.h"

namespace Zarvo {

class WaitFor {
public:
    WaitFor() = delete;

    static const engine::WaitForEndOfFrame& EndOfFrame();
    static const engine::WaitForSeconds& Seconds(float seconds);
    static engine::Routine Seconds(float seconds, std::function<void()> callback);
};

} // namespace Zarvo
