#pragma once
// The services hub's configuration record, set in the scene.
#include <string>

namespace Zarvo {

struct ServicesConfig {
    bool isNoAds = true; // no ad network on the desktop: every ad request completes at once
    std::string privacyPolicyUrl;
};

} // namespace Zarvo
