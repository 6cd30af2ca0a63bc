#pragma once
// The pointer for the UI: hit tests on the graphics of the current scene, and pointer down, up and click
// delivered to the handlers of the object hit. The front end offers each pointer change here first; the
// board gets only what the UI did not take.
//
//   RaycastAll(p)          graphics under a screen point that take the pointer, the topmost first
//                          (the reverse of drawing order: higher sortingOrder, then later in the hierarchy)
//   DispatchPointer(p, d)  down: the topmost hit's object, or its nearest parent with handlers, gets
//                          OnPointerDown (every IPointerDownHandler on it, else it is the click handler
//                          alone); true when any graphic was hit, handlers or not (a backdrop blocks).
//                          up: OnPointerUp to the object pressed, then OnPointerClick when the up lands
//                          on the same click handler; true when the down had been taken by the UI
//   IsPointerOverGameObject()   a graphic takes the pointer where the mouse is
//
// A graphic takes the pointer when its raycastTarget is set, it is enabled and active, no canvas group
// above it stops raycasts, and no RectMask2D above it clips the point away. Screen points are pixels with
// (0,0) at the bottom-left.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace engine::UI {

class Button;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0; // place in drawing order (higher draws later)
};

class EventSystem {
public:
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    static bool IsPointerOverGameObject();
    static bool IsPointerOverGameObject(glm::vec2 screenPoint);

    static bool DispatchPointer(glm::vec2 screenPoint, bool down);

    // The object the pointer went down on (null when up or destroyed).
    static GameObject* pressedObject();
    // The object whose graphic the current press hit (null when up or destroyed).
    static GameObject* pressedRawObject();
    // Where the current press began.
    static glm::vec2 pressPosition();
    // The press goes on, but its up makes no click (a drag took it over).
    static void CancelClick();

    // Runs the click handlers of object as a tap on it would (nothing for a null or inactive object).
    static bool ExecuteClick(GameObject* object);
    // The topmost active, interactable button whose object name, or the text of a label on it or below
    // it, is name; null when none.
    static Button* FindButton(const std::string& name);
};

} // namespace engine::UI
