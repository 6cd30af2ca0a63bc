#pragma once
// A drawn UI element: colour, whether the pointer can hit it, and the shapes it draws in its rectangle.
// A Graphic adds a RectTransform to its object when there is none.
//
//   color / SetColor     the colour (its alpha multiplies with the canvas groups' alpha)
//   raycastTarget        the pointer hits its rectangle (whatever the colour; alpha 0 still blocks)
//   canvasAlpha          an extra alpha that toggles and fades use, apart from the colour
//   Populate             the shapes to draw, in the rectangle's own space
#include <glm/vec2.hpp>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Handle.h"
#include "engine/ui/UIMesh.h"

namespace engine::UI {

class Canvas;
class RectTransform;
class Selectable;

class Graphic : public Behaviour {
public:
    bool raycastTarget = true;

    const Color& color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    float canvasAlpha() const { return m_CanvasAlpha; }
    void SetCanvasAlpha(float alpha);

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object.
    Canvas* canvas() const;

    // Shapes to draw; pixelsPerUnit tells how finely to draw curves.
    virtual void Populate(UIMesh& mesh, float pixelsPerUnit) const = 0;
    // Whether a point in the rectangle's space hits this graphic (its rectangle by default).
    virtual bool HitTest(glm::vec2 local) const;
    // The colour multiplier of the selectable that shows its state through this graphic (white when none).
    Color tint() const;

protected:
    Graphic() = default;
    explicit Graphic(const Color& color) : m_Color(color) {}

private:
    friend class Selectable;
    void OnAttached() override;

    Color m_Color = Color::White();
    float m_CanvasAlpha = 1.0f;
    Handle<Selectable> m_TintSource;
};

} // namespace engine::UI
