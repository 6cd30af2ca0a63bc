// The shipped unpuzzle files on the mode's own model: every file 1..200 reads with the game's reader, is
// named by its number and is won by the solver within its budget; what the levels hold grows with their
// number (board size, rotators, hidden cars, parking, blocking), band by band.
#include "tools/UnpuzzleSetCheck.h"

#include <gtest/gtest.h>

#include <array>

namespace shippedunpuzzlesettest {
namespace {

using Zarvo::Tools::UnpuzzleFileCheck;
using Zarvo::Tools::UnpuzzleSetCheck;

TEST(ShippedUnpuzzleSet, EveryFileIsWonWithinItsBudgetAndTheLevelsGrowHarder) {
    const std::vector<UnpuzzleFileCheck> checks = UnpuzzleSetCheck::CheckAll(TE_RESOURCE_DIR);
    ASSERT_EQ(checks.size(), 200u);
    constexpr int BANDS = 4;
    struct Band {
        double cells = 0, rotators = 0, hidden = 0, parking = 0, depth = 0, slack = 0;
    };
    std::array<Band, BANDS> bands{};
    for (const UnpuzzleFileCheck& c : checks) {
        ASSERT_TRUE(c.isOk) << c.path << ": " << c.reason;
        EXPECT_LE(static_cast<int>(c.order.size()), c.movesLimit) << c.path;
        Band& b = bands[static_cast<size_t>((c.number - 1) * BANDS / 200)];
        b.cells += c.width * c.height;
        b.rotators += c.rotators;
        b.hidden += c.hidden;
        b.parking += c.parking;
        b.depth += c.depth;
        b.slack += c.movesLimit - static_cast<int>(c.order.size());
    }
    for (int i = 1; i < BANDS; ++i) {
        SCOPED_TRACE("band " + std::to_string(i));
        const Band& a = bands[static_cast<size_t>(i - 1)];
        const Band& b = bands[static_cast<size_t>(i)];
        EXPECT_GT(b.cells, a.cells);
        EXPECT_GE(b.rotators, a.rotators);
        EXPECT_GE(b.hidden, a.hidden);
        EXPECT_GE(b.parking, a.parking);
        EXPECT_GE(b.depth, a.depth);
        EXPECT_LE(b.slack, a.slack);
    }
}

} // namespace
} // namespace shippedunpuzzlesettest
