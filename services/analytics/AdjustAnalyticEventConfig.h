#pragma once
// The table of analytics events the marketing side configures, one row per game event name. Features
// read lists of numbers out of the names: "play_level_12" makes 12 part of GetListPlayLevel.
//
//   GetListValueEvent(prefix, end, ignore)   walks the rows in order; skips names containing `ignore`
//                                            (when not empty) or not containing `prefix`; takes the text
//                                            after the first `prefix` up to the next `end` (the rest when
//                                            `end` is empty) when it is an int. Keeps order and duplicates.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "services/RevAdType.h"

namespace Zarvo {

struct PlatformParam {
    std::string adjustEventId; // the attribution SDK's token; empty when the event is not sent there
    bool isPushEventFirebase = true;
    bool isAdjustRev = false;
    bool isUnique = false;

    template <class V> void Visit(V& v) {
        v("adjustEventId", adjustEventId);
        v("isPushEventFirebase", isPushEventFirebase);
        v("isAdjustRev", isAdjustRev);
        v("isUnique", isUnique);
    }
};

struct AnalyticEventParam {
    std::string gameEvent; // the event name as the game pushes it
    PlatformParam param;

    template <class V> void Visit(V& v) {
        v("gameEvent", gameEvent);
        v("param", param);
    }
};

// A total-revenue milestone: its event ("rev_all_ad_150_cent") and its step in dollars (1.5).
struct RevMilestone {
    std::string eventName;
    float step = 0.0f;
};

struct AdjustAnalyticEventConfig {
    std::vector<AnalyticEventParam> listData;

    template <class V> void Visit(V& v) { v("listData", listData); }

    std::vector<int> GetListValueEvent(const std::string& prefix, const std::string& end,
                                       const std::string& ignore) const;
    // As GetListValueEvent without an ignore text, each number with its event name.
    std::vector<std::pair<int, std::string>> GetListValueEventWithEvent(const std::string& prefix,
                                                                        const std::string& end) const;
    // The first row of exactly that name, or null.
    const AnalyticEventParam* GetEventParam(const std::string& eventName) const;
    // Event name -> attribution token over the rows with both; a later row of a name wins.
    std::map<std::string, std::string> GetDictEvent() const;
    // Ad-count milestones per kind, from "rev_inter_", "rev_banner_", "rev_reward_" and
    // "rev_inter_n_reward_" names.
    std::map<RevAdType, std::vector<int>> GetListMilestone() const;
    // Names of the rows whose isPushEventFirebase is false, and of those whose isAdjustRev is true.
    std::vector<std::string> GetListIgnoredFirebase() const;
    std::vector<std::string> GetListEventRev() const;
    std::vector<RevMilestone> GetListRevAllAdCentMilestone() const;
    std::vector<int> GetListGoldPack() const { return GetListValueEvent("iap_gold_pack_", "", ""); }
    std::vector<int> GetListGoldPackFirstTime() const {
        return GetListValueEvent("first_time_iap_gold_pack_", "", "");
    }

    std::vector<int> GetListPlayLevel() const { return GetListValueEvent("play_level_", "", ""); }
    std::vector<int> GetListPlayLevelFirstTime() const {
        return GetListValueEvent("play_level_first_time_", "", "");
    }
    std::vector<int> GetListInter() const { return GetListValueEvent("inter_", "", "rev_inter"); }
    std::vector<int> GetListReplay() const { return GetListValueEvent("use_replay_", "", ""); }
    std::vector<int> GetListUseLightBulb() const {
        return GetListValueEvent("use_helper_bulb_idea_", "", "");
    }
    std::vector<int> GetListUsePlane() const { return GetListValueEvent("use_helper_plane_car_", "", ""); }
    std::vector<int> GetListUseSkip() const { return GetListValueEvent("user_skip_level_", "", ""); }
    std::vector<int> GetListCompleteLevelFirstTime() const {
        return GetListValueEvent("complete_level_first_time_", "", "");
    }

private:
    std::vector<std::pair<int, std::string>> Collect(const std::string& prefix, const std::string& end,
                                                     const std::string& ignore) const;
};

} // namespace Zarvo
