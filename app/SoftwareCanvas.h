#pragma once
// Draws straight into a 32-bit surface with our own stores: the picture SDL's software renderer makes
// of the same calls, byte for byte, without its command queue, temporary surfaces or per-pixel tests.
//
//   Clear(colour)                        every pixel, whatever the clip
//   SetClip(rect)                        later fills and copies stay inside rect (nullptr: the surface)
//   SetCovered(rect)                     what will be covered by opaque colour later need not be drawn
//   FillRect(rect, colour, blend)        a rectangle stored, or blended where alpha is below 255
//   Triangles(vertices, indices, blend)  as SDL_RenderGeometry draws them: two triangles in a row that
//                                        make an upright one-colour rectangle are filled as that rectangle,
//                                        others cover the pixels whose centres they hold (top-left rule)
//   Copy(image, at, alpha)               an image with its own alpha, faded by alpha (SDL's blit)
//   SavePixels(out) / RestorePixels(in)  the whole picture kept aside and put back, for a canvas of the
//                                        same size and format (a different one is refused)
//
// Surfaces with 8-bit red, green and blue at bits 16, 8 and 0 (ARGB8888, RGB888) are drawn; anything
// else leaves ok() false. Blending follows SDL's arithmetic: a filled rectangle mixes premultiplied
// colour with (255 - alpha) / 255 of what lies beneath, a triangle's pixels as SDL's per-pixel-alpha copy.
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace Zarvo::App {

class SoftwareCanvas {
public:
    explicit SoftwareCanvas(SDL_Surface* target);

    bool ok() const { return m_Pixels != nullptr; }
    SDL_Surface* surface() const { return m_Surface; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    uint32_t alphaMask() const { return m_AlphaMask; }

    void Clear(SDL_Color colour);
    void SetClip(const SDL_Rect* clip);
    // Pixels in rect are to be covered later by opaque colour: clears, fills and one-colour triangles
    // may leave them as they are until it is lifted (nullptr).
    void SetCovered(const SDL_Rect* rect);
    void FillRect(const SDL_Rect& rect, SDL_Color colour, bool blend);
    // Positions in pixels, top-left origin; texture coordinates are not read. An index outside the
    // vertices draws nothing of the list.
    void Triangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                   bool blend);
    // False when SDL refuses the copy.
    bool Copy(SDL_Surface* image, const SDL_Rect& at, uint8_t alpha);
    void SavePixels(std::vector<uint32_t>& out) const;
    bool RestorePixels(const std::vector<uint32_t>& pixels);

private:
    struct Point {
        int64_t x;
        int64_t y;
    };
    struct Corner {
        Point at; // twice the whole pixel position, as SDL keeps triangle corners
        SDL_Color colour;
    };
    // Uniform triangles drawn one after another that share edges and together make a convex polygon
    // cover exactly its pixels (a pixel centre on a shared edge belongs to one of them, and none lies on
    // a corner), so they are scanned as one shape: each row once, in one run.
    struct Polygon {
        static constexpr int MAX = 64;
        Point at[MAX];
        int count = 0;
        int last = 0;     // the corner added last
        int64_t sign = 0; // the winding of every triangle in it
        SDL_Color colour{0, 0, 0, 0};
    };
    static int64_t Orient(const Point& a, const Point& b, const Point& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    }
    // Joins the triangle to the polygon, or draws the polygon and starts another (a shaded triangle is
    // drawn at once).
    void AddTriangle(Polygon& poly, const Corner& c0, const Corner& c1, const Corner& c2, bool blend);
    void FlushPolygon(Polygon& poly, bool blend);
    void ConvexPolygon(const Polygon& poly, int count, bool blend);
    // Stores or blends one colour over the runs that rows(f) hands to f(y, first, last).
    template <class Rows> void UniformRows(Rows&& rows, SDL_Color colour, bool blend);
    // The rectangle SDL fills for a float one: corners truncated, at least one pixel each way, clipped.
    void FillFloatRect(float x, float y, float w, float h, SDL_Color colour, bool blend);
    void FillClipped(int x0, int y0, int x1, int y1, SDL_Color colour, bool blend);
    void Triangle(const Corner& c0, const Corner& c1, const Corner& c2, bool blend);
    uint32_t Map(SDL_Color c) const;
    // Runs f(x0, x1) over the parts of [x0, x1) in row y outside the covered rectangle.
    template <class F> void Uncovered(int64_t y, int64_t x0, int64_t x1, F&& f) const {
        if (!m_HasCovered || y < m_Covered.y || y >= m_Covered.y + m_Covered.h || x1 <= m_Covered.x ||
            x0 >= m_Covered.x + m_Covered.w) {
            f(x0, x1);
            return;
        }
        if (x0 < m_Covered.x) f(x0, static_cast<int64_t>(m_Covered.x));
        if (x1 > m_Covered.x + m_Covered.w) f(static_cast<int64_t>(m_Covered.x + m_Covered.w), x1);
    }

    SDL_Surface* m_Surface;
    uint8_t* m_Pixels = nullptr;
    int m_Pitch = 0;
    int m_Width = 0;
    int m_Height = 0;
    uint32_t m_AlphaMask = 0;
    SDL_Rect m_Clip{0, 0, 0, 0};
    bool m_HasCovered = false;
    SDL_Rect m_Covered{0, 0, 0, 0};
};

} // namespace Zarvo::App
