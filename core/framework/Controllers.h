#pragma once
// Registry of one controller per type. Entries are handles: a destroyed controller reads as absent.
//
//   Controllers::Add<T>(controller)   replaces an earlier one; null logs "add null controller"
//   Controllers::Get<T>()             the controller, or null when never added; T may be incomplete
// Keyed by TypeKey<T> with the pointer kept as the T* the controller added itself as.
#include <type_traits>
#include <unordered_map>

#include "core/framework/TypeKey.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RunContext.h"

namespace Zarvo {

class Controllers {
public:
    template <class T> static void Add(T* controller) {
        if (!controller) engine::Debug::LogError("add null controller");
        Dict()[TypeKeyOf<T>()] = Entry{engine::Handle<engine::Object>(AsObject(controller)), controller};
    }
    template <class T> static T* Get() {
        const auto it = Dict().find(TypeKeyOf<T>());
        if (it == Dict().end() || !it->second.object) return nullptr;
        return static_cast<T*>(it->second.raw);
    }

private:
    struct Entry {
        engine::Handle<engine::Object> object;
        void* raw = nullptr; // the T* it was added as
    };
    template <class T> static engine::Object* AsObject(T* controller) {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return controller;
        else
            return dynamic_cast<engine::Object*>(controller);
    }
    // The run's registry: a new run starts with none.
    struct Table {
        std::unordered_map<TypeKey, Entry> dict;
    };
    static std::unordered_map<TypeKey, Entry>& Dict() { return engine::RunContext::Get<Table>().dict; }
};

} // namespace Zarvo
