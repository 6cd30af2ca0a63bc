/*
 * Combines engine touch and mouse state with event system queries, so game input can be told apart
 * from input meant for the interface. The touch phase and mouse button tests share one UI check,
 * IsOverUI, and put it last, so no raycast is made unless the input itself matches. The overloads
 * that take a Touch ask the event system at that touch's position and skip the mouse raycast.
 */
#include "core/util/InputUtils.h"

#include "engine/ui/EventSystem.h"

namespace Zarvo {

using engine::Input;
using engine::TouchPhase;
using engine::UI::EventSystem;

bool InputUtils::IsPointerOverUIObject() {
    return !EventSystem::RaycastAll(Input::mousePosition()).empty();
}

bool InputUtils::IsOverUI() {
    const bool reported = Input::touchCount() > 0
                              ? EventSystem::IsPointerOverGameObject(Input::GetTouch(0).position)
                              : EventSystem::IsPointerOverGameObject();
    // The raycast runs only when the event system reported nothing, so either source alone is
    // enough to block the input.
    return reported || IsPointerOverUIObject();
}

bool InputUtils::PointerDown() {
    return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began && !IsOverUI();
}

bool InputUtils::PointerUp() {
    return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Ended && !IsOverUI();
}

bool InputUtils::PointerOverNothing(TouchPhase phase) {
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == phase && !IsOverUI();
}

bool InputUtils::PointerHoldOverNothing() {
    return Input::GetMouseButton(0) && !IsOverUI();
}

bool InputUtils::PointerUpOverNothing() {
    return Input::GetMouseButtonUp(0) && !IsOverUI();
}

bool InputUtils::PointerOverNothing(const engine::Touch& touch) {
    return !EventSystem::IsPointerOverGameObject(touch.position);
}

bool InputUtils::PointerOverNothing(const engine::Touch& touch, TouchPhase phase) {
    return PointerOverNothing(touch) && touch.phase == phase;
}

} // namespace Zarvo
