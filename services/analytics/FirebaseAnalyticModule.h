#pragma once
// The product-analytics SDK. Until its set-up module is ready every event and user property is held;
// then events on the ignore list are dropped, unique events go out once per device, blanks and dashes in
// names become underscores, a "level" parameter becomes the event's value, and the parameters go out
// typed (ints, floats, texts; bools as 1 or 0) after the standard value and currency.
#include <vector>

#include "services/analytics/BaseAnalyticModule.h"
#include "services/analytics/FBAnalyticEvent.h"

namespace Zarvo {

class ISetUpSdkService;

class FirebaseAnalyticModule : public BaseAnalyticModule {
public:
    FirebaseAnalyticModule(const std::filesystem::path& dataDir, const ISetUpSdkService& sdk,
                           std::vector<std::string> ignoredEvents)
        : BaseAnalyticModule(dataDir, "product"), m_FirebaseSDK(sdk),
          m_ListIgnoredEvent(std::move(ignoredEvents)) {}

    void PushCachedEvents() override;
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
    size_t CachedCount() const { return m_ListCachedEvents.size(); }

    static std::string SdkEventName(const std::string& eventName);

private:
    const ISetUpSdkService& m_FirebaseSDK;
    std::vector<AnalyticEventData> m_ListCachedEvents;
    // In the order first set; a later value of one name replaces the earlier.
    std::vector<std::pair<std::string, std::string>> m_CacheSetProperty;
    std::vector<std::string> m_ListIgnoredEvent;
};

} // namespace Zarvo
