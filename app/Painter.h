#pragma once
// Where a frame is drawn: an SDL renderer (a window's accelerated one), or our software canvas storing
// straight into a surface. The board and the UI draw through it with the same calls either way.
//
// A painter on a canvas may also carry an SDL renderer onto the same surface, for overlays that draw
// with SDL themselves: what they queue is run before the canvas draws again, so the order holds.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "app/SoftwareCanvas.h"

namespace Zarvo::App {

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer) : m_Renderer(renderer) {}
    explicit Painter(SoftwareCanvas& canvas, SDL_Renderer* renderer = nullptr)
        : m_Canvas(canvas.ok() ? &canvas : nullptr), m_Renderer(renderer) {}

    bool ok() const { return m_Canvas || m_Renderer; }
    SoftwareCanvas* canvas() const { return m_Canvas; }
    SDL_Renderer* renderer() const { return m_Renderer; }
    // Overlays written for SDL take the renderer.
    operator SDL_Renderer*() const { return m_Renderer; }

    // Each returns false when SDL refused the command. Clear fills the whole canvas, or the renderer's
    // viewport, whatever the clip.
    bool Clear(SDL_Color colour);
    bool SetClip(const SDL_Rect* clip);
    bool FillRect(const SDL_Rect& rect, SDL_Color colour, bool blend);
    bool Triangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                   bool blend);
    // Blending back to the default (none), for whoever draws next.
    void Finish();
    // A picture of the whole canvas kept and put back (SoftwareCanvas); false without a canvas or, for
    // Restore, for a picture of another size.
    bool SavePixels(std::vector<uint32_t>& out) const;
    bool RestorePixels(const std::vector<uint32_t>& pixels);

private:
    // The canvas is about to store: SDL's queued commands go first.
    SoftwareCanvas* Canvas() const;

    SoftwareCanvas* m_Canvas = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
};

} // namespace Zarvo::App
