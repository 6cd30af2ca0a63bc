#include "engine/Templates.h"

#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {
std::unordered_map<std::string, Templates::Builder>& Registry() {
    static std::unordered_map<std::string, Templates::Builder> s_Registry;
    return s_Registry;
}
} // namespace

void Templates::Register(const std::string& path, Builder builder) {
    Registry()[path] = std::move(builder);
}

bool Templates::Has(const std::string& path) {
    return Registry().count(path) != 0;
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent, bool worldPositionStays) {
    const auto it = Registry().find(path);
    Scene* scene = Scene::Current();
    if (it == Registry().end() || !scene) {
        Debug::LogError("Instantiate: no template \"" + path + "\"" + (scene ? "" : " (no current scene)"));
        return nullptr;
    }
    Scene::BuildScope scope(*scene);
    GameObject* root = it->second(*scene);
    if (!root) {
        Debug::LogError("Instantiate: template \"" + path + "\" built nothing");
        return nullptr;
    }
    root->SetName(root->name() + "(Clone)");
    if (parent) root->transform()->SetParent(parent, worldPositionStays);
    return root;
}

void Templates::Clear() {
    Registry().clear();
}

} // namespace engine
