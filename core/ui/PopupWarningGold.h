#pragma once
// The not-enough-gold notice: shown at full strength, it fades out by itself after a moment.
//
//   Show()   on at alpha 1; 0.3 s later (real time) fades to 0 over 0.2 s, then switches off. A Show while
//            one runs starts over: the earlier fade is killed with it, so it never hides the new notice.
// Needs a canvas group on its own object (without one it only switches on and off).
#include "core/framework/_BaseBehaviour.h"

namespace engine::UI {
class CanvasGroup;
}

namespace Zarvo {

class PopupWarningGold : public _BaseBehaviour {
public:
    static constexpr float TIME_HOLD = 0.3f;
    static constexpr float TIME_FADE = 0.2f;

    void Show();

private:
    engine::UI::CanvasGroup* CanvasGr();
};

} // namespace Zarvo
