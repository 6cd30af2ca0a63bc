/*
 * The constructor settles the path once and Present follows it for each frame. m_Path stays
 * Software unless an accelerated renderer was made and kept, so a failure there falls back to the
 * canvas. The accelerated path goes through DrawInView and SDL_RenderPresent. PresentSoftware
 * draws into the window surface, into a surface sharing the view's part of its pixels, or into
 * m_Own, which is then copied across. Both paths take the frame's place and size from WindowView.
 */
#include "app/WindowPresenter.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/WindowView.h"
#include "engine/Log.h"

namespace Zarvo::App {
namespace {

bool HasGpuRenderNode() {
    std::error_code ec;
    // With the error code, a missing /dev/dri gives an empty loop and so false, instead of an
    // exception. The test is for a prefix: "renderD128" counts, "card0" does not.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// A GL renderer that names a software rasteriser draws on the CPU, slower than our canvas and heavier.
bool RasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return true;
    // The prefix also lets "opengles2" through to the GL query; other accelerated drivers are
    // taken as drawing on the GPU.
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER = 0x1F01;
    // The query needs a current GL context, which the renderer created just before provides.
    // Without a name the renderer is kept.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER) : nullptr;
    if (!name) return false;
    const std::string gl(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

} // namespace

// The caller owns the returned surface. Fills go from back to front: the centre line's dashes at x
// 20 and 32 vanish under the car, which spans x 18 to 45.
SDL_Surface* WindowPresenter::DrawIcon() {
    constexpr int SIZE = 64;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    SoftwareCanvas canvas(icon);
    canvas.Clear(SDL_Color{0, 0, 0, 0});
    const auto fill = [&](int x, int y, int w, int h, SDL_Color c) {
        canvas.FillRect({x, y, w, h}, c, false);
    };
    fill(4, 4, 56, 56, SDL_Color{58, 155, 217, 255}); // sky
    fill(4, 24, 56, 16, SDL_Color{72, 76, 84, 255});  // the road across
    for (int x = 8; x < 60; x += 12)
        fill(x, 31, 6, 2, SDL_Color{240, 240, 240, 255}); // its centre line
    fill(18, 20, 28, 24, SDL_Color{224, 58, 58, 255});    // the car
    fill(22, 24, 20, 16, SDL_Color{250, 120, 110, 255});  // its roof
    fill(40, 26, 4, 12, SDL_Color{190, 230, 250, 255});   // the windscreen, facing right
    return icon;
}

WindowPresenter::Path WindowPresenter::Choose() {
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && *driver)
        return SDL_strcasecmp(driver, "software") == 0 ? Path::Software : Path::Accelerated;
    // Empty or "0" counts as not forced; another value, such as "1", chooses software even where a
    // render node exists.
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        forced && *forced && std::strcmp(forced, "0") != 0)
        return Path::Software;
    return HasGpuRenderNode() ? Path::Accelerated : Path::Software;
}

WindowPresenter::WindowPresenter(SDL_Window* window) : m_Window(window) {
    if (Choose() == Path::Accelerated) {
        m_Renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // A driver named through the hint is kept even if it draws on the CPU; only an automatic
        // choice is tested.
        if (m_Renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && RasterisesInSoftware(m_Renderer)) {
            // Must go before the software path starts, as SDL does not allow a window's surface to
            // be used together with a renderer on it.
            SDL_DestroyRenderer(m_Renderer);
            m_Renderer = nullptr;
        }
        if (m_Renderer) m_Path = Path::Accelerated;
    }
    // SDL reads this hint when it first makes the window surface, so it is set before any Present.
    // The default priority lets a value from the environment win.
    if (m_Path == Path::Software) {
        // The window's surface as plain shared memory, not a texture on a GL renderer (unless asked).
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    engine::Debug::Log(std::string("The window draws ") +
                       (m_Path == Path::Accelerated ? "with the accelerated renderer" : "in software"));
}

WindowPresenter::~WindowPresenter() {
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
}

bool WindowPresenter::DrawInView(SDL_Renderer* renderer, FrameRenderer& frame, const engine::Color& clear) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) return false;
    const WindowView view = WindowView::Fit(width, height);
    if (view.empty()) return false;
    // An earlier call may have left a narrower viewport, and nothing below replaces it when the
    // view fills the window.
    SDL_RenderSetViewport(renderer, nullptr);
    if (!view.fillsWindow()) {
        const SDL_Color bar = WindowView::BAR_COLOUR;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, bar.r, bar.g, bar.b, bar.a);
        // The clear covers the whole target whatever the viewport; the frame then covers the
        // middle and leaves the bars.
        SDL_RenderClear(renderer);
        SDL_RenderSetViewport(renderer, &view.rect());
    }
    return frame.RenderFrame(renderer, view.rect().w, view.rect().h, clear);
}

bool WindowPresenter::Present(FrameRenderer& frame, const engine::Color& clear) {
    if (m_Path == Path::Software) return PresentSoftware(frame, clear);
    const bool ok = DrawInView(m_Renderer, frame, clear);
    // Presents even after a failed draw, so whatever was drawn still shows while the result
    // reports the failure.
    SDL_RenderPresent(m_Renderer);
    return ok;
}

bool WindowPresenter::PresentSoftware(FrameRenderer& frame, const engine::Color& clear) {
    // A new surface after each resize; asked for every frame.
    SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
    if (!surface) return false;
    const WindowView view = WindowView::Fit(surface->w, surface->h);
    if (view.empty()) return false;
    const SDL_Rect& at = view.rect();
    SDL_Surface* target = surface;
    if (!view.fillsWindow()) {
        SDL_Rect bars[2];
        const SDL_Color bar = WindowView::BAR_COLOUR;
        for (int i = 0, n = view.Bars(bars); i < n; ++i)
            SDL_FillRect(surface, &bars[i], SDL_MapRGB(surface->format, bar.r, bar.g, bar.b));
        // The view's pixels inside the window's, as a surface of their own: the frame is drawn straight
        // into the window at the view's size.
        if (!m_View || m_ViewOf.surface != surface || m_ViewOf.pixels != surface->pixels ||
            m_ViewOf.pitch != surface->pitch || !SDL_RectEquals(&m_ViewOf.rect, &at)) {
            // The view's first pixel lies at.y rows down and at.x pixels in: with y 0, x 100 and 4
            // bytes per pixel, 400 bytes from the start. Keeping the window's pitch makes each row
            // step over the bars. The pixels are borrowed, so a change of surface, address, pitch
            // or rectangle calls for a new view.
            const int bytes = surface->format->BytesPerPixel;
            m_View.reset(SDL_CreateRGBSurfaceWithFormatFrom(
                static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(at.y) * surface->pitch +
                    static_cast<size_t>(at.x) * bytes,
                at.w, at.h, surface->format->BitsPerPixel, surface->pitch, surface->format->format));
            m_ViewOf = {surface, surface->pixels, surface->pitch, at};
        }
        target = m_View.get(); // none: drawn aside and copied in below
    } else {
        m_View.reset();
    }
    m_Canvas = SoftwareCanvas(target);
    if (!m_Canvas.ok()) {
        // The spare picture is kept between frames and remade only when the view's size changes.
        if (!m_Own || m_Own->w != at.w || m_Own->h != at.h)
            m_Own.reset(SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!m_Own) return false;
        m_Canvas = SoftwareCanvas(m_Own.get());
    }
    Painter painter(m_Canvas);
    bool ok = frame.RenderFrame(painter, at.w, at.h, clear);
    // m_Own may survive from an earlier frame, so the canvas's surface, not m_Own's existence,
    // tells whether this frame was drawn aside.
    if (m_Canvas.surface() == m_Own.get()) {
        // Without blending the pixels are copied as they are, whatever alpha the frame left in
        // them.
        SDL_SetSurfaceBlendMode(m_Own.get(), SDL_BLENDMODE_NONE);
        // SDL writes the clipped rectangle back into its argument, so it gets a copy of the
        // view's.
        SDL_Rect to = at;
        ok = SDL_BlitSurface(m_Own.get(), nullptr, surface, &to) == 0 && ok;
    }
    // The update stands before "&& ok" so that it runs even when drawing failed.
    return SDL_UpdateWindowSurface(m_Window) == 0 && ok;
}

} // namespace Zarvo::App
