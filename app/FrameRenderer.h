#pragma once
// Draws one frame of the current scene onto an SDL renderer: clear, the board through the main camera
// (engine::RenderSystem's back-to-front triangles), then the overlay (UI, debug tools).
#include <functional>
#include <vector>

#include <SDL.h>

#include "engine/Color.h"
#include "engine/DrawList.h"

namespace Zarvo::App {

class FrameRenderer {
public:
    using Overlay = std::function<void(SDL_Renderer*)>;

    // Drawn last, over the board; empty draws nothing.
    Overlay overlay;

    // A frame of width x height pixels. The display size follows the target, so screen points of the
    // camera match the pixels drawn. Without a main camera only the clear colour and overlay show.
    // Returns false (with SDL_GetError) when the renderer refuses the triangles.
    bool RenderFrame(SDL_Renderer* renderer, int width, int height, const engine::Color& clear);

    // The triangles of the last frame.
    const engine::DrawList& drawList() const { return m_DrawList; }

    // Sends a draw list to the renderer, batch by batch.
    bool Submit(SDL_Renderer* renderer, const engine::DrawList& list);

private:
    engine::DrawList m_DrawList;
    std::vector<SDL_Vertex> m_Vertices;
};

} // namespace Zarvo::App
