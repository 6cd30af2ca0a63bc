#pragma once
// A walker's data, filled by the board builder from its two "P" cells: the start and finish cells and
// their centres in the board's local space, and the number the two cells share.
#include <string>

#include <glm/glm.hpp>

#include "core/framework/_BaseBehaviour.h"
#include "modes/traffic_escape/GridPos.h"

namespace Zarvo::TrafficEscape {

class PedestrianInfo : public _BaseBehaviour {
public:
    std::string cellData;
    glm::vec3 startPos{0.0f};
    glm::vec3 finishPos{0.0f};
    GridPos startGrid{0, 0};
    GridPos finishGrid{0, 0};
    int id = 0;
};

} // namespace Zarvo::TrafficEscape
