/*
 * Turns a player level or a car count into a number of colours by scanning range rows in list
 * order. The two lookups read separate tables. Validate looks at each row on its own, so overlaps
 * and gaps between rows pass it and are settled by the lookups.
 */
#include "core/data/DataColorMatchGameConfig.h"

#include <string>

#include "core/data/ConfigCheck.h"

namespace Zarvo {

int DataColorMatchGameConfig::GetColorByLevel(int playerLevel) const {
    for (const ColorByLevel& row : dataColorByLevel) {
        // With rows 1 to 10 and 10 to 20, level 10 takes the first row's numColor and level 11 the
        // second's.
        if (playerLevel >= row.rangeLevel.x && playerLevel <= row.rangeLevel.y) return row.numColor;
    }
    return 0;
}

int DataColorMatchGameConfig::GetColorByPlane(int numPlane) const {
    for (const ColorByQuantity& row : dataColorByQuantity) {
        if (numPlane >= row.rangePlane.x && numPlane <= row.rangePlane.y) return row.numColor;
    }
    return 0;
}

void DataColorMatchGameConfig::Validate(const ConfigCheck& check) const {
    for (size_t i = 0; i < dataColorByQuantity.size(); ++i) {
        const ColorByQuantity& row = dataColorByQuantity[i];
        const std::string field = "dataColorByQuantity[" + std::to_string(i) + "]";
        // A range whose x is above its y holds no value, so its row could never be picked; equal
        // ends cover one value.
        check.Require(row.rangePlane.x <= row.rangePlane.y, field + ".rangePlane",
                      "expected lowest <= highest");
        check.Require(row.numColor >= 0, field + ".numColor", "must not be negative");
    }
    for (size_t i = 0; i < dataColorByLevel.size(); ++i) {
        const ColorByLevel& row = dataColorByLevel[i];
        const std::string field = "dataColorByLevel[" + std::to_string(i) + "]";
        check.Require(row.rangeLevel.x <= row.rangeLevel.y, field + ".rangeLevel",
                      "expected lowest <= highest");
        check.Require(row.numColor >= 0, field + ".numColor", "must not be negative");
    }
}

} // namespace Zarvo
