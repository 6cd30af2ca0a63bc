#pragma once
// Templates ("prefabs"): builder functions registered by path. Instantiate builds a fresh copy in the
// current scene; its creation steps run once the whole copy exists.
//
//   Templates::Register("Cars/Car", [](Scene& s) { GameObject* o = s.CreateGameObject("Car"); ...; return o;
//   }); GameObject* car = Templates::Instantiate("Cars/Car", parent);
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

class Templates {
public:
    using Builder = std::function<GameObject*(Scene&)>;
    // A builder that makes its root under the parent it is given (null for none): the copy is made in
    // place instead of being moved there.
    using BuilderUnder = std::function<GameObject*(Scene&, Transform* parent)>;

    static void Register(const std::string& path, Builder builder);
    static void RegisterUnder(const std::string& path, BuilderUnder builder);
    static bool Has(const std::string& path);
    // A copy named "<root name>(Clone)"; under parent keeping its local pose, or its world pose when
    // worldPositionStays. Null (and an error logged) for an unknown path or when no scene is current.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
    // The same, with the copy named name from the start.
    static GameObject* InstantiateNamed(const std::string& path, std::string name,
                                        Transform* parent = nullptr, bool worldPositionStays = false);
    static void Clear();
    // Changes whenever a template is registered or the registry is cleared: what a look-up found holds
    // while it stays the same.
    static unsigned long long Version();
};

} // namespace engine
