#pragma once
// The editor-set lists of the traffic-escape group: JSON arrays of level file numbers as text. Shipped as
// the configuration asset "TrafficEscapeGroup" (resources/config/TrafficEscapeGroup.json).
#include <string>

namespace Zarvo {
class ConfigCheck;
}

namespace Zarvo::TrafficEscape {

struct TrafficEscapeGroupData {
    static constexpr const char* ASSET_NAME = "TrafficEscapeGroup";

    std::string jsonLevelsHaveObstacle = "[]";
    std::string jsonLevelsHavePedestrian = "[]";
    std::string jsonLevelsHaveTrafficLight = "[]";
    std::string jsonLevelHaveStack = "[]";

    template <class V> void Visit(V& v) {
        v("jsonLevelsHaveObstacle", jsonLevelsHaveObstacle);
        v("jsonLevelsHavePedestrian", jsonLevelsHavePedestrian);
        v("jsonLevelsHaveTrafficLight", jsonLevelsHaveTrafficLight);
        v("jsonLevelHaveStack", jsonLevelHaveStack);
    }
    // Each text is a JSON array of file numbers from 1 to LEVEL_MAX_FROM_CSV.
    void Validate(const ConfigCheck& check) const;
};

} // namespace Zarvo::TrafficEscape
