#pragma once
// A sprite in the world: drawn as an unlit quad shape in its colour (this engine draws no pictures);
// the sprite names the picture shown, so frame loops and skins can swap it and tests can read it.
#include <memory>

#include "engine/ShapeRenderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRenderer : public ShapeRenderer {
public:
    SpriteRenderer() : ShapeRenderer(ShapeKind::Quad, glm::vec3(1.0f), Color::White()) { lit = false; }

    const std::shared_ptr<const UI::Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const UI::Sprite> sprite) { m_Sprite = std::move(sprite); }

private:
    std::shared_ptr<const UI::Sprite> m_Sprite;
};

} // namespace engine
