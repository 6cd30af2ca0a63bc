#pragma once
// Registry of one object per type: data records (owned here) and scene objects such as groups,
// screens and popups (held by handle, so a destroyed one reads as absent).
//
//   Pool::Get<T>()          the entry; a record type never set gets a new T, stored and shared from then on;
//                           a scene type (a component) never set reads as null and logs it, since a
//                           component made outside the scene would never run
//   Pool::Find<T>()         the entry, or null when none was set; T may be an incomplete type
//   Pool::FindObject<T>()   a scene entry as the engine object it is (to reach a base class of an
//                           incomplete T by dynamic_cast); null for records and absent entries
//   Pool::GetSceneObject<T>()   Find, logging a miss: the scene's groups, looked up from below
//   Pool::Set<T>(record)    records by shared_ptr; Pool::Set<T>(component*) for scene objects
//   Pool::SetCreate<T>(f) / GetCreate<T>()   a factory, called on every GetCreate; never stored
// Entries are keyed by TypeKey<T>, which needs no complete type, and hold the pointer as T* set by the
// registering room, so a lower room can look up a type whose definition it never sees.
// A replaced record stays alive for the run, so whoever still holds the old one keeps a valid object.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/framework/TypeKey.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RunContext.h"

namespace Zarvo {

class Pool {
public:
    template <class T> static T* Get() {
        State& s = Instance();
        const auto it = s.dict.find(KeyOf<T>());
        if (it != s.dict.end()) return Cast<T>(it->second);
        if constexpr (std::is_base_of_v<engine::Component, T>) {
            LogMissing(TypeKeyName<T>());
            return nullptr;
        } else {
            auto created = std::make_shared<T>();
            T* raw = created.get();
            Store(KeyOf<T>(), Entry{created, raw, {}, false});
            return raw;
        }
    }

    // A scene object of a type that may be incomplete here: the entry, or null with the miss logged.
    template <class T> static T* GetSceneObject() {
        State& s = Instance();
        const auto it = s.dict.find(KeyOf<T>());
        if (it != s.dict.end()) return Cast<T>(it->second);
        LogMissing(TypeKeyName<T>());
        return nullptr;
    }

    // The entry, or null when none was set; never creates one (screens and groups live in the scene).
    template <class T> static T* Find() {
        State& s = Instance();
        const auto it = s.dict.find(KeyOf<T>());
        return it == s.dict.end() ? nullptr : Cast<T>(it->second);
    }

    template <class T> static engine::Object* FindObject() {
        State& s = Instance();
        const auto it = s.dict.find(KeyOf<T>());
        if (it == s.dict.end() || !it->second.isObject) return nullptr;
        return it->second.object.Get();
    }

    template <class T> static void Set(std::shared_ptr<T> obj) {
        if (!obj) {
            engine::Debug::LogError("Cannot set null object to Pool");
            return;
        }
        T* raw = obj.get();
        Store(KeyOf<T>(), Entry{std::move(obj), raw, {}, false});
    }
    template <class T> static void Set(T* obj) {
        static_assert(std::is_polymorphic_v<T>, "scene objects go in by pointer; records by shared_ptr");
        if (!obj) {
            engine::Debug::LogError("Cannot set null object to Pool");
            return;
        }
        engine::Object* object = nullptr;
        if constexpr (std::is_base_of_v<engine::Object, T>)
            object = obj;
        else
            object = dynamic_cast<engine::Object*>(obj);
        if (!object) {
            // A plain polymorphic value that the caller owns: not for records.
            engine::Debug::LogError("Pool: a non-scene object must be set by shared_ptr");
            return;
        }
        Store(KeyOf<T>(), Entry{nullptr, obj, engine::Handle<engine::Object>(object), true});
    }

    template <class T> static void SetCreate(std::function<std::shared_ptr<T>()> factory) {
        Instance().create[KeyOf<T>()] = [factory]() -> std::shared_ptr<void> { return factory(); };
    }
    // A fresh object from the stored factory, or a new T; never stored.
    template <class T> static std::shared_ptr<T> GetCreate() {
        State& s = Instance();
        const auto it = s.create.find(KeyOf<T>());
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
        void* raw = nullptr; // always the T* of the type it is stored under
        engine::Handle<engine::Object> object;
        bool isObject = false;
    };
    struct State {
        std::unordered_map<TypeKey, Entry> dict;
        std::unordered_map<TypeKey, std::function<std::shared_ptr<void>()>> create;
        std::vector<std::shared_ptr<void>> retired;
    };
    // The run's registry: a new run starts with none.
    static State& Instance() { return engine::RunContext::Get<State>(); }
    template <class T> static TypeKey KeyOf() { return TypeKeyOf<std::remove_cv_t<T>>(); }
    template <class T> static T* Cast(const Entry& entry) {
        if (entry.isObject && !entry.object) return nullptr;
        return static_cast<T*>(entry.raw);
    }
    static void LogMissing(std::string_view type) {
        engine::Debug::LogError("Pool: no " + std::string(type) + " in the scene");
    }
    static void Store(TypeKey type, Entry entry) {
        State& s = Instance();
        auto& slot = s.dict[type];
        if (slot.owned) s.retired.push_back(std::move(slot.owned));
        slot = std::move(entry);
    }
};

} // namespace Zarvo
