#pragma once
// The social SDK's app events: sent unchanged once the SDK reports itself initialised, held until then.
// No ignore list, no unique check, no renaming.
#include <vector>

#include "services/analytics/BaseAnalyticModule.h"

namespace Zarvo {

class SdkSimulator;

struct AnalyticEventData {
    std::string eventName;
    float value = 1.0f;
    AnalyticParams param;
};

class FBAnalyticEvent : public BaseAnalyticModule {
public:
    FBAnalyticEvent(const std::filesystem::path& dataDir, const SdkSimulator& sdk)
        : BaseAnalyticModule(dataDir, "social"), m_Sdk(sdk) {}

    void PushCachedEvents() override;
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(const std::string&, const std::string&) override {}
    size_t CachedCount() const { return m_ListCachedEvents.size(); }
    // A purchase of the given worth, once the SDK is initialised; false (nothing sent) before.
    bool LogPurchase(double value, const std::string& currency);

private:
    const SdkSimulator& m_Sdk;
    std::vector<AnalyticEventData> m_ListCachedEvents;
};

} // namespace Zarvo
