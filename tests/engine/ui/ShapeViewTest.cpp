// 3D shapes and particles drawn by the UI: what each graphic gives to draw in its rectangle.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/ParticleSystem.h"
#include "engine/ShapeRenderer.h"
#include "engine/ui/ParticleGraphic.h"
#include "engine/ui/ShapeView.h"
#include "engine/ui/UIMesh.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using engine::ShapeKind;
using engine::ShapeRenderer;
using engine::UI::ShapeView;
using engine::UI::UIMesh;

// Calls Populate directly and inspects the polygons, so no frame or draw list is involved.
// Coordinates are relative to the view's centre: x runs from -100 to 100 and y from -50 to 50.
class ShapeViewTest : public enginetest::UIFixture {
protected:
    // A view of 200 x 100 with a model object below it.
    void SetUp() override {
        UIFixture::SetUp();
        viewObject = Box("View", {0.0f, 0.0f}, {200.0f, 100.0f});
        view = viewObject->AddComponent<ShapeView>();
        model = scene->CreateGameObject("Model", viewObject->transform());
    }
    // Boxes share the one model object and are told apart by offset and colour. Lighting is off so
    // that a face keeps the exact colour it was given.
    ShapeRenderer* AddBox(const glm::vec3& size, const glm::vec3& offset, const engine::Color& color) {
        auto* r = model->AddComponent<ShapeRenderer>(ShapeKind::Box, size, color);
        r->localOffset = offset;
        r->lit = false;
        return r;
    }
    UIMesh Draw() const {
        UIMesh mesh;
        view->Populate(mesh, 1.0f);
        return mesh;
    }
    // The lowest x and y over all points, taken separately, so the result need not be a point of
    // the mesh. An empty mesh gives back the starting 1e9, hence callers check the polygon count
    // first.
    static glm::vec2 Lo(const UIMesh& mesh) {
        glm::vec2 lo(1e9f);
        for (const auto& p : mesh.polygons)
            for (const glm::vec2& q : p.points)
                lo = glm::min(lo, q);
        return lo;
    }
    static glm::vec2 Hi(const UIMesh& mesh) {
        glm::vec2 hi(-1e9f);
        for (const auto& p : mesh.polygons)
            for (const glm::vec2& q : p.points)
                hi = glm::max(hi, q);
        return hi;
    }

    engine::GameObject* viewObject = nullptr;
    ShapeView* view = nullptr;
    engine::GameObject* model = nullptr;
};

TEST_F(ShapeViewTest, ABoxSeenStraightIsOneFaceFittedAndCentred) {
    AddBox({2.0f, 1.0f, 1.0f}, {5.0f, 5.0f, 0.0f}, engine::Color::White());
    const UIMesh mesh = Draw();
    // Seen along +z only the face towards -z shows.
    ASSERT_EQ(mesh.polygons.size(), 1u);
    // 2 x 1 fills the 200 x 100 rectangle exactly, wherever the model stands.
    EXPECT_NEAR(Lo(mesh).x, -100.0f, 1e-3f);
    EXPECT_NEAR(Hi(mesh).x, 100.0f, 1e-3f);
    EXPECT_NEAR(Lo(mesh).y, -50.0f, 1e-3f);
    EXPECT_NEAR(Hi(mesh).y, 50.0f, 1e-3f);
    // Padding leaves 180 x 80. The scale is the smaller of 180 / 2 = 90 and 80 / 1 = 80, so the
    // half sizes become 80 and 40.
    view->padding = 10.0f;
    const UIMesh padded = Draw();
    EXPECT_NEAR(Hi(padded).y, 40.0f, 1e-3f);
    EXPECT_NEAR(Hi(padded).x, 80.0f, 1e-3f) << "the height decides the scale";
}

TEST_F(ShapeViewTest, ATurnedViewShowsMoreFacesFarOnesFirst) {
    const engine::Color nearColor{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color farColor{0.0f, 0.0f, 1.0f, 1.0f};
    AddBox({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, farColor);
    AddBox({1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, -2.0f}, nearColor); // nearer the viewer (-z)
    // Tilting about x brings a second face of each cube into sight. The order matters because
    // later polygons are painted over earlier ones: the far cube's two must come before the near
    // cube's.
    view->viewRotation = glm::angleAxis(glm::radians(40.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    const UIMesh mesh = Draw();
    // Two faces of each box turn to the viewer.
    ASSERT_EQ(mesh.polygons.size(), 4u);
    // Blue is 1 for the far colour and 0 for the near one, and red is the reverse, so one channel
    // is enough to name the box.
    EXPECT_EQ(mesh.polygons.front().color.b, 1.0f) << "the far box first";
    EXPECT_EQ(mesh.polygons.back().color.r, 1.0f) << "the near box last";
}

TEST_F(ShapeViewTest, OnlyActiveEnabledShapesAreDrawnAndEmptyViewsDrawNothing) {
    EXPECT_TRUE(Draw().polygons.empty());
    ShapeRenderer* r = AddBox({1.0f, 1.0f, 1.0f}, {}, engine::Color::White());
    // The same renderer and model are used throughout, and one switch is flipped at a time. Either
    // the disabled component or the inactive object alone must hide the face, and switching back
    // must show it again.
    r->SetEnabled(false);
    EXPECT_TRUE(Draw().polygons.empty());
    r->SetEnabled(true);
    model->SetActive(false);
    EXPECT_TRUE(Draw().polygons.empty());
    model->SetActive(true);
    EXPECT_EQ(Draw().polygons.size(), 1u);
    // A tint multiplies the faces' colours.
    view->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    EXPECT_FLOAT_EQ(Draw().polygons[0].color.a, 0.5f);
}

TEST_F(ShapeViewTest, ParticlesAreDrawnAtTheirLocalPlacesAndFade) {
    engine::GameObject* object = Box("Confetti", {0.0f, 0.0f}, {10.0f, 10.0f});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    // Automatic play and the emission rate are off, so the three particles from Emit are the only
    // ones. With no speed and no emitter shape they stay at the origin, where a quad of size 10
    // has its corners at 5 to either side.
    system->main.playOnAwake = false;
    system->main.startSpeed = 0.0f;
    system->main.startSize = 10.0f;
    system->main.startLifetime = 2.0f;
    system->emission.rateOverTime = 0.0f;
    system->shape.enabled = false;
    system->renderer.fadeOut = true;
    system->renderer.shape = engine::ShapeKind::Quad;
    auto* graphic = object->AddComponent<engine::UI::ParticleGraphic>();
    // Flutter would change the quads' corners, and the checks need them square and still.
    graphic->flutter = false;
    ASSERT_EQ(system->Emit(3), 3);
    UIMesh mesh;
    graphic->Populate(mesh, 1.0f);
    ASSERT_EQ(mesh.polygons.size(), 3u);
    for (const glm::vec2& p : mesh.polygons[0].points) {
        EXPECT_NEAR(std::abs(p.x), 5.0f, 1e-3f);
        EXPECT_NEAR(std::abs(p.y), 5.0f, 1e-3f);
    }
    // One of two seconds has passed, so the fade leaves an alpha of 1 - 1 / 2 = 0.5.
    system->Advance(1.0f); // half the life gone
    // The mesh is used a second time, so the first three polygons are removed before the count is
    // checked again.
    mesh.Clear();
    graphic->Populate(mesh, 1.0f);
    ASSERT_EQ(mesh.polygons.size(), 3u);
    EXPECT_NEAR(mesh.polygons[0].color.a, 0.5f, 1e-3f);
}

} // namespace
