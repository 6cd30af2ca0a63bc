/*
 * Decides whether an event marked unique may go out again, using the save record in the pool. A
 * lookup by event name and sink type drops a repeat; a first push is entered and announced to
 * listeners before the caller sends it.
 */
#include "services/analytics/BaseAnalyticModule.h"

#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "services/analytics/AdjustAnalyticEventConfig.h"

namespace Zarvo {

AnalyticSaveData& BaseAnalyticModule::AnalyticData() {
    return *Pool::Get<AnalyticSaveData>();
}

bool BaseAnalyticModule::IsPushedUniqueEvent(const std::string& eventName, AnalyticDataParamType type) const {
    return AnalyticData().IsPushedEvent(eventName, type);
}

void BaseAnalyticModule::AddAnalyticSaveData(const std::string& eventName, AnalyticDataParamType type) {
    AnalyticData().AddData(eventName, type);
    EventController::RaiseEvent(ON_ADD_ANALYTIC_SAVE_DATA, EventParam());
}

bool BaseAnalyticModule::CheckPushedUniqueEvent(const std::string& eventName, AnalyticDataParamType type) {
    if (!eventConfig) return false;
    const AnalyticEventParam* row = eventConfig->GetEventParam(eventName);
    // A name without a row is treated as not unique, so it passes and leaves no entry.
    if (!row || !row->param.isUnique) return false;
    if (IsPushedUniqueEvent(eventName, type)) return true;
    AddAnalyticSaveData(eventName, type);
    return false;
}

} // namespace Zarvo
