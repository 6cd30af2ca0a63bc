#pragma once
// One dated A/B test: its key ("AB_" + yyyymmdd), its variants (key + "_v" + version) with their weights,
// and how it is assigned.
#include <string>
#include <vector>

namespace Zarvo {

struct ABTestConfig {
    static constexpr const char* RESULT_PREFIX = "ResultAb";
    static constexpr const char* UPDATE_PREFIX = "UpdateAb";

    std::string KeyName;
    bool IsActive = true;
    bool IsOnlyNewInstall = false;
    bool IsOverride = false;
    std::vector<std::string> ListEventsAB;
    std::vector<int> ListRandomRatio;
    int DefaultValue = 0;
    bool IsForceValue = false;
    int ForceValue = 0;
    std::string platform;
    std::string customResultAction;
    std::string customUpdateAction;
    bool isSemiOverride = false;
    float percentOverride = 0.0f;

    // The number after the last "_" of the key; 0 when there is none.
    int Date() const;
    // The number after the last "v" of that variant's name; 0 when there is none.
    int GetVersion(int abValue) const;
    // True when either platform text is blank, else whether they match ignoring case.
    bool IsPlatform(const std::string& platformName) const;
    std::string GetUpdateAbTestAction() const;
    std::string GetResultAbTestAction() const;

    template <class V> void Visit(V& v) {
        v("KeyName", KeyName);
        v("IsActive", IsActive);
        v("IsOnlyNewInstall", IsOnlyNewInstall);
        v("IsOverride", IsOverride);
        v("ListEventsAB", ListEventsAB);
        v("ListRandomRatio", ListRandomRatio);
        v("DefaultValue", DefaultValue);
        v("IsForceValue", IsForceValue);
        v("ForceValue", ForceValue);
        v("platform", platform);
        v("customResultAction", customResultAction);
        v("customUpdateAction", customUpdateAction);
        v("isSemiOverride", isSemiOverride);
        v("percentOverride", percentOverride);
    }
};

} // namespace Zarvo
