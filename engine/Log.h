#pragma once
// Engine log: levels, a filter and subscribers.
//
//   Debug::Log / LogWarning / LogError / LogException  write one message
//   Debug::SetFilter                                  hides messages below a level
//   Debug::Subscribe / Unsubscribe                    see every message (shown or not)
//   Debug::SetStderrEcho                              turns the default stderr sink on or off
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Same numbering as the original engine's log types: lower is more severe.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// What the filter lets through.
enum class LogFilter {
    Full,           // messages, warnings and errors
    WarningsErrors, // warnings and errors only
    ErrorsOnly,
    None,
};

class Debug {
public:
    // Subscriber: message, stack text (may be empty) and type.
    using Callback = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(std::string_view message);
    static void Write(LogType type, std::string_view message);

    static void SetFilter(LogFilter filter);
    static LogFilter GetFilter();
    // Whether a message of this type would be shown under the current filter.
    static bool IsShown(LogType type);

    // Subscribers see every message that passes the filter; returns an id for Unsubscribe.
    static int Subscribe(Callback callback);
    static void Unsubscribe(int id);

    // The default sink writes to stderr; tests and headless runs may silence it.
    static void SetStderrEcho(bool on);
};

} // namespace engine
