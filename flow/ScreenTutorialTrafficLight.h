#pragma once
// The explanation of traffic lights (level 34): a still picture and "Got it".
#include "core/ui/ScreenUI.h"
#include "engine/Handle.h"

namespace engine::UI {
class Button;
}

namespace Zarvo {

class ScreenTutorialTrafficLight : public ScreenUI {
public:
    // Editor fields.
    engine::Handle<engine::UI::Button> btnGotIt;

    void LocateScreen() override;
    void Awake() override;
    void OnClickGotIt();
};

} // namespace Zarvo
