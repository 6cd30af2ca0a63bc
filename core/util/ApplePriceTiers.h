#pragma once
// The table of store price tiers: tier 0 is free, tiers 1 to 87 run from 1 to 1000 whole dollars, each
// shown as "Tier N - USD x.99". Built once, on first use.
#include <array>
#include <string>

namespace Zarvo {

class ApplePriceTiers {
public:
    static constexpr int kNumTiers = 88;

    ApplePriceTiers() = delete;

    static const std::array<std::string, kNumTiers>& Strings();
    static const std::array<int, kNumTiers>& RoundedDollars();
    // The tier's whole-dollar amount minus 0.01, or 0 for a free tier; 0 (and an error logged) for a tier
    // outside the table.
    static float ActualDollarsForAppleTier(int tier);
    static std::string CreateApplePriceTierString(int tier, int roundedDollars);
    static void GenerateAppleTierData();
};

} // namespace Zarvo
