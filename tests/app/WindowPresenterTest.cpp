// A window without a GPU renderer (the dummy video driver) shows the frame from its own surface: the
// same picture the headless target draws, at the size of the window's view (the design's shape between
// plain bars), also after a resize.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/FrameRenderer.h"
#include "app/RenderTarget.h"
#include "app/UiRenderer.h"
#include "app/WindowPresenter.h"
#include "app/WindowView.h"
#include "engine/Camera.h"
#include "engine/ShapeRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/ui/UIFixture.h"
#include "tests/support/ProgramRunner.h"

namespace enginetest {
namespace {

using Zarvo::App::FrameRenderer;
using Zarvo::App::RenderTarget;
using Zarvo::App::UiRenderer;
using Zarvo::App::WindowPresenter;
using Zarvo::App::WindowView;

constexpr engine::Color SKY = engine::Color::FromBytes(58, 155, 217);

class WindowPresenterTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
        videoStarted = true;
        // A board box seen by the main camera, a rounded button and a see-through panel over it.
        engine::GameObject* cam = scene->CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<engine::Camera>();
        engine::GameObject* box = scene->CreateGameObject("Box");
        box->transform()->SetEulerAngles({20.0f, 30.0f, 0.0f});
        box->AddComponent<engine::ShapeRenderer>(engine::ShapeKind::Box, glm::vec3(2.0f),
                                                 engine::Color::FromBytes(220, 40, 40));
        engine::UI::Image* button =
            ImageBox("Play", {0, -250}, {300, 100}, nullptr, engine::Color::FromBytes(245, 158, 11));
        button->SetSprite(engine::UI::Sprite::MakeRoundedRect("button", 24));
        ImageBox("Panel", {0, 150}, {400, 300}, nullptr, engine::Color::FromBytes(12, 16, 32, 170));
    }
    void TearDown() override {
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        UIFixture::TearDown();
    }

    // Pixels whose colour differs from what the window should show: a headless picture of its view's
    // size inside the view, the bar colour around it.
    static int DifferingFromHeadless(SDL_Window* window) {
        return DifferingFromHeadless(SDL_GetWindowSurface(window));
    }
    static int DifferingFromHeadless(SDL_Surface* shown) {
        if (!shown) return -1;
        const WindowView view = WindowView::Fit(shown->w, shown->h);
        const SDL_Rect& at = view.rect();
        RenderTarget target(at.w, at.h);
        UiRenderer ui;
        target.frameRenderer().overlay = ui.Overlay();
        if (!target.RenderFrame(SKY)) return -1;
        int differing = 0;
        for (int y = 0; y < shown->h; ++y)
            for (int x = 0; x < shown->w; ++x) {
                Uint32 pixel = 0;
                SDL_memcpy(&pixel, static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * 4, 4);
                SDL_Color c{};
                SDL_GetRGB(pixel, shown->format, &c.r, &c.g, &c.b);
                const SDL_Point p{x, y};
                const SDL_Color want =
                    SDL_PointInRect(&p, &at) ? target.PixelAt(x - at.x, y - at.y) : WindowView::BAR_COLOUR;
                differing += c.r != want.r || c.g != want.g || c.b != want.b;
            }
        return differing;
    }

    bool videoStarted = false;
};

TEST_F(WindowPresenterTest, WithoutAGpuTheWindowShowsTheHeadlessPictureFromItsOwnSurface) {
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 540, 960, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        WindowPresenter presenter(window);
        EXPECT_EQ(presenter.path(), WindowPresenter::Path::Software);
        EXPECT_EQ(presenter.renderer(), nullptr);
        FrameRenderer frame;
        UiRenderer ui;
        frame.overlay = ui.Overlay();

        ASSERT_TRUE(presenter.Present(frame, SKY)) << SDL_GetError();
        EXPECT_GT(frame.drawList().faces, 0) << "the board was drawn";
        EXPECT_EQ(DifferingFromHeadless(window), 0);

        // Wider than the design, then narrower: the design's shape between bars, each time at the new size.
        for (const SDL_Point size : {SDL_Point{300, 500}, SDL_Point{300, 700}}) {
            SDL_SetWindowSize(window, size.x, size.y);
            SDL_PumpEvents();
            ASSERT_TRUE(presenter.Present(frame, SKY)) << SDL_GetError();
            ASSERT_EQ(SDL_GetWindowSurface(window)->w, size.x);
            EXPECT_EQ(DifferingFromHeadless(window), 0) << "after the resize to " << size.x << "x" << size.y;
        }
    }
    SDL_DestroyWindow(window);
}

// The icon is a picture of its own: see-through at its corners, the car's colour at its centre.
TEST(WindowIcon, IsDrawnWithATransparentRim) {
    SDL_Surface* icon = WindowPresenter::DrawIcon();
    ASSERT_NE(icon, nullptr);
    const auto at = [&](int x, int y) {
        Uint32 p = 0;
        std::memcpy(&p, static_cast<const uint8_t*>(icon->pixels) + y * icon->pitch + x * 4, 4);
        SDL_Color c{};
        SDL_GetRGBA(p, icon->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    EXPECT_EQ(icon->w, 64);
    EXPECT_EQ(at(0, 0).a, 0);
    EXPECT_EQ(at(63, 63).a, 0);
    const SDL_Color car = at(20, 22);
    EXPECT_EQ(car.a, 255);
    EXPECT_GT(car.r, 200);
    EXPECT_LT(car.g, 100);
    SDL_FreeSurface(icon);
}

// The accelerated path's drawing, on SDL's own software renderer: the frame inside the viewport (the
// board's clear included), the bars left as they were filled.
TEST_F(WindowPresenterTest, ARendererDrawsTheFrameInsideTheViewAndKeepsTheBars) {
    for (const SDL_Point size : {SDL_Point{700, 500}, SDL_Point{300, 700}, SDL_Point{540, 960}}) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        {
            FrameRenderer frame;
            UiRenderer ui;
            frame.overlay = ui.Overlay();
            EXPECT_TRUE(WindowPresenter::DrawInView(renderer, frame, SKY)) << SDL_GetError();
            SDL_RenderFlush(renderer);
            EXPECT_EQ(DifferingFromHeadless(surface), 0) << size.x << "x" << size.y;
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

// The program's own window loop on the same path: it runs its frames and ends cleanly, progress kept.
TEST(WindowProgramTest, AWindowRunWithoutAGpuPlaysItsFramesAndEnds) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "te-window-program";
    std::filesystem::remove_all(dir);
    const testsupport::ProgramResult r = testsupport::RunProgram("--frames 3 --data-dir " + dir.string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite")) << "the quit step saved";
    std::filesystem::remove_all(dir);
}

// On a display whose session names no bus, starting the window never runs the bus launcher (which would
// leave a bus daemon behind).
TEST(WindowProgramTest, AWindowLaunchesNoSessionBusOfItsOwn) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "te-window-bus";
    fs::remove_all(dir);
    fs::create_directories(dir / "bin");
    const fs::path launcher = dir / "bin" / "dbus-launch";
    const fs::path launched = dir / "launched";
    std::ofstream(launcher) << "#!/bin/sh\necho \"$@\" >> " << launched.string() << "\nexit 1\n";
    fs::permissions(launcher, fs::perms::owner_all);
    const std::string session =
        "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR DISPLAY=:4242 PATH=" + (dir / "bin").string() +
        ":\"$PATH\"";
    const testsupport::ProgramResult r =
        testsupport::RunProgramUnder(session, "--frames 2 --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_FALSE(fs::exists(launched)) << "the launcher ran";
    fs::remove_all(dir);
}

} // namespace
} // namespace enginetest
