#pragma once
// The fire truck of an Emergency board: a vehicle with no fixed route. It looks for a way over the board's
// road cells from its own cell to the road cell in front of the first house and takes the one blocked by
// the fewest vehicles, cutting its corners on short diagonals and running on past the house. Touching the
// burning house it stops, waters it for 2 s and the house wins the level.
//
//   Init()           the watering handler (onPutAwayFire)
//   FindPath()       the search and the route (the builder's last step, and every tap before the start)
//   SearchWays(...)  the search alone: ways of simple steps between side-by-side road cells, neighbours in
//                    the road map's order; the chosen way is the first, in the order a depth-first
//                    enumeration of all simple ways finds them, with the fewest occupied cells
//   isFreePath()     some way of the last search is free of vehicles now
//
// The enumeration of every simple way grows without bound on boards with loops. The search leaves out
// the branches that cannot beat the best way found so far (a way's count only grows as it goes on) and
// stops as soon as a way reaches the least possible count, which keeps the first minimum of the full
// enumeration; a budget of steps bounds what is left, and the best way found within it is taken.
#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "modes/traffic_escape/Car.h"
#include "modes/traffic_escape/GridPos.h"

namespace engine {
class ParticleSystem;
}

namespace Zarvo::TrafficEscape {

class House;
class RoadTile;

class FireTruck : public Car {
public:
    using Finish = std::function<void()>;
    using PutAwayFire = std::function<void(House& house, Finish finish, bool isWatering)>;

    static constexpr float WATER_DELAY = 0.12f; // seconds of real time from the contact to the stop
    static constexpr float WATER_TIME = 2.0f;   // seconds of real time of the watering
    static constexpr float CORNER_CUT = 0.4f;   // how far from a corner cell the route turns
    static constexpr size_t MAX_SEARCH_STEPS = 200'000;
    static constexpr size_t MAX_KEPT_WAYS = 256;

    PutAwayFire onPutAwayFire;
    engine::Handle<engine::ParticleSystem> waterParticle;
    bool isWatering = false;
    std::vector<std::vector<GridPos>> ListPath;
    std::vector<std::vector<engine::Handle<RoadTile>>> ListRoad;

    struct WaySearch {
        std::vector<std::vector<GridPos>> ways; // the ways the search completed, in the order found
        int chosen = -1;                        // index in ways of the first with the fewest occupied cells
        int count = 0;                          // its occupied cells
        bool isComplete = true;                 // false when the step budget ended the search
        size_t steps = 0;
    };
    // mapOrder: every road cell once, in the road map's order; isOccupied: a vehicle not out has its front
    // cell there.
    static WaySearch SearchWays(const std::vector<GridPos>& mapOrder, GridPos start, GridPos end,
                                const std::function<bool(GridPos)>& isOccupied,
                                size_t maxSteps = MAX_SEARCH_STEPS);
    // The world route and corner cells of a way given by its tiles' positions and cells (step 4); every
    // road tile of the board is a candidate for the run past the end.
    struct Route {
        std::vector<glm::vec3> movePath;
        std::vector<GridPos> corners;
    };
    static Route BuildRoute(const std::vector<glm::vec3>& wayPositions, const std::vector<GridPos>& wayCells,
                            const std::vector<glm::vec3>& tilePositions,
                            const std::vector<GridPos>& tileCells);

    void Init();
    void FindPath();
    bool isFreePath() const;

private:
    // The cells holding the front of a vehicle that has not left the board.
    std::vector<GridPos> OccupiedCells() const;
    void Water(House& house, Finish finish, bool withWater);
};

} // namespace Zarvo::TrafficEscape
