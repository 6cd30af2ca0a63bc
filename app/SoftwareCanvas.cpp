#include "app/SoftwareCanvas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Zarvo::App {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// q = floor(a / b) and r = a - q * b for b > 0; in 32 bits where both fit, a far quicker division.
inline void FloorDivMod(int64_t a, int64_t b, int64_t& q, int64_t& r) {
    if (a >= INT32_MIN && a <= INT32_MAX && b <= INT32_MAX) {
        const auto a32 = static_cast<int32_t>(a);
        const auto b32 = static_cast<int32_t>(b);
        int32_t q32 = a32 / b32;
        int32_t r32 = a32 - q32 * b32;
        if (r32 < 0) {
            --q32;
            r32 += b32;
        }
        q = q32;
        r = r32;
        return;
    }
    q = FloorDiv(a, b);
    r = a - q * b;
}

bool SameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// x / 255 for x up to 255 * 255, without a division.
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// Four pixels at a time where the machine has SSE2, eight where it has AVX2 (asked once at run time): the
// same integer arithmetic on every byte, in 16-bit lanes (a byte times a byte, plus what the rounding
// adds, stays below 65536).
#if defined(__SSE2__)
template <bool ROUNDED> inline __m128i BlendBytes(__m128i bytes16, __m128i keep, __m128i one) {
    const __m128i x = _mm_mullo_epi16(bytes16, keep);
    if constexpr (ROUNDED)
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    return _mm_srli_epi16(x, 8);
}

template <bool ROUNDED> int BlendFourAtATime(uint8_t* bytes, int n, uint32_t keep, const uint8_t add[4]) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
    uint32_t addWord = 0;
    std::memcpy(&addWord, add, 4);
    const __m128i addBytes = _mm_set1_epi32(static_cast<int>(addWord));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(bytes + static_cast<size_t>(i) * 4);
        const __m128i px = _mm_loadu_si128(at);
        const __m128i lo = BlendBytes<ROUNDED>(_mm_unpacklo_epi8(px, zero), k, one);
        const __m128i hi = BlendBytes<ROUNDED>(_mm_unpackhi_epi8(px, zero), k, one);
        _mm_storeu_si128(at, _mm_add_epi8(_mm_packus_epi16(lo, hi), addBytes));
    }
    return i;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define CANVAS_AVX2 1
bool HasAvx2() {
    static const bool s_Has = __builtin_cpu_supports("avx2");
    return s_Has;
}

template <bool ROUNDED>
__attribute__((target("avx2"))) inline __m256i BlendBytes(__m256i bytes16, __m256i keep, __m256i one) {
    const __m256i x = _mm256_mullo_epi16(bytes16, keep);
    if constexpr (ROUNDED)
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
    return _mm256_srli_epi16(x, 8);
}

// The same as BlendFourAtATime on eight pixels: unpacking and packing stay inside each 128-bit half.
template <bool ROUNDED>
__attribute__((target("avx2"))) int BlendEightAtATime(uint8_t* bytes, int n, uint32_t keep,
                                                      const uint8_t add[4]) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i k = _mm256_set1_epi16(static_cast<short>(keep));
    uint32_t addWord = 0;
    std::memcpy(&addWord, add, 4);
    const __m256i addBytes = _mm256_set1_epi32(static_cast<int>(addWord));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(bytes + static_cast<size_t>(i) * 4);
        const __m256i px = _mm256_loadu_si256(at);
        const __m256i lo = BlendBytes<ROUNDED>(_mm256_unpacklo_epi8(px, zero), k, one);
        const __m256i hi = BlendBytes<ROUNDED>(_mm256_unpackhi_epi8(px, zero), k, one);
        _mm256_storeu_si256(at, _mm256_add_epi8(_mm256_packus_epi16(lo, hi), addBytes));
    }
    return i;
}
#endif

// The pixels of a row the vector loops take, the rest left to plain code.
template <bool ROUNDED> int BlendVectors(uint8_t* bytes, int n, uint32_t keep, const uint8_t add[4]) {
    int done = 0;
#if defined(CANVAS_AVX2)
    if (HasAvx2()) done = BlendEightAtATime<ROUNDED>(bytes, n, keep, add);
#endif
#if defined(__SSE2__)
    done += BlendFourAtATime<ROUNDED>(bytes + static_cast<size_t>(done) * 4, n - done, keep, add);
#endif
    return done;
}

// A filled rectangle's blend over n pixels of a row, byte by byte (blue, green, red, alpha in memory):
// what lies beneath keeps (255 - alpha) / 255 of itself and gains the premultiplied colour.
void BlendFillRow(uint8_t* bytes, int n, uint32_t keep, const uint8_t add[4]) {
    const int done = BlendVectors<true>(bytes, n, keep, add);
    for (int i = done * 4; i < n * 4; i += 4) {
        bytes[i] = static_cast<uint8_t>(Div255(bytes[i] * keep) + add[0]);
        bytes[i + 1] = static_cast<uint8_t>(Div255(bytes[i + 1] * keep) + add[1]);
        bytes[i + 2] = static_cast<uint8_t>(Div255(bytes[i + 2] * keep) + add[2]);
        bytes[i + 3] = static_cast<uint8_t>(Div255(bytes[i + 3] * keep) + add[3]);
    }
}

// The same as SDL's per-pixel-alpha copy mixes a triangle's pixels: each part rounded down to 1/256.
void BlendCopyRow(uint8_t* bytes, int n, uint32_t keep, const uint8_t add[4]) {
    const int done = BlendVectors<false>(bytes, n, keep, add);
    for (int i = done * 4; i < n * 4; i += 4) {
        bytes[i] = static_cast<uint8_t>(((bytes[i] * keep) >> 8) + add[0]);
        bytes[i + 1] = static_cast<uint8_t>(((bytes[i + 1] * keep) >> 8) + add[1]);
        bytes[i + 2] = static_cast<uint8_t>(((bytes[i + 2] * keep) >> 8) + add[2]);
        bytes[i + 3] = static_cast<uint8_t>(((bytes[i + 3] * keep) >> 8) + add[3]);
    }
}

SDL_Color ColourOf(const SDL_Vertex& v) {
    return v.color;
}

// floor(m / den) for an m that grows by a fixed amount per row: the quotient carried down the rows with
// its remainder, exact and without a division per row. A bound that was never set never binds.
struct Bound {
    int64_t q = int64_t{1} << 60; // the quotient this row
    int64_t r = 0;                // its remainder, in [0, den)
    int64_t den = 1;
    int64_t dq = 0; // how the quotient and remainder grow per row
    int64_t dr = 0;

    void Next() {
        q += dq;
        r += dr;
        const int64_t carry = r >= den ? 1 : 0;
        q += carry;
        r -= den & -carry;
    }
};

// The bound that the edge from a to b (not level; corners at twice their pixel position) of a shape wound
// by sign puts on the pixels of row y and the rows after it: left edges start runs at -q or later, the
// others end them at q or earlier. A pixel is inside when the edge value plus its bias is not negative:
// a pixel centre on an edge belongs to the shape on the edge's top or left side.
Bound EdgeBound(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t sign, int64_t y, bool& left) {
    const bool topLeft = sign > 0 ? by < ay : ay < by;
    const int64_t step = -sign * (by - ay) * 2;
    // At pixel x of row y the edge value is start + step * x; inside needs it at least -bias:
    // x >= ceil(need / step) for step > 0, x <= floor(-need / -step) otherwise.
    const int64_t start = sign * ((bx - ax) * (2 * y + 1 - ay) - (by - ay) * (1 - ax));
    const int64_t need = -(start + (topLeft ? 0 : -1));
    const int64_t grow = -sign * (bx - ax) * 2; // need's change per row
    Bound w;
    left = step > 0;
    w.den = left ? step : -step;
    FloorDivMod(-need, w.den, w.q, w.r);
    FloorDivMod(-grow, w.den, w.dq, w.dr);
    return w;
}

} // namespace

SoftwareCanvas::SoftwareCanvas(SDL_Surface* target) : m_Surface(target) {
    if (!target || !target->format || target->format->BytesPerPixel != 4 ||
        target->format->Rmask != 0xff0000u || target->format->Gmask != 0xff00u ||
        target->format->Bmask != 0xffu || SDL_MUSTLOCK(target))
        return;
    m_Pixels = static_cast<uint8_t*>(target->pixels);
    m_Pitch = target->pitch;
    m_Width = target->w;
    m_Height = target->h;
    m_AlphaMask = target->format->Amask;
    SetClip(nullptr);
}

uint32_t SoftwareCanvas::Map(SDL_Color c) const {
    return (static_cast<uint32_t>(c.a) << 24 & m_AlphaMask) | static_cast<uint32_t>(c.r) << 16 |
           static_cast<uint32_t>(c.g) << 8 | c.b;
}

void SoftwareCanvas::Clear(SDL_Color colour) {
    if (!ok()) return;
    const uint32_t pixel = Map(colour);
    for (int y = 0; y < m_Height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(m_Pixels + static_cast<size_t>(y) * m_Pitch);
        Uncovered(y, 0, m_Width, [&](int64_t a, int64_t b) { std::fill(row + a, row + b, pixel); });
    }
}

void SoftwareCanvas::SetCovered(const SDL_Rect* rect) {
    const SDL_Rect whole{0, 0, m_Width, m_Height};
    m_HasCovered = rect && SDL_IntersectRect(rect, &whole, &m_Covered);
}

void SoftwareCanvas::SetClip(const SDL_Rect* clip) {
    const SDL_Rect whole{0, 0, m_Width, m_Height};
    if (!clip) {
        m_Clip = whole;
    } else if (!SDL_IntersectRect(clip, &whole, &m_Clip)) {
        m_Clip = SDL_Rect{0, 0, 0, 0};
    }
    // Copies go through SDL's blit, which clips to the surface's own rectangle.
    if (m_Surface) SDL_SetClipRect(m_Surface, &m_Clip);
}

void SoftwareCanvas::FillRect(const SDL_Rect& rect, SDL_Color colour, bool blend) {
    FillClipped(rect.x, rect.y, rect.x + std::max(rect.w, 1), rect.y + std::max(rect.h, 1), colour, blend);
}

void SoftwareCanvas::FillFloatRect(float x, float y, float w, float h, SDL_Color colour, bool blend) {
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    FillClipped(x0, y0, x0 + std::max(static_cast<int>(w), 1), y0 + std::max(static_cast<int>(h), 1), colour,
                blend);
}

void SoftwareCanvas::FillClipped(int x0, int y0, int x1, int y1, SDL_Color colour, bool blend) {
    if (!ok()) return;
    x0 = std::max(x0, m_Clip.x);
    y0 = std::max(y0, m_Clip.y);
    x1 = std::min(x1, m_Clip.x + m_Clip.w);
    y1 = std::min(y1, m_Clip.y + m_Clip.h);
    if (x1 <= x0 || y1 <= y0) return;
    if (!blend || colour.a == 255) {
        const uint32_t pixel = Map(colour);
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(m_Pixels + static_cast<size_t>(y) * m_Pitch);
            Uncovered(y, x0, x1, [&](int64_t a, int64_t b) { std::fill(row + a, row + b, pixel); });
        }
        return;
    }
    if (colour.a == 0) return;
    const uint32_t a = colour.a;
    // A surface without alpha keeps zero there.
    const uint8_t add[4] = {
        static_cast<uint8_t>(colour.b * a / 255), static_cast<uint8_t>(colour.g * a / 255),
        static_cast<uint8_t>(colour.r * a / 255), static_cast<uint8_t>(m_AlphaMask ? a : 0)};
    for (int y = y0; y < y1; ++y)
        Uncovered(y, x0, x1, [&](int64_t from, int64_t to) {
            BlendFillRow(m_Pixels + static_cast<size_t>(y) * m_Pitch + static_cast<size_t>(from) * 4,
                         static_cast<int>(to - from), 255 - a, add);
        });
}

void SoftwareCanvas::Triangles(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, bool blend) {
    if (!ok() || !vertices || !indices) return;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return; // SDL refuses such a list whole
    const auto corner = [&](int k) {
        const SDL_FPoint& p = vertices[k].position;
        // SDL keeps whole pixels (truncated) at twice their value, so that pixel centres are whole too.
        return Corner{{static_cast<int64_t>(static_cast<int>(p.x)) * 2,
                       static_cast<int64_t>(static_cast<int>(p.y)) * 2},
                      ColourOf(vertices[k])};
    };
    // Drawn triangles wait in the polygon until one that does not join it comes.
    Polygon poly;
    const auto draw = [&](const int* k) {
        AddTriangle(poly, corner(k[0]), corner(k[1]), corner(k[2]), blend);
    };

    // The previous triangle waits: with the next it may make a rectangle.
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i + 3 <= indexCount; i += 3) {
        const int k0 = indices[i];
        const int k1 = indices[i + 1];
        const int k2 = indices[i + 2];
        bool isQuad = false;
        int a = -1;
        int b = -1;
        if (prev[0] != -1) {
            int shared = 0;
            for (const int p : prev)
                shared += (p == k0 || p == k1 || p == k2) ? 1 : 0;
            isQuad = shared == 2;
        }
        if (isQuad) {
            const float x0 = vertices[k0].position.x, y0 = vertices[k0].position.y;
            const float x1 = vertices[k1].position.x, y1 = vertices[k1].position.y;
            const float x2 = vertices[k2].position.x, y2 = vertices[k2].position.y;
            // Top-left and bottom-right corners of this triangle, as far as it has them.
            if (x0 <= x1 && y0 <= y1)
                a = (x0 <= x2 && y0 <= y2) ? k0 : k2;
            else
                a = (x1 <= x2 && y1 <= y2) ? k1 : k2;
            if (x0 >= x1 && y0 >= y1)
                b = (x0 >= x2 && y0 >= y2) ? k0 : k2;
            else
                b = (x1 >= x2 && y1 >= y2) ? k1 : k2;
            const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
            const int c2 = (prev[0] != a && prev[0] != b)   ? prev[0]
                           : (prev[1] != a && prev[1] != b) ? prev[1]
                                                            : prev[2];
            const SDL_FPoint& pa = vertices[a].position;
            const SDL_FPoint& pb = vertices[b].position;
            const auto square = [&](const SDL_Vertex& v) {
                return (pa.x == v.position.x && pb.y == v.position.y) ||
                       (pa.y == v.position.y && pb.x == v.position.x);
            };
            const SDL_Color ca = ColourOf(vertices[a]);
            isQuad = square(vertices[c]) && square(vertices[c2]) && SameColour(ca, ColourOf(vertices[b])) &&
                     SameColour(ca, ColourOf(vertices[c])) && SameColour(ca, ColourOf(vertices[c2]));
        }
        if (isQuad) {
            const SDL_FPoint& pa = vertices[a].position;
            const SDL_FPoint& pb = vertices[b].position;
            FlushPolygon(poly, blend);
            // A rectangle of no width or height draws nothing.
            if (pb.x != pa.x && pb.y != pa.y)
                FillFloatRect(pa.x, pa.y, pb.x - pa.x, pb.y - pa.y, ColourOf(vertices[k0]), true);
            prev[0] = -1;
            continue;
        }
        if (prev[0] != -1) draw(prev);
        prev[0] = k0;
        prev[1] = k1;
        prev[2] = k2;
    }
    if (prev[0] != -1) draw(prev);
    FlushPolygon(poly, blend);
}

template <class Rows> void SoftwareCanvas::UniformRows(Rows&& rows, SDL_Color colour, bool blend) {
    const auto rowAt = [this](int64_t y) {
        return reinterpret_cast<uint32_t*>(m_Pixels + static_cast<size_t>(y) * m_Pitch);
    };
    const uint8_t alpha = colour.a;
    if (!blend || alpha == 255) {
        const uint32_t pixel = Map(colour);
        rows([&](int64_t y, int64_t lo, int64_t hi) {
            uint32_t* row = rowAt(y);
            Uncovered(y, lo, hi + 1, [&](int64_t a, int64_t b) { std::fill(row + a, row + b, pixel); });
        });
        return;
    }
    if (alpha == 0) return;
    const uint8_t add[4] = {static_cast<uint8_t>((colour.b * alpha) >> 8),
                            static_cast<uint8_t>((colour.g * alpha) >> 8),
                            static_cast<uint8_t>((colour.r * alpha) >> 8),
                            static_cast<uint8_t>(m_AlphaMask ? (255 * alpha) >> 8 : 0)};
    rows([&](int64_t y, int64_t lo, int64_t hi) {
        uint32_t* row = rowAt(y);
        Uncovered(y, lo, hi + 1, [&](int64_t a, int64_t b) {
            BlendCopyRow(reinterpret_cast<uint8_t*>(row + a), static_cast<int>(b - a), 255u - alpha, add);
        });
    });
}

void SoftwareCanvas::AddTriangle(Polygon& poly, const Corner& c0, const Corner& c1, const Corner& c2,
                                 bool blend) {
    const bool uniform = SameColour(c0.colour, c1.colour) && SameColour(c1.colour, c2.colour);
    const int64_t area = Orient(c0.at, c1.at, c2.at);
    if (area == 0 || (blend && uniform && c0.colour.a == 0)) return; // draws nothing
    if (!uniform) {
        FlushPolygon(poly, blend);
        Triangle(c0, c1, c2, blend);
        return;
    }
    const int64_t sign = area > 0 ? 1 : -1;
    const Point t[3] = {c0.at, c1.at, c2.at};
    if (poly.count > 0 && poly.count < Polygon::MAX && poly.sign == sign &&
        SameColour(poly.colour, c0.colour)) {
        // The triangle joins along an edge of the polygon that it runs the other way (so it lies outside),
        // when the polygon stays convex at both ends of that edge.
        const auto same = [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; };
        const auto convex = [sign](const Point& a, const Point& b, const Point& c) {
            const int64_t turn = Orient(a, b, c) * sign;
            return turn > 0 ||
                   (turn == 0 && (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y) > 0); // straight on
        };
        const int n = poly.count;
        const auto wrap = [n](int i) { return i >= n ? i - n : i; };
        // Fans and bands join at an edge of the corner added last: those two are tried first.
        for (int tried = 0, i = wrap(poly.last + n - 1); tried < n; ++tried, i = wrap(i + 1)) {
            const Point& u = poly.at[i];
            const Point& v = poly.at[wrap(i + 1)];
            for (int k = 0; k < 3; ++k) {
                if (!same(t[k], v) || !same(t[k == 2 ? 0 : k + 1], u)) continue;
                const Point& w = t[k == 0 ? 2 : k - 1];
                if (!convex(poly.at[wrap(i + n - 1)], u, w) || !convex(w, v, poly.at[wrap(i + 2)])) break;
                for (int j = n; j > i + 1; --j)
                    poly.at[j] = poly.at[j - 1];
                poly.at[i + 1] = w;
                poly.count = n + 1;
                poly.last = i + 1;
                return;
            }
        }
    }
    FlushPolygon(poly, blend);
    poly.at[0] = t[0];
    poly.at[1] = t[1];
    poly.at[2] = t[2];
    poly.count = 3;
    poly.last = 2;
    poly.sign = sign;
    poly.colour = c0.colour;
}

void SoftwareCanvas::FlushPolygon(Polygon& poly, bool blend) {
    const int n = poly.count;
    poly.count = 0;
    if (n == 3)
        Triangle(Corner{poly.at[0], poly.colour}, Corner{poly.at[1], poly.colour},
                 Corner{poly.at[2], poly.colour}, blend);
    else if (n > 3)
        ConvexPolygon(poly, n, blend);
}

void SoftwareCanvas::ConvexPolygon(const Polygon& poly, int n, bool blend) {
    const Point* at = poly.at;
    int64_t minX = at[0].x, maxX = at[0].x, minY = at[0].y, maxY = at[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, at[i].x);
        maxX = std::max(maxX, at[i].x);
        minY = std::min(minY, at[i].y);
        maxY = std::max(maxY, at[i].y);
    }
    const int64_t x0 = std::max<int64_t>(minX >> 1, m_Clip.x);
    const int64_t y0 = std::max<int64_t>(minY >> 1, m_Clip.y);
    const int64_t x1 = std::min<int64_t>((minX >> 1) + ((maxX - minX) >> 1), m_Clip.x + m_Clip.w);
    const int64_t y1 = std::min<int64_t>((minY >> 1) + ((maxY - minY) >> 1), m_Clip.y + m_Clip.h);
    if (x1 <= x0 || y1 <= y0) return;

    // From the top corner two chains of edges run down the sides of a convex shape, one bounding runs
    // from the left and the other from the right; pixel centres never lie level with a corner, so each
    // row is bounded by one edge of each chain. Level edges bound no row within the box.
    int top = 0;
    for (int i = 1; i < n; ++i)
        if (at[i].y < at[top].y) top = i;
    struct Walk {
        int corner;     // the corner the current edge starts from, walking down
        int next;       // and the one it ends at
        int step;       // +1 along the polygon's order, n - 1 against it
        int64_t bottom; // the y of next
        int walked = 0; // edges walked, so that a shape that is not convex cannot loop
        Bound bound;
    };
    Walk walks[2] = {{top, (top + 1) % n, 1, at[(top + 1) % n].y, 0, {}},
                     {top, (top + n - 1) % n, n - 1, at[(top + n - 1) % n].y, 0, {}}};
    Bound* lb = nullptr;
    Bound* rb = nullptr;
    // The edge of a chain that spans the centre of row y, its bound carried down from there.
    const auto follow = [&](Walk& w, int64_t y, int64_t centre) {
        while (w.bottom < centre && w.walked < n) {
            w.corner = w.next;
            w.next = (w.next + w.step) % n;
            w.bottom = at[w.next].y;
            ++w.walked;
        }
        // Bounds follow the polygon's own direction of each edge.
        const Point& a = w.step == 1 ? at[w.corner] : at[w.next];
        const Point& b = w.step == 1 ? at[w.next] : at[w.corner];
        if (a.y == b.y) return false; // no edge spans the row: not a convex shape
        bool left = false;
        w.bound = EdgeBound(a.x, a.y, b.x, b.y, poly.sign, y, left);
        (left ? lb : rb) = &w.bound;
        return true;
    };
    const auto rows = [&](auto&& f) {
        for (int64_t y = y0; y < y1; ++y) {
            const int64_t centre = 2 * y + 1;
            const bool first = y == y0;
            if ((first || walks[0].bottom < centre) && !follow(walks[0], y, centre)) return;
            if ((first || walks[1].bottom < centre) && !follow(walks[1], y, centre)) return;
            if (!lb || !rb || lb == rb) return;
            const int64_t lo = std::max(x0, -lb->q);
            const int64_t hi = std::min(x1 - 1, rb->q);
            lb->Next();
            rb->Next();
            if (lo <= hi) f(y, lo, hi);
        }
    };
    UniformRows(rows, poly.colour, blend);
}

void SoftwareCanvas::Triangle(const Corner& c0, const Corner& c1, const Corner& c2, bool blend) {
    const Point& d0 = c0.at;
    const Point& d1 = c1.at;
    const Point& d2 = c2.at;
    const auto cross = [](const Point& a, const Point& b, int64_t x, int64_t y) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    const int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;

    // The box of whole pixels, clipped.
    const int64_t minX = std::min({d0.x, d1.x, d2.x});
    const int64_t maxX = std::max({d0.x, d1.x, d2.x});
    const int64_t minY = std::min({d0.y, d1.y, d2.y});
    const int64_t maxY = std::max({d0.y, d1.y, d2.y});
    const int64_t boxX = minX >> 1;
    const int64_t boxY = minY >> 1;
    const int64_t x0 = std::max<int64_t>(boxX, m_Clip.x);
    const int64_t y0 = std::max<int64_t>(boxY, m_Clip.y);
    const int64_t x1 = std::min<int64_t>(boxX + ((maxX - minX) >> 1), m_Clip.x + m_Clip.w);
    const int64_t y1 = std::min<int64_t>(boxY + ((maxY - minY) >> 1), m_Clip.y + m_Clip.h);
    if (x1 <= x0 || y1 <= y0) return;

    // Edge i runs from a[i] to b[i]; a pixel is inside when every edge value plus its bias is not
    // negative. Shared edges belong to the triangle on their top or left side.
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    const Point* from[3] = {&d1, &d2, &d0};
    const Point* to[3] = {&d2, &d0, &d1};
    int64_t bias[3];
    for (int i = 0; i < 3; ++i) {
        const Point& a = *from[i];
        const Point& b = *to[i];
        const bool topLeft =
            clockwise ? ((a.y == b.y && a.x < b.x) || b.y < a.y) : ((a.y == b.y && b.x < a.x) || a.y < b.y);
        bias[i] = topLeft ? 0 : -1;
    }

    const bool uniform = SameColour(c0.colour, c1.colour) && SameColour(c1.colour, c2.colour);
    if (blend && uniform && c0.colour.a == 0) return;
    const uint32_t keepMask = m_AlphaMask | 0xffffffu;
    const int64_t absArea = area < 0 ? -area : area;

    // A small triangle (a rim's sliver) tests each pixel of its box against the three edge values,
    // carried by additions along and down the box: fewer steps than setting up the bounds below.
    constexpr int64_t SMALL_BOX = 64;
    const bool small = (x1 - x0) * (y1 - y0) <= SMALL_BOX;
    int64_t along[3]; // each edge value's change per pixel along a row
    int64_t down[3];  // and per row
    int64_t first[3]; // at the box's first pixel centre, with the bias
    for (int i = 0; i < 3 && small; ++i) {
        const Point& a = *from[i];
        const Point& b = *to[i];
        along[i] = -sign * (b.y - a.y) * 2;
        down[i] = sign * (b.x - a.x) * 2;
        first[i] = sign * ((b.x - a.x) * (2 * y0 + 1 - a.y) - (b.y - a.y) * (2 * x0 + 1 - a.x)) + bias[i];
    }

    // Otherwise each edge value is linear in x along a row, and the row's first value grows by a fixed
    // amount from row to row. A level edge decides which rows are inside at all. Every other edge bounds
    // the run of a row from one side: the bound is a quotient carried down the rows with its remainder,
    // exact and without a division per row.
    int64_t firstRow = y0;
    int64_t endRow = y1;
    // A triangle has one or two bounding edges on each side; a missing second one never binds.
    Bound lefts[2];  // runs start at -q or later
    Bound rights[2]; // and end at q or earlier
    int leftCount = 0;
    int rightCount = 0;
    for (int i = 0; i < 3 && !small; ++i) {
        const Point& a = *from[i];
        const Point& b = *to[i];
        if (b.y != a.y) continue;
        // Row y0 + k is inside this edge while need + k * grow <= 0.
        const int64_t start = sign * ((b.x - a.x) * (2 * y0 + 1 - a.y) - (b.y - a.y) * (1 - a.x));
        const int64_t need = -(start + bias[i]);
        const int64_t grow = -sign * (b.x - a.x) * 2;
        int64_t k = 0;
        int64_t rest = 0;
        if (grow == 0) {
            if (need > 0) return;
        } else if (grow > 0) {
            FloorDivMod(-need, grow, k, rest);
            endRow = std::min(endRow, y0 + k + 1);
        } else {
            FloorDivMod(-need, -grow, k, rest);
            firstRow = std::max(firstRow, y0 - k);
        }
    }
    if (firstRow >= endRow) return;
    for (int i = 0; i < 3 && !small; ++i) {
        const Point& a = *from[i];
        const Point& b = *to[i];
        if (b.y == a.y) continue;
        bool left = false;
        const Bound w = EdgeBound(a.x, a.y, b.x, b.y, sign, firstRow, left);
        int& count = left ? leftCount : rightCount;
        if (count == 2) return; // only a triangle of no area has three edges on one side
        (left ? lefts : rights)[count++] = w;
    }
    // Runs f(y, lo, hi) for every row with pixels inside, lo to hi included; the edges on each side are
    // counted at compile time.
    const auto scan = [&](auto lefts2, auto rights2, auto&& f) {
        for (int64_t y = firstRow; y < endRow; ++y) {
            int64_t lo = std::max(x0, -lefts[0].q);
            int64_t hi = std::min(x1 - 1, rights[0].q);
            lefts[0].Next();
            rights[0].Next();
            if constexpr (decltype(lefts2)::value) {
                lo = std::max(lo, -lefts[1].q);
                lefts[1].Next();
            }
            if constexpr (decltype(rights2)::value) {
                hi = std::min(hi, rights[1].q);
                rights[1].Next();
            }
            if (lo <= hi) f(y, lo, hi);
        }
    };
    // The pixels inside a row of a triangle lie in one run.
    const auto scanBox = [&](auto&& f) {
        for (int64_t y = y0; y < y1; ++y) {
            int64_t e0 = first[0];
            int64_t e1 = first[1];
            int64_t e2 = first[2];
            int64_t lo = -1;
            int64_t hi = -1;
            for (int64_t x = x0; x < x1; ++x) {
                if ((e0 | e1 | e2) >= 0) {
                    if (lo < 0) lo = x;
                    hi = x;
                } else if (lo >= 0) {
                    break;
                }
                e0 += along[0];
                e1 += along[1];
                e2 += along[2];
            }
            first[0] += down[0];
            first[1] += down[1];
            first[2] += down[2];
            if (lo >= 0) f(y, lo, hi);
        }
    };
    const auto rows = [&](auto&& f) {
        if (small)
            scanBox(f);
        else if (leftCount == 2)
            scan(std::true_type{}, std::false_type{}, f);
        else if (rightCount == 2)
            scan(std::false_type{}, std::true_type{}, f);
        else
            scan(std::false_type{}, std::false_type{}, f);
    };
    if (uniform) {
        UniformRows(rows, c0.colour, blend);
        return;
    }
    const auto rowAt = [this](int64_t y) {
        return reinterpret_cast<uint32_t*>(m_Pixels + static_cast<size_t>(y) * m_Pitch);
    };

    // For shaded corners: the corners' channels and which they share. A channel the corners do not share
    // is the weighted sum of theirs over the area, rounded down (the weights, the edge values at the pixel
    // centre, are not negative inside). The sum is linear in the pixel centre, so its value at the start
    // of a run comes from three products, and it grows by a fixed amount from pixel to pixel: its
    // quotient is carried along the row with its remainder, as the edges are carried down the rows.
    const uint8_t corner0[4] = {c0.colour.r, c0.colour.g, c0.colour.b, c0.colour.a};
    const uint8_t corner1[4] = {c1.colour.r, c1.colour.g, c1.colour.b, c1.colour.a};
    const uint8_t corner2[4] = {c2.colour.r, c2.colour.g, c2.colour.b, c2.colour.a};
    // Weight k at centre (px, py) is x[k] * px + y[k] * py + c[k]: the edge value of the edge facing corner
    // k.
    const Point* edgeFrom[3] = {&d1, &d2, &d0};
    const Point* edgeTo[3] = {&d2, &d0, &d1};
    int64_t wx[3];
    int64_t wy[3];
    int64_t wc[3];
    for (int k = 0; k < 3; ++k) {
        const Point& a = *edgeFrom[k];
        const Point& b = *edgeTo[k];
        wx[k] = -sign * (b.y - a.y);
        wy[k] = sign * (b.x - a.x);
        wc[k] = sign * ((b.y - a.y) * a.x - (b.x - a.x) * a.y);
    }
    struct Mix {
        int channel;
        int64_t sx, sy, s0; // the sum at centre (px, py) is sx * px + sy * py + s0
        int64_t dq, dr;     // the quotient's and remainder's growth per pixel
    };
    Mix mixes[4];
    int mixCount = 0;
    for (int i = 0; i < 4; ++i) {
        if (corner0[i] == corner1[i] && corner1[i] == corner2[i]) continue;
        Mix& m = mixes[mixCount++];
        m.channel = i;
        m.sx = wx[0] * corner0[i] + wx[1] * corner1[i] + wx[2] * corner2[i];
        m.sy = wy[0] * corner0[i] + wy[1] * corner1[i] + wy[2] * corner2[i];
        m.s0 = wc[0] * corner0[i] + wc[1] * corner1[i] + wc[2] * corner2[i];
        FloorDivMod(2 * m.sx, absArea, m.dq, m.dr);
    }
    const auto blendPixel = [keepMask](uint32_t& pixel, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        const uint32_t d = pixel;
        const auto part = [&](uint32_t s, int shift) {
            return (((s * a) >> 8) + ((((d >> shift) & 0xff) * (255 - a)) >> 8)) << shift;
        };
        pixel = (part(255, 24) | part(r, 16) | part(g, 8) | part(b, 0)) & keepMask;
    };

    // A rim fading out (only alpha differs, blended): the common shaded case, without the general mixing.
    if (blend && mixCount == 1 && mixes[0].channel == 3) {
        const Mix& m = mixes[0];
        const uint32_t r = c0.colour.r;
        const uint32_t g = c0.colour.g;
        const uint32_t b = c0.colour.b;
        const uint32_t opaque = Map(SDL_Color{c0.colour.r, c0.colour.g, c0.colour.b, 255});
        rows([&](int64_t y, int64_t lo, int64_t hi) {
            uint32_t* row = rowAt(y);
            int64_t q = 0;
            int64_t rem = 0;
            FloorDivMod(m.sx * (2 * lo + 1) + m.sy * (2 * y + 1) + m.s0, absArea, q, rem);
            for (int64_t x = lo; x <= hi; ++x) {
                const auto a = static_cast<uint8_t>(q);
                q += m.dq;
                rem += m.dr;
                if (rem >= absArea) {
                    rem -= absArea;
                    ++q;
                }
                if (a == 255)
                    row[x] = opaque;
                else if (a != 0)
                    blendPixel(row[x], r, g, b, a);
            }
        });
        return;
    }

    rows([&](int64_t y, int64_t lo, int64_t hi) {
        uint32_t* row = rowAt(y);
        uint8_t mixed[4] = {corner0[0], corner0[1], corner0[2], corner0[3]};
        int64_t quotient[4];
        int64_t remainder[4];
        for (int m = 0; m < mixCount; ++m)
            FloorDivMod(mixes[m].sx * (2 * lo + 1) + mixes[m].sy * (2 * y + 1) + mixes[m].s0, absArea,
                        quotient[m], remainder[m]);
        for (int64_t x = lo; x <= hi; ++x) {
            for (int m = 0; m < mixCount; ++m) {
                mixed[mixes[m].channel] = static_cast<uint8_t>(quotient[m]);
                quotient[m] += mixes[m].dq;
                remainder[m] += mixes[m].dr;
                if (remainder[m] >= absArea) {
                    remainder[m] -= absArea;
                    ++quotient[m];
                }
            }
            const SDL_Color c{mixed[0], mixed[1], mixed[2], mixed[3]};
            if (!blend || c.a == 255)
                row[x] = Map(c);
            else if (c.a != 0)
                blendPixel(row[x], c.r, c.g, c.b, c.a);
        }
    });
}

void SoftwareCanvas::SavePixels(std::vector<uint32_t>& out) const {
    out.clear();
    if (!ok()) return;
    const size_t rowPixels = static_cast<size_t>(m_Width);
    out.resize(rowPixels * static_cast<size_t>(m_Height));
    for (int y = 0; y < m_Height; ++y)
        std::memcpy(out.data() + rowPixels * static_cast<size_t>(y),
                    m_Pixels + static_cast<size_t>(y) * m_Pitch, rowPixels * 4);
}

bool SoftwareCanvas::RestorePixels(const std::vector<uint32_t>& pixels) {
    const size_t rowPixels = static_cast<size_t>(m_Width);
    if (!ok() || pixels.size() != rowPixels * static_cast<size_t>(m_Height)) return false;
    for (int y = 0; y < m_Height; ++y)
        std::memcpy(m_Pixels + static_cast<size_t>(y) * m_Pitch,
                    pixels.data() + rowPixels * static_cast<size_t>(y), rowPixels * 4);
    return true;
}

bool SoftwareCanvas::Copy(SDL_Surface* image, const SDL_Rect& at, uint8_t alpha) {
    if (!ok() || !image) return false;
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(image, alpha);
    SDL_SetClipRect(m_Surface, &m_Clip); // SDL's renderer on the same surface may have moved it
    SDL_Rect dst = at;                   // the blit clips it
    return SDL_BlitSurface(image, nullptr, m_Surface, &dst) == 0;
}

} // namespace Zarvo::App
