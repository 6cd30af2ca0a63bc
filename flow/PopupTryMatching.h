#pragma once
// The match mode's invitation, offered at the start of every tenth Normal level (11, 21, 31 ...) until
// the player has once entered the match mode: play a match level now, or go on with the level.
#include "core/ui/BasePopup.h"
#include "engine/Handle.h"

namespace engine::UI {
class Button;
}

namespace Zarvo {

class PopupTryMatching : public BasePopup {
public:
    // Editor fields.
    engine::Handle<engine::UI::Button> btnPlayMatching;
    engine::Handle<engine::UI::Button> btnContinue;

    void LocateScreen() override;
    void Awake() override;
    void Show() override;

    void OnClickPlayMatching();
    void OnClickContinue();
};

} // namespace Zarvo
