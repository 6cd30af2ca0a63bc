/*
 * Keeps a bounded queue of log records in the run context, where both methods reach it through
 * ListLogs.
 */
#include "core/util/SaveLog.h"

#include <utility>

#include "engine/RunContext.h"

namespace Zarvo {

namespace {

struct LogStore {
    std::deque<Logs> listLogs;
};

std::deque<Logs>& ListLogs() {
    return engine::RunContext::Get<LogStore>().listLogs;
}

} // namespace

void SaveLog::AddLog(Logs log) {
    std::deque<Logs>& logs = ListLogs();
    // Dropping before adding keeps the size at most MAX_LOGS.
    if (logs.size() >= MAX_LOGS) logs.pop_front();
    logs.push_back(std::move(log));
}

const std::deque<Logs>& SaveLog::GetLog() {
    return ListLogs();
}

} // namespace Zarvo
