/*
 * Registers the popup in the Pool under its own type and sets its opening animation, backdrop and
 * timing.
 */
#include "flow/PopupTutorialMatchLevel.h"

#include "core/framework/Pool.h"

namespace Zarvo {

PopupTutorialMatchLevel::PopupTutorialMatchLevel() {
    isHaveAnim = true;
    isShowBlackPanel = true;
    TWEEN_TIME = 0.3f;
}

void PopupTutorialMatchLevel::LocateScreen() {
    Pool::Set<PopupTutorialMatchLevel>(this);
    BasePopup::LocateScreen();
}

} // namespace Zarvo
