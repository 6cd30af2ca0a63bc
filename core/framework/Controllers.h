#pragma once
// Registry of one controller per type. Entries are handles: a destroyed controller reads as absent.
//
//   Controllers::Add<T>(controller)   replaces an earlier one; null logs "add null controller"
//   Controllers::Get<T>()             the controller, or null when never added
#include <typeindex>
#include <unordered_map>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace Zarvo {

class Controllers {
public:
    template <class T> static void Add(T* controller) {
        if (!controller) engine::Debug::LogError("add null controller");
        Dict()[std::type_index(typeid(T))] = engine::Handle<engine::Object>(AsObject(controller));
    }
    template <class T> static T* Get() {
        const auto it = Dict().find(std::type_index(typeid(T)));
        if (it == Dict().end()) return nullptr;
        return dynamic_cast<T*>(it->second.Get());
    }

private:
    template <class T> static engine::Object* AsObject(T* controller) {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return controller;
        else
            return dynamic_cast<engine::Object*>(controller);
    }
    static std::unordered_map<std::type_index, engine::Handle<engine::Object>>& Dict() {
        static std::unordered_map<std::type_index, engine::Handle<engine::Object>> s_Dict;
        return s_Dict;
    }
};

} // namespace Zarvo
