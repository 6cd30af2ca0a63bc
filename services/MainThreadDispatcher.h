#pragma once
// The main-thread queue: any thread posts an action, the services hub runs them on the main thread once
// per frame, in the order they were posted. An action posted while a drain runs (by an action, or by
// another thread meanwhile) waits for the next drain, so a drain always ends.
//
//   Post(action)   any thread
//   Drain()        main thread; runs what was posted before it began, returns how many ran
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace Zarvo {

class MainThreadDispatcher {
public:
    using Action = std::function<void()>;

    void Post(Action action);
    size_t Drain();
    size_t Pending() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<Action> m_Posted;
    // Swapped with m_Posted at each drain, so both keep their capacity from frame to frame.
    std::vector<Action> m_Running;
    bool m_IsDraining = false;
};

} // namespace Zarvo
