/*
 * Works out the layout of the level set from constants alone, so the same input gives the same
 * lists and seeds on each run. ListJson writes the field names that LevelSetCheck::ReadLists reads
 * back.
 */
#include "tools/LevelSetPlan.h"

namespace Zarvo::Tools {

namespace {

std::vector<int> Spaced(std::vector<int> list, int from, int to) {
    for (int n = from; n <= to; n += 5)
        list.push_back(n);
    return list;
}

std::string JsonArray(const std::vector<int>& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i)
        text += (i ? "," : "") + std::to_string(list[i]);
    return text + "]";
}

} // namespace

LevelListSet LevelSetPlan::Lists() {
    LevelListSet lists;
    // The generated parts run 36 to 781, 23 to 783 and 44 to 784. Divided by 5 they leave 1, 3 and
    // 4, so no file falls into two of these lists.
    lists.obstacle = Spaced({11, 16}, 36, LAST_FILE);
    lists.pedestrian = Spaced({12, 17}, 23, LAST_FILE);
    lists.trafficLight = Spaced({13, 18}, 44, LAST_FILE);
    // Boards whose odd last match car keeps its colour: the hand-made ones with an odd count of cars, and
    // one generated board every 61 files from 102.
    lists.stack = {2, 3, 4, 5, 6, 8, 9, 11, 12, 14, 16, 17, 18, 20};
    for (int n = FIRST_STACK_FILE; n <= LAST_FILE; n += STACK_SPACING)
        lists.stack.push_back(n);
    return lists;
}

bool LevelSetPlan::IsHandMade(LevelFolder folder, int fileNumber) {
    switch (folder) {
    case LevelFolder::Progression:
        return fileNumber <= LAST_HAND_MADE_PROGRESSION;
    case LevelFolder::DailyChallenge:
        return fileNumber == 1;
    case LevelFolder::ChallengeHard:
    case LevelFolder::ChallengeInsane:
        return fileNumber == LevelFolderInfo::Of(folder).firstFile;
    // Folders without a case of their own are hand-made throughout.
    default:
        return true;
    }
}

std::int32_t LevelSetPlan::SeedOf(LevelFolder folder, int fileNumber) {
    const int salt = static_cast<int>(folder) + 1;
    // The product can pass 32 bits, hence the 64-bit step. Progression file 1 gives 7919 + 104729
    // = 112648. Reordering LevelFolder changes the seeds.
    return static_cast<std::int32_t>(
        (static_cast<std::int64_t>(fileNumber % 1000000) * 7919 + salt * 104729) % 2147483647);
}

std::string LevelSetPlan::ListJson(const LevelListSet& lists) {
    // Each array is written as a quoted string, such as "[11,16]".
    return "{\n  \"jsonLevelsHaveObstacle\": \"" + JsonArray(lists.obstacle) +
           "\",\n  \"jsonLevelsHavePedestrian\": \"" + JsonArray(lists.pedestrian) +
           "\",\n  \"jsonLevelsHaveTrafficLight\": \"" + JsonArray(lists.trafficLight) +
           "\",\n  \"jsonLevelHaveStack\": \"" + JsonArray(lists.stack) + "\"\n}\n";
}

} // namespace Zarvo::Tools
