#pragma once
// The shipped unpuzzle files, checked on the mode's own model: every file 1..LEVEL_MAX_FROM_JSON reads
// with the game's reader, is named by its number, and the solver wins it within its move budget.
//
//   UnpuzzleSetCheck::CheckFile(root, n)   one file: its grid's features and the solver's order
//   UnpuzzleSetCheck::CheckAll(root)       every file, in number order
//   UnpuzzleSetCheck::WriteFiles(...)      generates files from..to into root/levels_unpuzzle
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/UnpuzzleSolver.h"

namespace Zarvo::Tools {

struct UnpuzzleFileCheck {
    int number = 0;
    std::string path;
    bool isOk = false;
    std::string reason;
    int width = 0, height = 0, cars = 0, rotators = 0, hidden = 0, parking = 0, depth = 0;
    int movesLimit = 0;
    std::vector<UnpuzzleTap> order;
    int states = 0;
};

class UnpuzzleSetCheck {
public:
    static UnpuzzleFileCheck CheckFile(const std::filesystem::path& root, int number);
    static std::vector<UnpuzzleFileCheck> CheckAll(const std::filesystem::path& root);
    // Returns how many files could not be made; each written file is reported through `report`.
    static int WriteFiles(int from, int to, const std::filesystem::path& root,
                          const std::function<void(const std::string&)>& report);
};

} // namespace Zarvo::Tools
