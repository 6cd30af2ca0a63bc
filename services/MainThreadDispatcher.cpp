#include "services/MainThreadDispatcher.h"

#include <utility>

#include "engine/Log.h"

namespace Zarvo {

void MainThreadDispatcher::Post(Action action) {
    if (!action) return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Posted.push_back(std::move(action));
}

size_t MainThreadDispatcher::Drain() {
    // An action that drains again (through a nested frame step) must not run the outer batch twice.
    if (m_IsDraining) return 0;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Posted.empty()) return 0;
        m_Running.swap(m_Posted);
    }
    m_IsDraining = true;
    const size_t count = m_Running.size();
    for (Action& action : m_Running) {
        try {
            action();
        } catch (const std::exception& e) {
            // One failing answer must not keep the rest of the frame's answers from running.
            engine::Debug::LogException(std::string("Main-thread action failed: ") + e.what());
        }
    }
    m_Running.clear();
    m_IsDraining = false;
    return count;
}

size_t MainThreadDispatcher::Pending() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Posted.size();
}

} // namespace Zarvo
