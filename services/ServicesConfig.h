#pragma once
// The services hub's configuration record (resources/config/ServicesConfig.json and the event table in
// AdjustAnalyticEventConfig.json).
#include <memory>
#include <string>

#include "services/analytics/AdjustAnalyticEventConfig.h"

namespace Zarvo {

// Where the hub runs. Editor: the mocks alone, no SDK starts. Device: the consent chain and the SDK
// starts run against the simulators of services/sim.
enum class ServicesProfile { Editor, Device };

struct PlatformConfig {
    std::string androidID;
    std::string iosID;
};

struct ServicesConfig {
    // Off: ads run on the simulated network. On: a rewarded offer pays at once and no interstitial shows.
    bool isNoAds = false;
    std::string privacyPolicyUrl;
    std::string firebaseSDKVersion = "simulated";
    PlatformConfig adjustConfig;
    // The analytics event table; none means no attribution events and no milestones.
    std::shared_ptr<const AdjustAnalyticEventConfig> adjustEventConfig;
};

} // namespace Zarvo
