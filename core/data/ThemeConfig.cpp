/*
 * Finds theme rows by type, where row order matters only between duplicates, or by level, where
 * the level is turned into a row position and order decides the theme. Row lookups by level go
 * through RowAt for the bounds check. The returned pointers lead into themeData, so adding or
 * removing rows can invalidate them.
 */
#include "core/data/ThemeConfig.h"

#include <string>

#include "core/data/ConfigCheck.h"
#include "engine/Log.h"

namespace Zarvo {

const ThemeData* ThemeConfig::GetThemeData(ThemeType themeType) const {
    for (const ThemeData& data : themeData) {
        if (data.themeType == themeType) return &data;
    }
    return nullptr;
}

ThemeData* ThemeConfig::GetThemeData(ThemeType themeType) {
    for (ThemeData& data : themeData) {
        if (data.themeType == themeType) return &data;
    }
    return nullptr;
}

const ThemeData* ThemeConfig::GetThemeData(int level) const {
    // Level 73 gives 23, then row 2; level 50 wraps to row 0.
    return RowAt((level % 50) / 10);
}

int ThemeConfig::GetThemeIndex(int level, int levelsPerTheme) {
    // Also keeps the remainder and division below from dividing by zero. With 5 levels per theme,
    // level 37 gives 37 mod 25 = 12, then index 2.
    if (levelsPerTheme <= 0) return 0;
    return (level % (TOTAL_THEMES * levelsPerTheme)) / levelsPerTheme;
}

const ThemeData* ThemeConfig::GetThemeDataChallenge(int level) const {
    // Levels 1 and 6 both give row 0; level 0 gives -1, which RowAt rejects.
    return RowAt((level - 1) % 5);
}

const ThemeData* ThemeConfig::RowAt(int index) const {
    if (index < 0 || index >= static_cast<int>(themeData.size())) {
        engine::Debug::LogError("ThemeConfig: no theme row " + std::to_string(index));
        return nullptr;
    }
    return &themeData[index];
}

void ThemeConfig::Validate(const ConfigCheck& check) const {
    check.Require(static_cast<int>(themeData.size()) >= TOTAL_THEMES, "themeData",
                  "expected at least " + std::to_string(TOTAL_THEMES) + " rows, has " +
                      std::to_string(themeData.size()));
}

} // namespace Zarvo
