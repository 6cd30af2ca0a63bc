#pragma once
// Draws one frame of the current scene through a painter (our software canvas or an SDL renderer):
// clear, the board through the main camera (engine::RenderSystem's back-to-front triangles), what the
// cameras above it see (the match row), then the overlay (UI, debug tools). When the overlay says it will
// hide the whole target under opaque colour (a full-screen backdrop), the clear and the board are left out:
// none of their pixels would show. On a software canvas a board whose draw lists (the main camera's and
// those above it) come out the same as the frame before is not drawn again: the picture of the clear, the
// board and the cameras above it is kept and copied back (a still board under a screen). On a software
// canvas the clear and the board leave out what the overlay says it will cover with opaque colour.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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
        Overlay(Draw d, std::function<bool(int, int)> hides = {},
                std::function<std::optional<SDL_Rect>()> covered = {})
            : draw(std::move(d)), hidesTarget(std::move(hides)), coveredRect(std::move(covered)) {}

        std::function<void(Painter&)> draw;
        // Asked first in each frame (the display size already follows the target), when set: true when
        // draw will cover every pixel of a width x height target with opaque colour.
        std::function<bool(int width, int height)> hidesTarget;
        // Asked after hidesTarget, when set: a rectangle that draw will cover with opaque colour, so the
        // board under it need not be drawn on a software canvas.
        std::function<std::optional<SDL_Rect>()> coveredRect;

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
    struct StillBoard {
        bool held = false;
        int width = 0;
        int height = 0;
        uint32_t alphaMask = 0;
        SDL_Color clear{0, 0, 0, 0};
        std::optional<SDL_Rect> covered; // left undrawn in the kept picture
        std::vector<uint32_t> pixels;
    };

    engine::DrawList m_DrawList;
    // One list for each camera drawn over the main one, in their order, so each can be kept.
    std::vector<engine::DrawList> m_OverlayDrawLists;
    std::vector<SDL_Vertex> m_Vertices;
    StillBoard m_Still;
};

} // namespace Zarvo::App
