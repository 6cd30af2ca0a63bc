#pragma once
// Whether a tap on a vehicle now lets it drive its whole route clear of the board's walkers and red
// lights. The lights' cycles are known; a walker's pauses are not, so a walker counts as able to be
// anywhere it could reach walking without a pause. A player waits for the moment; so does the order
// player.
//
//   TapTiming::IsClear(car, level)   true when no light is red and no walker can be on the route while the
//                                    vehicle passes
#include <glm/glm.hpp>

namespace Zarvo::TrafficEscape {
class Car;
class TrafficEscapeLevel;
} // namespace Zarvo::TrafficEscape

namespace Zarvo::App {

class TapTiming {
public:
    // Seconds kept clear before and after a passage; a frame or two of the game's clock and then some.
    static constexpr float MARGIN_TIME = 0.15f;
    // World units kept clear around the vehicle's and the walker's boxes.
    static constexpr float MARGIN_SPACE = 0.15f;

    static bool IsClear(const TrafficEscape::Car& car, const TrafficEscape::TrafficEscapeLevel& level);
};

} // namespace Zarvo::App
