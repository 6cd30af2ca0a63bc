#pragma once
// Makes the generated files of the shipped set: for each file the recipe of its place on the curve, boards
// from the file's seed (then the seeds after it) until one is won under every play set of the file and
// comes close to the recipe, and its text with a note after the "---" row.
//
//   LevelSetGenerator generator(check);
//   generator.MakeFile(folder, file)          the chosen board, or the reason none was kept
//   generator.WriteFiles(folder, from, to, resourceRoot, log)   writes <root>/<folder>/L<n>.csv
#include <filesystem>
#include <functional>
#include <string>

#include "tools/LevelGenerator.h"
#include "tools/LevelSetCheck.h"

namespace Zarvo::Tools {

struct MadeFile {
    bool isMade = false;
    std::string text;
    std::string reason; // why no board was kept
    int attempts = 0;   // boards made and checked
    GeneratedLevel level;
    FileCheck check;
};

class LevelSetGenerator {
public:
    static constexpr int MAX_ATTEMPTS = 16;
    // A board this close to its recipe ends the search (two points per missing vehicle, one per missing
    // wave of blocking).
    static constexpr int GOOD_ENOUGH = 2;

    explicit LevelSetGenerator(const LevelSetCheck& check) : m_Check(check) {}

    MadeFile MakeFile(LevelFolder folder, int fileNumber) const;
    // Files from..to of the folder, hand-made ones left alone. Returns the number of files that failed.
    int WriteFiles(LevelFolder folder, int from, int to, const std::filesystem::path& resourceRoot,
                   const std::function<void(const std::string&)>& log) const;

private:
    const LevelSetCheck& m_Check;
};

} // namespace Zarvo::Tools
