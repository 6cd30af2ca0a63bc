#pragma once
// Settings of the drive-out mode, held by GameConfig: the ring paths of the cars, which ring waypoints
// carry an entrance in each lane pattern, and the colours of cars, exit roads and message bubbles.
//
//   waypointPosList[i]         the 12 ring points starting at waypoint i, in index order: the closed
//                              path of a ring car standing on waypoint i
//   waypointConnectIndices[k]  ring waypoints with an entrance in lane pattern k (TotalLane)
//   materials / exitMaterials / colors   by colour number, Green 0 to Blue 5 at least
//
// The loader checks the ring: every entry shifts entry 0 by its index, so a car's path always starts on
// the waypoint it stands on.
#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "core/data/ColorType.h"
#include "core/data/ConfigCheck.h"
#include "engine/Color.h"
#include "modes/drive_out/TotalLane.h"

namespace Zarvo::DriveOut {

// An 8-bit colour as the editor stores it.
struct Color32 {
    int r = 255;
    int g = 255;
    int b = 255;
    int a = 255;

    engine::Color ToColor() const;
    template <class V> void Visit(V& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
    void Validate(const ConfigCheck& check) const;
};

struct WaypointPosition {
    std::vector<glm::vec3> pos;
    template <class V> void Visit(V& v) { v("pos", pos); }
};

struct WaypointConnectIndex {
    std::vector<int> indexList;
    template <class V> void Visit(V& v) { v("indexList", indexList); }
};

struct DriveOutConfig {
    static constexpr const char* ASSET_NAME = "DriveOutConfig";
    static constexpr int RING_WAYPOINTS = 12;
    // Colours a level may use: Green to Blue.
    static constexpr int LANE_COLORS = 6;

    std::vector<WaypointPosition> waypointPosList;
    std::vector<WaypointConnectIndex> waypointConnectIndices;
    std::vector<Color32> materials;     // car body colour by colour number
    std::vector<Color32> exitMaterials; // exit road colour by colour number
    std::vector<Color32> colors;        // message bubble tint by colour number
    std::map<TotalLane, int> totalLaneDict{{TotalLane::Three, 3}, {TotalLane::Four, 4}, {TotalLane::Six, 6}};
    std::map<ColorType, int> colorDict{{ColorType::Yellow, 6}, {ColorType::Blue, 5},   {ColorType::Red, 4},
                                       {ColorType::Purple, 3}, {ColorType::Orange, 2}, {ColorType::Violet, 1},
                                       {ColorType::Green, 0}};

    // Lets GameConfig read this record (its field stays a ConfigPart in core).
    static void Register();
    template <class V> void Visit(V& v) {
        v("waypointPosList", waypointPosList);
        v("waypointConnectIndices", waypointConnectIndices);
        v("materials", materials);
        v("exitMaterials", exitMaterials);
        v("colors", colors);
    }
    void Validate(const ConfigCheck& check) const;

    // By colour; white (and an error logged) for None or a colour the lists lack.
    engine::Color GetMaterialColorType(ColorType colorType) const;
    engine::Color GetExitMaterial(ColorType colorType) const;
    engine::Color GetSpriteColorType(ColorType colorType) const;
    static int GetColorIndex(ColorType colorType) { return static_cast<int>(colorType); }
    // Lanes of a pattern: 3, 4 or 6.
    int TotalLaneCount(TotalLane lane) const;
    // The entrance waypoints of a pattern; empty for a pattern the list lacks.
    const std::vector<int>& ConnectIndices(TotalLane lane) const;
};

} // namespace Zarvo::DriveOut
