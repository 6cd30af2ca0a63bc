/*
 * Loads the services' settings, checks the A/B tests in them and answers questions about platform
 * and version. Loading stops with an exception at the first bad test, so a returned config holds
 * only tests that passed validation and have distinct names. The version comparisons all rest on
 * Compare, which splits both texts into numbers and throws when either is malformed.
 */
#include "services/ServicesConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "core/data/ConfigLoader.h"
#include "services/abtest/AnalyticABTestModule.h"

namespace Zarvo {

namespace {
std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Splits "1.20.3" into 1, 20 and 3. Accepts two to four parts and throws std::invalid_argument for
// anything else.
std::vector<long long> Parts(const std::string& version) {
    std::vector<long long> parts;
    size_t from = 0;
    while (true) {
        const size_t dot = version.find('.', from);
        const std::string part =
            version.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        long long value = 0;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end pointer check rejects trailing text such as "2b", which from_chars would read as
        // 2. Empty parts ("1..2", "1.2."), negative numbers and numbers too large for long long
        // fail here too.
        if (part.empty() || result.ec != std::errc() || result.ptr != part.data() + part.size() || value < 0)
            throw std::invalid_argument("not a version: '" + version + "'");
        parts.push_back(value);
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) throw std::invalid_argument("not a version: '" + version + "'");
    return parts;
}
} // namespace

// Returns copies, so changing the list leaves the config untouched. The platform filter applies
// only with isVersionByPlatform.
std::vector<ABTestConfig> ServicesConfig::GetListAbTestConfig() const {
    std::vector<ABTestConfig> list;
    for (const ABTestConfig& test : abTestConfigs)
        if (!isVersionByPlatform || test.IsPlatform(platform)) list.push_back(test);
    return list;
}

// Overwrites every test's IsActive flag: the test named by the platform's version entry goes on
// and the others go off, all of them if no name matches.
void ServicesConfig::SetActiveAbByVersion() {
    if (!isVersionByPlatform) return;
    const std::string& wanted = GetPlatformVersion().abTest;
    for (ABTestConfig& test : abTestConfigs)
        test.IsActive = test.KeyName == wanted;
}

// Letter case does not matter, and every name other than "ios" gets the Android entry.
const VersionConfig& ServicesConfig::GetPlatformVersion(const std::string& platformName) const {
    return Lower(platformName) == "ios" ? versionIOS : versionAndroid;
}

ServicesConfig LoadServicesConfig(const std::filesystem::path& resourceRoot) {
    const ConfigLoader loader(resourceRoot);
    ServicesConfig config = loader.Load<ServicesConfig>("ServicesConfig");
    config.adjustEventConfig = std::make_shared<const AdjustAnalyticEventConfig>(
        loader.Load<AdjustAnalyticEventConfig>("AdjustAnalyticEventConfig"));
    std::vector<std::string> keys;
    for (size_t i = 0; i < config.abTestConfigs.size(); ++i) {
        const ABTestConfig& test = config.abTestConfigs[i];
        // The index goes into the error text, so a fault in the second test reads
        // abTestConfigs[1].
        const std::string field = "abTestConfigs[" + std::to_string(i) + "]";
        const std::vector<std::string> problems = AnalyticABTestModule::Validate(test);
        if (!problems.empty())
            throw ConfigError(ConfigLoader::AssetFile(resourceRoot, "ServicesConfig").string() +
                              ": field \"" + field + "\": " + problems.front());
        // Names must be unique because SetActiveAbByVersion picks by name and would switch on
        // both.
        if (std::find(keys.begin(), keys.end(), test.KeyName) != keys.end())
            throw ConfigError(ConfigLoader::AssetFile(resourceRoot, "ServicesConfig").string() +
                              ": field \"" + field + ".KeyName\": a second test named " + test.KeyName);
        keys.push_back(test.KeyName);
    }
    return config;
}

// Returns -1, 0 or 1 from the first part that differs. Parts compare as numbers, so "1.10" is
// above "1.9".
int CompareVersion::Compare(const std::string& version, const std::string& compareVersion) {
    const std::vector<long long> a = Parts(version);
    const std::vector<long long> b = Parts(compareVersion);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // A missing part is lower than any present one.
        const long long x = i < a.size() ? a[i] : -1;
        // Parsed parts are never negative, so -1 sorts below even a 0: "1.2" is lower than
        // "1.2.0", not equal to it.
        const long long y = i < b.size() ? b[i] : -1;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// In this and the following tests, version is the left side: IsHigher("1.3", "1.2") is true.
bool CompareVersion::IsHigher(const std::string& version, const std::string& compareVersion) {
    return Compare(version, compareVersion) > 0;
}
bool CompareVersion::IsLower(const std::string& version, const std::string& compareVersion) {
    return Compare(version, compareVersion) < 0;
}
bool CompareVersion::IsEqual(const std::string& version, const std::string& compareVersion) {
    return Compare(version, compareVersion) == 0;
}
bool CompareVersion::IsHigherOrEqual(const std::string& version, const std::string& compareVersion) {
    return Compare(version, compareVersion) >= 0;
}
bool CompareVersion::IsLowerOrEqual(const std::string& version, const std::string& compareVersion) {
    return Compare(version, compareVersion) <= 0;
}

} // namespace Zarvo
