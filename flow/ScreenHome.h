#pragma once
// The plain home screen between levels: the player's level and a play button. While it shows, no board
// stays visible behind it.
#include "core/ui/ScreenUI.h"
#include "engine/Handle.h"

namespace engine::UI {
class Button;
class Text;
} // namespace engine::UI

namespace Zarvo {

class ScreenHome : public ScreenUI {
public:
    void LocateScreen() override;
    // Editor fields.
    engine::Handle<engine::UI::Button> btnPlay;
    engine::Handle<engine::UI::Text> txtLevel;

    void Awake() override;
    void Show() override;

    // The meta features' badges and buttons are not in this build.

    void OnClickPlay();
};

} // namespace Zarvo
