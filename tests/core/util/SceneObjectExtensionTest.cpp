// Layers set over an object tree.
#include "core/util/SceneObjectExtension.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tests/support/SceneFixture.h"

namespace {

class SceneObjectExtensionTest : public testsupport::SceneTest {};

TEST_F(SceneObjectExtensionTest, InactiveBranchesKeepTheirLayers) {
    engine::GameObject* root = scene->CreateGameObject("Car");
    engine::GameObject* body = scene->CreateGameObject("Body", root->transform());
    engine::GameObject* wheel = scene->CreateGameObject("Wheel", body->transform());
    engine::GameObject* off = scene->CreateGameObject("Off", root->transform());
    engine::GameObject* underOff = scene->CreateGameObject("UnderOff", off->transform());
    // Only Off itself is switched off. UnderOff keeps its own active flag but is inactive through
    // its parent, so it must be skipped too.
    off->SetActive(false);

    Zarvo::SceneObjectExtension::SetLayer(root, 8);
    EXPECT_EQ(root->layer(), 8);
    EXPECT_EQ(body->layer(), 8);
    EXPECT_EQ(wheel->layer(), 8);
    // Layer 0 is what both objects started with: the walk from the root reaches active descendants
    // such as Wheel, two levels down, and leaves this branch alone.
    EXPECT_EQ(off->layer(), 0);
    EXPECT_EQ(underOff->layer(), 0);

    // An inactive object itself takes the layer; nothing under it is active.
    Zarvo::SceneObjectExtension::SetLayer(off, 9);
    EXPECT_EQ(off->layer(), 9);
    EXPECT_EQ(underOff->layer(), 0);
    // A null object is accepted and does nothing that throws.
    EXPECT_NO_THROW(Zarvo::SceneObjectExtension::SetLayer(nullptr, 1));
}

} // namespace
