/*
 * Formats events as JSON lines and appends them to one file per sink. Write and WriteMembers build
 * a whole line in memory with the Append helpers above them and pass it to Append, which opens the
 * file on first use through Open. The descriptor then stays open until the destructor. A failed
 * open or write sets m_IsBroken, after which the object writes nothing more.
 */
#include "services/analytics/AnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

#include "core/data/JsonWriter.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace Zarvo {

namespace {
// The lines are written by hand: one event to four files is on the hot path of every push.
void AppendString(std::string& out, std::string_view text) {
    JsonWriter::AppendQuoted(out, text);
}

void AppendDouble(std::string& out, double value) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[32];
    // Without a precision to_chars gives the shortest text that reads back as the same double, at
    // most 24 characters, so the buffer is large enough. Large values may come out as "1e+20",
    // which is why the check below also looks for an "e".
    const auto result = std::to_chars(text, text + sizeof text, value);
    const std::string_view number(text, static_cast<size_t>(result.ptr - text));
    out += number;
    // Keeps the value a JSON float: 1.0, not 1.
    if (number.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// Picks the JSON kind by the exact type in the box. An empty box becomes null, and a type not
// listed is written as its ToString text in quotes. A float is widened first, so 0.1f reads
// 0.10000000149011612.
void AppendValue(std::string& out, const Boxed& value) {
    const std::type_info& type = value.type();
    if (type == typeid(int))
        out += std::to_string(*value.Get<int>());
    else if (type == typeid(int64_t))
        out += std::to_string(*value.Get<int64_t>());
    else if (type == typeid(bool))
        out += *value.Get<bool>() ? "true" : "false";
    else if (type == typeid(float))
        AppendDouble(out, static_cast<double>(*value.Get<float>()));
    else if (type == typeid(double))
        AppendDouble(out, *value.Get<double>());
    else if (type == typeid(std::string))
        AppendString(out, *value.Get<std::string>());
    else if (!value.HasValue())
        out += "null";
    else
        AppendString(out, value.ToString());
}

void AppendObject(std::string& out, const AnalyticParams& params) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) out += ',';
        first = false;
        AppendString(out, key);
        out += ':';
        AppendValue(out, value);
    }
    out += '}';
}
} // namespace

AnalyticsFile::AnalyticsFile(const std::filesystem::path& dataDir, const std::string& sinkName) {
    // An empty dataDir leaves m_Path empty, which IsEnabled reports as off. The disk is not
    // touched before the first line.
    if (!dataDir.empty()) m_Path = dataDir / "analytics" / (sinkName + ".jsonl");
}

AnalyticsFile::~AnalyticsFile() {
    if (m_Fd >= 0) ::close(m_Fd);
}

// True when m_Fd can be written to. After a failure m_IsBroken keeps later calls from trying, and
// logging, again.
bool AnalyticsFile::Open() {
    if (m_Fd >= 0) return true;
    if (m_Path.empty() || m_IsBroken) return false;
    const std::filesystem::path dir = m_Path.parent_path();
    std::error_code ec;
    // Errors in ec are not acted on here: a folder that could not be made shows up as a failed
    // open below.
    std::filesystem::create_directories(dir, ec);
    if (!ec) std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    // O_APPEND puts each write at the current end of the file, so lines of earlier runs are kept.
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
        // write may take fewer bytes than asked: if 60 of 100 go out, the next round starts at
        // byte 60 with 40 left. A call interrupted by a signal is simply repeated.
        const ssize_t n = ::write(m_Fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A full disk: noted once, and this file stays off for the run.
            engine::Debug::Log("Analytics file write failed: " + m_Path.string());
            ::close(m_Fd);
            // Cleared so that the destructor does not close the same number again, which could by
            // then belong to another file.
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
    // 1500000 microseconds give 1 second here and 500 below, so the text is
    // "1970-01-01T00:00:01.500Z".
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[96];
    // For a clock before 1970 the remainder can be negative; it is printed as 0 to keep three
    // digits.
    const int millis = static_cast<int>((micros / 1000) % 1000);
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  millis < 0 ? 0 : millis);
    return text;
}

// Uses the same helper as Write, so a logged event shows the same parameters as its line in the
// file.
std::string AnalyticsFile::ParamsJson(const AnalyticParams& params) {
    std::string out;
    AppendObject(out, params);
    return out;
}

std::string AnalyticsFile::JsonString(std::string_view text) {
    std::string out;
    AppendString(out, text);
    return out;
}

void AnalyticsFile::Write(const std::string& name, double value, const AnalyticParams& params) {
    // Checked before any formatting, so a store kept in memory only does not pay for building
    // lines.
    if (!IsEnabled()) return;
    std::string line;
    line.reserve(256);
    line += "{\"time\":";
    AppendString(line, TimeText());
    line += ",\"name\":";
    AppendString(line, name);
    line += ",\"value\":";
    AppendDouble(line, value);
    line += ",\"params\":";
    AppendObject(line, params);
    // The newline belongs to the line, so the record and its end are handed to write together.
    line += "}\n";
    Append(line);
}

void AnalyticsFile::WriteMembers(const std::string& name, const std::string& membersJson) {
    if (!IsEnabled()) return;
    std::string line = "{\"time\":";
    AppendString(line, TimeText());
    line += ",\"name\":";
    AppendString(line, name);
    // The members are pasted in unchecked: they must be valid JSON members without outer braces or
    // a leading comma. When empty, the line holds just the time and name.
    if (!membersJson.empty()) line += "," + membersJson;
    line += "}\n";
    Append(line);
}

} // namespace Zarvo
