/*
 * Turns a folder and file number into a difficulty, then into the recipe for one board. The folder
 * overload of RecipeOf picks the flags and the seed, the other sizes roads, board and vehicles
 * from them, and walkers, lights and barriers are added last. Random draws come from the seed in a
 * fixed order, so moving one changes the boards.
 */
#include "tools/LevelCurve.h"

#include <algorithm>
#include <cmath>

#include "core/util/RandomPro.h"
#include "tools/LevelSetPlan.h"

namespace Zarvo::Tools {

namespace {

constexpr int FIRST_GENERATED = LevelSetPlan::LAST_HAND_MADE_PROGRESSION + 1;
constexpr double WAVE[10] = {0.10, -0.08, -0.05, 0.0, 0.02, -0.02, 0.03, 0.0, 0.05, 0.07};
constexpr int MAX_WIDTH = 11;
constexpr int MAX_HEIGHT = 13;
// Where the generated files start: a little above the smallest boards, next to the last hand-made ones.
constexpr double START = 0.15;

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

double LevelCurve::Difficulty(LevelFolder folder, int fileNumber) {
    switch (folder) {
    case LevelFolder::Progression: {
        // The exponent below 1 makes the curve climb faster at the start: u = 0.5 gives 0.574, so
        // 0.638 before the wave instead of 0.575.
        const double u = std::clamp(static_cast<double>(fileNumber - FIRST_GENERATED) /
                                        (LevelSetPlan::LAST_FILE - FIRST_GENERATED),
                                    0.0, 1.0);
        return std::max(0.0, START + (1.0 - START) * std::pow(u, 0.8) + WAVE[fileNumber % 10]);
    }
    case LevelFolder::DailyChallenge: {
        // A new day starts easier than the last one ended: file 3 is day 0, stage 2, at 0.34, and
        // file 4 is day 1, stage 0, at 0.18.
        const int day = (fileNumber - 1) / 3, stage = (fileNumber - 1) % 3;
        return 0.1 + 0.08 * day + 0.12 * stage;
    }
    case LevelFolder::ChallengeHard:
    case LevelFolder::ChallengeInsane: {
        const int index = fileNumber - LevelFolderInfo::Of(folder).firstFile;
        const double t = std::clamp(index / 99.0, 0.0, 1.0);
        return folder == LevelFolder::ChallengeHard ? 0.5 + 0.6 * t : 0.8 + 0.5 * t;
    }
    default:
        return 0.0;
    }
}

LevelRecipe LevelCurve::RecipeOf(LevelFolder folder, int fileNumber) {
    const LevelListSet lists = LevelSetPlan::Lists();
    bool hasObstacles = false;
    bool isOddCars = false;
    switch (folder) {
    case LevelFolder::Progression:
        hasObstacles = LevelListSet::Has(lists.obstacle, fileNumber);
        isOddCars = LevelListSet::Has(lists.stack, fileNumber);
        break;
    case LevelFolder::DailyChallenge:
        hasObstacles = (fileNumber - 1) % 3 == 2;
        break;
    case LevelFolder::ChallengeHard:
    case LevelFolder::ChallengeInsane:
        hasObstacles = fileNumber % 3 == 0;
        break;
    default:
        break;
    }
    const double d = Difficulty(folder, fileNumber);
    const double wave = folder == LevelFolder::Progression ? WAVE[fileNumber % 10] : 0.0;
    // The wave is taken out of the layout, so a rest file gets fewer vehicles but not a smaller
    // board.
    LevelRecipe recipe = RecipeOf(std::max(0.0, d - wave), d, hasObstacles, isOddCars,
                                  LevelSetPlan::SeedOf(folder, fileNumber));
    // Drawn after the vehicles, so they change nothing else of the recipe or the board.
    const double capped = std::min(d, 1.0);
    const int walkers = 1 + Round(1.5 * capped), lights = 1 + Round(2.0 * capped),
              barriers = 1 + Round(capped);
    switch (folder) {
    case LevelFolder::Progression:
        if (LevelListSet::Has(lists.pedestrian, fileNumber)) recipe.walkers = walkers;
        if (LevelListSet::Has(lists.trafficLight, fileNumber)) recipe.lights = lights;
        break;
    case LevelFolder::DailyChallenge:
    case LevelFolder::ChallengeHard:
    case LevelFolder::ChallengeInsane: {
        // Walkers, lights and barriers by turns: a day's three stages, or one challenge file in three.
        const int turn = folder == LevelFolder::DailyChallenge ? (fileNumber - 1) % 3 : fileNumber % 3;
        if (turn == 0) recipe.walkers = walkers;
        if (turn == 1) recipe.lights = lights;
        if (turn == 2) recipe.barriers = barriers;
        break;
    }
    default:
        break;
    }
    return recipe;
}

LevelRecipe LevelCurve::RecipeOf(double layout, double d, bool hasObstacles, bool isOddCars, int seed) {
    RandomPro random(seed);
    const double capped = std::min(d, 1.0);
    LevelRecipe recipe;
    const double jittered = layout + random.Range(-0.1f, 0.1f);
    recipe.roadColumns = 2 + (jittered >= 0.15) + (jittered >= 0.7);
    recipe.roadRows = 2 + (jittered >= 0.1) + (jittered >= 0.45) + (jittered >= 0.85);
    // Two columns give 7 either way and four are cut to 11, which still leaves the generator room
    // for lines two apart.
    recipe.width = std::clamp(3 * recipe.roadColumns + random.RangeFromTo(0, 1), 7, MAX_WIDTH);
    recipe.height = std::clamp(3 * recipe.roadRows + 1 + random.RangeFromTo(0, 1), 7, MAX_HEIGHT);
    recipe.stubRoads = layout < 0.2 ? 0 : random.RangeFromTo(0, 1 + Round(layout));
    // Crossings lie on both a column and a row, so they are subtracted once: 2 by 2 roads on 7 x 7
    // give 14 + 14 - 4 = 24 cells, which limits the board to 6 vehicles.
    const int roadCells = recipe.roadColumns * recipe.height + recipe.roadRows * recipe.width -
                          recipe.roadColumns * recipe.roadRows;
    const int room = roadCells / 4;
    recipe.vehicles = std::clamp(Round(9 + 13 * d), 4, std::max(4, room));
    recipe.trucks = Round(recipe.vehicles * (0.08 + 0.22 * capped));
    recipe.turnPercent = Round(15 + 30 * capped);
    recipe.uTurnPercent = d < 0.1 ? 0 : Round(4 + 10 * capped);
    // Uses d uncapped, so 1.2 gives 3 + 6 = 9; the generator refuses any placement that would make
    // a longer chain.
    recipe.chainDepth = 3 + Round(5 * d);
    if (hasObstacles) {
        // The cast truncates, so the second bulldozer comes at about 0.46 and the third at about
        // 0.91; obstacles are counted up from the bulldozers, at least one for each.
        recipe.bulldozers = 1 + static_cast<int>(2.2 * capped);
        recipe.obstacles = recipe.bulldozers + Round(2.5 * capped);
    }
    recipe.isOddCars = isOddCars;
    return recipe;
}

} // namespace Zarvo::Tools
