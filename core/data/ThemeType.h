#pragma once
// Board themes, numbered as the shop's theme ids.

namespace Zarvo {

enum class ThemeType { Default = 0, Desert = 1, Forest = 2, Ice = 3, Beach = 4, Halloween = 5 };

} // namespace Zarvo
