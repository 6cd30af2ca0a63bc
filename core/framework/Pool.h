#pragma once
// Registry of one object per type: data records (owned here) and scene objects such as groups,
// screens and popups (held by handle, so a destroyed one reads as absent).
//
//   Pool::Get<T>()          the entry; a type never set gets a new T, stored and shared from then on
//   Pool::Find<T>()         the entry, or null when none was set
//   Pool::Set<T>(record)    records by shared_ptr; Pool::Set<T>(component*) for scene objects
//   Pool::Set(type, obj)    a scene object under another type (a screen under its own run-time type)
//   Pool::SetCreate<T>(f) / GetCreate<T>()   a factory, called on every GetCreate; never stored
// A replaced record stays alive for the run, so whoever still holds the old one keeps a valid object.
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace Zarvo {

class Pool {
public:
    template <class T> static T* Get() {
        State& s = Instance();
        const auto it = s.dict.find(std::type_index(typeid(T)));
        if (it == s.dict.end()) {
            auto created = std::make_shared<T>();
            T* raw = created.get();
            Store(std::type_index(typeid(T)), Entry{created, raw, {}, false});
            return raw;
        }
        return Cast<T>(it->second);
    }

    // The entry, or null when none was set; never creates one (screens and groups live in the scene).
    template <class T> static T* Find() {
        State& s = Instance();
        const auto it = s.dict.find(std::type_index(typeid(T)));
        return it == s.dict.end() ? nullptr : Cast<T>(it->second);
    }

    template <class T> static void Set(std::shared_ptr<T> obj) {
        if (!obj) {
            engine::Debug::LogError("Cannot set null object to Pool");
            return;
        }
        T* raw = obj.get();
        Store(std::type_index(typeid(T)), Entry{std::move(obj), raw, {}, false});
    }
    template <class T> static void Set(T* obj) {
        static_assert(std::is_polymorphic_v<T>, "scene objects go in by pointer; records by shared_ptr");
        if (!obj) {
            engine::Debug::LogError("Cannot set null object to Pool");
            return;
        }
        SetObject(std::type_index(typeid(T)), obj);
    }
    static void Set(const std::type_info& type, engine::Object* obj) {
        if (!obj) {
            engine::Debug::LogError("Cannot set null object to Pool");
            return;
        }
        Store(std::type_index(type), Entry{nullptr, nullptr, engine::Handle<engine::Object>(obj), true});
    }

    template <class T> static void SetCreate(std::function<std::shared_ptr<T>()> factory) {
        Instance().create[std::type_index(typeid(T))] = [factory]() -> std::shared_ptr<void> {
            return factory();
        };
    }
    // A fresh object from the stored factory, or a new T; never stored.
    template <class T> static std::shared_ptr<T> GetCreate() {
        State& s = Instance();
        const auto it = s.create.find(std::type_index(typeid(T)));
        if (it == s.create.end()) return std::make_shared<T>();
        return std::static_pointer_cast<T>(it->second());
    }

    static void ClearAll() {
        ClearAllSingle();
        ClearAllCreate();
    }
    static void ClearAllSingle() {
        State& s = Instance();
        for (auto& [type, entry] : s.dict)
            if (entry.owned) s.retired.push_back(std::move(entry.owned));
        s.dict.clear();
    }
    static void ClearAllCreate() { Instance().create.clear(); }

private:
    struct Entry {
        std::shared_ptr<void> owned;
        void* raw = nullptr;
        engine::Handle<engine::Object> object;
        bool isObject = false;
    };
    struct State {
        std::unordered_map<std::type_index, Entry> dict;
        std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>> create;
        std::vector<std::shared_ptr<void>> retired;
    };
    static State& Instance() {
        static State s;
        return s;
    }
    template <class T> static T* Cast(const Entry& entry) {
        if (entry.isObject) {
            if constexpr (std::is_polymorphic_v<T>)
                return dynamic_cast<T*>(entry.object.Get());
            else
                return nullptr;
        }
        return static_cast<T*>(entry.raw);
    }
    template <class T> static void SetObject(std::type_index type, T* obj) {
        engine::Object* object = nullptr;
        if constexpr (std::is_base_of_v<engine::Object, T>)
            object = obj;
        else
            object = dynamic_cast<engine::Object*>(obj);
        if (object) {
            Store(type, Entry{nullptr, nullptr, engine::Handle<engine::Object>(object), true});
        } else {
            // A plain polymorphic value that the caller owns: not for records.
            engine::Debug::LogError("Pool: a non-scene object must be set by shared_ptr");
        }
    }
    static void Store(std::type_index type, Entry entry) {
        State& s = Instance();
        auto& slot = s.dict[type];
        if (slot.owned) s.retired.push_back(std::move(slot.owned));
        slot = std::move(entry);
    }
};

} // namespace Zarvo
