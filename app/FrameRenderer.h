#pragma once
// Draws one frame of the current scene through a painter (our software canvas or an SDL renderer):
// clear, the board through the main camera (engine::RenderSystem's back-to-front triangles), what the
// cameras above it see (the match row), then the overlay (UI, debug tools). When the overlay says it will
// hide the whole target under opaque colour (a full-screen backdrop), the clear and the board are left out:
// none of their pixels would show.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include <SDL.h>

#include "app/Painter.h"
#include "engine/Color.h"
#include "engine/DrawList.h"

namespace Zarvo::App {

class FrameRenderer {
public:
    struct Overlay {
        Overlay() = default;
        Overlay(std::nullptr_t) {}
        // An overlay that draws with SDL itself may take the painter's SDL_Renderer* instead.
        template <class Draw, class = std::enable_if_t<std::is_invocable_v<Draw&, Painter&>>>
        Overlay(Draw d, std::function<bool(int, int)> hides = {})
            : draw(std::move(d)), hidesTarget(std::move(hides)) {}

        std::function<void(Painter&)> draw;
        // Asked first in each frame (the display size already follows the target), when set: true when
        // draw will cover every pixel of a width x height target with opaque colour.
        std::function<bool(int width, int height)> hidesTarget;

        explicit operator bool() const { return static_cast<bool>(draw); }
    };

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
    engine::DrawList m_OverlayDrawList; // of the cameras drawn over the main one
    std::vector<SDL_Vertex> m_Vertices;
};

} // namespace Zarvo::App
