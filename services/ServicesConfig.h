#pragma once
// The services hub's configuration record: resources/config/ServicesConfig.json, with the analytics event
// table of AdjustAnalyticEventConfig.json (LoadServicesConfig reads both).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "services/abtest/ABTestConfig.h"
#include "services/analytics/AdjustAnalyticEventConfig.h"

namespace Zarvo {

// Where the hub runs. Editor: the mocks alone, no SDK starts. Device: the consent chain and the SDK
// starts run against the simulators of services/sim.
enum class ServicesProfile { Editor, Device };

struct PlatformConfig {
    std::string androidID;
    std::string iosID;

    template <class V> void Visit(V& v) {
        v("androidID", androidID);
        v("iosID", iosID);
    }
};

struct VersionConfig {
    std::string version = "1.0.0";
    std::string abTest = "AB_20220414"; // the key of the A/B test this platform's build runs

    template <class V> void Visit(V& v) {
        v("version", version);
        v("abTest", abTest);
    }
};

struct ServicesConfig {
    bool isVersionByPlatform = false;
    std::string platform = "android";
    VersionConfig versionAndroid;
    VersionConfig versionIOS;
    std::vector<ABTestConfig> abTestConfigs;
    // Off: ads run on the simulated network. On: a rewarded offer pays at once and no interstitial shows.
    bool isNoAds = false;
    std::string privacyPolicyUrl;
    std::string emailSupport;
    std::string firebaseSDKVersion = "simulated";
    PlatformConfig adjustConfig;
    // The analytics event table; none means no attribution events and no milestones.
    std::shared_ptr<const AdjustAnalyticEventConfig> adjustEventConfig;

    // The tests in asset order; with isVersionByPlatform only those meant for this platform.
    std::vector<ABTestConfig> GetListAbTestConfig() const;
    // With isVersionByPlatform, only the test this platform's build names stays active.
    void SetActiveAbByVersion();
    const VersionConfig& GetPlatformVersion() const { return GetPlatformVersion(platform); }
    const VersionConfig& GetPlatformVersion(const std::string& platformName) const;

    template <class V> void Visit(V& v) {
        v("isVersionByPlatform", isVersionByPlatform);
        v("platform", platform);
        v("versionAndroid", versionAndroid);
        v("versionIOS", versionIOS);
        v("abTestConfigs", abTestConfigs);
        v("IsNoAds", isNoAds);
        v("privacyPolicy", privacyPolicyUrl);
        v("emailSupport", emailSupport);
        v("firebaseSDKVersion", firebaseSDKVersion);
        v("adjustConfig", adjustConfig);
    }
};

// ServicesConfig.json and AdjustAnalyticEventConfig.json under <resourceRoot>/config. A missing or broken
// file, or an A/B test that cannot be assigned, throws ConfigError naming the file and the field.
ServicesConfig LoadServicesConfig(const std::filesystem::path& resourceRoot);

// Dotted versions of two to four numbers compared part by part; a missing part is lower than any present
// one ("1.0" < "1.0.0"). Text that is no such version throws std::invalid_argument.
struct CompareVersion {
    static bool IsHigher(const std::string& version, const std::string& compareVersion);
    static bool IsLower(const std::string& version, const std::string& compareVersion);
    static bool IsEqual(const std::string& version, const std::string& compareVersion);
    static bool IsHigherOrEqual(const std::string& version, const std::string& compareVersion);
    static bool IsLowerOrEqual(const std::string& version, const std::string& compareVersion);
    // -1, 0 or 1.
    static int Compare(const std::string& version, const std::string& compareVersion);
};

} // namespace Zarvo
