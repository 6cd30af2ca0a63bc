#pragma once
// Pointer tests that ignore the pointer while it is over the UI: the event system reports the pointer
// (the first touch's finger, else the mouse) over a UI object, or a UI raycast at the mouse position
// hits anything.
//
//   IsPointerOverUIObject()            the raycast test alone
//   PointerDown() / PointerUp()        exactly one touch, in its first frame / in its ended phase
//   PointerOverNothing(phase)          at least one touch, the first in phase
//   PointerHoldOverNothing()           the primary mouse button is held
//   PointerUpOverNothing()             it was released this frame
//   PointerOverNothing(touch[, phase]) the event system does not report that touch over a UI object
//                                      (and the touch is in phase)
#include "engine/Input.h"

namespace Zarvo {

class InputUtils {
public:
    InputUtils() = delete;

    static bool IsPointerOverUIObject();
    static bool PointerDown();
    static bool PointerUp();
    static bool PointerOverNothing(engine::TouchPhase phase);
    static bool PointerHoldOverNothing();
    static bool PointerUpOverNothing();
    static bool PointerOverNothing(const engine::Touch& touch);
    static bool PointerOverNothing(const engine::Touch& touch, engine::TouchPhase phase);

private:
    static bool IsOverUI();
};

} // namespace Zarvo
