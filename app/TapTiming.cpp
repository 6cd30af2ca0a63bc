#include "app/TapTiming.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/CarInfo.h"
#include "modes/traffic_escape/Pedestrian.h"
#include "modes/traffic_escape/PedestrianInfo.h"
#include "modes/traffic_escape/PedestrianMovement.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"
#include "modes/traffic_escape/TrafficLight.h"
#include "modes/traffic_escape/TrafficLightInfo.h"

namespace Zarvo::App {

namespace {

using TrafficEscape::Car;

constexpr float SAMPLE_STEP = 0.05f;    // world units between route samples
constexpr float CAR_HALF_WIDTH = 0.35f; // the body box of CarCollider
constexpr float NOSE_REACH = 0.4f;      // the body box ends this far past the front cell's centre
constexpr float WALKER_HALF = 0.2f;     // the walker's box

// The route as samples along its length.
struct Route {
    std::vector<glm::vec2> points;
    std::vector<float> along; // distance from the start of each sample
    float speed = 0.0f;       // world units a second
    float bodyLength = 1.0f;  // cells behind the front cell's centre, plus the box's overhang
};

Route RouteOf(const Car& car) {
    Route route;
    const std::vector<glm::vec3>& path = car.carInfo ? car.carInfo->movePath : std::vector<glm::vec3>{};
    if (path.size() < 2) return route;
    float length = 0.0f;
    route.points.emplace_back(path.front());
    route.along.push_back(0.0f);
    for (size_t i = 1; i < path.size(); ++i) {
        const glm::vec2 a(path[i - 1]);
        const glm::vec2 b(path[i]);
        const float segment = glm::distance(a, b);
        const int steps = std::max(1, static_cast<int>(std::ceil(segment / SAMPLE_STEP)));
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            route.points.push_back(a + (b - a) * t);
            route.along.push_back(length + segment * t);
        }
        length += segment;
    }
    route.speed = car.totalMoveTime > 0.0f ? length / car.totalMoveTime : car.moveSpeed;
    const float cells = static_cast<float>(std::max<size_t>(1, car.listGridOverlap.size()));
    route.bodyLength = cells - 1.0f + NOSE_REACH;
    return route;
}

// Seconds after the tap while the vehicle's body can touch the stretch [from, to] of its route.
struct Window {
    float start, end;
};

Window WindowOf(const Route& route, float from, float to) {
    const float speed = std::max(route.speed, 0.001f);
    return {(from - NOSE_REACH) / speed - TapTiming::MARGIN_TIME,
            (to + route.bodyLength) / speed + TapTiming::MARGIN_TIME};
}

// Stretches of the route whose samples pass inside a box (centre, half sizes in x and y) grown by reach.
std::vector<std::pair<float, float>> StretchesNear(const Route& route, const glm::vec2& centre,
                                                   const glm::vec2& half, float reach) {
    std::vector<std::pair<float, float>> stretches;
    bool inside = false;
    for (size_t i = 0; i < route.points.size(); ++i) {
        const glm::vec2 d = glm::abs(route.points[i] - centre);
        const bool near = d.x <= half.x + reach && d.y <= half.y + reach;
        if (near && !inside) stretches.emplace_back(route.along[i], route.along[i]);
        if (near) stretches.back().second = route.along[i];
        inside = near;
    }
    return stretches;
}

// A light is green through the window: green left now, then red, then a full green phase.
bool IsGreenThrough(const TrafficEscape::TrafficLight& light, const Window& w) {
    const TrafficEscape::TrafficLightInfo* info = light.Info();
    if (!info || !light.isMove) return true;
    float greenFrom = 0.0f;
    float greenTo = 0.0f;
    if (light.isStartDelayRed) {
        greenFrom = std::max(info->delayTime, 0.0f);
        greenTo = greenFrom + info->maxTime;
    } else {
        greenTo = info->time;
        if (w.start < 0.0f || w.end < greenTo) return w.end < greenTo;
        greenFrom = greenTo + info->maxTimeRedLight;
        greenTo = greenFrom + info->maxTime;
    }
    return w.start > greenFrom && w.end < greenTo;
}

bool IsLightClear(const TrafficEscape::TrafficLight& light, const Route& route) {
    const TrafficEscape::TrafficLightInfo* info = light.Info();
    if (!info) return true;
    // The lane trigger a red phase switches on, wherever the light lays it.
    const engine::BoxCollider* lane = info->LaneCollider();
    if (!lane) return true;
    const engine::Transform* t = lane->transform();
    const glm::vec2 centre(t->TransformPoint(lane->center()));
    const glm::vec2 half = glm::abs(glm::vec2(lane->size())) * 0.5f;
    for (const auto& [from, to] :
         StretchesNear(route, centre, half, CAR_HALF_WIDTH + TapTiming::MARGIN_SPACE))
        if (!IsGreenThrough(light, WindowOf(route, from, to))) return false;
    return true;
}

// Where a walker may be: along its line from the start, the farthest it can get in a time, folding back
// at the ends.
bool CanReach(float position, int heading, float distance, float length, float low, float high) {
    if (position >= low && position <= high) return true;
    if (length <= 0.0f) return false;
    // Walk the folded line in steps small against the zone.
    float p = position;
    int d = heading;
    float left = distance;
    const float step = 0.02f;
    while (left > 0.0f) {
        const float move = std::min(step, left);
        p += static_cast<float>(d) * move;
        left -= move;
        if (p >= length) {
            p = 2.0f * length - p;
            d = -1;
        } else if (p <= 0.0f) {
            p = -p;
            d = 1;
        }
        if (p >= low && p <= high) return true;
    }
    return false;
}

bool IsWalkerClear(const TrafficEscape::Pedestrian& walker, const Route& route) {
    const TrafficEscape::PedestrianInfo* info = walker.info.Get();
    const TrafficEscape::PedestrianMovement* movement = walker.movement.Get();
    if (!info || !movement || walker.isStopMoving) return true;
    const engine::Transform* parent = walker.transform()->parent();
    const glm::vec2 start(parent ? parent->TransformPoint(info->startPos) : info->startPos);
    const glm::vec2 finish(parent ? parent->TransformPoint(info->finishPos) : info->finishPos);
    const float length = glm::distance(start, finish);
    if (length <= 0.0f) return true;
    const glm::vec2 way = (finish - start) / length;
    const float position =
        std::clamp(glm::dot(glm::vec2(walker.transform()->position()) - start, way), 0.0f, length);
    // A yoyo walk: even crossings go out, odd ones come back.
    const auto& tween = movement->m_TweenMove;
    const int heading = tween && tween->CompletedLoops() % 2 == 1 ? -1 : 1;
    const float walkSpeed = movement->timeMove > 0.0f ? length / movement->timeMove : 0.0f;
    const float reach = CAR_HALF_WIDTH + WALKER_HALF + TapTiming::MARGIN_SPACE;
    // Every sample of the route close to the walker's line is a place the two may meet.
    for (const auto& [from, to] :
         StretchesNear(route, (start + finish) * 0.5f, glm::abs(finish - start) * 0.5f, WALKER_HALF)) {
        const Window w = WindowOf(route, from, to);
        // Where on its line the route crosses: the sample of the stretch nearest the line's middle part.
        const size_t first = static_cast<size_t>(
            std::lower_bound(route.along.begin(), route.along.end(), from) - route.along.begin());
        float lowest = length, highest = 0.0f;
        for (size_t i = first; i < route.along.size() && route.along[i] <= to; ++i) {
            const float along = glm::dot(route.points[i] - start, way);
            lowest = std::min(lowest, along);
            highest = std::max(highest, along);
        }
        if (CanReach(position, heading, walkSpeed * std::max(w.end, 0.0f), length, lowest - reach,
                     highest + reach))
            return false;
    }
    return true;
}

} // namespace

bool TapTiming::IsClear(const Car& car, const TrafficEscape::TrafficEscapeLevel& level) {
    const Route route = RouteOf(car);
    if (route.points.empty()) return true;
    for (const auto& light : level.ListTrafficLights())
        if (light && !IsLightClear(*light, route)) return false;
    for (const auto& walker : level.ListPedestrians())
        if (walker && !IsWalkerClear(*walker, route)) return false;
    return true;
}

} // namespace Zarvo::App
