/*
 * Derives lists and lookups from the rows of listData. The number lists all come from Collect,
 * which cuts an integer out of each matching event name; the callers differ in the prefix, end and
 * ignore texts they pass and in how they shape the pairs. The remaining methods filter rows by
 * their param fields or look up a name. Nothing is cached, so each call walks the table again and
 * sees its current rows.
 */
#include "services/analytics/AdjustAnalyticEventConfig.h"

#include <charconv>
#include <string>

#include "engine/Log.h"

namespace Zarvo {

std::vector<int> AdjustAnalyticEventConfig::GetListValueEvent(const std::string& prefix,
                                                              const std::string& end,
                                                              const std::string& ignore) const {
    std::vector<int> values;
    for (const auto& [value, name] : Collect(prefix, end, ignore))
        values.push_back(value);
    return values;
}

std::vector<std::pair<int, std::string>>
AdjustAnalyticEventConfig::GetListValueEventWithEvent(const std::string& prefix,
                                                      const std::string& end) const {
    return Collect(prefix, end, "");
}

// For "rev_all_ad_150_cent" with prefix "rev_all_ad_" and end "_cent", from is 11 and to is 14, so
// the text is "150" and the pair is 150 with the full name.
std::vector<std::pair<int, std::string>> AdjustAnalyticEventConfig::Collect(const std::string& prefix,
                                                                            const std::string& end,
                                                                            const std::string& ignore) const {
    std::vector<std::pair<int, std::string>> values;
    for (const AnalyticEventParam& row : listData) {
        const std::string& name = row.gameEvent;
        if (!ignore.empty() && name.find(ignore) != std::string::npos) continue;
        // The prefix may match in the middle of a name: "inter_" is also found in "rev_inter_5",
        // which is why GetListInter passes "rev_inter" as the ignore text.
        const size_t at = name.find(prefix);
        if (at == std::string::npos) continue;
        const size_t from = at + prefix.size();
        size_t to = end.empty() ? std::string::npos : name.find(end, from);
        // A missing end text does not reject the row: "rev_all_ad_150" still gives 150 when
        // "_cent" is asked for.
        if (to == std::string::npos) to = name.size();
        const std::string text = name.substr(from, to - from);
        int value = 0;
        // from_chars accepts a leading minus but no plus sign or spaces, and reports a number too
        // large for int as an error, which drops the row.
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be the number: "play_level_first_time_5" gives nothing for "play_level_".
        if (!text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size())
            values.emplace_back(value, name);
    }
    return values;
}

// The result points into listData, so it must not be kept across a change to that vector.
const AnalyticEventParam* AdjustAnalyticEventConfig::GetEventParam(const std::string& eventName) const {
    for (const AnalyticEventParam& row : listData)
        if (row.gameEvent == eventName) return &row;
    return nullptr;
}

// A later row without a token is passed over and does not erase the token an earlier row of the
// same name gave.
std::map<std::string, std::string> AdjustAnalyticEventConfig::GetDictEvent() const {
    std::map<std::string, std::string> dict;
    for (const AnalyticEventParam& row : listData)
        if (!row.gameEvent.empty() && !row.param.adjustEventId.empty())
            dict[row.gameEvent] = row.param.adjustEventId;
    return dict;
}

std::map<RevAdType, std::vector<int>> AdjustAnalyticEventConfig::GetListMilestone() const {
    static const std::pair<RevAdType, const char*> KINDS[] = {
        {RevAdType::INTER, "rev_inter_"},
        {RevAdType::BANNER, "rev_banner_"},
        {RevAdType::REWARD, "rev_reward_"},
        {RevAdType::INTER_N_REWARD, "rev_inter_n_reward_"},
    };
    // Indexed by the numeric value of the kind, so the order here must follow RevAdType and not
    // KINDS.
    static const char* NAMES[] = {"BANNER", "INTER", "REWARD", "INTER_N_REWARD"};
    std::map<RevAdType, std::vector<int>> milestones;
    // "rev_inter_n_reward_5" also contains "rev_inter_", but what follows is "n_reward_5", which
    // is no number, so it counts only for INTER_N_REWARD.
    for (const auto& [kind, prefix] : KINDS) {
        std::vector<int> list = GetListValueEvent(prefix, "", "");
        std::string text = std::string(NAMES[static_cast<int>(kind)]) + ":";
        for (size_t i = 0; i < list.size(); ++i)
            text += (i ? "," : "") + std::to_string(list[i]);
        engine::Debug::Log(text);
        // A kind without rows still gets an entry with an empty list. The move comes last because
        // the log text above reads the list.
        milestones[kind] = std::move(list);
    }
    return milestones;
}

std::vector<std::string> AdjustAnalyticEventConfig::GetListIgnoredFirebase() const {
    std::vector<std::string> names;
    for (const AnalyticEventParam& row : listData)
        if (!row.param.isPushEventFirebase) names.push_back(row.gameEvent);
    return names;
}

std::vector<std::string> AdjustAnalyticEventConfig::GetListEventRev() const {
    std::vector<std::string> names;
    for (const AnalyticEventParam& row : listData)
        if (row.param.isAdjustRev) names.push_back(row.gameEvent);
    return names;
}

std::vector<RevMilestone> AdjustAnalyticEventConfig::GetListRevAllAdCentMilestone() const {
    std::vector<RevMilestone> milestones;
    // The steps keep the table's order and are not sorted by amount. Dividing by a float keeps the
    // fraction: 150 cents become 1.5.
    for (const auto& [cents, name] : Collect("rev_all_ad_", "_cent", "")) {
        milestones.push_back({name, static_cast<float>(cents) / 100.0f});
        engine::Debug::Log(name + ":" + std::to_string(milestones.back().step));
    }
    return milestones;
}

} // namespace Zarvo
