/*
 * Level numbers are parsed from JSON or derived from other lists on first request, then served by
 * reference from optional members. The normal list draws on the obstacle and traffic-light lists
 * and the loop list filters the normal one, so asking for the loop list can fill all four.
 * AddStartUpExtras changes the cached normal list in place; a loop list built earlier keeps its
 * old content, so the extras must be added first to reach it.
 */
#include "modes/traffic_escape/LevelLists.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/data/JsonTextModule.h"
#include "engine/Log.h"

namespace Zarvo::TrafficEscape {

std::vector<int> LevelLists::ReadLevelList(std::string_view json, std::string_view listName) {
    std::string error;
    const std::optional<nlohmann::ordered_json> tree = JsonTextModule::ToJObject(json, &error);
    std::vector<int> list;
    bool ok = tree.has_value() && tree->is_array();
    if (ok) {
        for (const nlohmann::ordered_json& item : *tree) {
            if (!item.is_number_integer() || item.get<int64_t>() < std::numeric_limits<int>::min() ||
                item.get<int64_t>() > std::numeric_limits<int>::max()) {
                ok = false;
                break;
            }
            list.push_back(static_cast<int>(item.get<int64_t>()));
        }
    }
    if (!ok) {
        engine::Debug::LogError(std::string(listName) + ": invalid level list: " +
                                (error.empty() ? "expected a JSON array of integers" : error));
        // Drops the numbers read before a bad item: [1, 2, "x"] gives an empty list, not 1 and 2.
        list.clear();
    }
    return list;
}

const std::vector<int>& LevelLists::ListLevelsTrafficLight() {
    // Tests whether the list was read, not whether it has entries: an invalid text is kept as an
    // empty list, so it is parsed and logged once.
    if (!m_ListLevelsTrafficLight)
        m_ListLevelsTrafficLight = ReadLevelList(m_Data.jsonLevelsHaveTrafficLight, "LevelsTrafficLight");
    return *m_ListLevelsTrafficLight;
}

const std::vector<int>& LevelLists::ListLevelsPedestrian() {
    if (!m_ListLevelsPedestrian)
        m_ListLevelsPedestrian = ReadLevelList(m_Data.jsonLevelsHavePedestrian, "LevelsPedestrian");
    return *m_ListLevelsPedestrian;
}

const std::vector<int>& LevelLists::ListLevelsObstacle() {
    if (!m_ListLevelsObstacle)
        m_ListLevelsObstacle = ReadLevelList(m_Data.jsonLevelsHaveObstacle, "LevelsObstacle");
    return *m_ListLevelsObstacle;
}

const std::vector<int>& LevelLists::ListLevelHaveStack() {
    if (!m_ListLevelHaveStack)
        m_ListLevelHaveStack = ReadLevelList(m_Data.jsonLevelHaveStack, "ListLevelHaveStack");
    return *m_ListLevelHaveStack;
}

const std::vector<int>& LevelLists::ListLevelsNormal() {
    if (!m_ListLevelsNormal) {
        const std::vector<int>& obstacle = ListLevelsObstacle();
        const std::vector<int>& trafficLight = ListLevelsTrafficLight();
        // A level named in both lists, or twice in one, is left out just the same. Pedestrian and
        // stack levels are not subtracted.
        std::unordered_set<int> skip(obstacle.begin(), obstacle.end());
        skip.insert(trafficLight.begin(), trafficLight.end());
        std::vector<int> list;
        list.reserve(LEVEL_MAX_FROM_CSV);
        for (int i = 1; i <= LEVEL_MAX_FROM_CSV; ++i)
            if (skip.count(i) == 0) list.push_back(i);
        m_ListLevelsNormal = std::move(list);
    }
    return *m_ListLevelsNormal;
}

const std::vector<int>& LevelLists::ListLevelsNormalLoop() {
    if (!m_ListLevelsNormalLoop) {
        std::vector<int> loop;
        for (const int level : ListLevelsNormal())
            if (level > LEVEL_START_LOOP - 1) loop.push_back(level);
        m_ListLevelsNormalLoop = std::move(loop);
    }
    return *m_ListLevelsNormalLoop;
}

std::vector<int> LevelLists::GetStartUpExtras(int lastLevel) {
    std::vector<int> extras;
    std::unordered_set<int> seen;
    for (int i = 1; i <= lastLevel; ++i) {
        if (i <= 20) continue;
        if ((i - 1) % 5 != 0 && !(i >= 34 && (i - 4) % 5 == 0)) continue;
        // With i = 5k + 1 this gives 4k, with i = 5k + 4 it gives 4k + 3: 21 gives 16, 26 gives
        // 20, 34 gives 27. A lastLevel of 20 or less gives no extras.
        const int a = i - i / 5 - 1;
        if (seen.insert(a).second) extras.push_back(a);
    }
    return extras;
}

void LevelLists::AddStartUpExtras(bool isHaveObstacle, bool isHaveTrafficLight) {
    if (!isHaveObstacle && !isHaveTrafficLight) return;
    // Called to fill the optional, which the next line dereferences.
    ListLevelsNormal();
    std::vector<int>& normal = *m_ListLevelsNormal;
    if (normal.empty()) return; // every file is an obstacle or traffic-light file: no last entry
    // If the last entry is 784, the final extra is 784 − 156 − 1 = 627. Extras are not compared
    // with the entries already in the list, so a level can then occur twice.
    const std::vector<int> extras = GetStartUpExtras(normal.back());
    normal.insert(normal.end(), extras.begin(), extras.end());
}

} // namespace Zarvo::TrafficEscape
