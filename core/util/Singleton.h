#pragma once
// Base of a scene component of which one instance is wanted: Instance() finds the first one in the
// current scene, or makes an object "(singleton) <full type name>" with the component, kept across scene
// loads. Once any instance of T is destroyed, Instance() gives null for the rest of the run (the app is
// shutting down, and a new instance then would outlive the scene). Both belong to the run: a new run
// (engine::RunContext::Reset) finds or makes its own.
//
//   class Music : public Singleton<Music> { ... };   Music* music = Music::Instance();
// A derived OnDestroy must call Singleton<T>::OnDestroy.
#include <mutex>

#include "core/framework/TypeName.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"

namespace Zarvo {

template <class T> class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (Run().quitting) return nullptr;
        // Recursive: the new component's Awake may ask for the instance itself.
        std::lock_guard<std::recursive_mutex> lock(s_Lock);
        if (T* existing = Run().instance.Get()) return existing;
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        T* found = scene->FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* object = scene->CreateGameObject("(singleton) " + FullTypeName<T>());
            found = object->AddComponent<T>();
            scene->DontDestroyOnLoad(object);
        }
        Run().instance.Reset(found);
        return found;
    }
    static T* instance() { return Instance(); }
    static bool applicationIsQuitting() { return Run().quitting; }

    void OnDestroy() override { Run().quitting = true; }

private:
    struct RunState {
        engine::Handle<T> instance;
        bool quitting = false;
    };
    static RunState& Run() { return engine::RunContext::Get<RunState>(); }
    static inline std::recursive_mutex s_Lock;
};

} // namespace Zarvo
