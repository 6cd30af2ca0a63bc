/*
 * Checks the drive-out settings and answers lookups by colour and lane pattern. Validation ties
 * the lists together: ring entries must be rotations of one another, and each pattern must list as
 * many entrances as it has lanes. Lookups have fallbacks of their own, so an unknown colour or
 * pattern gives a usable value instead of an access outside a list.
 */
#include "modes/drive_out/DriveOutConfig.h"

#include <cmath>
#include <string>

#include "core/data/ConfigReader.h"
#include "engine/Log.h"

namespace Zarvo::DriveOut {
namespace {

// Ring points of two entries are the same point when closer than this.
constexpr float SAME_POINT = 1e-3f;

// The three colour getters share this lookup; `what` only names the list in the log. Negative
// numbers are refused before the cast to size_t, which would turn them into huge indices.
engine::Color Pick(const std::vector<Color32>& list, ColorType colorType, const char* what) {
    const int index = static_cast<int>(colorType);
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::Debug::LogError(std::string("DriveOutConfig: no ") + what + " for colour " +
                                std::to_string(index));
        return engine::Color::White();
    }
    return list[static_cast<size_t>(index)].ToColor();
}

} // namespace

engine::Color Color32::ToColor() const {
    // Dividing by a float keeps the fraction: 255 becomes 1 and 51 becomes 0.2, where integer
    // division would give 0 for everything below 255.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void Color32::Validate(const ConfigCheck& check) const {
    const char* names[4] = {"r", "g", "b", "a"};
    const int values[4] = {r, g, b, a};
    // The channels are plain ints, so values such as 300 or -1 can be stored and need this check.
    for (int i = 0; i < 4; ++i)
        check.Require(values[i] >= 0 && values[i] <= 255, names[i], "expected 0 to 255");
}

void DriveOutConfig::Register() {
    RegisterConfigPart<DriveOut::DriveOutConfig>();
}

void DriveOutConfig::Validate(const ConfigCheck& check) const {
    check.Require(static_cast<int>(waypointPosList.size()) == RING_WAYPOINTS, "waypointPosList",
                  "expected 12 entries, one per ring waypoint");
    for (int i = 0; i < RING_WAYPOINTS; ++i) {
        const std::vector<glm::vec3>& points = waypointPosList[static_cast<size_t>(i)].pos;
        const std::string field = "waypointPosList[" + std::to_string(i) + "].pos";
        check.Require(static_cast<int>(points.size()) == RING_WAYPOINTS, field, "expected 12 points");
        for (int k = 0; k < RING_WAYPOINTS; ++k) {
            // Point k of entry i must be where entry i + k starts, counted round the ring: for
            // entry 10 and point 3 that is 13 % 12, entry 1.
            const glm::vec3& expected = waypointPosList[static_cast<size_t>((i + k) % RING_WAYPOINTS)].pos[0];
            const glm::vec3 d = points[static_cast<size_t>(k)] - expected;
            check.Require(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < SAME_POINT,
                          field + "[" + std::to_string(k) + "]",
                          "expected the first point of entry " + std::to_string((i + k) % RING_WAYPOINTS));
        }
    }
    check.Require(static_cast<int>(waypointConnectIndices.size()) == TOTAL_LANE_PATTERNS,
                  "waypointConnectIndices", "expected 3 entries: Three, Four and Six lanes");
    for (int k = 0; k < TOTAL_LANE_PATTERNS; ++k) {
        const std::vector<int>& list = waypointConnectIndices[static_cast<size_t>(k)].indexList;
        const std::string field = "waypointConnectIndices[" + std::to_string(k) + "].indexList";
        // The position in the list is the pattern's number, so the entries must stand in the order
        // Three, Four, Six and hold 3, 4 and 6 indices.
        const int lanes = totalLaneDict.at(static_cast<TotalLane>(k));
        check.Require(static_cast<int>(list.size()) == lanes, field,
                      "expected " + std::to_string(lanes) + " waypoint indices");
        for (size_t j = 0; j < list.size(); ++j) {
            check.Require(list[j] >= 0 && list[j] < RING_WAYPOINTS, field + "[" + std::to_string(j) + "]",
                          "expected a ring waypoint 0 to 11");
            // Compares with earlier items only, so the later one of a pair is reported: for 0, 4,
            // 0 that is item 2.
            for (size_t m = 0; m < j; ++m)
                check.Require(list[m] != list[j], field + "[" + std::to_string(j) + "]", "listed twice");
        }
    }
    const std::pair<const char*, const std::vector<Color32>*> lists[3] = {
        {"materials", &materials}, {"exitMaterials", &exitMaterials}, {"colors", &colors}};
    for (const auto& [name, list] : lists)
        check.Require(static_cast<int>(list->size()) >= LANE_COLORS, name,
                      "expected a colour for each of Green to Blue (6)");
}

engine::Color DriveOutConfig::GetMaterialColorType(ColorType colorType) const {
    return Pick(materials, colorType, "car material");
}

engine::Color DriveOutConfig::GetExitMaterial(ColorType colorType) const {
    return Pick(exitMaterials, colorType, "exit material");
}

engine::Color DriveOutConfig::GetSpriteColorType(ColorType colorType) const {
    return Pick(colors, colorType, "bubble colour");
}

// An unknown pattern counts as 0 lanes, so a loop over its lanes does nothing.
int DriveOutConfig::TotalLaneCount(TotalLane lane) const {
    const auto it = totalLaneDict.find(lane);
    return it == totalLaneDict.end() ? 0 : it->second;
}

const std::vector<int>& DriveOutConfig::ConnectIndices(TotalLane lane) const {
    static const std::vector<int> s_None;
    // As an unsigned number a negative pattern becomes very large, so the one upper bound below
    // covers both ends.
    const auto index = static_cast<size_t>(lane);
    return index < waypointConnectIndices.size() ? waypointConnectIndices[index].indexList : s_None;
}

} // namespace Zarvo::DriveOut
