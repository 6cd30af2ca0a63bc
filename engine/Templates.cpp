#include "engine/Templates.h"

#include <array>
#include <cstdint>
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
// they are until a template is removed. Paths share their first bytes ("Mode/..."), so an entry is
// told apart by its size and last eight bytes before the whole path is compared.
struct Recent {
    const std::string* path = nullptr;
    Templates::BuilderUnder* builder = nullptr;
    size_t size = 0;
    uint64_t tail = 0;
};
std::array<Recent, 8> s_Recent;
size_t s_NextRecent = 0;
size_t s_LastHit = 0;
unsigned long long s_Version = 0;

void ForgetRecent() {
    s_Recent.fill({});
}

uint64_t Word(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The last eight bytes, or the whole path when it is shorter.
uint64_t Tail(const std::string& path) {
    if (path.size() >= 8) return Word(path.data() + path.size() - 8);
    uint64_t w = 0;
    std::memcpy(&w, path.data(), path.size());
    return w;
}

// Two paths of the same size and tail: the bytes before the tail, a word at a time.
bool SameHead(const char* a, const char* b, size_t size) {
    if (size <= 8) return true;
    for (size_t i = 0; i + 8 < size; i += 8)
        if (Word(a + i) != Word(b + i)) return false;
    return true;
}

bool Matches(const Recent& r, const std::string& path, uint64_t tail) {
    return r.path && r.size == path.size() && r.tail == tail && SameHead(r.path->data(), path.data(), r.size);
}

Templates::BuilderUnder* Find(const std::string& path) {
    const uint64_t tail = Tail(path);
    if (Matches(s_Recent[s_LastHit], path, tail)) return s_Recent[s_LastHit].builder;
    for (size_t i = 0; i < s_Recent.size(); ++i)
        if (Matches(s_Recent[i], path, tail)) {
            s_LastHit = i;
            return s_Recent[i].builder;
        }
    const auto it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    s_LastHit = s_NextRecent;
    s_Recent[s_NextRecent] = {&it->first, &it->second, path.size(), tail};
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
