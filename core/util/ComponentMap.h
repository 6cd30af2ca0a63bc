#pragma once
// Instances of one plain type keyed by an integer id, drawn from and given back to their own pool.
//
//   AddNew(id)            an instance from the pool under id (the one already there when id is taken)
//   Add(id, c)            c under id; an id already present is logged and c goes to the pool
//   Get(id)               the instance under id; null (logged) when there is none
//   IsContain / Remove / RemoveAll   removed instances go back to the pool, RemoveAll in id order
//   GetArrayObjID()       the ids in ascending order, as a snapshot made after the last change and
//                         shared until the next, so a caller may keep it while it removes
//   GetListObjID()        the same ids in one list that is refilled after a change
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/util/ComponentPool.h"
#include "engine/Log.h"

namespace Zarvo {

class IComponentMap {
public:
    virtual ~IComponentMap() = default;
    virtual std::shared_ptr<const std::vector<int>> GetArrayObjID() = 0;
    virtual bool IsContain(int objID) const = 0;
    virtual void Remove(int objID) = 0;
    virtual void RemoveAll() = 0;
};

template <class TComponent> class ComponentMap : public IComponentMap {
public:
    TComponent* AddNew(int objID) {
        if (TComponent* present = Find(objID)) {
            LogTaken(objID);
            return present;
        }
        return Insert(objID, m_Pool.Get());
    }
    // Returns the instance stored under objID: c, or the one already there.
    TComponent* Add(int objID, std::unique_ptr<TComponent> component) {
        if (TComponent* present = Find(objID)) {
            LogTaken(objID);
            m_Pool.Free(std::move(component));
            return present;
        }
        return Insert(objID, std::move(component));
    }
    TComponent* Get(int objID) const {
        TComponent* found = Find(objID);
        if (!found) engine::Debug::LogError("ComponentMap: no id " + std::to_string(objID));
        return found;
    }
    bool IsContain(int objID) const override { return m_Map.count(objID) > 0; }

    void Remove(int objID) override {
        const auto it = m_Map.find(objID);
        if (it == m_Map.end()) return;
        m_Pool.Free(std::move(it->second));
        m_Map.erase(it);
        MarkChanged();
    }
    void RemoveAll() override {
        for (auto& [id, component] : m_Map)
            m_Pool.Free(std::move(component));
        m_Map.clear();
        MarkChanged();
    }

    std::shared_ptr<const std::vector<int>> GetArrayObjID() override {
        if (m_IsArrayChanged || !m_ArrayObjID) {
            auto ids = std::make_shared<std::vector<int>>();
            ids->reserve(m_Map.size());
            for (const auto& entry : m_Map)
                ids->push_back(entry.first);
            m_ArrayObjID = std::move(ids);
            m_IsArrayChanged = false;
        }
        return m_ArrayObjID;
    }
    const std::vector<int>& GetListObjID() {
        if (m_IsListChanged) {
            m_ListObjID.clear();
            for (const auto& entry : m_Map)
                m_ListObjID.push_back(entry.first);
            m_IsListChanged = false;
        }
        return m_ListObjID;
    }

    std::size_t Count() const { return m_Map.size(); }
    const ComponentPool<TComponent>& pool() const { return m_Pool; }

private:
    TComponent* Find(int objID) const {
        const auto it = m_Map.find(objID);
        return it == m_Map.end() ? nullptr : it->second.get();
    }
    TComponent* Insert(int objID, std::unique_ptr<TComponent> component) {
        if (!component) component = m_Pool.Get();
        TComponent* raw = component.get();
        m_Map.emplace(objID, std::move(component));
        MarkChanged();
        return raw;
    }
    void MarkChanged() {
        m_IsArrayChanged = true;
        m_IsListChanged = true;
    }
    static void LogTaken(int objID) {
        engine::Debug::LogError("ComponentMap: id " + std::to_string(objID) + " is already present");
    }

    std::map<int, std::unique_ptr<TComponent>> m_Map;
    std::shared_ptr<const std::vector<int>> m_ArrayObjID;
    std::vector<int> m_ListObjID;
    bool m_IsArrayChanged = true;
    bool m_IsListChanged = true;
    ComponentPool<TComponent> m_Pool;
};

} // namespace Zarvo
