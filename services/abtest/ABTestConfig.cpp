/*
 * Reads the date and version numbers out of an A/B test's text fields and names the actions run
 * for it. Nothing is cached: each call parses KeyName or a variant name again. Blank optional
 * fields stand for a default, not an error.
 */
#include "services/abtest/ABTestConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Zarvo {

namespace {
int NumberAfterLast(const std::string& text, char mark) {
    const size_t at = text.rfind(mark);
    if (at == std::string::npos) return 0;
    int value = 0;
    const char* begin = text.data() + at + 1;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(begin, end, value);
    // The digits must reach the end of the text: "_20240404" gives 20240404, while "_2024x", an
    // empty tail or an overflow gives 0.
    return result.ec == std::errc() && result.ptr == end ? value : 0;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
} // namespace

int ABTestConfig::Date() const {
    return NumberAfterLast(KeyName, '_');
}

int ABTestConfig::GetVersion(int abValue) const {
    if (abValue < 0 || abValue >= static_cast<int>(ListEventsAB.size())) return 0;
    return NumberAfterLast(ListEventsAB[abValue], 'v');
}

bool ABTestConfig::IsPlatform(const std::string& platformName) const {
    if (IsBlank(platformName) || IsBlank(platform)) return true;
    return std::equal(platformName.begin(), platformName.end(), platform.begin(), platform.end(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

std::string ABTestConfig::GetUpdateAbTestAction() const {
    // "AB_20240404" without a custom action gives "UpdateAb20240404".
    return IsBlank(customUpdateAction) ? UPDATE_PREFIX + std::to_string(Date()) : customUpdateAction;
}

std::string ABTestConfig::GetResultAbTestAction() const {
    return IsBlank(customResultAction) ? RESULT_PREFIX + std::to_string(Date()) : customResultAction;
}

} // namespace Zarvo
