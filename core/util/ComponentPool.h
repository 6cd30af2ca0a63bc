#pragma once
// Free instances of one plain type, reused before new ones are made.
//
//   Get()      the instance freed last, or a new one when none is free
//   Free(c)    keeps c for the next Get (a null one is ignored)
#include <memory>
#include <utility>
#include <vector>

namespace Zarvo {

template <class TComponent> class ComponentPool {
public:
    std::unique_ptr<TComponent> Get() {
        if (m_Pool.empty()) return std::make_unique<TComponent>();
        std::unique_ptr<TComponent> component = std::move(m_Pool.back());
        m_Pool.pop_back();
        return component;
    }
    void Free(std::unique_ptr<TComponent> component) {
        if (component) m_Pool.push_back(std::move(component));
    }
    std::size_t FreeCount() const { return m_Pool.size(); }

private:
    std::vector<std::unique_ptr<TComponent>> m_Pool; // a stack: the back is freed last
};

} // namespace Zarvo
