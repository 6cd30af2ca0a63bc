/*
 * Builds an ARGB surface in memory, lets a canvas and an SDL software renderer draw on it, and
 * reads the result back as single pixels, RGBA bytes or a PNG. Drawing needs both canvas and
 * renderer, while the readers need only the surface. PNG saving goes through the RGBA copy, so it
 * never depends on the surface's own byte order.
 */
#include "app/RenderTarget.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// PNG encoding in this file alone: the program need not load an image library (and the codecs it
// brings) at start-up for a picture it saves only when asked.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace Zarvo::App {

RenderTarget::RenderTarget(int width, int height) : m_Width(width), m_Height(height) {
    if (width <= 0 || height <= 0) {
        m_Error =
            "render target size " + std::to_string(width) + "x" + std::to_string(height) + " is not usable";
        return;
    }
    m_Surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!m_Surface) {
        m_Error = std::string("cannot make a surface: ") + SDL_GetError();
        return;
    }
    m_Canvas = SoftwareCanvas(m_Surface.get());
    m_Renderer.reset(SDL_CreateSoftwareRenderer(m_Surface.get()));
    // The surface stays when this fails: ok() is then false and RenderFrame refuses, but the
    // pixels can still be read.
    if (!m_Renderer) m_Error = std::string("cannot make a software renderer: ") + SDL_GetError();
}

bool RenderTarget::RenderFrame(const engine::Color& clear) {
    if (!ok()) return false;
    Painter on = painter();
    const bool drawn = m_Frame.RenderFrame(on, m_Width, m_Height, clear);
    // SDL may queue an overlay's draw calls; the flush puts them into the surface before its
    // pixels are read.
    SDL_RenderFlush(m_Renderer.get());
    return drawn;
}

SDL_Color RenderTarget::PixelAt(int x, int y) const {
    SDL_Color c{0, 0, 0, 0};
    if (!m_Surface || x < 0 || y < 0 || x >= m_Width || y >= m_Height) return c;
    // Rows are pitch bytes apart, which may exceed width * 4. With a pitch of 2160, pixel (3, 2)
    // starts at 2 * 2160 + 3 * 4 = 4332.
    const auto* row =
        static_cast<const uint8_t*>(m_Surface->pixels) + static_cast<size_t>(y) * m_Surface->pitch;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
    SDL_GetRGBA(pixel, m_Surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::vector<uint8_t> RenderTarget::Pixels() const {
    std::vector<uint8_t> out;
    if (!m_Surface) return out;
    // RGBA32 is R, G, B, A in memory whatever the byte order of the machine.
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(
        SDL_ConvertSurfaceFormat(m_Surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return out;
    const size_t rowBytes = static_cast<size_t>(m_Width) * 4;
    out.resize(rowBytes * static_cast<size_t>(m_Height));
    // Copied row by row to drop any padding, so the result is tightly packed: 540 x 960 gives 2160
    // bytes a row, 2073600 in all.
    for (int y = 0; y < m_Height; ++y)
        SDL_memcpy(out.data() + rowBytes * static_cast<size_t>(y),
                   static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                   rowBytes);
    return out;
}

bool RenderTarget::SavePng(const std::filesystem::path& path, std::string& error) const {
    if (!m_Surface) {
        error = m_Error;
        return false;
    }
    // Made in memory, then written to its file in one step whose every error is seen.
    const std::vector<uint8_t> rgba = Pixels();
    std::vector<uint8_t> png;
    // The encoder may deliver its output in several pieces, so each is added at the end. Capturing
    // nothing lets the lambda pass as a C callback; the vector arrives through context.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (rgba.empty() ||
        !stbi_write_png_to_func(append, &png, m_Width, m_Height, 4, rgba.data(), m_Width * 4) ||
        png.empty()) {
        error = "cannot encode the picture";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::string("cannot write: ") + std::strerror(errno);
        return false;
    }
    // The flush brings out write errors that buffering would hold back until the close.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Kept because fclose may change errno; the message then names the first failure, and the
    // close's own only when the write succeeded.
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = std::string("cannot write: ") + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

} // namespace Zarvo::App
