#pragma once
// The run's recent log lines, kept for the support log file ("log.txt").
//
//   SaveLog::AddLog(log)   appends one record; past MAX_LOGS the oldest is dropped, so a long run
//                          keeps a bounded tail instead of every line it ever logged
//   SaveLog::GetLog()      the kept records, oldest first
// The records live in the run context: a new run starts with none.
#include <cstddef>
#include <deque>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Log.h"

namespace Zarvo {

struct Logs {
    std::string condition;  // the logged message
    std::string stackTrace; // may be empty
    engine::LogType type = engine::LogType::Log;
    std::string dateTime;
};

class SaveLog : public engine::Behaviour {
public:
    // Enough for the minutes around a fault in the support log.
    static constexpr std::size_t MAX_LOGS = 2000;

    static void AddLog(Logs log);
    static const std::deque<Logs>& GetLog();
};

} // namespace Zarvo
