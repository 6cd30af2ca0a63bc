#pragma once
// An engine event with listeners, as buttons and screens carry them.
//
//   AddPersistentListener(fn)   an editor-set listener: runs before the others, kept by RemoveAllListeners
//   AddListener(fn) -> id       a listener added by code; RemoveListener(id) takes it off again
//   RemoveAllListeners()        drops the listeners added by code
//   Invoke(args...)             runs the editor listeners, then the others, each in the order added
//
// Listeners may add or remove listeners while the event runs: the run goes over the list as it was when
// Invoke began, skipping those removed meanwhile.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::UI {

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddPersistentListener(Listener fn) { Add(m_Persistent, std::move(fn)); }
    int AddListener(Listener fn) { return Add(m_Runtime, std::move(fn)); }
    void RemoveListener(int id) {
        for (auto* list : {&m_Persistent, &m_Runtime})
            std::erase_if(*list, [id](const std::shared_ptr<Entry>& e) {
                if (e->id != id) return false;
                e->removed = true;
                return true;
            });
    }
    void RemoveAllListeners() {
        for (const auto& e : m_Runtime)
            e->removed = true;
        m_Runtime.clear();
    }
    int listenerCount() const { return static_cast<int>(m_Runtime.size()); }
    int persistentListenerCount() const { return static_cast<int>(m_Persistent.size()); }

    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Entry>> run = m_Persistent;
        run.insert(run.end(), m_Runtime.begin(), m_Runtime.end());
        for (const auto& e : run)
            if (!e->removed && e->fn) e->fn(args...);
    }

private:
    struct Entry {
        int id = 0;
        Listener fn;
        bool removed = false;
    };
    int Add(std::vector<std::shared_ptr<Entry>>& list, Listener fn) {
        auto e = std::make_shared<Entry>();
        e->id = ++m_NextId;
        e->fn = std::move(fn);
        list.push_back(std::move(e));
        return m_NextId;
    }

    std::vector<std::shared_ptr<Entry>> m_Persistent;
    std::vector<std::shared_ptr<Entry>> m_Runtime;
    int m_NextId = 0;
};

} // namespace engine::UI
