#pragma once
// The board themes. Normal levels change theme every 10 levels, five themes to a cycle of 50.
#include <vector>

#include "core/data/ThemeData.h"
#include "core/framework/BaseConfig.h"

namespace Zarvo {

class ConfigCheck;

struct ThemeConfig : BaseConfig {
    static constexpr int TOTAL_THEMES = 5;

    std::vector<ThemeData> themeData;

    // The first row of that type, or null.
    const ThemeData* GetThemeData(ThemeType themeType) const;
    ThemeData* GetThemeData(ThemeType themeType);
    // themeData[(level mod 50) / 10]; null (and an error logged) when that row is missing.
    const ThemeData* GetThemeData(int level) const;
    // (level mod (TOTAL_THEMES x levelsPerTheme)) / levelsPerTheme; 0 for a non-positive levelsPerTheme.
    static int GetThemeIndex(int level, int levelsPerTheme);
    // themeData[(level - 1) mod 5]; null (and an error logged) when that row is missing.
    const ThemeData* GetThemeDataChallenge(int level) const;

    template <class V> void Visit(V& v) { v("themeData", themeData); }
    // The level lookups need TOTAL_THEMES rows.
    void Validate(const ConfigCheck& check) const;

private:
    const ThemeData* RowAt(int index) const;
};

} // namespace Zarvo
