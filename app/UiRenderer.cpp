/*
 * Turns the engine's UI draw list into painted shapes and text, on a software canvas or an SDL
 * renderer. HidesTarget may build the list ahead and mark where drawing can begin; Draw then uses
 * that list once, or builds its own, and Submit walks the commands in order. Triangles go out in
 * opaque and blended runs, while text comes from a cache of rendered strings that belongs to one
 * canvas or renderer at a time. The same fonts also measure text for FontMetrics.
 */
#include "app/UiRenderer.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "app/AxisRect.h"
#include "engine/Log.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UISystem.h"

namespace Zarvo::App {

namespace {

// A see-through pair of triangles large enough to be worth filling as one rectangle (a backdrop);
// nothing otherwise. The pictures keep the rectangle's pixels, which can differ from the triangles' by
// a row or column at fractional edges.
std::optional<SDL_Rect> LargeRect(const engine::UI::UIDrawList& list, const int* indices) {
    constexpr float MIN_AREA = 32768.0f;
    const std::optional<SDL_FRect> rect = AxisRect(list.vertices.data(), indices);
    if (!rect || rect->w * rect->h < MIN_AREA) return std::nullopt;
    return PixelRect(*rect);
}

// Whether the command's triangles include an opaque pair covering the whole width x height target:
// every rasteriser stores each of its pixels, whatever it does at the edges.
bool CoversTarget(const engine::UI::UIDrawList& list, const engine::UI::UIDrawCommand& cmd, int width,
                  int height) {
    if (cmd.kind != engine::UI::UIDrawCommand::Kind::Triangles) return false;
    // A clip that cuts into any edge of the target rules the command out, however large its
    // triangles are.
    if (cmd.clipped && (cmd.clip.x > 0 || cmd.clip.y > 0 || cmd.clip.x + cmd.clip.w < width ||
                        cmd.clip.y + cmd.clip.h < height))
        return false;
    const int* indices = list.indices.data() + cmd.firstIndex;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Steps by one triangle, not by two, because a rectangle's pair may start at any triangle:
    // after a single leading triangle it begins at index 3.
    for (int t = 0; t + 6 <= cmd.indexCount; t += 3) {
        const engine::UI::UIVertex& first = list.vertices[indices[t]];
        // A corner of such a pair lies on or beyond a corner of the target.
        if (first.a != 255 || (first.x > 0.0f && first.x < w) || (first.y > 0.0f && first.y < h)) continue;
        const std::optional<SDL_FRect> rect = AxisRect(list.vertices.data(), indices + t);
        if (rect && rect->x <= 0.0f && rect->y <= 0.0f && rect->x + rect->w >= w && rect->y + rect->h >= h)
            return true;
    }
    return false;
}

// The largest pair of opaque triangles of the command covering an axis-aligned rectangle, as the whole
// pixels a pixel's width inside its edges (clipped as the command is): every rasteriser stores those,
// whatever it does at the edges. Nothing when no such rectangle is large enough to be worth it.
std::optional<SDL_Rect> OpaqueInside(const engine::UI::UIDrawList& list,
                                     const engine::UI::UIDrawCommand& cmd) {
    constexpr long MIN_AREA = 32768;
    if (cmd.kind != engine::UI::UIDrawCommand::Kind::Triangles) return std::nullopt;
    const int* indices = list.indices.data() + cmd.firstIndex;
    std::optional<SDL_Rect> best;
    // One below the minimum, so that a rectangle of exactly 32768 pixels passes the test below;
    // among equal areas the first one stays.
    long bestArea = MIN_AREA - 1;
    for (int t = 0; t + 6 <= cmd.indexCount; t += 3) {
        if (list.vertices[indices[t]].a != 255) continue;
        const std::optional<SDL_FRect> f = AxisRect(list.vertices.data(), indices + t);
        if (!f) continue;
        // For x = 10.25 and w = 300 the left edge becomes 11 + 1 = 12 and the right edge 310 - 1 =
        // 309, giving 297 columns that lie wholly inside the shape.
        const int x0 = static_cast<int>(std::ceil(f->x)) + 1;
        const int y0 = static_cast<int>(std::ceil(f->y)) + 1;
        const int x1 = static_cast<int>(std::floor(f->x + f->w)) - 1;
        const int y1 = static_cast<int>(std::floor(f->y + f->h)) - 1;
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        if (cmd.clipped) {
            const SDL_Rect clip{cmd.clip.x, cmd.clip.y, cmd.clip.w, cmd.clip.h};
            SDL_Rect inside;
            if (!SDL_IntersectRect(&r, &clip, &inside)) continue;
            r = inside;
        }
        if (r.w <= 0 || r.h <= 0 || static_cast<long>(r.w) * r.h <= bestArea) continue;
        best = r;
        bestArea = static_cast<long>(r.w) * r.h;
    }
    return best;
}

std::filesystem::path BoldBeside(const std::filesystem::path& regular) {
    std::filesystem::path bold = regular;
    // "Text.ttf" gives "Text-Bold.ttf" in the same folder. Without such a file the regular path is
    // returned, so bold text is drawn with the regular face.
    bold.replace_filename(regular.stem().string() + "-Bold" + regular.extension().string());
    std::error_code ec;
    return std::filesystem::is_regular_file(bold, ec) ? bold : regular;
}
} // namespace

TTF_Font* UiRenderer::Fonts::Get(int size, bool boldFace) {
    if (!ok || size <= 0) return nullptr;
    // Capped before the key is made, so sizes 600 and 512 share one open font.
    size = std::min(size, 512);
    const auto key = std::make_pair(size, boldFace);
    if (auto it = open.find(key); it != open.end()) return it->second;
    TTF_Font* font = ttf->OpenFont((boldFace ? bold : regular).string().c_str(), size);
    open[key] = font; // a null entry is remembered too: no retry every frame
    return font;
}

// Falls back to an estimate when there is no font, the text is empty or SDL_ttf reports an error.
// The estimate is cached like a measured width.
float UiRenderer::Fonts::Width(const std::string& text, int size, bool boldFace) {
    constexpr size_t MAX_WIDTHS = 4096; // texts that change every frame (a timer) must not pile up
    const auto key = std::make_tuple(text, size, boldFace);
    if (auto it = widths.find(key); it != widths.end()) return it->second;
    TTF_Font* font = Get(size, boldFace);
    int w = 0, h = 0;
    const float width = !font || text.empty() || ttf->SizeUTF8(font, text.c_str(), &w, &h) != 0
                            ? engine::UI::FontMetrics::EstimateWidth(text, size, boldFace)
                            : static_cast<float>(w);
    // The whole cache goes at once, before the insertion, so the width just found is kept.
    if (widths.size() >= MAX_WIDTHS) widths.clear();
    widths.emplace(key, width);
    return width;
}

// Closing needs SDL_ttf still running, so the last owner has to let go before TTF_Quit.
UiRenderer::Fonts::~Fonts() {
    for (auto& [key, font] : open)
        if (font) ttf->CloseFont(font);
}

// Each early return leaves the fonts marked unusable and the reason in m_Error. The object still
// works: Submit draws the shapes and skips the text.
UiRenderer::UiRenderer(std::filesystem::path fontPath) : m_Fonts(std::make_shared<Fonts>()) {
    if (fontPath.empty()) fontPath = DEFAULT_FONT;
    std::string loadError;
    const TtfLibrary* ttf = TtfLibrary::Get(loadError);
    if (!ttf) {
        m_Error = "cannot load SDL_ttf: " + loadError;
        engine::Debug::LogError("UiRenderer: " + m_Error);
        return;
    }
    m_Ttf = ttf;
    m_Fonts->ttf = ttf;
    if (ttf->Init() != 0) {
        m_Error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        engine::Debug::LogError("UiRenderer: " + m_Error);
        return;
    }
    // Set only after Init succeeded, so the destructor calls Quit just when there is a start to
    // undo.
    m_TtfStarted = true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontPath, ec)) {
        m_Error = "font " + fontPath.string() + " not found; text is not drawn";
        engine::Debug::LogError("UiRenderer: " + m_Error);
        return;
    }
    m_Fonts->regular = fontPath;
    m_Fonts->bold = BoldBeside(fontPath);
    // Has to come before the trial opening below, since Get returns null while ok is false.
    m_Fonts->ok = true;
    if (!m_Fonts->Get(14, false)) {
        m_Error = "cannot open font " + fontPath.string() + ": " + TTF_GetError();
        engine::Debug::LogError("UiRenderer: " + m_Error);
        m_Fonts->ok = false;
        return;
    }
    // The measure holds the fonts alive; it is taken back in the destructor, before TTF_Quit.
    std::weak_ptr<Fonts> fonts = m_Fonts;
    m_MetricsId = engine::UI::FontMetrics::Install(
        [fonts](const std::string& text, int size, bool bold) {
            // The lock keeps the fonts alive for the length of this call; once they are gone it
            // yields null and the estimate answers instead.
            auto f = fonts.lock();
            return f ? f->Width(text, size, bold) : engine::UI::FontMetrics::EstimateWidth(text, size, bold);
        },
        [fonts](int size, bool bold) {
            auto f = fonts.lock();
            TTF_Font* font = f ? f->Get(size, bold) : nullptr;
            return font ? static_cast<float>(f->ttf->FontLineSkip(font))
                        : engine::UI::FontMetrics::EstimateLineHeight(size);
        });
}

// The order matters: the measuring hooks go first so that nothing asks for a font during teardown,
// then the cached text, then the fonts, and SDL_ttf stops last.
UiRenderer::~UiRenderer() {
    if (m_MetricsId) engine::UI::FontMetrics::Uninstall(m_MetricsId);
    ReleaseTextures();
    m_Fonts.reset();
    if (m_TtfStarted) m_Ttf->Quit();
}

void UiRenderer::Free(TextTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.surface) SDL_FreeSurface(t.surface);
    t = TextTexture{};
}

void UiRenderer::ReleaseTextures() {
    for (auto& [key, t] : m_Textures)
        Free(t);
    m_Textures.clear();
    // With no owner recorded, the next Submit treats its painter as a new one and records it.
    m_CacheOwner = nullptr;
}

// Drops the least recently used entries down to half the limit, so that a full cache is not sorted
// again every frame. With a limit of 100, 101 entries would lose 51 and keep 50.
void UiRenderer::Trim() {
    if (m_Textures.size() <= MAX_CACHED_TEXTURES) return;
    std::vector<std::pair<uint64_t, const TextKey*>> ages;
    for (const auto& [key, t] : m_Textures)
        ages.emplace_back(t.lastUsed, &key);
    std::sort(ages.begin(), ages.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const size_t drop = m_Textures.size() - MAX_CACHED_TEXTURES / 2;
    // Keys are copied because the pointers in ages refer to keys inside the map, which are
    // destroyed with their entries.
    std::vector<TextKey> keys;
    for (size_t i = 0; i < drop; ++i)
        keys.push_back(*ages[i].second);
    for (const TextKey& k : keys) {
        auto it = m_Textures.find(k);
        Free(it->second);
        m_Textures.erase(it);
    }
}

// The key leaves out the run's alpha: text is rendered at full opacity and faded when drawn, so a
// fading label reuses one entry. A failed rendering is cached as an empty entry and gives null on
// later calls too. The returned pointer holds until the entry is trimmed or released.
UiRenderer::TextTexture* UiRenderer::GetText(const Painter& painter, const engine::UI::UITextRun& run) {
    TextKey key{run.text, run.pixelSize, run.bold, run.r, run.g, run.b};
    auto it = m_Textures.find(key);
    if (it == m_Textures.end()) {
        TextTexture made;
        if (TTF_Font* font = m_Fonts->Get(run.pixelSize, run.bold)) {
            if (SDL_Surface* s = m_Fonts->ttf->RenderUTF8_Blended(font, run.text.c_str(),
                                                                  SDL_Color{run.r, run.g, run.b, 255})) {
                made.w = s->w;
                made.h = s->h;
                // The canvas copies from the surface, so the entry keeps it. A renderer needs a
                // texture instead, and the surface can be freed once its pixels are uploaded.
                if (painter.canvas()) {
                    made.surface = s;
                } else {
                    made.texture = SDL_CreateTextureFromSurface(painter.renderer(), s);
                    SDL_FreeSurface(s);
                    if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                }
            }
        }
        it = m_Textures.emplace(std::move(key), made).first;
    }
    it->second.lastUsed = m_Frame;
    return it->second.texture || it->second.surface ? &it->second : nullptr;
}

bool UiRenderer::Draw(SDL_Renderer* renderer) {
    Painter painter(renderer);
    return Draw(painter);
}

// Builds the list the next Draw will use, so the two belong to the same frame. It records the
// largest opaque area and looks for a command that hides the entire target.
bool UiRenderer::HidesTarget(int width, int height) {
    engine::UI::UISystem::BuildDrawList(m_List);
    m_Prepared = true;
    m_FirstCommand = 0;
    m_Cover.reset();
    long coverArea = 0;
    for (size_t i = 0; i < m_List.commands.size(); ++i)
        if (const std::optional<SDL_Rect> r = OpaqueInside(m_List, m_List.commands[i]);
            r && static_cast<long>(r->w) * r->h > coverArea) {
            m_Cover = r;
            m_CoverCommand = i;
            coverArea = static_cast<long>(r->w) * r->h;
        }
    // Searching from the end finds the topmost covering command, which lets Draw skip the most
    // work. Testing before the decrement keeps the unsigned index from wrapping below zero, also
    // for an empty list.
    for (size_t i = m_List.commands.size(); i-- > 0;)
        if (CoversTarget(m_List, m_List.commands[i], width, height)) {
            m_FirstCommand = i;
            return true;
        }
    return false;
}

bool UiRenderer::Draw(Painter& painter) {
    const bool prepared = m_Prepared;
    // Cleared even when the painter turns out unusable, so a list prepared for this frame is never
    // drawn in a later one.
    m_Prepared = false;
    if (!painter.ok()) return false;
    if (!prepared) {
        engine::UI::UISystem::BuildDrawList(m_List);
        m_FirstCommand = 0;
        m_Cover.reset();
    }
    return Submit(painter, m_List, m_FirstCommand);
}

bool UiRenderer::Submit(Painter& painter, const engine::UI::UIDrawList& list) {
    return Submit(painter, list, 0);
}

bool UiRenderer::Submit(Painter& painter, const engine::UI::UIDrawList& list, size_t firstCommand) {
    if (!painter.ok()) return false;
    const void* owner = painter.canvas() ? static_cast<const void*>(painter.canvas()) : painter.renderer();
    // A texture can be used only with the renderer that created it, and a canvas needs surfaces,
    // so a change of target empties the cache.
    if (owner != m_CacheOwner) {
        ReleaseTextures();
        m_CacheOwner = owner;
    }
    ++m_Frame;
    // The full vertex array is converted once because the commands' indices count from the start
    // of the list, not from their own first vertex.
    m_Vertices.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const engine::UI::UIVertex& v = list.vertices[i];
        m_Vertices[i] = SDL_Vertex{{v.x, v.y}, {v.r, v.g, v.b, v.a}, {0.0f, 0.0f}};
    }
    bool ok = true;
    bool clipping = false;
    // What the frame left undrawn under the cover is drawn over by the cover's command.
    SoftwareCanvas* canvas = painter.canvas();
    // m_CoverCommand is a position in m_List and means nothing in a list passed in by a caller,
    // hence the address comparison.
    const bool covering = canvas && &list == &m_List && m_Cover;
    if (canvas && !covering) canvas->SetCovered(nullptr);
    for (size_t c = firstCommand; c < list.commands.size(); ++c) {
        if (covering && c == m_CoverCommand) canvas->SetCovered(nullptr);
        const engine::UI::UIDrawCommand& cmd = list.commands[c];
        if (cmd.clipped) {
            const SDL_Rect clip{cmd.clip.x, cmd.clip.y, cmd.clip.w, cmd.clip.h};
            painter.SetClip(&clip);
            clipping = true;
        } else if (clipping) {
            painter.SetClip(nullptr);
            clipping = false;
        }
        if (cmd.kind == engine::UI::UIDrawCommand::Kind::Triangles) {
            if (cmd.indexCount <= 0) continue;
            // Runs of opaque triangles are drawn without blending: the same pixels, stored straight into
            // the target. A large see-through rectangle (a backdrop) is filled as one rectangle.
            const int* indices = list.indices.data() + cmd.firstIndex;
            const auto isOpaque = [&](int t) {
                return list.vertices[indices[t]].a == 255 && list.vertices[indices[t + 1]].a == 255 &&
                       list.vertices[indices[t + 2]].a == 255;
            };
            // Cuts the command into runs without changing the drawing order. Two opaque triangles
            // followed by a large see-through pair give one unblended call for indices 0 to 5,
            // then one filled rectangle for 6 to 11.
            for (int start = 0; start < cmd.indexCount;) {
                const bool opaque = start + 3 <= cmd.indexCount && isOpaque(start);
                if (!opaque && start + 6 <= cmd.indexCount) {
                    if (const std::optional<SDL_Rect> rect = LargeRect(list, indices + start)) {
                        const engine::UI::UIVertex& v = list.vertices[indices[start]];
                        if (!painter.FillRect(*rect, SDL_Color{v.r, v.g, v.b, v.a}, true)) ok = false;
                        start += 6;
                        continue;
                    }
                }
                // The run grows while opacity stays the same. A see-through run also stops ahead
                // of a large rectangle, so that the next round can fill it whole.
                int end = start + 3;
                while (end + 3 <= cmd.indexCount && isOpaque(end) == opaque &&
                       (opaque || end + 6 > cmd.indexCount || !LargeRect(list, indices + end)))
                    end += 3;
                // An index count that is no multiple of three would overshoot: with 7 indices the
                // last run starts at 6 and ends at 7, not 9.
                end = std::min(end, cmd.indexCount);
                if (!painter.Triangles(m_Vertices.data(), static_cast<int>(m_Vertices.size()),
                                       indices + start, end - start, !opaque))
                    ok = false;
                start = end;
            }
            continue;
        }
        if (cmd.text < 0 || cmd.text >= static_cast<int>(list.texts.size())) continue;
        const engine::UI::UITextRun& run = list.texts[cmd.text];
        TextTexture* t = m_Fonts->ok ? GetText(painter, run) : nullptr;
        if (!t) continue;
        // A 51 pixel wide text centred in a run at x = 100 with width 200 starts at 174.5, which
        // rounds to 175.
        float x = run.x;
        if (run.align == engine::UI::TextAlign::Center)
            x = run.x + (run.w - static_cast<float>(t->w)) * 0.5f;
        else if (run.align == engine::UI::TextAlign::Right)
            x = run.x + run.w - static_cast<float>(t->w);
        const float y = run.y + (run.h - static_cast<float>(t->h)) * 0.5f;
        // Whole pixels: glyphs stay crisp and pictures repeat exactly.
        const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->w, t->h};
        if (SoftwareCanvas* canvas = painter.canvas()) {
            // SDL may still hold earlier shapes in its batch; they have to land before the text is
            // copied over them.
            if (painter.renderer()) SDL_RenderFlush(painter.renderer());
            if (!canvas->Copy(t->surface, dst, run.a)) ok = false;
        } else {
            // Set before every copy because runs with different alpha share the same texture.
            SDL_SetTextureAlphaMod(t->texture, run.a);
            if (SDL_RenderCopy(painter.renderer(), t->texture, nullptr, &dst) != 0) ok = false;
        }
    }
    if (clipping) painter.SetClip(nullptr);
    if (canvas) canvas->SetCovered(nullptr);
    painter.Finish();
    // Trimming waits until the frame is drawn, so no entry disappears while GetText's pointer to
    // it is in use.
    Trim();
    return ok;
}

// The callbacks capture this object by pointer, so it has to outlive the overlay it returns.
// Draw's success flag is dropped here.
FrameRenderer::Overlay UiRenderer::Overlay() {
    return {[this](Painter& painter) { Draw(painter); },
            [this](int width, int height) { return HidesTarget(width, height); },
            [this] { return CoveredRect(); }};
}

} // namespace Zarvo::App
