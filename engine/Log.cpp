/*
 * Sends each message through one filter and then to stderr and the subscribers. The level
 * functions all end in Write, where a message the filter hides reaches neither of them. Filter,
 * echo flag and subscribers form a single state shared by the whole program.
 */
#include "engine/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    LogFilter filter = LogFilter::Full;
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Debug::Callback>> subscribers;
};

LogState& State() {
    // Built on first use, so logging also works from code that runs during static initialisation.
    static LogState s;
    return s;
}

const char* Prefix(LogType type) {
    switch (type) {
    case LogType::Error:
        return "error: ";
    case LogType::Assert:
        return "assert: ";
    case LogType::Warning:
        return "warning: ";
    case LogType::Exception:
        return "exception: ";
    case LogType::Log:
        break;
    }
    return "";
}

} // namespace

bool Debug::IsShown(LogType type) {
    switch (State().filter) {
    case LogFilter::Full:
        return true;
    case LogFilter::WarningsErrors:
        return type != LogType::Log;
    case LogFilter::ErrorsOnly:
        // Assert and Exception pass along with Error. The test names the types because their
        // numbers don't follow severity: Exception is 4, above Log.
        return type != LogType::Log && type != LogType::Warning;
    case LogFilter::None:
        return false;
    }
    return true;
}

void Debug::Write(LogType type, std::string_view message) {
    if (!IsShown(type)) return;
    LogState& s = State();
    // A string_view need not end in a zero byte, which the %s below requires; subscribers also
    // take a std::string.
    const std::string text(message);
    // Turning the echo off silences stderr only; subscribers are still called.
    if (s.echo) std::fprintf(stderr, "%s%s\n", Prefix(type), text.c_str());
    // Copy: a subscriber may unsubscribe itself while being called.
    auto subscribers = s.subscribers;
    for (auto& [id, callback] : subscribers)
        callback(text, std::string(), type);
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogException(std::string_view message) {
    Write(LogType::Exception, message);
}

void Debug::SetFilter(LogFilter filter) {
    State().filter = filter;
}
LogFilter Debug::GetFilter() {
    return State().filter;
}

int Debug::Subscribe(Callback callback) {
    LogState& s = State();
    // The id is stored before the counter moves on, so the value returned below matches the entry.
    s.subscribers.emplace_back(s.nextId, std::move(callback));
    return s.nextId++;
}

void Debug::Unsubscribe(int id) {
    auto& subs = State().subscribers;
    std::erase_if(subs, [id](const auto& entry) { return entry.first == id; });
}

void Debug::SetStderrEcho(bool on) {
    State().echo = on;
}

} // namespace engine
