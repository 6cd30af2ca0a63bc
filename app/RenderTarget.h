#pragma once
// A headless picture: an SDL surface drawn by our software canvas, for screenshots and tests. An SDL
// software renderer on the same surface serves overlays that draw with SDL. Nothing here needs a video
// driver, and the same scene gives the same bytes on every machine.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/FrameRenderer.h"
#include "app/SoftwareCanvas.h"
#include "engine/Color.h"

namespace Zarvo::App {

class RenderTarget {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    // A surface of width x height; on failure ok() is false and error() says why.
    explicit RenderTarget(int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT);

    bool ok() const { return m_Renderer != nullptr && m_Canvas.ok(); }
    const std::string& error() const { return m_Error; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    SDL_Surface* surface() const { return m_Surface.get(); }
    SDL_Renderer* renderer() const { return m_Renderer.get(); }
    SoftwareCanvas& canvas() { return m_Canvas; }
    // The canvas, with the SDL renderer for overlays that use it.
    Painter painter() { return Painter(m_Canvas, m_Renderer.get()); }
    FrameRenderer& frameRenderer() { return m_Frame; }

    // Draws the current scene (FrameRenderer::RenderFrame) and finishes the picture.
    bool RenderFrame(const engine::Color& clear);

    // Pixel at (x, y), top-left origin; transparent black outside the surface.
    SDL_Color PixelAt(int x, int y) const;
    // Every pixel as R, G, B, A bytes, rows from the top.
    std::vector<uint8_t> Pixels() const;

    // Writes the picture as PNG; false with a message in error.
    bool SavePng(const std::filesystem::path& path, std::string& error) const;

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };

    int m_Width;
    int m_Height;
    std::string m_Error;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> m_Surface;
    // Declared after the surface: destroyed before it.
    std::unique_ptr<SDL_Renderer, RendererDeleter> m_Renderer;
    SoftwareCanvas m_Canvas{nullptr};
    FrameRenderer m_Frame;
};

} // namespace Zarvo::App
