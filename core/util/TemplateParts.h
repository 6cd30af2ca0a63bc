#pragma once
// Small steps shared by the boards' template builders: a child object and a shape on it.
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ShapeRenderer.h"

namespace Zarvo::TemplateParts {

inline engine::GameObject* Child(engine::Scene& s, engine::GameObject* parent, std::string name,
                                 bool active = true) {
    engine::GameObject* o = s.CreateGameObject(std::move(name), parent->transform());
    if (!active) o->SetActive(false);
    return o;
}

inline engine::ShapeRenderer* Shape(engine::GameObject* o, engine::ShapeKind kind, const glm::vec3& size,
                                    const engine::Color& color, const glm::vec3& offset, int order,
                                    bool lit = true) {
    auto* r = o->AddComponent<engine::ShapeRenderer>(kind, size, color);
    r->localOffset = offset;
    r->sortingOrder = order;
    r->lit = lit;
    return r;
}

} // namespace Zarvo::TemplateParts
