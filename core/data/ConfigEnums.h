/*
 * Gives ConfigReader the name and inclusive bounds it needs to check an enumeration stored as an
 * integer before casting it. A value outside them is refused: 5 for GameMode reports "expected
 * GameMode (integer 0 to 4), got 5".
 */
#pragma once
// The valid numbers of each enumeration that configuration files store as integers.
#include "core/data/ColorType.h"
#include "core/data/DecorationRotation.h"
#include "core/data/GameMode.h"
#include "core/data/GamePlayMode.h"
#include "core/data/IapPackages.h"
#include "core/data/PuzzleData.h"
#include "core/data/RewardType.h"
#include "core/data/SkillType.h"
#include "core/data/ThemeType.h"

namespace Zarvo {

// Left undefined on purpose, so reading an enumeration with no entry below fails to compile.
template <class E> struct ConfigEnum; // NAME, MIN, MAX: every number from MIN to MAX is a member

#define ZARVO_CONFIG_ENUM(Type, Min, Max)                                                                    \
    template <> struct ConfigEnum<Type> {                                                                    \
        static constexpr const char* NAME = #Type;                                                           \
        static constexpr int MIN = Min;                                                                      \
        static constexpr int MAX = Max;                                                                      \
    };

// These bounds are written by hand and must change along with the enumeration, or the reader
// refuses its new members.
ZARVO_CONFIG_ENUM(DecorationRotation, 0, 2)
ZARVO_CONFIG_ENUM(Difficulty, 0, 2)
ZARVO_CONFIG_ENUM(GameMode, 0, 4)
ZARVO_CONFIG_ENUM(GamePlayMode, 0, 8)
ZARVO_CONFIG_ENUM(IapPackages, 0, 16)
ZARVO_CONFIG_ENUM(RewardType, 0, 3)
ZARVO_CONFIG_ENUM(SkillType, 0, 2)
ZARVO_CONFIG_ENUM(ThemeType, 0, 5)
template <> struct ConfigEnum<DriveOut::ColorType> {
    // Written out because the macro would turn the qualified type into the name
    // "DriveOut::ColorType".
    static constexpr const char* NAME = "ColorType";
    static constexpr int MIN = -1;
    static constexpr int MAX = 6;
};

#undef ZARVO_CONFIG_ENUM

} // namespace Zarvo
