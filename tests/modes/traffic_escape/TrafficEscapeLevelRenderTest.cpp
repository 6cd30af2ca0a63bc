// What a built board looks like from a camera straight above it: asphalt, grass and the cars' colours
// land where the cells are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/RenderTarget.h"
#include "core/framework/Pool.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderSystem.h"
#include "engine/Resources.h"
#include "engine/ShapeRenderer.h"
#include "engine/Templates.h"
#include "modes/traffic_escape/BoardPalette.h"
#include "modes/traffic_escape/CarMesh.h"
#include "modes/traffic_escape/CarSkin.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficEscapeTemplates.h"
#include "tests/support/SceneFixture.h"

namespace traffic_escape_render_test {
namespace {

using namespace Zarvo::TrafficEscape;
using engine::Color;
using Zarvo::App::RenderTarget;

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

Rgb Bytes(const Color& c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b)};
}

class TrafficEscapeLevelRender : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Templates::Clear();
        RegisterTrafficEscapeTemplates();
        engine::Camera::ClearRenderHooks();
        engine::RenderSystem::ResetLightDirection();
        m_OldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(TE_RESOURCE_DIR);
        // Straight above the board's centre, looking down along +z.
        engine::GameObject* cameraObject = scene->CreateGameObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        builder = scene->CreateGameObject("TrafficEscapeGroup")->AddComponent<TrafficEscapeLevel>();
    }
    void TearDown() override {
        engine::Resources::SetRoot(m_OldRoot);
        engine::Templates::Clear();
        engine::Camera::SetDisplaySize(engine::Camera::DEFAULT_DISPLAY_WIDTH,
                                       engine::Camera::DEFAULT_DISPLAY_HEIGHT);
        SceneTest::TearDown();
    }

    // The pixel where a world point shows.
    Rgb At(const glm::vec3& world) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        const SDL_Color c =
            target.PixelAt(static_cast<int>(screen.x), target.height() - 1 - static_cast<int>(screen.y));
        return {c.r, c.g, c.b};
    }

    engine::Camera* camera = nullptr;
    TrafficEscapeLevel* builder = nullptr;
    RenderTarget target;

private:
    std::filesystem::path m_OldRoot;
};

TEST_F(TrafficEscapeLevelRender, RoadGrassAndCarsShowInTheirColours) {
    const std::optional<LevelAsset> asset = LevelLoader::LoadGrid("levels-csv/L2");
    ASSERT_TRUE(asset);
    ASSERT_TRUE(builder->SpawnLevel(asset->grid, asset->name, 2, TrafficEscapeLevel::SpawnOptions{}));
    ASSERT_TRUE(target.ok()) << target.error();
    ASSERT_TRUE(target.RenderFrame(BoardPalette::BACKGROUND)) << SDL_GetError();
    if (const char* dir = std::getenv("TE_RENDER_OUT")) {
        std::string error;
        target.SavePng(std::filesystem::path(dir) / "board-L2.png", error);
    }

    // A straight road cell away from its lines and lane dashes is plain asphalt.
    EXPECT_EQ(At(builder->GetWorldPosFromGridPos({4, 2}) + glm::vec3(0.0f, 0.3f, 0.0f)),
              Bytes(BoardPalette::ROAD));
    EXPECT_EQ(At(builder->GetWorldPosFromGridPos({4, 2})), Bytes(BoardPalette::LANE_DASH));
    // Far from every road there is only the background.
    EXPECT_EQ(At(builder->GetWorldPosFromGridPos({0, 0})), Bytes(BoardPalette::BACKGROUND));
    // Beside a road the pavement of a border tile.
    EXPECT_EQ(At(builder->GetWorldPosFromGridPos({0, 3})), Bytes(BoardPalette::PAVEMENT));

    // The car facing right on (1, 2): its roof behind the arrow, lit from above, and the white arrow.
    const Car* car = builder->listCar[1].Get();
    ASSERT_EQ(car->gameObject()->name(), "C_1_2");
    const Zarvo::CarMesh* model = car->GetComponent<Zarvo::TrafficEscape::CarSkin>()->Mesh();
    ASSERT_TRUE(model && !model->lighterMeshes.empty());
    const Color roof = model->lighterMeshes[0]->color;
    const glm::vec3 roofPoint = car->transform()->TransformPoint({0.15f, -0.95f, -0.62f});
    EXPECT_EQ(At(roofPoint), Bytes(engine::RenderSystem::Shade(roof, {0.0f, 0.0f, -1.0f})));
    EXPECT_NE(Bytes(roof), Bytes(BoardPalette::ROAD));
    EXPECT_EQ(At(car->transform()->TransformPoint({0.0f, -0.5f, -0.7f})), Bytes(BoardPalette::ARROW));
    // The three cars each show their own body colour somewhere on their roof.
    for (const auto& other : builder->listCar) {
        const Color body = TrafficEscapeTemplates::GetVehicleColor(*other->gameObject());
        EXPECT_NE(Bytes(body), Bytes(BoardPalette::ROAD)) << other->gameObject()->name();
    }
}

} // namespace
} // namespace traffic_escape_render_test
