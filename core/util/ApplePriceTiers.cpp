/*
 * Fills two parallel arrays, labels and whole dollars, indexed by tier. The array accessors run
 * the generator first, so callers need no set-up call, and the built flag turns later runs into a
 * quick return.
 */
#include "core/util/ApplePriceTiers.h"

#include <cstdio>

#include "engine/Log.h"

namespace Zarvo {

namespace {

struct Tables {
    bool built = false;
    std::array<std::string, ApplePriceTiers::kNumTiers> strings;
    std::array<int, ApplePriceTiers::kNumTiers> dollars{};
};

Tables& Data() {
    static Tables s_Tables;
    return s_Tables;
}

} // namespace

const std::array<std::string, ApplePriceTiers::kNumTiers>& ApplePriceTiers::Strings() {
    GenerateAppleTierData();
    return Data().strings;
}

const std::array<int, ApplePriceTiers::kNumTiers>& ApplePriceTiers::RoundedDollars() {
    GenerateAppleTierData();
    return Data().dollars;
}

float ApplePriceTiers::ActualDollarsForAppleTier(int tier) {
    if (tier < 0 || tier >= kNumTiers) {
        engine::Debug::LogError("ApplePriceTiers: no tier " + std::to_string(tier));
        return 0.0f;
    }
    const int dollars = RoundedDollars()[static_cast<size_t>(tier)];
    // Tier 10 holds 10 dollars and gives 9.99; a free tier must skip the subtraction or it would
    // come out as -0.01.
    return dollars == 0 ? 0.0f : static_cast<float>(dollars) - 0.01f;
}

std::string ApplePriceTiers::CreateApplePriceTierString(int tier, int roundedDollars) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Tier %d - USD %.2f", tier,
                  static_cast<double>(roundedDollars) - 0.01);
    return buffer;
}

void ApplePriceTiers::GenerateAppleTierData() {
    Tables& data = Data();
    if (data.built) return;
    data.built = true;
    // Written by hand, since the formatter would label 0 dollars as -0.01.
    data.strings[0] = "Free";
    data.dollars[0] = 0;
    int amount = 1;
    for (int tier = 1; tier < kNumTiers; ++tier) {
        int dollars;
        // Two tiers sit between the steps and do not advance the run.
        if (tier == 63) {
            dollars = 125;
        } else if (tier == 69) {
            dollars = 175;
        } else {
            // The amount is taken before the step is added, so a threshold affects the next tier:
            // tier 50 gives 50 and tier 51 gives 55. Tier 62 gives 120 and tier 64 gives 130, as
            // tier 63 leaves the run alone.
            dollars = amount;
            if (tier >= 82)
                amount += 100;
            else if (tier >= 77)
                amount += 50;
            else if (tier >= 60)
                amount += 10;
            else if (tier >= 50)
                amount += 5;
            else
                amount += 1;
        }
        data.dollars[static_cast<size_t>(tier)] = dollars;
        data.strings[static_cast<size_t>(tier)] = CreateApplePriceTierString(tier, dollars);
    }
}

} // namespace Zarvo
