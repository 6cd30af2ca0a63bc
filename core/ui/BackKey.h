#pragma once
// The phone's back, Escape on the desktop: closes the popup on top of the screen stack, else hands the
// press on (the in-game pause menu). Sits on the UI root beside the group.
//
//   Back()  true when a popup took the press; a popup without a close button keeps it (it asks for a
//           choice); with no popup open, onBackWithoutPopup runs
#include <functional>

#include "engine/Behaviour.h"

namespace Zarvo {

class BasePopup;

class BackKey : public engine::Behaviour {
public:
    // What the back does when no popup is open; none: the press is ignored.
    std::function<void()> onBackWithoutPopup;

    void Update() override;
    bool Back();
    // The shown popup with the highest show order, or null.
    static BasePopup* TopPopup();
};

} // namespace Zarvo
