#pragma once
// The grammar of a level cell code and the small kind tables every traffic-escape part shares. Each rule
// carries the name of the operation that owns it on the board, so its error message reads the same.
//
//   SplitCellData(code)                 tokens on every '-' ("-" gives two empty tokens)
//   IsRoadToken(token)                  "HVX" contains the token (also "", "HV", "VX", "HVX")
//   GetListDirection(roadType)          steps of a road type: H [right, left], V [up, down], X all four
//   GetVectorObjectDirection(letter)    "L" (-1, 0), "R" (1, 0), "U" (0, 1), "D" (0, -1)
//   GetCarMoveRequest(moveCode)         turn letters: S "", L "L", R "R", UL "LL", UR "RR", else ""
//   GetCarDriveTurnRotate(facing, t)    facing after one left or right turn
//   GetObjectSize / GetSizeCar(type)    cells a kind occupies
//   ParseDecimal(text, out)             a decimal integer with optional sign and surrounding spaces
//   ObjectName(type, cell)              "{type}_{x}_{y}", the name of what a cell places on the board
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/traffic_escape/GridPos.h"

namespace Zarvo::TrafficEscape {

class LevelRules {
public:
    static constexpr std::string_view ROAD_TYPES = "HVX";
    static constexpr std::string_view ROAD_H = "H";
    static constexpr std::string_view ROAD_V = "V";
    static constexpr std::string_view ROAD_X = "X";
    static constexpr std::string_view CROSSWALK_TOKEN = "CW";

    static std::vector<std::string> SplitCellData(std::string_view cellData);
    // The last token, the road token of a cell.
    static std::string_view LastToken(std::string_view cellData);
    // The first token, the object token of a cell.
    static std::string_view FirstToken(std::string_view cellData);
    static bool IsRoadToken(std::string_view token) {
        return ROAD_TYPES.find(token) != std::string_view::npos;
    }

    // [right, left, up, down], [right, left] and [up, down].
    static const std::vector<GridPos>& ListDirection();
    static const std::vector<GridPos>& ListDirectionH();
    static const std::vector<GridPos>& ListDirectionV();
    // Throws LevelError "GetListDirection: invalid roadType: " + roadType for anything but H, V, X.
    static const std::vector<GridPos>& GetListDirection(std::string_view roadType);

    static bool IsDirectionLetter(std::string_view letter);
    // Throws LevelError "GetObjDirection: invalid objDirection: " + letter.
    static GridPos GetVectorObjectDirection(std::string_view letter);

    static std::string GetCarMoveRequest(std::string_view moveCode);
    // Whether a move code shows one of the vehicle's five direction arrows.
    static bool IsArrowMoveCode(std::string_view moveCode);
    // Throws LevelError "GetCarDriveTurnRotate: invalid carDirection: " + facing.
    static std::string GetCarDriveTurnRotate(std::string_view facing, char turnLetter);

    // "C" 2, "T" 3, "B" 2, "O" 1, "BR" 1; throws "GetObjectSize: invalid objectType: " otherwise.
    static int GetObjectSize(std::string_view objectType);
    // "C" 2, "T" 3, "B" 2, "O" 1, "FT" 3; throws "GetSizeCar: invalid carType: " otherwise.
    static int GetSizeCar(std::string_view carType);

    static std::optional<int> ParseDecimal(std::string_view text);

    static std::string ObjectName(std::string_view type, GridPos gridPos);
};

} // namespace Zarvo::TrafficEscape
