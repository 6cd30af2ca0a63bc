/*
 * Turns the engine's wall clock into local ticks and answers time requests through the main-thread
 * queue.
 */
#include "services/ITimeServer.h"

#include "engine/Time.h"
#include "services/MainThreadDispatcher.h"

namespace Zarvo {

int64_t DeviceTimeServer::GetTimeNowToLocalTicks() const {
    const int64_t utc = engine::Time::UtcNowMicros();
    const int64_t local = utc + static_cast<int64_t>(engine::Time::LocalOffsetSeconds(utc)) * 1000000;
    // Microseconds times 10 give 100-nanosecond ticks: one second is 1000000 microseconds, or
    // 10000000 ticks.
    return UNIX_EPOCH_TICKS + local * 10;
}

void DeviceTimeServer::RequestTime(std::function<void(bool)> callback) {
    if (!callback) return;
    m_Queue.Post([callback = std::move(callback)] { callback(true); });
}

} // namespace Zarvo
