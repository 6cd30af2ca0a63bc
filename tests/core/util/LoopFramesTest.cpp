// Frame loops, auto-rotation and the scrolling background: the small per-frame components.
#include "core/util/LoopFrames.h"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/util/AutoRotate.h"
#include "core/util/ScrollBackground.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::UI::Sprite;

// Puts the renderer, the image and the frame loop on one object, so that both outputs of the same
// loop can be compared. The tests of the loop set fps themselves.
class LoopFramesTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        // The scene comes from the base fixture, so its set-up runs before objects are made in it.
        SceneTest::SetUp();
        object = scene->CreateGameObject("Loop");
        renderer = object->AddComponent<engine::SpriteRenderer>();
        image = object->AddComponent<engine::UI::Image>();
        loop = object->AddComponent<Zarvo::LoopFrames>();
        for (const char* name : {"f0", "f1", "f2"})
            loop->listFrames.push_back(Sprite::MakeRect(name));
    }
    // The frames shown, one entry per change, over n frames of dt.
    std::vector<std::string> Run(int n, double dt) {
        // Starts empty at each call, so a sprite still on view from an earlier call is reported
        // again as the first entry.
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            Frames(1, dt);
            const auto& s = renderer->sprite();
            const std::string name = s ? s->name : "";
            // Empty names are skipped until something is shown; after that a name is added when it
            // differs from the last. f0, f0, f1 gives {f0, f1}.
            if (shown.empty() ? !name.empty() : name != shown.back()) shown.push_back(name);
        }
        return shown;
    }

    engine::GameObject* object = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    engine::UI::Image* image = nullptr;
    Zarvo::LoopFrames* loop = nullptr;
};

TEST_F(LoopFramesTest, ThreeFramesShowInTurnOnTheRendererAndTheImage) {
    loop->fps = 60;
    // At 60 fps a change is due every 1/60 s and a step lasts 1/30 s, yet each step moves on by
    // one frame only, so no frame is skipped. The fourth entry is the wrap from f2 to f0.
    EXPECT_EQ(Run(4, 1.0 / 30.0), (std::vector<std::string>{"f0", "f1", "f2", "f0"}));
    EXPECT_EQ(image->sprite(), renderer->sprite());
}

TEST_F(LoopFramesTest, TheFrameRateSpacesTheChanges) {
    loop->fps = 10;
    EXPECT_EQ(Run(5, 1.0 / 60.0), std::vector<std::string>{}) << "a tenth of a second has not passed";
    // Five steps of 1/60 s made about 0.083 s; two more make about 0.117 s and pass the first
    // tenth.
    EXPECT_EQ(Run(2, 1.0 / 60.0), std::vector<std::string>{"f0"});
    EXPECT_EQ(Run(5, 1.0 / 60.0), std::vector<std::string>{"f0"}) << "no change before the next tenth";
}

TEST_F(LoopFramesTest, NoFrameRateOrNoFramesNeverChangesTheSprite) {
    // A rate of 0 has no finite interval and means no change at all. The second half has a valid
    // rate but no frames to choose from.
    loop->fps = 0;
    EXPECT_TRUE(Run(30, 1.0 / 30.0).empty());
    loop->fps = 60;
    loop->listFrames.clear();
    EXPECT_TRUE(Run(30, 1.0 / 30.0).empty());
}

TEST_F(LoopFramesTest, FramesFollowScaledTime) {
    loop->fps = 10;
    // Scaled time stands still, so thirty steps never reach the next tenth.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_TRUE(Run(30, 1.0 / 30.0).empty());
    // The time scale is global to the engine, so it is put back and not left at 0.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(LoopFramesTest, AutoRotateTurnsAboutItsOwnOrTheWorldAxes) {
    // Under a parent turned 90 degrees about z, the child's own y axis is the world's -x.
    engine::GameObject* parent = scene->CreateGameObject("Parent");
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    struct Case {
        Zarvo::AutoRotate::spaceEnum space;
        glm::vec3 worldAxis; // the world axis the child turned about
    };
    for (const Case& c : {Case{Zarvo::AutoRotate::spaceEnum::Local, {-1, 0, 0}},
                          Case{Zarvo::AutoRotate::spaceEnum::World, {0, 1, 0}}}) {
        engine::GameObject* child = scene->CreateGameObject("Child", parent->transform());
        auto* rotate = child->AddComponent<Zarvo::AutoRotate>();
        rotate->rotateVector = {0, 90, 0};
        rotate->rotateSpace = c.space;
        const glm::quat before = child->transform()->rotation();
        Frames(30, 1.0 / 30.0); // one second
        // turn * before is the new rotation, so the inverse on the right gives the turn in world
        // axes. With the operands swapped it would be in the child's own axes.
        const glm::quat turn = child->transform()->rotation() * glm::inverse(before);
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90.0f, 0.05f);
        const glm::vec3 axis = glm::axis(turn);
        // The dot product is 1 only for the same direction; a turn the opposite way gives -1 and
        // fails.
        EXPECT_NEAR(glm::dot(axis, c.worldAxis), 1.0f, 1e-3f) << static_cast<int>(c.space);
        scene->DestroyImmediate(child);
    }
}

TEST_F(LoopFramesTest, ScrollBackgroundMovesTheTextureWindowAndKeepsItsSize) {
    engine::GameObject* bg = scene->CreateGameObject("Background");
    auto* raw = bg->AddComponent<engine::UI::RawImage>();
    raw->SetUVRect({0.0f, 0.0f, 2.0f, 3.0f});
    auto* scroll = bg->AddComponent<Zarvo::ScrollBackground>();
    scroll->image = raw;
    scroll->x = 0.5f;
    scroll->y = -0.25f;
    // Twenty steps of 1/20 s make one second, so the offsets equal the speeds, 0.5 and -0.25.
    Frames(20, 1.0 / 20.0);
    EXPECT_NEAR(raw->uvRect().x, 0.5f, 1e-4f);
    EXPECT_NEAR(raw->uvRect().y, -0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(raw->uvRect().width, 2.0f);
    EXPECT_FLOAT_EQ(raw->uvRect().height, 3.0f);
}

} // namespace
