#pragma once
// Draws one frame of the current scene through a painter (our software canvas or an SDL renderer):
// clear, the board through the main camera (engine::RenderSystem's back-to-front triangles), then the
// overlay (UI, debug tools).
#include <functional>
#include <vector>

#include <SDL.h>

#include "app/Painter.h"
#include "engine/Color.h"
#include "engine/DrawList.h"

namespace Zarvo::App {

class FrameRenderer {
public:
    // An overlay that draws with SDL itself may take the painter's SDL_Renderer* instead.
    using Overlay = std::function<void(Painter&)>;

    // Drawn last, over the board; empty draws nothing.
    Overlay overlay;

    // A frame of width x height pixels. The display size follows the target, so screen points of the
    // camera match the pixels drawn. Without a main camera only the clear colour and overlay show.
    // Returns false (with SDL_GetError) when the renderer refuses the triangles.
    bool RenderFrame(Painter& painter, int width, int height, const engine::Color& clear);
    bool RenderFrame(SDL_Renderer* renderer, int width, int height, const engine::Color& clear);

    // The triangles of the last frame.
    const engine::DrawList& drawList() const { return m_DrawList; }

    // Sends a draw list to the painter, batch by batch.
    bool Submit(Painter& painter, const engine::DrawList& list);

private:
    engine::DrawList m_DrawList;
    std::vector<SDL_Vertex> m_Vertices;
};

} // namespace Zarvo::App
