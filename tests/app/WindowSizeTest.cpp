// The window's opening size keeps the 9:16 shape and fits the screen it opens on.
#include <gtest/gtest.h>

#include "app/WindowSize.h"

namespace {

using Zarvo::App::FitWindowToScreen;

TEST(WindowSizeTest, OpensAtTheDesignSizeOrTheLargest916ThatFits) {
    struct Case {
        glm::ivec2 usable, expected;
    };
    const Case cases[] = {
        {{1920, 1040}, {540, 960}}, // room for the design
        {{1366, 728}, {373, 664}},  // a laptop screen below its task bar
        {{500, 1200}, {435, 775}},  // a narrow portrait screen: the width binds
        {{0, 0}, {540, 960}},       // no display answer
        {{200, 200}, {180, 320}},   // a tiny screen still gets a usable window
    };
    for (const Case& c : cases) {
        const glm::ivec2 size = FitWindowToScreen(c.usable);
        EXPECT_EQ(size, c.expected) << c.usable.x << "x" << c.usable.y;
        EXPECT_LE(std::abs(size.x * 16 - size.y * 9), 16) << c.usable.x << "x" << c.usable.y;
    }
}

} // namespace
