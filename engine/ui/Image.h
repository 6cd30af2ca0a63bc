#pragma once
// A sprite shape in the rectangle, tinted by its colour; filled images show only a part of it.
//
//   type Filled + fillMethod   Horizontal (fillOrigin 0 left, 1 right), Vertical (0 bottom, 1 top),
//                              Radial360 (fillOrigin 0 bottom, 1 right, 2 top, 3 left; fillClockwise)
//   fillAmount                 0..1 of the shape shown
//   preserveAspect             the shape keeps the sprite's native aspect, centred in the rectangle
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::UI {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(const Color& color) : Graphic(color) {}

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::shared_ptr<const Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { m_Sprite = std::move(sprite); }
    float fillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // The rectangle takes the sprite's native size (nothing without a sprite).
    void SetNativeSize();

    void Populate(UIMesh& mesh, float pixelsPerUnit) const override;

    // The outline of a shape in a rectangle, counter-clockwise; curves in steps fine enough for
    // pixelsPerUnit.
    static std::vector<glm::vec2> ShapeOutline(SpriteShape shape, const Rect& rect, float cornerRadius,
                                               float pixelsPerUnit);

private:
    std::shared_ptr<const Sprite> m_Sprite;
    float m_FillAmount = 1.0f;
};

} // namespace engine::UI
