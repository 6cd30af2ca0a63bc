#pragma once
// The mobile attribution SDK: only events with a token in DictEvent go out, unique ones once per device,
// with the pushed value as USD revenue for the events of the revenue list. The parameters are never
// sent. The SDK keeps its own queue, so events are handed over also before InitAdjust.
#include <map>
#include <optional>
#include <vector>

#include "services/analytics/BaseAnalyticModule.h"

namespace Zarvo {

class IDataService;

class AdjustAnalyticModule : public BaseAnalyticModule {
public:
    explicit AdjustAnalyticModule(const std::filesystem::path& dataDir)
        : BaseAnalyticModule(dataDir, "attribution") {}

    std::optional<std::map<std::string, std::string>> DictEvent;
    std::vector<std::string> m_ListEventRev;

    // Starts the SDK with the app id of this platform; sandbox when the plain store's "ADJUST_SAND_BOX"
    // is 1. The app id is never logged.
    void InitAdjust(const std::string& androidID, const std::string& iosID, IDataService& plainStore);
    void SetListEventRev(std::vector<std::string> list) { m_ListEventRev = std::move(list); }
    bool IsStarted() const { return m_IsStarted; }
    bool IsSandbox() const { return m_IsSandbox; }

    void PushCachedEvents() override {}
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(const std::string&, const std::string&) override {}

private:
    bool m_IsStarted = false;
    bool m_IsSandbox = false;
};

} // namespace Zarvo
