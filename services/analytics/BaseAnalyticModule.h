#pragma once
// Shared part of the analytics sinks: the event configuration, the unique-event record and the file
// each sink appends what it sends to.
#include <filesystem>
#include <memory>
#include <string>

#include "services/analytics/AnalyticSaveData.h"
#include "services/analytics/AnalyticsFile.h"
#include "services/analytics/IAnalyticEvent.h"

namespace Zarvo {

class BaseAnalyticModule : public IAnalyticEvent {
public:
    static constexpr const char* ON_ADD_ANALYTIC_SAVE_DATA = "Service.ON_ADD_ANALYTIC_SAVE_DATA";

    BaseAnalyticModule(const std::filesystem::path& dataDir, const std::string& sinkName)
        : m_File(dataDir, sinkName) {}

    void Init() override {}
    void Init(const AdjustAnalyticEventConfig* config) override { InitEventConfig(config); }
    bool IsDisable() const override { return m_IsDisable; }
    void SetIsDisable(bool isDisable) override { m_IsDisable = isDisable; }

    void InitEventConfig(const AdjustAnalyticEventConfig* config) { eventConfig = config; }
    const AnalyticsFile& File() const { return m_File; }

protected:
    // The record the pool holds (the hub puts the loaded one there).
    static AnalyticSaveData& AnalyticData();
    bool IsPushedUniqueEvent(const std::string& eventName, AnalyticDataParamType type) const;
    void AddAnalyticSaveData(const std::string& eventName, AnalyticDataParamType type);
    // True when the event is unique and this sink sent it before: drop it. A first push of a unique
    // event is recorded here, before it is sent.
    bool CheckPushedUniqueEvent(const std::string& eventName, AnalyticDataParamType type);

    const AdjustAnalyticEventConfig* eventConfig = nullptr;
    AnalyticsFile m_File;
    bool m_IsDisable = false;
};

} // namespace Zarvo
