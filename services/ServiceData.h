#pragma once
// The services' saved record, under "ServiceData" in the enciphered store: the ad switches and the ad
// revenue sums (USD) that the analytics report.
#include <map>
#include <string>

#include "core/framework/IData.h"
#include "services/RevAdType.h"

namespace Zarvo {

class ServiceData : public IData {
public:
    bool isNoAds = false;                  // no interstitials, no banner
    bool isNoAdsReward = false;            // rewarded offers pay at once, without an ad
    bool isInterFallbackForReward = false; // an interstitial may stand in for a missing rewarded ad
    float revTotalAd = 0.0f;               // every ad kind
    float revInterAd = 0.0f;
    float revRewardAd = 0.0f;
    float revBannerAd = 0.0f;
    float lastRevFBPurchase = 0.0f; // revTotalAd at the last revenue purchase report
    // "<kind>_<milestone>" -> the kind's revenue when that milestone was last reported
    std::map<std::string, float> dictLastRevMilestone;

    // The kind's revenue now.
    float RevenueOf(RevAdType type) const {
        switch (type) {
        case RevAdType::BANNER:
            return revBannerAd;
        case RevAdType::INTER:
            return revInterAd;
        case RevAdType::REWARD:
            return revRewardAd;
        case RevAdType::INTER_N_REWARD:
            return revInterAd + revRewardAd;
        }
        return 0.0f;
    }
    static std::string MilestoneKey(RevAdType type, int milestone) {
        return std::to_string(static_cast<int>(type)) + "_" + std::to_string(milestone);
    }
    // The kind's revenue since this milestone was last reported (all of it before the first).
    float GetValueToSumRevAd(RevAdType type, int milestone) const {
        const auto it = dictLastRevMilestone.find(MilestoneKey(type, milestone));
        return RevenueOf(type) - (it == dictLastRevMilestone.end() ? 0.0f : it->second);
    }
    void SetValueToSumRevAd(RevAdType type, int milestone) {
        dictLastRevMilestone[MilestoneKey(type, milestone)] = RevenueOf(type);
    }
    // The total since the last purchase report, which this call becomes.
    float GetRevFBPurchaseValueToSum() {
        const float value = revTotalAd - lastRevFBPurchase;
        lastRevFBPurchase = revTotalAd;
        return value;
    }

    template <class V> void Visit(V& v) {
        v("isNoAds", isNoAds);
        v("isNoAdsReward", isNoAdsReward);
        v("isInterFallbackForReward", isInterFallbackForReward);
        v("revTotalAd", revTotalAd);
        v("revInterAd", revInterAd);
        v("revRewardAd", revRewardAd);
        v("revBannerAd", revBannerAd);
        v("lastRevFBPurchase", lastRevFBPurchase);
        v("dictLastRevMilestone", dictLastRevMilestone);
    }
};

} // namespace Zarvo
