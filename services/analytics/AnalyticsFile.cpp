#include "services/analytics/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/Log.h"
#include "engine/Time.h"

namespace Zarvo {

namespace {
nlohmann::ordered_json ToJson(const Boxed& value) {
    const std::type_info& type = value.type();
    if (type == typeid(int)) return *value.Get<int>();
    if (type == typeid(int64_t)) return *value.Get<int64_t>();
    if (type == typeid(bool)) return *value.Get<bool>();
    if (type == typeid(float)) return static_cast<double>(*value.Get<float>());
    if (type == typeid(double)) return *value.Get<double>();
    if (type == typeid(std::string)) return *value.Get<std::string>();
    if (!value.HasValue()) return nullptr;
    return value.ToString();
}
} // namespace

AnalyticsFile::AnalyticsFile(const std::filesystem::path& dataDir, const std::string& sinkName) {
    if (!dataDir.empty()) m_Path = dataDir / "analytics" / (sinkName + ".jsonl");
}

AnalyticsFile::~AnalyticsFile() {
    if (m_Fd >= 0) ::close(m_Fd);
}

bool AnalyticsFile::Open() {
    if (m_Fd >= 0) return true;
    if (m_Path.empty() || m_IsBroken) return false;
    const std::filesystem::path dir = m_Path.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec) std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    m_Fd = ::open(m_Path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (m_Fd < 0) {
        // Noted once, beside the store's own warning about the folder; the game goes on without the file.
        m_IsBroken = true;
        engine::Debug::Log("Analytics file cannot be written: " + m_Path.string() + " (" +
                           std::strerror(errno) + ")");
        return false;
    }
    // A file left by an older build, or made under a looser umask, is narrowed too.
    ::fchmod(m_Fd, 0600);
    return true;
}

void AnalyticsFile::Append(const std::string& line) {
    if (!Open()) return;
    const char* at = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(m_Fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A full disk: noted once, and this file stays off for the run.
            engine::Debug::Log("Analytics file write failed: " + m_Path.string());
            ::close(m_Fd);
            m_Fd = -1;
            m_IsBroken = true;
            return;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
}

std::string AnalyticsFile::TimeText() {
    const int64_t micros = engine::Time::UtcNowMicros();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[96];
    const int millis = static_cast<int>((micros / 1000) % 1000);
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  millis < 0 ? 0 : millis);
    return text;
}

std::string AnalyticsFile::ParamsJson(const AnalyticParams& params) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params)
        object[key] = ToJson(value);
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsFile::Write(const std::string& name, double value, const AnalyticParams& params) {
    if (!IsEnabled()) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = TimeText();
    line["name"] = name;
    line["value"] = value;
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, v] : params)
        object[key] = ToJson(v);
    line["params"] = std::move(object);
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

void AnalyticsFile::WriteMembers(const std::string& name, const std::string& membersJson) {
    if (!IsEnabled()) return;
    nlohmann::ordered_json head = nlohmann::ordered_json::object();
    head["time"] = TimeText();
    head["name"] = name;
    std::string text = head.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.pop_back(); // the closing brace
    if (!membersJson.empty()) text += "," + membersJson;
    Append(text + "}\n");
}

} // namespace Zarvo
