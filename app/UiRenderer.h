#pragma once
// Draws the UI of the current scene through a painter (our software canvas or an SDL renderer): the
// engine's UI draw list (triangles, text lines through SDL2_ttf, loaded by the first UiRenderer), each
// command clipped as it asks. While
// it exists it measures text for the engine with the same font, so layout and drawing agree.
//
// Text images are cached by (text, pixel size, style, colour); alpha comes from the image's alpha
// modulation. A canvas copies the rendered surfaces; an SDL renderer gets textures made from them. The
// cache belongs to one canvas or SDL renderer (use one UiRenderer per SDL renderer, and release its
// textures before that renderer goes) and starts anew when another one is used. Without a font
// (missing file) text is left out and error() says why; shapes still draw.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include <SDL.h>
#include <SDL_ttf.h>

#include "app/FrameRenderer.h"
#include "app/TtfLibrary.h"
#include "engine/ui/UIDrawList.h"

namespace Zarvo::App {

class UiRenderer {
public:
    // Where the font package puts its regular sans face.
    static constexpr const char* DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // fontPath empty: DEFAULT_FONT. The bold face is looked for beside it ("-Bold" before the extension),
    // and the regular face stands in when there is none.
    explicit UiRenderer(std::filesystem::path fontPath = {});
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool hasFont() const { return m_Fonts->ok; }
    const std::string& error() const { return m_Error; }

    // Builds the draw list of the current scene for the renderer's output size and draws it. Returns
    // false when SDL refused a command (the rest still draws).
    bool Draw(Painter& painter);
    bool Draw(SDL_Renderer* renderer);
    bool Submit(Painter& painter, const engine::UI::UIDrawList& list);
    // Builds this frame's draw list ahead of Draw, which then uses it: true when an opaque rectangle in
    // it covers the whole width x height target. Draw then starts at the command that holds the last
    // such rectangle, as nothing drawn before it would show.
    bool HidesTarget(int width, int height);
    // After HidesTarget, a rectangle this frame's draw covers with opaque colour, if one is large enough
    // to be worth leaving out of what is drawn before it.
    std::optional<SDL_Rect> CoveredRect() const { return m_Prepared ? m_Cover : std::nullopt; }
    // For FrameRenderer::overlay: draws, and tells beforehand when it hides the whole target.
    FrameRenderer::Overlay Overlay();

    // Drops the text textures. Call it before destroying the SDL renderer they belong to while this
    // object lives on (the destructor drops them too, so it must run while that renderer exists).
    void ReleaseTextures();

    const engine::UI::UIDrawList& drawList() const { return m_List; }
    size_t cachedTextures() const { return m_Textures.size(); }

    // Text textures kept between frames; the least recently used go beyond this.
    static constexpr size_t MAX_CACHED_TEXTURES = 512;

    // Fonts by pixel size and style, shared with the engine's text measure.
    struct Fonts {
        bool ok = false;
        const TtfLibrary* ttf = nullptr;
        std::filesystem::path regular;
        std::filesystem::path bold;
        std::map<std::pair<int, bool>, TTF_Font*> open;
        // Widths measured before, by text, size and face: layout asks for the same ones every frame.
        std::map<std::tuple<std::string, int, bool>, float, std::less<>> widths;
        TTF_Font* Get(int size, bool bold);
        float Width(const std::string& text, int size, bool bold);
        ~Fonts();
    };

private:
    struct TextKey {
        std::string text;
        int size;
        bool bold;
        uint8_t r, g, b;
        auto Tie() const { return std::tie(text, size, bold, r, g, b); }
        bool operator<(const TextKey& o) const { return Tie() < o.Tie(); }
    };
    struct TextTexture {
        SDL_Surface* surface = nullptr; // for a canvas
        SDL_Texture* texture = nullptr; // for an SDL renderer
        int w = 0;
        int h = 0;
        uint64_t lastUsed = 0;
    };
    bool Submit(Painter& painter, const engine::UI::UIDrawList& list, size_t firstCommand);
    TextTexture* GetText(const Painter& painter, const engine::UI::UITextRun& run);
    static void Free(TextTexture& t);
    void Trim();

    std::string m_Error;
    const TtfLibrary* m_Ttf = nullptr;
    bool m_TtfStarted = false;
    std::shared_ptr<Fonts> m_Fonts;
    int m_MetricsId = 0;
    const void* m_CacheOwner = nullptr; // the canvas or SDL renderer the images are for
    std::map<TextKey, TextTexture> m_Textures;
    uint64_t m_Frame = 0;
    engine::UI::UIDrawList m_List;
    bool m_Prepared = false;   // m_List is this frame's, built by HidesTarget
    size_t m_FirstCommand = 0; // where drawing m_List starts
    // The largest opaque rectangle of m_List (pixels well inside it) and its command: what is drawn before
    // that command may leave those pixels.
    std::optional<SDL_Rect> m_Cover;
    size_t m_CoverCommand = 0;
    std::vector<SDL_Vertex> m_Vertices;
};

} // namespace Zarvo::App
