#pragma once
// The level lists of the traffic-escape group: built on first use and kept for the owner's lifetime.
//
//   ListLevelsTrafficLight / Pedestrian / Obstacle, ListLevelHaveStack   the editor lists, read as JSON
//   ListLevelsNormal       1 … LEVEL_MAX_FROM_CSV without obstacle and traffic-light files, then any
//                          start-up extras
//   ListLevelsNormalLoop   the normal list's entries above 100, taken when the loop list is first built
//   AddStartUpExtras(isHaveObstacle, isHaveTrafficLight)   appends the extras when either flag is on
//
// A list text that is no JSON array of integers is logged as an error and reads as an empty list.
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "modes/traffic_escape/TrafficEscapeGroupData.h"

namespace Zarvo::TrafficEscape {

class LevelLists {
public:
    static constexpr int LEVEL_MAX_FROM_CSV = 784;
    static constexpr int LEVEL_START_LOOP = 101;

    LevelLists() = default;
    explicit LevelLists(TrafficEscapeGroupData data) : m_Data(std::move(data)) {}

    const std::vector<int>& ListLevelsTrafficLight();
    const std::vector<int>& ListLevelsPedestrian();
    const std::vector<int>& ListLevelsObstacle();
    const std::vector<int>& ListLevelHaveStack();
    const std::vector<int>& ListLevelsNormal();
    const std::vector<int>& ListLevelsNormalLoop();

    void AddStartUpExtras(bool isHaveObstacle, bool isHaveTrafficLight);
    // For i = 1 … lastLevel: i > 20 and ((i − 1) % 5 = 0, or i ≥ 34 and (i − 4) % 5 = 0) collects
    // i − i / 5 − 1, each value once, in order.
    static std::vector<int> GetStartUpExtras(int lastLevel);

    // The integers of a JSON array text; empty, with an error logged under listName, for anything else.
    static std::vector<int> ReadLevelList(std::string_view json, std::string_view listName);

private:
    TrafficEscapeGroupData m_Data;
    std::optional<std::vector<int>> m_ListLevelsTrafficLight;
    std::optional<std::vector<int>> m_ListLevelsPedestrian;
    std::optional<std::vector<int>> m_ListLevelsObstacle;
    std::optional<std::vector<int>> m_ListLevelHaveStack;
    std::optional<std::vector<int>> m_ListLevelsNormal;
    std::optional<std::vector<int>> m_ListLevelsNormalLoop;
};

} // namespace Zarvo::TrafficEscape
