/*
 * Pairs each play mode with its text, so a mode can be given as a word as well as a number. The
 * enumeration and its name table are kept in step by hand.
 */
#pragma once
// Play modes of the play-mode group.

#include <array>

#include "core/util/EnumNames.h"

namespace Zarvo {

// JsonReader takes enumerations as numbers too, so renumbering a member changes what a text
// holding numbers means.
enum class GamePlayMode {
    Normal = 0,
    Hard = 1,
    Insane = 2,
    UnPuzzle = 3,
    Barrier = 4,
    Emergency = 5,
    FatalCrash = 6,
    Matching = 7,
    DailyChallenge = 8,
};

// Member names: table keys in saved texts, and values a text gives by name.
constexpr auto EnumEntries(GamePlayMode) {
    // The count is written out: a tenth row does not compile until the 9 is raised.
    return std::array<EnumEntry<GamePlayMode>, 9>{{{GamePlayMode::Normal, "Normal"},
                                                   {GamePlayMode::Hard, "Hard"},
                                                   {GamePlayMode::Insane, "Insane"},
                                                   {GamePlayMode::UnPuzzle, "UnPuzzle"},
                                                   {GamePlayMode::Barrier, "Barrier"},
                                                   {GamePlayMode::Emergency, "Emergency"},
                                                   {GamePlayMode::FatalCrash, "FatalCrash"},
                                                   {GamePlayMode::Matching, "Matching"},
                                                   {GamePlayMode::DailyChallenge, "DailyChallenge"}}};
}

} // namespace Zarvo
