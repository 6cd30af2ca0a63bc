#pragma once
// The clock the services trust: the time server's answer, or the device clock when no server is asked.
#include <cstdint>
#include <functional>

namespace Zarvo {

class ITimeServer {
public:
    virtual ~ITimeServer() = default;
    // Local time now as 100-nanosecond ticks since 0001-01-01 00:00.
    virtual int64_t GetTimeNowToLocalTicks() const = 0;
    // Asks for the time now; the callback gets whether the answer is good.
    virtual void RequestTime(std::function<void(bool)> callback) = 0;
};

class MainThreadDispatcher;

// Answers every request with the device clock (the engine's wall clock, so tests set it), through the
// main-thread queue: like any service, never inside the call that asked.
class DeviceTimeServer : public ITimeServer {
public:
    static constexpr int64_t UNIX_EPOCH_TICKS = 621355968000000000LL;

    explicit DeviceTimeServer(MainThreadDispatcher& queue) : m_Queue(queue) {}
    int64_t GetTimeNowToLocalTicks() const override;
    void RequestTime(std::function<void(bool)> callback) override;

private:
    MainThreadDispatcher& m_Queue;
};

} // namespace Zarvo
