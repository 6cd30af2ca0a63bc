/*
 * Checks the level-list texts of the group's configuration one by one against the same rule, a
 * JSON array of whole numbers from 1 to LEVEL_MAX_FROM_CSV, and reports a breach through
 * ConfigCheck under the name of the field.
 */
#include "modes/traffic_escape/TrafficEscapeGroupData.h"

#include <nlohmann/json.hpp>

#include "core/data/ConfigCheck.h"
#include "modes/traffic_escape/LevelLists.h"

namespace Zarvo::TrafficEscape {

namespace {

void CheckLevelList(const ConfigCheck& check, const char* field, const std::string& text) {
    // With exceptions turned off, text that does not parse comes back as a discarded value. That
    // is no array, so the check below reports it just like a wrong type.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    const std::string expected = "expected a JSON array of level numbers 1 to " +
                                 std::to_string(LevelLists::LEVEL_MAX_FROM_CSV) + " as text";
    check.Require(list.is_array(), field, expected);
    for (const nlohmann::json& item : list) {
        // The type test comes first: it refuses 1.5 and "7", and get<int64_t> would throw on a
        // string. An empty array passes.
        const bool ok = item.is_number_integer() && item.get<int64_t>() >= 1 &&
                        item.get<int64_t>() <= LevelLists::LEVEL_MAX_FROM_CSV;
        check.Require(ok, field, expected + ", found " + item.dump());
    }
}

} // namespace

void TrafficEscapeGroupData::Validate(const ConfigCheck& check) const {
    CheckLevelList(check, "jsonLevelsHaveObstacle", jsonLevelsHaveObstacle);
    CheckLevelList(check, "jsonLevelsHavePedestrian", jsonLevelsHavePedestrian);
    CheckLevelList(check, "jsonLevelsHaveTrafficLight", jsonLevelsHaveTrafficLight);
    CheckLevelList(check, "jsonLevelHaveStack", jsonLevelHaveStack);
}

} // namespace Zarvo::TrafficEscape
