#pragma once
// The plain home screen between levels: the player's level, the play button (two, for the escape and the
// match modes, while the match mode is on) and the meta features' entry buttons. While it shows, no
// board stays visible behind it.
#include "flow/ScreenHomeBase.h"

namespace Zarvo {

class ScreenHome : public ScreenHomeBase {
public:
    // Editor fields beyond the shared ones.
    engine::Handle<engine::GameObject> noMatchingGroup;
    engine::Handle<engine::GameObject> havingMatchingGroup;
    engine::Handle<engine::UI::Button> btnPlayEscape;
    engine::Handle<engine::UI::Button> btnPlayMatching;
    engine::Handle<engine::UI::Button> btnNoAds2;
    engine::Handle<engine::UI::Text> txtLevelEscape;
    engine::Handle<engine::UI::Text> txtLevelMatching;

    void LocateScreen() override;
    void Awake() override;
    void Show() override;
    void UpdateNoAds() override;
};

} // namespace Zarvo
