/*
 * Sends each drawing call to the software canvas if there is one, otherwise to the SDL renderer,
 * and reports failure when there is neither. When both are set they share a surface, so calls that
 * touch the canvas get it through Canvas(), which first runs what SDL has queued. Drawing calls
 * leave the renderer's blend mode as they set it, until Finish puts it back.
 */
#include "app/Painter.h"

namespace Zarvo::App {

SoftwareCanvas* Painter::Canvas() const {
    if (m_Canvas && m_Renderer) SDL_RenderFlush(m_Renderer);
    return m_Canvas;
}

bool Painter::Clear(SDL_Color colour) {
    if (SoftwareCanvas* canvas = Canvas()) {
        canvas->Clear(colour);
        return true;
    }
    if (!m_Renderer) return false;
    // Without blending the colour replaces what is there, alpha included.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, colour.r, colour.g, colour.b, colour.a);
    // The viewport only (SDL_RenderClear takes the whole target): a window's bars stay. Like the
    // canvas's clear it ignores the clip.
    SDL_Rect clip{0, 0, 0, 0};
    // Whether a clip was on is kept apart from its rectangle, so that no clip goes back as no clip
    // and not as an empty rectangle.
    const bool clipped = SDL_RenderIsClipEnabled(m_Renderer);
    if (clipped) {
        SDL_RenderGetClipRect(m_Renderer, &clip);
        SDL_RenderSetClipRect(m_Renderer, nullptr);
    }
    const bool ok = SDL_RenderFillRect(m_Renderer, nullptr) == 0;
    if (clipped) SDL_RenderSetClipRect(m_Renderer, &clip);
    return ok;
}

bool Painter::SetClip(const SDL_Rect* clip) {
    if (SoftwareCanvas* canvas = Canvas()) {
        canvas->SetClip(clip);
        return true;
    }
    return m_Renderer && SDL_RenderSetClipRect(m_Renderer, clip) == 0;
}

bool Painter::FillRect(const SDL_Rect& rect, SDL_Color colour, bool blend) {
    if (SoftwareCanvas* canvas = Canvas()) {
        canvas->FillRect(rect, colour, blend);
        return true;
    }
    if (!m_Renderer) return false;
    SDL_SetRenderDrawBlendMode(m_Renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, colour.r, colour.g, colour.b, colour.a);
    return SDL_RenderFillRect(m_Renderer, &rect) == 0;
}

bool Painter::Triangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                        bool blend) {
    // Comes before Canvas(), so an empty batch succeeds without a flush, even with nothing to draw
    // on.
    if (indexCount <= 0) return true;
    if (SoftwareCanvas* canvas = Canvas()) {
        canvas->Triangles(vertices, vertexCount, indices, indexCount, blend);
        return true;
    }
    if (!m_Renderer) return false;
    // SDL_RenderGeometry without a texture blends by the renderer's draw mode, so it is set here.
    SDL_SetRenderDrawBlendMode(m_Renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return SDL_RenderGeometry(m_Renderer, nullptr, vertices, vertexCount, indices, indexCount) == 0;
}

bool Painter::SavePixels(std::vector<uint32_t>& out) const {
    // The flush puts SDL's queued drawing into the saved picture.
    SoftwareCanvas* canvas = Canvas();
    if (!canvas) return false;
    canvas->SavePixels(out);
    return true;
}

bool Painter::RestorePixels(const std::vector<uint32_t>& pixels) {
    // Queued SDL drawing lands before the picture is put back; run later, it would show on top.
    SoftwareCanvas* canvas = Canvas();
    return canvas && canvas->RestorePixels(pixels);
}

void Painter::Finish() {
    if (m_Renderer) SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
}

} // namespace Zarvo::App
