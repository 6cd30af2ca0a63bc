// Telling a pair of triangles that covers an axis-aligned rectangle from every other pair, and the pixels
// such a rectangle covers.
#include <gtest/gtest.h>

#include <vector>

#include "app/AxisRect.h"

namespace {

struct V {
    float x, y;
    unsigned char r = 10, g = 20, b = 30, a = 255;
};

TEST(AxisRectTest, OnlyTwoHalvesOfOneColouredRectangleCount) {
    struct Case {
        const char* name;
        std::vector<V> vertices;
        std::vector<int> indices;
        bool isRect;
    };
    const std::vector<V> quad = {{10, 20}, {50, 20}, {50, 80}, {10, 80}};
    std::vector<V> twoColours = quad;
    twoColours[2].g = 99;
    const std::vector<V> slanted = {{10, 20}, {50, 21}, {50, 80}, {10, 80}};
    const std::vector<V> flat = {{10, 20}, {50, 20}, {50, 20}, {10, 20}};
    const Case cases[] = {
        {"the two halves", quad, {0, 1, 2, 0, 2, 3}, true},
        {"the other diagonal, other winding", quad, {1, 0, 3, 1, 3, 2}, true},
        {"one half twice", quad, {0, 1, 2, 2, 1, 0}, false},
        {"two colours", twoColours, {0, 1, 2, 0, 2, 3}, false},
        {"a corner off the box", slanted, {0, 1, 2, 0, 2, 3}, false},
        {"no area", flat, {0, 1, 2, 0, 2, 3}, false},
    };
    for (const Case& c : cases) {
        const auto rect = Zarvo::App::AxisRect(c.vertices.data(), c.indices.data());
        ASSERT_EQ(rect.has_value(), c.isRect) << c.name;
        if (!rect) continue;
        EXPECT_EQ(rect->x, 10.0f) << c.name;
        EXPECT_EQ(rect->y, 20.0f) << c.name;
        EXPECT_EQ(rect->w, 40.0f) << c.name;
        EXPECT_EQ(rect->h, 60.0f) << c.name;
    }
}

TEST(AxisRectTest, PixelsAreThoseWhoseCentresLieInsideSoNeighboursNeitherGapNorOverlap) {
    // Two rectangles sharing the edge x = 12.3: column 11 (centre 11.5) is the left one's, 12 the right's.
    const SDL_Rect left = Zarvo::App::PixelRect({4.7f, 0.0f, 12.3f - 4.7f, 2.0f});
    const SDL_Rect right = Zarvo::App::PixelRect({12.3f, 0.0f, 6.0f, 2.0f});
    EXPECT_EQ(left.x, 5);
    EXPECT_EQ(left.x + left.w, 12);
    EXPECT_EQ(right.x, 12);
    // A centre exactly on an edge belongs to the rectangle starting there.
    const SDL_Rect onCentre = Zarvo::App::PixelRect({2.5f, 2.5f, 3.0f, 3.0f});
    EXPECT_EQ(onCentre.x, 2);
    EXPECT_EQ(onCentre.w, 3);
    EXPECT_EQ(onCentre.y, 2);
    EXPECT_EQ(onCentre.h, 3);
    // Thinner than a pixel, between two centres: nothing.
    const SDL_Rect sliver = Zarvo::App::PixelRect({3.6f, 0.0f, 0.3f, 1.0f});
    EXPECT_EQ(sliver.w, 0);
}

} // namespace
