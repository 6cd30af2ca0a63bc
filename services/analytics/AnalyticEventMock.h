#pragma once
// The logging sink: every event goes to the engine's log and to analytics/log.jsonl unchanged.
#include "services/analytics/BaseAnalyticModule.h"

namespace Zarvo {

class AnalyticEventMock : public BaseAnalyticModule {
public:
    explicit AnalyticEventMock(const std::filesystem::path& dataDir) : BaseAnalyticModule(dataDir, "log") {}

    void PushCachedEvents() override {}
    void PushEvent(const std::string& eventName, float value, const AnalyticParams& param) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
};

} // namespace Zarvo
