#pragma once
// A sprite drawn by code: a named shape (plain rectangle, rounded rectangle, circle) with a native size.
// Images share sprites through shared pointers; a null sprite draws a plain rectangle.
#include <memory>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

namespace engine::UI {

enum class SpriteShape { Rect, RoundedRect, Circle };

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Rect;
    float cornerRadius = 0.0f; // rounded rectangles, in canvas units whatever the image's size
    glm::vec2 nativeSize{100.0f, 100.0f};

    static std::shared_ptr<const Sprite> MakeRect(std::string name, glm::vec2 size = {100.0f, 100.0f}) {
        return std::make_shared<const Sprite>(Sprite{std::move(name), SpriteShape::Rect, 0.0f, size});
    }
    static std::shared_ptr<const Sprite> MakeRoundedRect(std::string name, float radius,
                                                         glm::vec2 size = {100.0f, 100.0f}) {
        return std::make_shared<const Sprite>(
            Sprite{std::move(name), SpriteShape::RoundedRect, radius, size});
    }
    static std::shared_ptr<const Sprite> MakeCircle(std::string name, float diameter = 100.0f) {
        return std::make_shared<const Sprite>(
            Sprite{std::move(name), SpriteShape::Circle, 0.0f, {diameter, diameter}});
    }
};

} // namespace engine::UI
