#pragma once
// What a sink would send, one JSON line per event appended to its own file (analytics/<sink>.jsonl under
// the data directory), so a person can read what the game reports. The folder is made 0700 and the file
// 0600; each line goes out in one write, so a crash never leaves half a line behind another.
//
//   {"time":"2026-12-27T02:50:00.125Z","name":"play_level","value":1,"params":{"level":3,"count":1}}
#include <filesystem>
#include <string>
#include <string_view>

#include "services/analytics/AnalyticParams.h"

namespace Zarvo {

class AnalyticsFile {
public:
    // Nothing is written while the folder is empty (a store kept in memory only).
    AnalyticsFile(const std::filesystem::path& dataDir, const std::string& sinkName);
    ~AnalyticsFile();
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    bool IsEnabled() const { return !m_Path.empty(); }
    const std::filesystem::path& Path() const { return m_Path; }

    // One event: the wall-clock time, the name, the value and, unless extra is empty, the typed
    // parameters under "params" (ints, floats, bools and texts keep their JSON kinds).
    void Write(const std::string& name, double value, const AnalyticParams& params);
    // A line of other members after time and name, given as JSON member text ("\"property\":\"x\"").
    void WriteMembers(const std::string& name, const std::string& membersJson);

    // The UTC wall clock as "YYYY-MM-DDTHH:MM:SS.mmmZ".
    static std::string TimeText();
    // The parameters as a JSON object, in their order.
    static std::string ParamsJson(const AnalyticParams& params);
    // A text as a JSON string, quoted and escaped.
    static std::string JsonString(std::string_view text);

private:
    bool Open();
    void Append(const std::string& line);

    std::filesystem::path m_Path;
    int m_Fd = -1;
    bool m_IsBroken = false;
};

} // namespace Zarvo
