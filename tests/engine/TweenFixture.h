#pragma once
// Engine fixture with a helper for tweened objects.
#include <string>

#include <glm/glm.hpp>

#include "EngineFixture.h"
#include "engine/Tweens.h"

namespace enginetest {

class TweenFixture : public EngineFixture {
protected:
    // Binary-exact frame length, so sums of steps hit durations exactly.
    static constexpr double DT = 0.125;

    engine::Transform* Make(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
        engine::Transform* t = scene->CreateGameObject(name)->transform();
        t->SetPosition(position);
        return t;
    }
};

} // namespace enginetest
