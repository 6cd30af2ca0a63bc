#pragma once
// Checks a set of level files as the game ships them: every file the game asks for exists, builds in every
// context it is played in, and is won by the solver within its move budget under every flag set; the
// editor lists name shipped files holding their kind of object; match boards pair their cars.
//
//   LevelSetCheck check(resourceRoot);             reads config/TrafficEscapeGroup.json, MatchGameConfig and
//                                                  the Emergency rows of DailyPuzzleConfig
//   check.CheckText(folder, fileNumber, text)      one file's text under all its play sets
//   check.CheckFile(folder, fileNumber)            the same from <root>/<folder>/L<n>.csv
//   check.CheckAll(threads)                        every folder, every file, and the lists; the files are
//                                                  shared out between threads (0: one per core)
//
// Each failure names the file, the play set and the reason.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DailyPuzzleConfig.h"
#include "core/data/DataColorMatchGameConfig.h"
#include "tools/LevelPlaySet.h"

namespace Zarvo::Tools {

struct FileCheck {
    std::string path; // "levels-csv/L12"
    bool isOk = false;
    std::string reason;       // "(obstacle on, match) every order of taps fills the match row"
    std::string note;         // what the check could not judge
    bool hasObstacle = false; // the board holds an obstacle when obstacles are created
    bool hasWalker = false;   // ... a walker when walkers are created
    bool hasLight = false;    // ... a traffic light when lights are created
    // Of the first play set (the plain one):
    int vehicles = 0;
    int fewestMoves = 0;
    int rounds = 0;
    int blockedAtStart = 0;
    std::vector<std::string> order;
};

class LevelSetCheck {
public:
    static constexpr int MATCH_FREE_SLOTS = 5;
    static constexpr const char* MATCH_ASSET = "MatchGameConfig";
    static constexpr const char* PUZZLE_ASSET = "DailyPuzzleConfig";
    // The share of an Emergency level's time its fastest order may take: a player needs the rest.
    static constexpr float EMERGENCY_TIME_SHARE = 0.5f;

    // Throws ConfigError when the lists or the match configuration do not load.
    explicit LevelSetCheck(std::filesystem::path resourceRoot);
    LevelSetCheck(std::filesystem::path resourceRoot, LevelListSet lists, DataColorMatchGameConfig colors,
                  DailyPuzzleConfig puzzles = {});

    const LevelListSet& Lists() const { return m_Lists; }

    // The four lists of <root>/config/TrafficEscapeGroup.json and the match colours of
    // <root>/config/MatchGameConfig.json; throw ConfigError.
    static LevelListSet ReadLists(const std::filesystem::path& resourceRoot);
    static DataColorMatchGameConfig ReadColors(const std::filesystem::path& resourceRoot);
    static DailyPuzzleConfig ReadPuzzles(const std::filesystem::path& resourceRoot);

    FileCheck CheckText(LevelFolder folder, int fileNumber, std::string_view text) const;
    FileCheck CheckFile(LevelFolder folder, int fileNumber) const;
    // Every file of every folder (missing required files and list faults included), in folder order.
    std::vector<FileCheck> CheckAll(unsigned threads = 0) const;

    static std::vector<int> ShippedFileNumbers(const std::filesystem::path& resourceRoot, LevelFolder folder);

private:
    // The lists against the checked files: each names a shipped progression file, obstacle-list files hold
    // obstacles, pedestrian-list files walkers and traffic-light-list files lights.
    std::vector<FileCheck> CheckLists(const std::vector<FileCheck>& files) const;

    std::filesystem::path m_Root;
    LevelListSet m_Lists;
    DataColorMatchGameConfig m_Colors;
    DailyPuzzleConfig m_Puzzles;
};

} // namespace Zarvo::Tools
