#include "app/RenderTarget.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    if (!m_Renderer) m_Error = std::string("cannot make a software renderer: ") + SDL_GetError();
}

bool RenderTarget::RenderFrame(const engine::Color& clear) {
    if (!ok()) return false;
    Painter on = painter();
    const bool drawn = m_Frame.RenderFrame(on, m_Width, m_Height, clear);
    SDL_RenderFlush(m_Renderer.get());
    return drawn;
}

SDL_Color RenderTarget::PixelAt(int x, int y) const {
    SDL_Color c{0, 0, 0, 0};
    if (!m_Surface || x < 0 || y < 0 || x >= m_Width || y >= m_Height) return c;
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
    for (int y = 0; y < m_Height; ++y)
        SDL_memcpy(out.data() + rowBytes * static_cast<size_t>(y),
                   static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                   rowBytes);
    return out;
}

namespace {

// A growing byte buffer behind an SDL stream: the PNG is made in memory and written to its file in
// one step whose every error is seen (SDL_image does not report a failed flush or close).
struct ByteSink {
    std::vector<uint8_t> bytes;
    size_t at = 0;
};

ByteSink& SinkOf(SDL_RWops* rw) {
    return *static_cast<ByteSink*>(rw->hidden.unknown.data1);
}

SDL_RWops* OpenByteSink(ByteSink& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(SinkOf(self).bytes.size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        ByteSink& s = SinkOf(self);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at)
                                                    : static_cast<Sint64>(s.bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        s.at = static_cast<size_t>(base + offset);
        return static_cast<Sint64>(s.at);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        ByteSink& s = SinkOf(self);
        const size_t n = size * count;
        if (s.bytes.size() < s.at + n) s.bytes.resize(s.at + n);
        SDL_memcpy(s.bytes.data() + s.at, data, n);
        s.at += n;
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

} // namespace

bool RenderTarget::SavePng(const std::filesystem::path& path, std::string& error) const {
    if (!m_Surface) {
        error = m_Error;
        return false;
    }
    ByteSink png;
    SDL_RWops* sink = OpenByteSink(png);
    if (!sink || IMG_SavePNG_RW(m_Surface.get(), sink, 1) != 0 || png.bytes.empty()) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::string("cannot write: ") + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.bytes.data(), 1, png.bytes.size(), file) == png.bytes.size() &&
                         std::fflush(file) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = std::string("cannot write: ") + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

} // namespace Zarvo::App
