#include "services/analytics/AdjustAnalyticEventConfig.h"

#include <charconv>

namespace Zarvo {

std::vector<int> AdjustAnalyticEventConfig::GetListValueEvent(const std::string& prefix,
                                                              const std::string& end,
                                                              const std::string& ignore) const {
    std::vector<int> values;
    for (const AnalyticEventParam& row : listData) {
        const std::string& name = row.gameEvent;
        if (!ignore.empty() && name.find(ignore) != std::string::npos) continue;
        const size_t at = name.find(prefix);
        if (at == std::string::npos) continue;
        const size_t from = at + prefix.size();
        size_t to = end.empty() ? std::string::npos : name.find(end, from);
        if (to == std::string::npos) to = name.size();
        const std::string text = name.substr(from, to - from);
        int value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be the number: "play_level_first_time_5" gives nothing for "play_level_".
        if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size())
            values.push_back(value);
    }
    return values;
}

} // namespace Zarvo
