#pragma once
// A picture shown through a window onto its texture: uvRect is the part of the texture shown, in texture
// units (0..1 is the whole; beyond it the texture repeats). This engine has no textures: the image draws
// its rectangle in its colour, and uvRect is kept for whatever moves the window (a scrolling background).
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::UI {

class RawImage : public Graphic {
public:
    RawImage() = default;
    explicit RawImage(const Color& color) : Graphic(color) {}

    const Rect& uvRect() const { return m_UVRect; }
    void SetUVRect(const Rect& uv) { m_UVRect = uv; }

    void Populate(UIMesh& mesh, float pixelsPerUnit) const override;

private:
    Rect m_UVRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine::UI
