#pragma once
// How a window shows the frame, by the path that is fastest where the program runs:
//
//   Accelerated   SDL's renderer on the GPU draws the frame and presents it with the display's refresh
//   Software      our software canvas stores the frame straight into the window's own surface, which SDL
//                 hands to the display as it is (shared memory on X11): no GL stack is loaded to show a
//                 picture that is already drawn
//
// The choice: SDL_RENDER_DRIVER, when set, decides ("software" or a GPU driver); otherwise a machine with
// a GPU render node (/dev/dri/renderD*) and no forced software GL (LIBGL_ALWAYS_SOFTWARE) gets the
// accelerated renderer, unless that renderer turns out to rasterise in software itself. Every other
// machine draws in software. A window whose surface the canvas cannot store into gets a picture of its
// own, copied over at each present.
#include <memory>

#include <SDL.h>

#include "app/FrameRenderer.h"
#include "app/SoftwareCanvas.h"
#include "engine/Color.h"

namespace Zarvo::App {

class WindowPresenter {
public:
    enum class Path { Accelerated, Software };

    // The path for this machine, before anything is loaded for it.
    static Path Choose();
    // The window's icon, drawn here: a car on a road tile. Null when no surface can be made.
    static SDL_Surface* DrawIcon();

    explicit WindowPresenter(SDL_Window* window);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    Path path() const { return m_Path; }
    // The accelerated renderer (its textures go before it); nullptr on the software path.
    SDL_Renderer* renderer() const { return m_Renderer; }

    // Draws the frame in the window's view (WindowView: the design's shape, bars beside it) and shows
    // it. False (with SDL_GetError) when something was not drawn or not shown.
    bool Present(FrameRenderer& frame, const engine::Color& clear);
    // The accelerated path's drawing, on any renderer: the bars, then the frame in the view's viewport
    // (left set for what the caller draws next). False when something was not drawn.
    static bool DrawInView(SDL_Renderer* renderer, FrameRenderer& frame, const engine::Color& clear);

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    bool PresentSoftware(FrameRenderer& frame, const engine::Color& clear);

    SDL_Window* m_Window;
    Path m_Path = Path::Software;
    SDL_Renderer* m_Renderer = nullptr;
    // One canvas for the run, pointed at the surface of the moment: the UI's text cache follows it.
    SoftwareCanvas m_Canvas{nullptr};
    std::unique_ptr<SDL_Surface, SurfaceDeleter> m_Own;
    // The view's part of the window surface, while the window has bars; remade when either changes.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> m_View;
    struct ViewOf {
        SDL_Surface* surface = nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        SDL_Rect rect{0, 0, 0, 0};
    } m_ViewOf;
};

} // namespace Zarvo::App
