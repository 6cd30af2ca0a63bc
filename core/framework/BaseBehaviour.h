#pragma once
// Base component with small look-up caches. A cached result, found or not, is returned on later
// requests without a new search; cached scene objects read as null once destroyed.
//
//   SingleFind<T>()                  first active T in the scene, cached for every instance
//   SingleGet<T>()                   T on this object, cached per instance
//   SingleGetChild<T>(inactive)      T on this object or a child; the first request's flag decides
//   SingleCreateIfNotExist<T>(f, key)  f() once per key (key: customName, else T's full type name)
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "core/framework/TypeName.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"

namespace Zarvo {

namespace detail {
// One table keyed by string holding values of whatever type each key was first given. Made on the first
// entry: most owners never keep one, and an empty table then costs a pointer.
class CreateTable {
public:
    CreateTable() = default;
    CreateTable(const CreateTable& other)
        : m_Table(other.m_Table ? std::make_unique<Map>(*other.m_Table) : nullptr) {}
    CreateTable& operator=(const CreateTable& other) {
        if (this != &other) m_Table = other.m_Table ? std::make_unique<Map>(*other.m_Table) : nullptr;
        return *this;
    }
    CreateTable(CreateTable&&) noexcept = default;
    CreateTable& operator=(CreateTable&&) noexcept = default;

    template <class T> T GetOrCreate(const std::function<T()>& createFunc, const std::string& key) {
        Map& table = Table();
        auto it = table.find(key);
        if (it == table.end()) it = table.emplace(key, std::any(createFunc ? createFunc() : T{})).first;
        return Read<T>(it->second, key);
    }
    template <class T> void Set(T obj, const std::string& key) { Table()[key] = std::any(std::move(obj)); }
    template <class T> T Get(const std::string& key) const {
        if (!m_Table) return T{};
        const auto it = m_Table->find(key);
        return it == m_Table->end() ? T{} : Read<T>(it->second, key);
    }
    void Erase(const std::string& key) {
        if (m_Table) m_Table->erase(key);
    }
    void Clear() {
        if (m_Table) m_Table->clear();
    }

private:
    using Map = std::unordered_map<std::string, std::any>;
    Map& Table() {
        if (!m_Table) m_Table = std::make_unique<Map>();
        return *m_Table;
    }
    template <class T> static T Read(const std::any& value, const std::string& key) {
        if (const T* t = std::any_cast<T>(&value)) return *t;
        engine::Debug::LogError("cache key \"" + key + "\" holds another type");
        return T{};
    }
    std::unique_ptr<Map> m_Table;
};

template <class T> std::string CreateKey(const std::string& customName) {
    return customName.empty() ? FullTypeName<T>() : customName;
}
} // namespace detail

// Objects made on first request, keyed by a custom name or the type's full name. Shared by the base
// behaviour and the configuration base.
class SingleCreateCache {
public:
    template <class T>
    T SingleCreateIfNotExist(const std::function<T()>& createFunc, const std::string& customName = "") {
        return m_CreateIfNotExistDictionary.GetOrCreate<T>(createFunc, detail::CreateKey<T>(customName));
    }
    template <class T>
    T SingleCreateIfNotExist(const std::string& customName, const std::function<T()>& createFunc) {
        return SingleCreateIfNotExist<T>(createFunc, customName);
    }
    template <class T> void SetSingleCreateIfNotExist(T obj, const std::string& customName = "") {
        m_CreateIfNotExistDictionary.Set<T>(std::move(obj), detail::CreateKey<T>(customName));
    }
    template <class T> T GetSingleCreate(const std::string& customName = "") const {
        return m_CreateIfNotExistDictionary.Get<T>(detail::CreateKey<T>(customName));
    }
    template <class T> void SingleClear() { m_CreateIfNotExistDictionary.Erase(FullTypeName<T>()); }
    void SingleClear(const std::string& customName) { m_CreateIfNotExistDictionary.Erase(customName); }
    void SingleClearCreateIfNotExist() { m_CreateIfNotExistDictionary.Clear(); }

private:
    detail::CreateTable m_CreateIfNotExistDictionary;
};

class BaseBehaviour : public engine::Behaviour, public SingleCreateCache {
public:
    template <class T> static T* SingleFind() {
        auto& table = FindDictionary();
        const std::type_index key(typeid(T));
        auto it = table.find(key);
        if (it == table.end()) {
            engine::Scene* scene = engine::Scene::Current();
            T* found = scene ? scene->FindObjectOfType<T>() : nullptr;
            it = table.emplace(key, engine::Handle<engine::Object>(AsObject(found))).first;
        }
        return dynamic_cast<T*>(it->second.Get());
    }

    template <class T> T* SingleGet() {
        return Cached<T>(Tables().get, [this] { return gameObject()->GetComponent<T>(); });
    }

    template <class T> T* SingleGetChild(bool includeInactive = false) {
        return Cached<T>(Tables().getChild, [this, includeInactive] {
            return gameObject()->GetComponentInChildren<T>(includeInactive);
        });
    }

    // Also forgets the scene look-up of T.
    template <class T> void SingleClear() {
        SingleCreateCache::SingleClear<T>();
        FindDictionary().erase(std::type_index(typeid(T)));
    }
    using SingleCreateCache::SingleClear;
    static void SingleClearFind() { FindDictionary().clear(); }

private:
    using ObjectTable = std::unordered_map<std::type_index, engine::Handle<engine::Object>>;

    template <class T> static engine::Object* AsObject(T* t) {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return t;
        else
            return dynamic_cast<engine::Object*>(t);
    }
    template <class T, class F> T* Cached(ObjectTable& table, F&& find) {
        const std::type_index key(typeid(T));
        auto it = table.find(key);
        if (it == table.end())
            it = table.emplace(key, engine::Handle<engine::Object>(AsObject(find()))).first;
        return dynamic_cast<T*>(it->second.Get());
    }
    struct FindTable {
        ObjectTable table;
    };
    // Scene look-ups of the run.
    static ObjectTable& FindDictionary() { return engine::RunContext::Get<FindTable>().table; }

    // Made on the first look-up: most behaviours never make one.
    struct OwnTables {
        ObjectTable get;
        ObjectTable getChild;
    };
    OwnTables& Tables() {
        if (!m_Tables) m_Tables = std::make_unique<OwnTables>();
        return *m_Tables;
    }
    std::unique_ptr<OwnTables> m_Tables;
};

} // namespace Zarvo
