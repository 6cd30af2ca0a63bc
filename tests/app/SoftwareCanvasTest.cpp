// Our stores against SDL's software renderer: the same calls on two equal surfaces give the same bytes,
// for clears, rectangles, triangles (alone, in pairs that make rectangles, in strips), blended or not,
// clipped or not, and copies of images with their own alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/SoftwareCanvas.h"
#include "engine/ui/UISystem.h"

namespace {

using Zarvo::App::SoftwareCanvas;
using Vertex = SDL_Vertex;

// Small enough to compare whole after every drawing. The random shapes below are drawn from wider
// ranges than this, so many of them cross the edges.
constexpr int W = 96;
constexpr int H = 64;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The formats asked for here all take 4 bytes a pixel, which the noise and the comparison below
// count on.
Surface MakeSurface(Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format));
}

// Both back ends on equal surfaces, the same noise beneath so blending shows.
class Pair {
public:
    // The canvas is built from the surface m_Ours holds, so that member must stay declared before
    // m_Canvas: members are set up in the order of their declaration, not of this list.
    Pair() : m_Sdl(MakeSurface()), m_Ours(MakeSurface()), m_Canvas(m_Ours.get()) {
        m_Renderer = SDL_CreateSoftwareRenderer(m_Sdl.get());
        // A fixed seed gives each Pair the same background, so a failing round fails again with
        // the same pixels.
        std::mt19937 noise(7);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const uint32_t p = static_cast<uint32_t>(noise());
                // Rows are found through each surface's own pitch, which may be wider than the
                // pixels in a row.
                std::memcpy(static_cast<uint8_t*>(m_Sdl->pixels) + y * m_Sdl->pitch + x * 4, &p, 4);
                std::memcpy(static_cast<uint8_t*>(m_Ours->pixels) + y * m_Ours->pitch + x * 4, &p, 4);
            }
    }
    // The body of a destructor runs before the members are destroyed, so the renderer goes while
    // the surface it draws into still exists.
    ~Pair() { SDL_DestroyRenderer(m_Renderer); }

    bool ok() const { return m_Renderer && m_Canvas.ok(); }
    SDL_Renderer* sdl() const { return m_Renderer; }
    SoftwareCanvas& ours() { return m_Canvas; }

    void Clip(const SDL_Rect* clip) {
        SDL_RenderSetClipRect(m_Renderer, clip);
        m_Canvas.SetClip(clip);
    }
    void Fill(const SDL_Rect& rect, SDL_Color c, bool blend) {
        // SDL keeps the blend mode and the colour as state of the renderer, while our canvas takes
        // them with each call. They are set each time so that nothing carries over from the
        // drawing before.
        SDL_SetRenderDrawBlendMode(m_Renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_Renderer, &rect);
        m_Canvas.FillRect(rect, c, blend);
    }
    void Triangles(const std::vector<Vertex>& v, const std::vector<int>& indices, bool blend) {
        SDL_SetRenderDrawBlendMode(m_Renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const int count = static_cast<int>(v.size());
        // Without a texture SDL blends geometry by the renderer's draw blend mode, which is why
        // that is set above. The colours come from the corners, not from the draw colour.
        SDL_RenderGeometry(m_Renderer, nullptr, v.data(), count, indices.data(),
                           static_cast<int>(indices.size()));
        m_Canvas.Triangles(v.data(), count, indices.data(), static_cast<int>(indices.size()), blend);
    }

    // Pixels that differ once SDL has run what it queued.
    int Differing() {
        SDL_RenderFlush(m_Renderer);
        int n = 0;
        // Each row adds at most 1, so the result is a number of rows, from 0 to 64. Only the 384
        // bytes of pixels in a row are compared, alpha included, and any padding after them is
        // left out.
        for (int y = 0; y < H; ++y)
            n += std::memcmp(static_cast<uint8_t*>(m_Sdl->pixels) + y * m_Sdl->pitch,
                             static_cast<uint8_t*>(m_Ours->pixels) + y * m_Ours->pitch, W * 4) != 0;
        return n;
    }

private:
    Surface m_Sdl;
    Surface m_Ours;
    SoftwareCanvas m_Canvas;
    SDL_Renderer* m_Renderer = nullptr;
};

SDL_Color RandomColour(std::mt19937& rng, bool seeThrough) {
    const auto byte = [&] { return static_cast<uint8_t>(rng() & 0xff); };
    // Values in braces are evaluated from left to right, so the channels take the random numbers
    // in a fixed order. An opaque colour draws three numbers and a see-through one four, so
    // changing the flag changes everything drawn from the generator afterwards.
    return SDL_Color{byte(), byte(), byte(), seeThrough ? byte() : uint8_t{255}};
}

Vertex At(float x, float y, SDL_Color c) {
    // The texture coordinates are zero because none of the triangles here has a texture.
    return SDL_Vertex{{x, y}, c, {0.0f, 0.0f}};
}

TEST(SoftwareCanvasTest, RefusesSurfacesItCannotStoreInto) {
    EXPECT_FALSE(SoftwareCanvas(nullptr).ok());
    const Surface narrow(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
    EXPECT_FALSE(SoftwareCanvas(narrow.get()).ok());
    // As wide as the format that is accepted, but with red and blue in each other's place, so
    // checking the bits per pixel alone would not be enough.
    const Surface swapped = MakeSurface(SDL_PIXELFORMAT_ABGR8888);
    EXPECT_FALSE(SoftwareCanvas(swapped.get()).ok());
    // The same places for red, green and blue as ARGB8888, with the top byte unused in place of
    // alpha.
    const Surface window = MakeSurface(SDL_PIXELFORMAT_RGB888);
    EXPECT_TRUE(SoftwareCanvas(window.get()).ok());
}

TEST(SoftwareCanvasTest, ClearAndRectanglesMatchSdl) {
    Pair pair;
    ASSERT_TRUE(pair.ok()) << SDL_GetError();
    // The alpha of 4 must be stored as given, since a clear replaces pixels and does not blend.
    SDL_SetRenderDrawColor(pair.sdl(), 1, 2, 3, 4);
    SDL_RenderClear(pair.sdl());
    pair.ours().Clear(SDL_Color{1, 2, 3, 4});
    EXPECT_EQ(pair.Differing(), 0) << "clear";

    struct Case {
        const char* name;
        SDL_Rect rect;
    };
    // The second case leaves 15 by 13 pixels on the surface and the third 16 by 14, so both near
    // and far edges are cut.
    const Case cases[] = {
        {"inside", {10, 5, 30, 20}},
        {"over the left and top edges", {-5, -7, 20, 20}},
        {"past the far corner", {80, 50, 40, 40}},
        {"no width (SDL fills one column)", {20, 20, 0, 9}},
        {"outside", {200, 10, 5, 5}},
        {"the whole surface", {0, 0, W, H}},
    };
    std::mt19937 rng(3);
    // One Pair serves all 72 fills, each landing on the result of the last. After a mismatch the
    // surfaces would stay different and blame the later cases, so the check is an ASSERT that
    // stops at the first.
    for (const bool blend : {false, true})
        for (const Case& c : cases)
            for (int alpha : {0, 1, 77, 128, 254, 255}) {
                SDL_Color colour = RandomColour(rng, false);
                // The alphas cover both ends of the range, the values next to them and two in
                // between, where rounding in the blend would show.
                colour.a = static_cast<uint8_t>(alpha);
                pair.Fill(c.rect, colour, blend);
                ASSERT_EQ(pair.Differing(), 0) << c.name << (blend ? ", blended" : "") << ", alpha " << alpha;
            }
}

TEST(SoftwareCanvasTest, LoneTrianglesMatchSdlClippedOrNot) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-20.0f, W + 20.0f);
    std::uniform_real_distribution<float> y(-20.0f, H + 20.0f);
    const SDL_Rect clip{13, 9, 50, 31};
    for (int round = 0; round < 600; ++round) {
        // A new pair each round, so neither the clip nor earlier pixels carry over.
        Pair pair;
        ASSERT_TRUE(pair.ok());
        // The remainders of the round number mix the variations. Round 45, for example, is
        // blended, clipped and unsnapped, with corners that share red, green and blue. Changing
        // one divisor changes which combinations ever meet: small triangles, at remainder 1 of 3,
        // are never the clipped ones, at remainder 0.
        const bool blend = round % 2 == 1;
        if (round % 3 == 0) pair.Clip(&clip);
        // Some corners on whole or half pixels, where the edge rules decide.
        const auto snap = [&](float v) { return round % 4 == 0 ? std::round(v * 2.0f) / 2.0f : v; };
        const bool uniform = round % 5 != 0;
        // Shaded corners that share some channels, as a rim fading out at one side shares its colour.
        const bool sharing = round % 10 == 5;
        const SDL_Color c = RandomColour(rng, blend);
        // Some within a few pixels, as the slivers of a shape's rim.
        const bool sliver = round % 3 == 1;
        const float cx = x(rng), cy = y(rng);
        // Small triangles keep each corner within 4.5 pixels of a shared centre along both axes,
        // so they span at most 9.
        std::uniform_real_distribution<float> near(-4.5f, 4.5f);
        std::vector<Vertex> v;
        for (int i = 0; i < 3; ++i) {
            SDL_Color corner = uniform ? c : RandomColour(rng, blend);
            if (sharing) {
                corner.r = c.r;
                corner.b = c.b;
                // In rounds 5, 25, 45 and so on only alpha still differs between the corners. In
                // the other sharing rounds green differs as well.
                if (round % 20 == 5) corner.g = c.g;
            }
            v.push_back(sliver ? At(snap(cx + near(rng)), snap(cy + near(rng)), corner)
                               : At(snap(x(rng)), snap(y(rng)), corner));
        }
        pair.Triangles(v, {0, 1, 2}, blend);
        ASSERT_EQ(pair.Differing(), 0)
            << "round " << round << (blend ? ", blended" : "") << (sliver ? ", small" : "")
            << (uniform   ? ""
                : sharing ? ", corners sharing channels"
                          : ", shaded corners");
    }
}

// Pairs of triangles over an upright rectangle, in every winding and diagonal, on whole and fractional
// corners: SDL fills some as rectangles, which cover other pixels than the triangles would.
TEST(SoftwareCanvasTest, RectanglePairsMatchSdl) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-8.0f, W + 8.0f);
    std::uniform_real_distribution<float> y(-8.0f, H + 8.0f);
    // Indices into the four corners in order round the rectangle. The first and third orders cut
    // it along the diagonal from 0 to 2, the others along the one from 1 to 3. The random corners
    // may also come out with x1 left of x0 or y1 above y0, which mirrors the winding.
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 0, 2, 3}, {1, 0, 3, 1, 3, 2}, {2, 3, 0, 2, 0, 1}, {0, 1, 3, 1, 2, 3}, {3, 2, 1, 3, 1, 0}};
    for (int round = 0; round < 300; ++round) {
        Pair pair;
        ASSERT_TRUE(pair.ok());
        const bool blend = round % 2 == 1;
        float x0 = x(rng), x1 = x(rng), y0 = y(rng), y1 = y(rng);
        // Whole corners every third round; in the others the edges fall inside pixels, where it
        // matters how a rectangle is rounded compared with a triangle.
        if (round % 3 == 0) {
            x0 = std::round(x0);
            x1 = std::round(x1);
            y0 = std::round(y0);
            y1 = std::round(y1);
        }
        // Both triangles have no area then, and the two back ends must still agree on what, if
        // anything, is drawn.
        if (round % 17 == 0) x1 = x0; // no width
        const SDL_Color c = RandomColour(rng, blend);
        const std::vector<Vertex> v = {At(x0, y0, c), At(x1, y0, c), At(x1, y1, c), At(x0, y1, c)};
        const std::vector<int>& order = orders[static_cast<size_t>(round) % orders.size()];
        pair.Triangles(v, order, blend);
        ASSERT_EQ(pair.Differing(), 0) << "round " << round << (blend ? ", blended" : "") << ": " << x0 << ","
                                       << y0 << " to " << x1 << "," << y1;
    }
}

// Long runs as the draw lists make them: rectangles and fans side by side, sharing corners, some in
// two colours, drawn over each other in order.
TEST(SoftwareCanvasTest, MixedRunsMatchSdl) {
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> x(-4.0f, W + 4.0f);
    std::uniform_real_distribution<float> y(-4.0f, H + 4.0f);
    for (int round = 0; round < 60; ++round) {
        Pair pair;
        ASSERT_TRUE(pair.ok());
        const bool blend = round % 2 == 1;
        // Rounds 2, 6, 10 and so on. These are even, so the clipped runs are the unblended ones.
        if (round % 4 == 2) {
            const SDL_Rect clip{5, 6, 70, 40};
            pair.Clip(&clip);
        }
        std::vector<Vertex> v;
        std::vector<int> indices;
        for (int shape = 0; shape < 12; ++shape) {
            // Indices count from the start of the whole run, so each shape adds the number of
            // corners already there.
            const int base = static_cast<int>(v.size());
            SDL_Color c = RandomColour(rng, blend);
            const float x0 = std::round(x(rng)), y0 = std::round(y(rng));
            // A third of a number from -4 to 100 rounds to between -1 and 33, so a shape may have
            // no width or lie one pixel backwards as well as being ordinary. The height runs from
            // -1 to 23 in the same way.
            const float x1 = x0 + std::round(x(rng) / 3.0f), y1 = y0 + std::round(y(rng) / 3.0f);
            switch (rng() % 3) {
            case 0: // a rectangle, perhaps with one corner in another colour
                v.insert(v.end(), {At(x0, y0, c), At(x1, y0, c), At(x1, y1, c), At(x0, y1, c)});
                // Flips one bit of green in the last corner alone. The two triangles still outline
                // a rectangle, but the second is shaded, so the pair can't be filled in one
                // colour.
                if (rng() % 4 == 0) v.back().color.g ^= 0x40;
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
                break;
            case 1: // a fan of five corners round a centre
                // The outer corners are random and in no order round the centre, so the four
                // triangles may overlap and turn either way. Overlaps show when blended, as each
                // triangle must be laid on the one before.
                v.push_back(At((x0 + x1) / 2.0f, (y0 + y1) / 2.0f, c));
                for (int i = 0; i < 5; ++i)
                    v.push_back(At(x(rng), y(rng), c));
                for (int i = 1; i < 5; ++i)
                    indices.insert(indices.end(), {base, base + i, base + i + 1});
                break;
            default: // a lone triangle sharing a corner with the shape before
                v.insert(v.end(), {At(x0, y0, c), At(x1, y1, c), At(x0, y1, c)});
                // The corner before belongs to another shape and usually has another colour, so
                // this triangle is mostly shaded and reuses a vertex from outside its own range.
                // The first shape has nothing before it and uses its own first corner.
                indices.insert(indices.end(), {base > 0 ? base - 1 : base, base + 1, base + 2});
                break;
            }
        }
        pair.Triangles(v, indices, blend);
        ASSERT_EQ(pair.Differing(), 0) << "round " << round << (blend ? ", blended" : "");
    }
}

// One-colour convex shapes cut into triangles the ways the draw lists cut them (a fan from a corner, a
// fan from the centre, bands down two chains from the top), wound either way, some with corners on one
// line or far off the surface, then a shaded or differently coloured triangle that must not join them.
TEST(SoftwareCanvasTest, ConvexShapesMatchSdl) {
    std::mt19937 rng(31);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const SDL_Rect clip{7, 5, 61, 43};
    enum class Cut { CornerFan, CentreFan, Bands };
    for (int round = 0; round < 360; ++round) {
        Pair pair;
        ASSERT_TRUE(pair.ok());
        const bool blend = round % 2 == 1;
        if (round % 5 == 2) pair.Clip(&clip);
        // Numbered by the remainder of 3: corner fan, centre fan, bands. Rounding the ring to
        // whole pixels below also depends on remainder 1, so only centre fans get it.
        const Cut cut = static_cast<Cut>(round % 3);
        const bool far = round % 11 == 7;
        const float cx = -10.0f + unit(rng) * (W + 20), cy = -10.0f + unit(rng) * (H + 20);
        // A far shape has radii from 100 to 15100 on a surface 96 wide, so its coordinates go well
        // beyond what can be seen and the arithmetic along its edges has to cope with large
        // values.
        const float rx = far ? 15000.0f * unit(rng) + 100.0f : 2.0f + unit(rng) * W * 0.6f;
        const float ry = far ? 15000.0f * unit(rng) + 100.0f : 2.0f + unit(rng) * H * 0.6f;
        const int corners = 4 + static_cast<int>(rng() % 40);
        // Rounds in fours: two one way round, two the other. As blending alternates with every
        // round, each direction is tried both blended and not.
        const float turn = round % 4 < 2 ? 1.0f : -1.0f;
        const float start = unit(rng) * 6.283f;
        std::vector<SDL_FPoint> ring;
        for (int i = 0; i < corners; ++i) {
            const float a = start + turn * 6.283f * static_cast<float>(i) / static_cast<float>(corners);
            SDL_FPoint p{cx + rx * std::cos(a), cy + ry * std::sin(a)};
            if (round % 3 == 1) p = {std::round(p.x), std::round(p.y)};
            ring.push_back(p);
            // The extra corner lies midway between this point and the next one on the ellipse, so
            // three corners stand on one line, or nearly so after rounding. With the fewest
            // corners, 4, it is added after numbers 0 and 3, making a ring of 6.
            if (round % 7 == 3 && i % 3 == 0) { // one more corner halfway along the edge
                const float b =
                    start + turn * 6.283f * static_cast<float>(i + 1) / static_cast<float>(corners);
                ring.push_back({(p.x + cx + rx * std::cos(b)) / 2.0f, (p.y + cy + ry * std::sin(b)) / 2.0f});
            }
        }
        const SDL_Color c = RandomColour(rng, blend);
        std::vector<Vertex> v;
        std::vector<int> indices;
        const int n = static_cast<int>(ring.size());
        if (cut == Cut::CentreFan) v.push_back(At(cx, cy, c));
        // The centre, when there is one, takes index 0 and the ring starts at 1. Otherwise the
        // ring starts at 0.
        const int first = static_cast<int>(v.size());
        for (const SDL_FPoint& p : ring)
            v.push_back(At(p.x, p.y, c));
        switch (cut) {
        case Cut::CornerFan:
            // A fan from a corner gives n - 2 triangles, as the two sides that meet at that corner
            // need none of their own.
            for (int i = 1; i + 1 < n; ++i)
                indices.insert(indices.end(), {first, first + i, first + i + 1});
            break;
        case Cut::CentreFan:
            // One triangle for each side. The remainder brings the last one back to the first ring
            // corner, which closes the shape.
            for (int i = 0; i < n; ++i)
                indices.insert(indices.end(), {0, first + i, first + (i + 1) % n});
            break;
        case Cut::Bands: {
            std::vector<glm::vec2> pts;
            for (const SDL_FPoint& p : ring)
                pts.push_back({p.x, p.y});
            // The cut comes from the UI code itself, so this follows it if the bands are ever cut
            // differently.
            engine::UI::UISystem::AppendConvexTriangles(pts, first, indices);
            break;
        }
        }
        // A last triangle on one of the shape's edges, outside it: shaded, or in another colour.
        SDL_Color other = c;
        // Flipping bits always gives another value, so the colour differs from the shape's
        // whatever c is.
        other.g ^= 0x55;
        const int base = static_cast<int>(v.size());
        v.push_back(At(ring[0].x, ring[0].y, other));
        // The corner lies twice as far from the centre as ring[1], so the triangle is outside the
        // shape. In odd rounds all three corners have the other colour; in even rounds this one
        // keeps the shape's colour, which shades the triangle.
        v.push_back(At(ring[1].x + (ring[1].x - cx), ring[1].y + (ring[1].y - cy), round % 2 ? other : c));
        v.push_back(At(ring[1].x, ring[1].y, other));
        // Shares the edge from ring[0] to ring[1] with the shape by position only: the corners are
        // vertices of their own. Code that joins neighbours has to compare the colours too.
        indices.insert(indices.end(), {base + 2, base, base + 1});
        pair.Triangles(v, indices, blend);
        ASSERT_EQ(pair.Differing(), 0) << "round " << round << (blend ? ", blended" : "") << ", " << n
                                       << " corners, cut " << static_cast<int>(cut) << (far ? ", far" : "");
    }
}

TEST(SoftwareCanvasTest, CopiesOfSeeThroughImagesMatchSdl) {
    const Surface image = MakeSurface();
    std::mt19937 rng(9);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Random alpha as well as colour, so pixels from clear to opaque are all blended.
            const uint32_t p = static_cast<uint32_t>(rng());
            std::memcpy(static_cast<uint8_t*>(image->pixels) + y * image->pitch + x * 4, &p, 4);
        }
    SDL_SetSurfaceBlendMode(image.get(), SDL_BLENDMODE_BLEND);
    for (const int alpha : {255, 200, 31}) {
        Pair pair;
        ASSERT_TRUE(pair.ok());
        SDL_Texture* texture = SDL_CreateTextureFromSurface(pair.sdl(), image.get());
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The extra alpha scales each pixel's own; 255 leaves it as it is.
        SDL_SetTextureAlphaMod(texture, static_cast<uint8_t>(alpha));
        const SDL_Rect clip{4, 4, 60, 50};
        pair.Clip(&clip);
        // Cut by the surface and the clip together: of the image, columns 14 to 73 and rows 0 to
        // 46 remain visible. The size equals the image's, so nothing is scaled.
        const SDL_Rect at{-10, 7, W, H};
        SDL_RenderCopy(pair.sdl(), texture, nullptr, &at);
        EXPECT_TRUE(pair.ours().Copy(image.get(), at, static_cast<uint8_t>(alpha)));
        EXPECT_EQ(pair.Differing(), 0) << "alpha " << alpha;
        // A texture belongs to its renderer, so it is made anew for each pair and destroyed before
        // the pair takes its renderer down.
        SDL_DestroyTexture(texture);
    }
}

} // namespace
