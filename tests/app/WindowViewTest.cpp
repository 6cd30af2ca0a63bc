// The window's view: the design's shape at the largest size the window holds, centred, the rest bars
// that take no pointer; window and screen points map back and forth through it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

#include "app/WindowView.h"

namespace {

using Zarvo::App::WindowView;

TEST(WindowViewTest, TheDesignFitsByTheSmallerAxisAndIsCentred) {
    struct Case {
        int w, h;
        SDL_Rect view;
        int bars;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}, 0},     // the design itself
        {1000, 700, {303, 0, 394, 700}, 2},  // landscape: the height binds, bars left and right
        {300, 1000, {0, 233, 300, 533}, 2},  // narrow: the width binds, bars above and below
        {1080, 1920, {0, 0, 1080, 1920}, 0}, // twice the design
        {541, 960, {0, 0, 540, 960}, 1},     // one spare column: a bar on the right only
        {1, 1, {0, 0, 1, 1}, 0},             // never less than a pixel
    };
    for (const Case& c : cases) {
        const WindowView view = WindowView::Fit(c.w, c.h);
        const SDL_Rect& r = view.rect();
        EXPECT_TRUE(SDL_RectEquals(&r, &c.view))
            << c.w << "x" << c.h << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        SDL_Rect bars[2];
        const int n = view.Bars(bars);
        EXPECT_EQ(n, c.bars) << c.w << "x" << c.h;
        // The view and its bars cover the window once.
        long area = long(r.w) * r.h;
        for (int i = 0; i < n; ++i) {
            EXPECT_FALSE(SDL_HasIntersection(&bars[i], &r)) << c.w << "x" << c.h;
            area += long(bars[i].w) * bars[i].h;
        }
        EXPECT_EQ(area, long(c.w) * c.h) << c.w << "x" << c.h;
        EXPECT_EQ(view.fillsWindow(), n == 0) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(WindowView::Fit(0, 700).empty());
    EXPECT_TRUE(WindowView::Fit(1000, -1).empty());
}

TEST(WindowViewTest, WindowPointsMapIntoTheViewAndBarsHitNothing) {
    const WindowView view = WindowView::Fit(1000, 700); // view at x 303..697, the whole height
    struct Case {
        glm::vec2 window;
        std::optional<glm::vec2> screen;
    };
    const Case cases[] = {
        {{303, 0}, glm::vec2(0, 700)},     // the view's top-left pixel
        {{696, 699}, glm::vec2(393, 1)},   // its bottom-right pixel
        {{500, 350}, glm::vec2(197, 350)}, // inside
        {{302, 350}, std::nullopt},        // the left bar's last column
        {{697, 350}, std::nullopt},        // the right bar's first column
        {{10, 10}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<glm::vec2> screen = view.ToScreen(c.window);
        ASSERT_EQ(screen.has_value(), c.screen.has_value()) << c.window.x << "," << c.window.y;
        if (screen) {
            EXPECT_EQ(*screen, *c.screen) << c.window.x << "," << c.window.y;
            EXPECT_EQ(view.ToWindow(*screen), c.window);
        }
    }
    // A drag that left the view still gets a point, beyond the view's edge.
    EXPECT_EQ(view.ToScreenAnywhere({10, 10}), glm::vec2(-293, 690));
    // Without bars the window is the screen, flipped upright.
    EXPECT_EQ(WindowView::Fit(540, 960).ToScreen({270, 100}), std::optional<glm::vec2>(glm::vec2(270, 860)));
}

} // namespace
