#pragma once
// The templates of the shop's trails and of the emotes, at the paths the configuration names
// ("trails/smoke", "effects/emotes/happy_smile", ...). Trails are ribbons lying on the road; emotes are
// flat faces turned to the board's camera, about 3 units across (shown at a scale of 0.3).
//
//   Register()       registers every path of TRAILS and EMOTES
//   IsRegistered()   all of them are
#include <array>

namespace Zarvo {

class CosmeticTemplates {
public:
    static constexpr std::array<const char*, 8> TRAILS{"trails/smoke",  "trails/sparkle", "trails/rainbow",
                                                       "trails/fire",   "trails/bubbles", "trails/stars",
                                                       "trails/hearts", "trails/bats"};
    static constexpr std::array<const char*, 6> EMOTES{
        "effects/emotes/happy_smile", "effects/emotes/happy_heart", "effects/emotes/happy_star",
        "effects/emotes/angry_steam", "effects/emotes/angry_shout", "effects/emotes/angry_skull"};
    // Painter's layer of the emotes: over the vehicles and their marks.
    static constexpr int ORDER_EMOTE = 5;
    // Trails lie on the road, under the vehicles.
    static constexpr int ORDER_TRAIL = 1;

    static void Register();
    static bool IsRegistered();
};

} // namespace Zarvo
