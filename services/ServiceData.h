#pragma once
// The services' saved record, under "ServiceData" in the enciphered store. This build holds the ad
// switches; the revenue sums and the rest arrive with the services.
#include "core/framework/IData.h"

namespace Zarvo {

class ServiceData : public IData {
public:
    bool isNoAds = false;                  // no interstitials, no banner
    bool isNoAdsReward = false;            // rewarded offers pay at once, without an ad
    bool isInterFallbackForReward = false; // an interstitial may stand in for a missing rewarded ad

    template <class V>

    void Visit(V& v) {
        v("isNoAds", isNoAds);
        v("isNoAdsReward", isNoAdsReward);
        v("isInterFallbackForReward", isInterFallbackForReward);
    }
};

} // namespace Zarvo
