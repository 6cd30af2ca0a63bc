/*
 * Checks the price table for tiers 0 to 87: whole-dollar amounts, label texts and real prices,
 * where a paid tier costs its rounded amount less one cent.
 */
#include "core/util/ApplePriceTiers.h"

#include <gtest/gtest.h>

namespace {

using Zarvo::ApplePriceTiers;

TEST(ApplePriceTiers, AmountsFollowTheSteps) {
    const auto& dollars = ApplePriceTiers::RoundedDollars();
    struct Case {
        int tier;
        int amount;
    };
    // The cases sit on both sides of each change of step: 50 to 51 starts steps of 5, 60 to 61
    // steps of 10, 77 to 78 steps of 50, and 82 to 83 steps of 100.
    const Case cases[] = {{0, 0},    {1, 1},    {50, 50},  {51, 55},  {60, 100}, {61, 110},
                          {62, 120}, {63, 125}, {64, 130}, {68, 170}, {69, 175}, {70, 180},
                          {77, 250}, {78, 300}, {82, 500}, {83, 600}, {87, 1000}};
    for (const Case& c : cases)
        EXPECT_EQ(dollars[c.tier], c.amount) << "tier " << c.tier;
    for (int t = 2; t < ApplePriceTiers::kNumTiers; ++t) {
        if (t == 63 || t == 64 || t == 69 || t == 70) continue; // the two in-between tiers
        EXPECT_GT(dollars[t], dollars[t - 1]) << "tier " << t;
    }
}

TEST(ApplePriceTiers, Texts) {
    const auto& strings = ApplePriceTiers::Strings();
    EXPECT_EQ(strings[0], "Free");
    EXPECT_EQ(strings[1], "Tier 1 - USD 0.99");
    EXPECT_EQ(strings[63], "Tier 63 - USD 124.99");
    EXPECT_EQ(strings[87], "Tier 87 - USD 999.99");
    // The amount comes from the caller, not from the table: 10 prints as 9.99 even for tier 5.
    EXPECT_EQ(ApplePriceTiers::CreateApplePriceTierString(5, 10), "Tier 5 - USD 9.99");
}

TEST(ApplePriceTiers, ActualDollars) {
    // Floats near 999.99 lie about 0.00006 apart, so the tolerance is wider here than for 0.99.
    EXPECT_NEAR(ApplePriceTiers::ActualDollarsForAppleTier(87), 999.99f, 1e-3f);
    EXPECT_NEAR(ApplePriceTiers::ActualDollarsForAppleTier(1), 0.99f, 1e-6f);
    // The free tier is exactly 0, not minus one cent. Tiers out of range give 0 as well, so the
    // result alone cannot tell the two apart.
    EXPECT_EQ(ApplePriceTiers::ActualDollarsForAppleTier(0), 0.0f);
    EXPECT_EQ(ApplePriceTiers::ActualDollarsForAppleTier(88), 0.0f);
    EXPECT_EQ(ApplePriceTiers::ActualDollarsForAppleTier(-1), 0.0f);
}

} // namespace
