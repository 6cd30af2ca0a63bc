#pragma once
// The plan of the shipped level set: which progression files the four editor lists name, which files are
// made by hand and kept, and the seed of every generated file.
//
// Obstacle levels come every fifth progression level from 26 on and take the obstacle list in order;
// pedestrian levels (13, 18, ...) and traffic-light levels (34, 39, ...) take theirs. Each list starts with
// the hand-made boards of its kind and goes on with files spaced five apart, so that the file played at a
// special level is about as hard as the normal files around it.
//
//   LevelSetPlan::Lists()                      the four lists
//   LevelSetPlan::IsHandMade(folder, file)     kept as shipped, never regenerated
//   LevelSetPlan::SeedOf(folder, file)         the generator seed of a file
//   LevelSetPlan::ListJson(lists)              config/TrafficEscapeGroup.json text
#include <cstdint>
#include <string>

#include "tools/LevelPlaySet.h"

namespace Zarvo::Tools {

class LevelSetPlan {
public:
    static constexpr int LAST_HAND_MADE_PROGRESSION = 20;
    static constexpr int LAST_FILE = 784;
    static constexpr int FIRST_STACK_FILE = 102;
    static constexpr int STACK_SPACING = 61;

    static LevelListSet Lists();
    static bool IsHandMade(LevelFolder folder, int fileNumber);
    static std::int32_t SeedOf(LevelFolder folder, int fileNumber);
    static std::string ListJson(const LevelListSet& lists);
};

} // namespace Zarvo::Tools
