#pragma once
// Taps a solver's order on the current traffic-escape board through the cars controller, one vehicle at a
// time: the next tap waits until the vehicle tapped last is out of the view and past the barrier it waits
// for (a vehicle out is driven through, so its tail on the edge holds nobody back), and until no walker
// and no red light can be on its route while it drives (TapTiming.h). Where the game parts
// from the order (a tap that starts nothing, a tapped vehicle that stops before it is out, a name the
// board does not have) it taps no more and says where.
//
//   Begin(order, now)   a new board: the order from its first tap
//   Update(now)         once a frame, before the frame runs
//   Where()             "tap 2 of 11 (T_5_8)", the tap made last
//   Parting()           empty, or what went otherwise than the order says
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace Zarvo::TrafficEscape {
class Car;
}

namespace Zarvo::App {

class OrderPlayer {
public:
    // Seconds a tap waits for its way to be clear of walkers and red lights before the order is given up.
    static constexpr double MAX_WAIT = 30.0;

    void Begin(std::vector<std::string> order, double now);
    void Clear() { Begin({}, 0.0); }
    void Update(double now);

    int Taps() const { return m_Next; }
    bool IsParted() const { return !m_Parting.empty(); }
    const std::string& Parting() const { return m_Parting; }
    std::string Where() const;

private:
    void Part(const std::string& what);

    std::vector<std::string> m_Order;
    int m_Next = 0;
    engine::Handle<TrafficEscape::Car> m_Current; // tapped last and not yet out
    double m_TapTime = 0.0;
    double m_WaitFrom = -1.0; // when the next tap began to wait for walkers and lights
    std::string m_Parting;
};

} // namespace Zarvo::App
