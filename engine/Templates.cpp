#include "engine/Templates.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {
std::unordered_map<std::string, Templates::BuilderUnder>& Registry() {
    static std::unordered_map<std::string, Templates::BuilderUnder> s_Registry;
    return s_Registry;
}

// The templates looked up last: a board instantiates a few paths a thousand times, and comparing a
// short path costs less than hashing it. Entries point into the registry's nodes, which stay where
// they are until a template is removed.
struct Recent {
    const std::string* path = nullptr;
    Templates::BuilderUnder* builder = nullptr;
};
std::array<Recent, 8> s_Recent;
size_t s_NextRecent = 0;
unsigned long long s_Version = 0;

void ForgetRecent() {
    s_Recent.fill({});
}

Templates::BuilderUnder* Find(const std::string& path) {
    for (const Recent& r : s_Recent)
        if (r.path && r.path->size() == path.size() &&
            std::memcmp(r.path->data(), path.data(), path.size()) == 0)
            return r.builder;
    const auto it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    s_Recent[s_NextRecent] = {&it->first, &it->second};
    s_NextRecent = (s_NextRecent + 1) % s_Recent.size();
    return &it->second;
}

GameObject* Build(const std::string& path, std::string* name, Transform* parent, bool worldPositionStays) {
    Templates::BuilderUnder* builder = Find(path);
    Scene* scene = Scene::Current();
    if (!builder || !scene) {
        Debug::LogError("Instantiate: no template \"" + path + "\"" + (scene ? "" : " (no current scene)"));
        return nullptr;
    }
    Scene::BuildScope scope(*scene);
    // A copy that keeps its local pose can be made under its parent from the start.
    Transform* under = parent && !worldPositionStays && parent->gameObject()->IsAlive() ? parent : nullptr;
    GameObject* root = (*builder)(*scene, under);
    if (!root) {
        Debug::LogError("Instantiate: template \"" + path + "\" built nothing");
        return nullptr;
    }
    if (name)
        root->SetName(std::move(*name));
    else
        root->SetName(root->name() + "(Clone)");
    if (parent && root->transform()->parent() != parent)
        root->transform()->SetParent(parent, worldPositionStays);
    return root;
}
} // namespace

void Templates::Register(const std::string& path, Builder builder) {
    // Made as a root; Instantiate moves it under its parent.
    RegisterUnder(path, [build = std::move(builder)](Scene& scene, Transform*) { return build(scene); });
}

void Templates::RegisterUnder(const std::string& path, BuilderUnder builder) {
    Registry()[path] = std::move(builder);
    ++s_Version;
}

bool Templates::Has(const std::string& path) {
    return Find(path) != nullptr;
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent, bool worldPositionStays) {
    return Build(path, nullptr, parent, worldPositionStays);
}

GameObject* Templates::InstantiateNamed(const std::string& path, std::string name, Transform* parent,
                                        bool worldPositionStays) {
    return Build(path, &name, parent, worldPositionStays);
}

void Templates::Clear() {
    ForgetRecent();
    Registry().clear();
    ++s_Version;
}

unsigned long long Templates::Version() {
    return s_Version;
}

} // namespace engine
