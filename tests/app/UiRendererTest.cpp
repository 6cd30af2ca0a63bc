// The UI drawn onto a headless picture through SDL: shapes, text and their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RenderTarget.h"
#include "app/UiRenderer.h"
#include "engine/ShapeRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine::UI;

class UiRendererTest : public UIFixture {
protected:
    static constexpr engine::Color SKY = engine::Color::FromBytes(58, 155, 217);
    static constexpr engine::Color ORANGE = engine::Color::FromBytes(245, 158, 11);

    // A 300x100 orange rounded button centred on the screen with a white bold label.
    void MakeButton() {
        Image* face = ImageBox("Play", {0, 0}, {300, 100}, nullptr, ORANGE);
        face->SetSprite(Sprite::MakeRoundedRect("button", 24));
        face->gameObject()->AddComponent<Button>();
        auto* label = Box("Label", {0, 0}, {300, 100}, face->gameObject())->AddComponent<Text>("PLAY", 40);
        label->fontStyle = FontStyle::Bold;
        label->alignment = TextAnchor::MiddleCenter;
        label->SetColor(engine::Color::White());
    }
    static bool Near(SDL_Color c, const engine::Color& want) {
        auto close = [](uint8_t a, float b) {
            return std::abs(static_cast<int>(a) - engine::Color::ToByte(b)) <= 1;
        };
        return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
    }
    // Pixels inside the label's box that are nearly white.
    static int WhitePixels(const Zarvo::App::RenderTarget& target) {
        int n = 0;
        for (int y = 440; y < 520; ++y)
            for (int x = 140; x < 400; ++x) {
                const SDL_Color c = target.PixelAt(x, y);
                if (c.r > 230 && c.g > 230 && c.b > 230) ++n;
            }
        return n;
    }
};

TEST_F(UiRendererTest, ButtonWithLabelDrawsOverTheClearColourTheSameEachTime) {
    MakeButton();
    Zarvo::App::RenderTarget target;
    ASSERT_TRUE(target.ok()) << target.error();
    Zarvo::App::UiRenderer ui;
    ASSERT_TRUE(ui.hasFont()) << ui.error();
    target.frameRenderer().overlay = ui.Overlay();
    ASSERT_TRUE(target.RenderFrame(SKY));

    EXPECT_TRUE(Near(target.PixelAt(140, 480), ORANGE)) << "inside the button, left of the label";
    EXPECT_TRUE(Near(target.PixelAt(270, 435), ORANGE)) << "inside, above the label";
    EXPECT_TRUE(Near(target.PixelAt(100, 480), SKY)) << "outside the button";
    EXPECT_TRUE(Near(target.PixelAt(122, 432), SKY)) << "cut away by the rounded corner";
    EXPECT_GT(WhitePixels(target), 300) << "the label's glyphs";
    EXPECT_EQ(1u, ui.cachedTextures());

    const auto first = target.Pixels();
    ASSERT_TRUE(target.RenderFrame(SKY));
    EXPECT_EQ(first, target.Pixels()) << "the same picture every frame";
    EXPECT_EQ(1u, ui.cachedTextures()) << "the label's texture is reused";
    ui.ReleaseTextures();
    EXPECT_EQ(0u, ui.cachedTextures());
    ASSERT_TRUE(target.RenderFrame(SKY));
    EXPECT_EQ(first, target.Pixels()) << "made again, the same";

    // Pressed, the face darkens.
    EventSystem::DispatchPointer({140, 480}, true);
    ASSERT_TRUE(target.RenderFrame(SKY));
    const SDL_Color pressed = target.PixelAt(140, 480);
    EXPECT_LT(pressed.r, 245 - 20);
    EventSystem::DispatchPointer({140, 480}, false);
}

TEST_F(UiRendererTest, WithoutTheFontShapesStillDrawAndTheReasonIsKept) {
    MakeButton();
    Zarvo::App::RenderTarget target;
    ASSERT_TRUE(target.ok());
    Zarvo::App::UiRenderer ui("/nonexistent/Font.ttf");
    EXPECT_FALSE(ui.hasFont());
    EXPECT_NE(std::string::npos, ui.error().find("/nonexistent/Font.ttf"));
    target.frameRenderer().overlay = ui.Overlay();
    ASSERT_TRUE(target.RenderFrame(SKY));
    EXPECT_TRUE(Near(target.PixelAt(270, 480), ORANGE)) << "no text over the middle";
    EXPECT_EQ(0, WhitePixels(target));
}

TEST_F(UiRendererTest, TextIsMeasuredWithTheFontWhileTheRendererLives) {
    const float estimate = FontMetrics::Width("Moves", 30);
    {
        Zarvo::App::UiRenderer ui;
        ASSERT_TRUE(ui.hasFont());
        const float measured = FontMetrics::Width("Moves", 30);
        EXPECT_NE(estimate, measured);
        EXPECT_GT(measured, 50.0f);
        EXPECT_LT(measured, 150.0f);
        EXPECT_GT(FontMetrics::Width("Moves", 30, true), measured) << "bold is wider";
    }
    EXPECT_EQ(estimate, FontMetrics::Width("Moves", 30)) << "back to the estimate";
}

// A see-through backdrop is filled as one rectangle and a small see-through panel as triangles; both
// blend to the same colour over what lies beneath, edge to edge and nowhere beyond.
TEST_F(UiRendererTest, SeeThroughShapesBlendTheSameLargeOrSmall) {
    const engine::Color dim = engine::Color::FromBytes(12, 16, 32, 170);
    ImageBox("Backdrop", {0, 200}, {540, 400}, nullptr, dim); // 540x400: the large-rectangle path
    ImageBox("Chip", {0, -300}, {100, 60}, nullptr, dim);     // 6000 px: drawn as triangles
    Zarvo::App::RenderTarget target;
    ASSERT_TRUE(target.ok()) << target.error();
    Zarvo::App::UiRenderer ui;
    target.frameRenderer().overlay = ui.Overlay();
    ASSERT_TRUE(target.RenderFrame(SKY));

    const SDL_Color large = target.PixelAt(270, 280);
    const SDL_Color small = target.PixelAt(270, 780);
    for (const SDL_Color& c : {large, small}) {
        EXPECT_LT(c.b, 120) << "dimmed";
        EXPECT_GT(c.b, 40) << "the sky still shows through";
    }
    EXPECT_LE(std::abs(large.r - small.r) + std::abs(large.g - small.g) + std::abs(large.b - small.b), 3);
    // The backdrop spans screen rows 80 to 479 (canvas y 200 +- 200 from the centre, y up).
    EXPECT_TRUE(Near(target.PixelAt(270, 78), SKY)) << "above the backdrop";
    EXPECT_FALSE(Near(target.PixelAt(270, 81), SKY)) << "its top row";
    EXPECT_FALSE(Near(target.PixelAt(0, 478), SKY)) << "its bottom-left corner";
    EXPECT_TRUE(Near(target.PixelAt(270, 482), SKY)) << "below it";
}

// A board under the UI: a full-screen opaque backdrop hides it, so it is not drawn at all; anything
// short of that (a row uncovered, a see-through backdrop, a backdrop clipped by a mask) leaves it drawn.
// Whatever is left out, the picture is the one drawn in full.
TEST_F(UiRendererTest, AnOpaqueBackdropOverTheWholeScreenLeavesTheBoardOutOfTheSamePicture) {
    struct Case {
        const char* what;
        glm::vec2 size;
        uint8_t alpha;
        bool masked;
        bool hidden;
    };
    const Case cases[] = {
        {"opaque, whole screen", {540, 960}, 255, false, true},
        {"opaque, beyond the screen", {600, 1000}, 255, false, true},
        {"opaque, a row short", {540, 959}, 255, false, false},
        {"see-through", {540, 960}, 254, false, false},
        {"opaque, inside a mask", {540, 960}, 255, true, false},
    };
    engine::GameObject* cam = scene->CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::GameObject* box = scene->CreateGameObject("Box");
    box->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    box->AddComponent<engine::ShapeRenderer>(engine::ShapeKind::Box, glm::vec3(1.0f), ORANGE);
    ImageBox("Before", {0, 300}, {200, 100}, nullptr, engine::Color::FromBytes(200, 30, 30));
    Image* plain = ImageBox("Backdrop", {0, 0}, {540, 960});
    engine::GameObject* mask = Box("Mask", {0, 0}, {540, 900});
    mask->AddComponent<RectMask2D>();
    Image* masked = ImageBox("MaskedBackdrop", {0, 0}, {540, 960}, mask);
    ImageBox("After", {0, -300}, {200, 100}, nullptr, engine::Color::FromBytes(30, 200, 30));

    Zarvo::App::RenderTarget target;
    ASSERT_TRUE(target.ok()) << target.error();
    Zarvo::App::UiRenderer ui;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* backdrop = c.masked ? masked : plain;
        plain->gameObject()->SetActive(!c.masked);
        mask->SetActive(c.masked);
        RectTransform::Of(backdrop->gameObject())->SetSizeDelta(c.size);
        backdrop->SetColor(engine::Color::FromBytes(40, 60, 90, c.alpha));
        // Drawn in full first: the overlay alone, not asked whether it hides the board.
        target.frameRenderer().overlay =
            Zarvo::App::FrameRenderer::Overlay([&ui](Zarvo::App::Painter& p) { ui.Draw(p); });
        ASSERT_TRUE(target.RenderFrame(SKY));
        EXPECT_GT(target.frameRenderer().drawList().faces, 0);
        const std::vector<uint8_t> full = target.Pixels();

        target.frameRenderer().overlay = ui.Overlay();
        ASSERT_TRUE(target.RenderFrame(SKY));
        EXPECT_EQ(target.frameRenderer().drawList().faces == 0, c.hidden) << "the board left out";
        EXPECT_TRUE(target.Pixels() == full) << "the same picture";
    }
}

// An opaque panel over part of the screen (over a see-through backdrop, as the end screens have them): the
// clear, the board and what the UI draws before the panel leave the panel's inside undrawn on a software
// canvas, with the same picture as when everything is drawn, moving board or still, panel moved or not.
TEST_F(UiRendererTest, AnOpaquePanelLeavesWhatItCoversUndrawnInTheSamePicture) {
    engine::GameObject* cam = scene->CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* box = scene->CreateGameObject("Box");
        box->transform()->SetPosition({-1.5f + 1.5f * static_cast<float>(i), 0.5f, 6.0f});
        box->AddComponent<engine::ShapeRenderer>(engine::ShapeKind::Box, glm::vec3(1.2f), ORANGE);
    }
    ImageBox("Before", {0, 100}, {300, 100}, nullptr, engine::Color::FromBytes(200, 30, 30));
    ImageBox("Backdrop", {0, 0}, {540, 960}, nullptr, engine::Color::FromBytes(0, 0, 0, 170));
    Image* panel = ImageBox("Panel", {0, 0}, {420, 560}, nullptr, engine::Color::FromBytes(250, 240, 220));
    panel->SetSprite(Sprite::MakeRoundedRect("panel", 30));
    ImageBox("OnPanel", {0, -100}, {200, 60}, nullptr, engine::Color::FromBytes(30, 200, 30, 200));
    engine::Transform* eye = cam->transform();

    struct Case {
        const char* what;
        glm::vec2 position;
        uint8_t alpha;
        bool covers;
    };
    const Case cases[] = {
        {"opaque", {0, 0}, 255, true},
        {"opaque, moved", {40, -60}, 255, true},
        {"opaque, partly off the screen", {250, 300}, 255, true},
        {"see-through", {0, 0}, 254, false},
    };
    // Each path on a target of its own: what one leaves in its pixels never helps the other.
    Zarvo::App::RenderTarget plainTarget;
    Zarvo::App::RenderTarget coveredTarget;
    ASSERT_TRUE(plainTarget.ok() && coveredTarget.ok()) << plainTarget.error();
    Zarvo::App::UiRenderer ui;
    plainTarget.frameRenderer().overlay =
        Zarvo::App::FrameRenderer::Overlay([&ui](Zarvo::App::Painter& p) { ui.Draw(p); });
    coveredTarget.frameRenderer().overlay = ui.Overlay();
    const auto frame = [&](bool plain) {
        Zarvo::App::RenderTarget& target = plain ? plainTarget : coveredTarget;
        EXPECT_TRUE(target.RenderFrame(SKY));
        return target.Pixels();
    };
    for (const Case& c : cases) {
        RectTransform::Of(panel->gameObject())->SetAnchoredPosition(c.position);
        panel->SetColor(engine::Color::FromBytes(250, 240, 220, c.alpha));
        ui.HidesTarget(Zarvo::App::RenderTarget::DEFAULT_WIDTH, Zarvo::App::RenderTarget::DEFAULT_HEIGHT);
        EXPECT_EQ(ui.CoveredRect().has_value(), c.covers) << c.what;
        for (int step = 0; step < 3; ++step) {
            // The board moves at first, then stands: its kept picture is put back under the panel moved.
            if (&c == &cases[0] && step == 0)
                eye->SetPosition(eye->position() + glm::vec3(0.05f, 0.0f, 0.0f));
            const std::vector<uint8_t> full = frame(true);
            EXPECT_TRUE(frame(false) == full) << c.what << ", step " << step;
        }
    }
}

} // namespace
} // namespace enginetest
