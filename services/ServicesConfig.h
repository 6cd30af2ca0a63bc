#pragma once
// The services hub's configuration record, set in the scene.
#include <string>

namespace Zarvo {

struct ServicesConfig {
    // Off: ads run on the simulated network. On: a rewarded offer pays at once and no interstitial shows.
    bool isNoAds = false;
    std::string privacyPolicyUrl;
};

} // namespace Zarvo
