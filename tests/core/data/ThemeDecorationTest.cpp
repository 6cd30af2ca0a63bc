// Decoration placement on a themed board: spawn limits, the draw order of the seeded generator and
// the copy made from the template.
#include <gtest/gtest.h>

#include <vector>

#include "core/data/ThemeData.h"
#include "core/util/RandomPro.h"
#include "engine/Transform.h"
#include "tests/engine/EngineFixture.h"

namespace Zarvo {
namespace {

// EngineFixture supplies the scene and the log check that the instantiation tests use; the tests
// that only pick a decoration need neither.
class ThemeDecorationTest : public enginetest::EngineFixture {};

// Builds one candidate with no spawns counted yet. Equal lo and hi fix the scale, though a scale
// is still drawn.
DecorationData Decoration(const char* id, int maxSpawn, DecorationRotation rotation, float lo = 0.5f,
                          float hi = 1.5f) {
    DecorationData data;
    data.decoration = id;
    data.maxSpawn = maxSpawn;
    data.rotation = rotation;
    data.scaleRange = {lo, hi};
    return data;
}

// Two generators start from the same seed: one goes into PickDecoration, the other repeats by hand
// the draws it should make. A changed order, or one draw more or less, would alter every board
// built from a known seed.
TEST_F(ThemeDecorationTest, DrawsCandidateScaleAndAngleInThatOrder) {
    const struct {
        DecorationRotation rotation;
        int seed;
    } cases[] = {{DecorationRotation::None, 3},
                 {DecorationRotation::DivisibleBy90, 4},
                 {DecorationRotation::Random, 5}};
    for (const auto& c : cases) {
        ThemeData theme;
        // Six spots cannot use up a limit of 10, so both entries stay candidates and the drawn
        // number is also the index into decorations. The different scale ranges reveal a scale
        // taken from the wrong entry.
        theme.decorations = {Decoration("a", 10, c.rotation), Decoration("b", 10, c.rotation, 2.0f, 3.0f)};
        RandomPro random(c.seed);
        RandomPro expected(c.seed);
        for (int spot = 0; spot < 6; ++spot) {
            const auto placement = theme.PickDecoration(random, {1.0f, 2.0f, 3.0f});
            ASSERT_TRUE(placement.has_value());
            // The upper bound of the integer Range is exclusive, so this gives 0 or 1.
            const int index = expected.Range(0, 2);
            const DecorationData& pick = theme.decorations[index];
            const float s = expected.Range(pick.scaleRange.x, pick.scaleRange.y);
            // Without rotation the angle is fixed at -90 and nothing is drawn for it.
            float angle = -90.0f;
            // Draws 0 to 3, which gives 0, 90, 180 or 270 degrees.
            if (c.rotation == DecorationRotation::DivisibleBy90)
                angle = static_cast<float>(expected.Range(0, 4) * 90);
            if (c.rotation == DecorationRotation::Random) angle = static_cast<float>(expected.Range(0, 360));

            EXPECT_EQ(placement->decorationIndex, index);
            EXPECT_EQ(placement->decoration, pick.decoration);
            EXPECT_EQ(placement->position, glm::vec3(1.0f, 2.0f, 3.0f));
            EXPECT_EQ(placement->localScale, glm::vec3(s, s, s));
            EXPECT_EQ(placement->eulerAngles, glm::vec3(angle, -90.0f, 90.0f));
        }
        // Both generators made the same draws, so they stay in step.
        EXPECT_EQ(random.Range(0, 1000000), expected.Range(0, 1000000));
    }
}

TEST_F(ThemeDecorationTest, MaxSpawnLimitsCopiesPerBoardAndClearDataStartsAnew) {
    ThemeData theme;
    theme.decorations = {Decoration("limited", 5, DecorationRotation::None),
                         Decoration("other", 100, DecorationRotation::None)};
    RandomPro random(42);
    int limited = 0;
    // 200 spots are enough for any seed: at worst "other" takes its 100 copies first and "limited"
    // fills the next five spots, 105 in all.
    for (int spot = 0; spot < 200 && limited < 5; ++spot) {
        if (theme.PickDecoration(random, {})->decorationIndex == 0) ++limited;
    }
    ASSERT_EQ(limited, 5);
    // The sixth and later spots draw only among the others.
    for (int more = 0; more < 20; ++more)
        EXPECT_EQ(theme.PickDecoration(random, {})->decorationIndex, 1);
    EXPECT_EQ(theme.decorations[0].currentSpawnCount, 5);

    theme.ClearData();
    // Only the counters go back to zero; the limits remain, so the same theme can serve the next
    // board.
    EXPECT_EQ(theme.decorations[0].currentSpawnCount, 0);
    EXPECT_EQ(theme.decorations[1].currentSpawnCount, 0);
}

TEST_F(ThemeDecorationTest, NoCandidateMeansNoDecorationAndNoDraw) {
    ThemeData theme;
    // The first pick uses the only copy of "a", and a limit of 0 keeps "zero" out from the start,
    // so no candidate is left after one pick.
    theme.decorations = {Decoration("a", 1, DecorationRotation::Random),
                         Decoration("zero", 0, DecorationRotation::Random)};
    RandomPro random(9);
    ASSERT_TRUE(theme.PickDecoration(random, {}).has_value());
    // Repeats the three draws of the one successful pick. The candidate is drawn even when there
    // is just one to choose from.
    RandomPro reference(9);
    reference.Range(0, 1);
    reference.Range(0.5f, 1.5f);
    reference.Range(0, 360);
    EXPECT_FALSE(theme.PickDecoration(random, {}).has_value());
    EXPECT_EQ(theme.InstantiateDecoration(random, nullptr, {}), nullptr);
    // The next numbers agree only while both generators are at the same point, which shows that
    // neither failed call used up a draw.
    EXPECT_EQ(random.Range(0, 1000000), reference.Range(0, 1000000));

    ThemeData empty;
    EXPECT_FALSE(empty.PickDecoration(random, {}).has_value());
}

TEST_F(ThemeDecorationTest, SameSeedGivesTheSameBoard) {
    ThemeData theme;
    theme.decorations = {Decoration("a", 3, DecorationRotation::Random),
                         Decoration("b", 4, DecorationRotation::DivisibleBy90),
                         Decoration("c", 2, DecorationRotation::None)};
    // Each board gets its own copy of the theme with cleared counters. Without that, the first
    // board would use up the limits and the second would come out empty.
    const auto board = [&theme](int seed) {
        ThemeData copy = theme;
        copy.ClearData();
        RandomPro random(seed);
        std::vector<DecorationPlacement> out;
        for (int spot = 0; spot < 12; ++spot) {
            // A spot with no candidate left yields no placement and is left out of the result.
            if (auto placement = copy.PickDecoration(random, {static_cast<float>(spot), 0.0f, 0.0f}))
                out.push_back(*placement);
        }
        return out;
    };
    const auto first = board(77);
    const auto second = board(77);
    ASSERT_EQ(first.size(), 9u); // 3 + 4 + 2 copies, then the spots stay empty
    // Equal sizes are asserted first because the loop indexes both vectors.
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].decorationIndex, second[i].decorationIndex);
        EXPECT_EQ(first[i].localScale, second[i].localScale);
        EXPECT_EQ(first[i].eulerAngles, second[i].eulerAngles);
    }
}

TEST_F(ThemeDecorationTest, InstantiateMakesTheCopyUnderTheParentAtItsPose) {
    // The key must match the decoration string of the theme entry, which is how the template is
    // found.
    engine::Templates::Register("decorations/tree",
                                [](engine::Scene& s) { return s.CreateGameObject("Tree"); });
    engine::GameObject* parent = scene->CreateGameObject("Decorations");
    // The parent stands away from the origin to tell world from local coordinates: a spot at x = 3
    // taken as local would end up at 13.
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});

    ThemeData theme;
    theme.decorations = {Decoration("decorations/tree", 5, DecorationRotation::DivisibleBy90, 2.0f, 2.0f)};
    RandomPro random(1);
    RandomPro expected(1);
    // Skips the candidate and scale draws so that the next one is the angle. The scale range of 2
    // to 2 still costs a draw.
    expected.Range(0, 1);
    expected.Range(2.0f, 2.0f);
    const float angle = static_cast<float>(expected.Range(0, 4) * 90);

    engine::GameObject* copy = theme.InstantiateDecoration(random, parent->transform(), {3.0f, 1.0f, -2.0f});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->name(), "Tree(Clone)");
    const glm::vec3 position = copy->transform()->position();
    EXPECT_NEAR(position.x, 3.0f, 1e-5f);
    EXPECT_NEAR(position.y, 1.0f, 1e-5f);
    EXPECT_NEAR(position.z, -2.0f, 1e-5f);
    EXPECT_EQ(copy->transform()->localScale(), glm::vec3(2.0f));
    const glm::quat want = engine::Transform::Euler({angle, -90.0f, 90.0f});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(copy->transform()->rotation(), want)), 1.0f, 1e-5f);
    EXPECT_EQ(theme.decorations[0].currentSpawnCount, 1);
}

TEST_F(ThemeDecorationTest, UnknownTemplateStillCountsThePick) {
    ThemeData theme;
    theme.decorations = {Decoration("decorations/missing", 2, DecorationRotation::None)};
    RandomPro random(5);
    EXPECT_EQ(theme.InstantiateDecoration(random, nullptr, {}), nullptr);
    // The pick is counted before the template is looked up, so a missing template uses up one of
    // the allowed copies although nothing appears on the board.
    EXPECT_EQ(theme.decorations[0].currentSpawnCount, 1);
    EXPECT_TRUE(Logged(engine::LogType::Error, "decorations/missing"));
}

} // namespace
} // namespace Zarvo
