/*
 * Works through a list of vehicle names, making at most one tap per Update. Begin resets the
 * state; each Update first settles the vehicle tapped last, then finds the next one, waits for its
 * way to clear and taps it. m_Next counts the taps used up, so the latest name is at m_Next - 1.
 * Once Part has stored a message, Update does nothing until Begin or Clear.
 */
#include "app/OrderPlayer.h"

#include <cstdio>
#include <utility>

#include "app/TapTiming.h"
#include "core/framework/_BaseBehaviour.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace Zarvo::App {

void OrderPlayer::Begin(std::vector<std::string> order, double now) {
    m_Order = std::move(order);
    m_Next = 0;
    m_Current = nullptr;
    m_TapTime = now;
    m_WaitFrom = -1.0;
    m_Parting.clear();
}

std::string OrderPlayer::Where() const {
    const std::string name = m_Next > 0 ? m_Order[static_cast<size_t>(m_Next - 1)] : "none yet";
    return "tap " + std::to_string(m_Next) + " of " + std::to_string(m_Order.size()) + " (" + name + ")";
}

// Where() names the latest counted tap, so a tap that fails must be counted in m_Next before this
// is called.
void OrderPlayer::Part(const std::string& what) {
    m_Parting = Where() + " " + what;
    m_Current = nullptr;
}

void OrderPlayer::Update(double now) {
    if (IsParted()) return;
    TrafficEscape::TrafficEscapeGroup* group = _BaseBehaviour::TrafficEscape();
    TrafficEscape::TrafficEscapeLevel* level = _BaseBehaviour::TrafficEscapeLevel();
    if (!group || !level || !group->carsController) return;
    if (m_Current) {
        const TrafficEscape::Car& car = *m_Current;
        if (car.isGetOut && !car.isWaitPassBarrier) {
            // No return here: the next vehicle can be tapped in this same update.
            m_Current = nullptr;
        } else if (!car.isMoving) {
            // Both sides of a contact with a vehicle or an obstacle are locked against taps.
            std::string by;
            // Gathers the other locked vehicles still on the board, giving for example " by a hit
            // with A, B", or nothing when there are none.
            for (const auto& handle : level->listCar)
                if (const TrafficEscape::Car* other = handle.Get();
                    other && other != &car && other->isLockClick && !other->isGetOut)
                    by += (by.empty() ? " by a hit with " : ", ") + other->name();
            char after[48];
            std::snprintf(after, sizeof after, " %.2f s after its tap", now - m_TapTime);
            Part("is stopped" + by + after + " where the solver has its way clear");
            return;
        } else {
            return;
        }
    }
    if (m_Next >= static_cast<int>(m_Order.size())) return;
    const std::string& name = m_Order[static_cast<size_t>(m_Next)];
    TrafficEscape::Car* car = nullptr;
    for (const auto& handle : level->listCar)
        if (TrafficEscape::Car* c = handle.Get(); c && c->name() == name) car = c;
    // A player waits for the walkers and the lights; so do we, up to a limit.
    if (car && !car->isGetOut && !TapTiming::IsClear(*car, *level)) {
        // A negative m_WaitFrom means no wait has begun. A wait begun at 12.0 still holds at 42.0
        // and is given up after that.
        if (m_WaitFrom < 0.0) m_WaitFrom = now;
        if (now - m_WaitFrom <= MAX_WAIT) return;
        ++m_Next;
        char waited[64];
        std::snprintf(waited, sizeof waited, "waits %.0f s and never finds its way clear", MAX_WAIT);
        Part(waited);
        return;
    }
    // Ends the wait, so the next vehicle gets its full time.
    m_WaitFrom = -1.0;
    ++m_Next;
    m_TapTime = now;
    if (!car || car->isGetOut) {
        Part(car ? "is out before its tap" : "is no vehicle of the board");
        return;
    }
    group->carsController->OnTapCar(*car);
    // Read straight after the tap, so OnTapCar has to set the vehicle moving within the call.
    if (!car->isMoving) {
        Part("starts nothing");
        return;
    }
    m_Current = car;
}

} // namespace Zarvo::App
