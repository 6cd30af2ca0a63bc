/*
 * Finds the graphics under a screen point and turns pointer down and up into handler calls. A down
 * stores the object hit and the handler object chosen for it in one Press record kept by
 * RunContext; the next up copies and clears that record, then decides whether a click follows. Hit
 * tests and the search for a button by name both refresh the canvases first and walk the collected
 * graphics from the last drawn to the first. The press holds its objects through handles, because
 * handlers run in between and may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <set>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/PointerEvents.h"
#include "engine/RunContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine::UI {

namespace {

struct Press {
    bool active = false;
    bool eligibleForClick = true;
    Handle<GameObject> target; // the handler object
    Handle<GameObject> raw;    // the object hit
    glm::vec2 position{0.0f};
};
Press& ThePress() {
    return RunContext::Get<Press>();
}

// The handlers of type I on an object that may run now, as handles (a handler may destroy another).
template <class I> std::vector<Handle<I>> Handlers(GameObject* go) {
    std::vector<Handle<I>> out;
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) return out;
    for (I* h : go->GetComponents<I>()) {
        // Only a Behaviour can be switched off; a handler that is not one counts whenever its
        // object is active.
        if (const auto* b = dynamic_cast<const Behaviour*>(h); b && !b->enabled()) continue;
        out.emplace_back(h);
    }
    return out;
}

// The walk starts at the object itself, so the nearest runnable handler wins. An object whose
// handlers are all disabled does not stop it; the search goes on to the parent.
template <class I> GameObject* HandlerObject(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        if (!Handlers<I>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
}

template <class I, class F> bool Run(GameObject* go, F&& call) {
    // The list is fixed before the first call, and a handler destroyed by an earlier one is
    // skipped. The result says whether there were handlers at the start.
    const auto handlers = Handlers<I>(go);
    for (const Handle<I>& h : handlers)
        if (I* handler = h.Get()) call(*handler);
    return !handlers.empty();
}

bool LabelMatches(const Button* button, const std::string& name) {
    if (button->gameObject()->name() == name) return true;
    for (const Text* t : button->gameObject()->GetComponentsInChildren<Text>())
        if (t->enabled() && t->text() == name) return true;
    return false;
}

} // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    UISystem::UpdateCanvases();
    const std::vector<UIGraphicEntry> entries = UISystem::CollectGraphics();
    std::vector<RaycastResult> out;
    // The test comes before the decrement, so the body sees size - 1 down to 0 and an empty list
    // ends at once without wrapping.
    for (size_t i = entries.size(); i-- > 0;) {
        const UIGraphicEntry& e = entries[i];
        Graphic* g = e.graphic;
        if (!g->raycastTarget || !e.raycastable) continue;
        if (e.clipped && !e.clip.Contains(screenPoint)) continue;
        const glm::mat2 axes{glm::vec2(e.matrix[0]), glm::vec2(e.matrix[1])};
        // A graphic scaled to nothing along an axis has no inverse matrix, so it cannot be hit.
        if (std::abs(glm::determinant(axes)) < 1e-12f) continue;
        const glm::vec2 local = glm::inverse(axes) * (screenPoint - glm::vec2(e.matrix[3]));
        if (!g->HitTest(local)) continue;
        out.push_back({g->gameObject(), g, e.sortingOrder, static_cast<int>(i)});
    }
    return out;
}

bool EventSystem::IsPointerOverGameObject() {
    return IsPointerOverGameObject(Input::mousePosition());
}

bool EventSystem::IsPointerOverGameObject(glm::vec2 screenPoint) {
    return !RaycastAll(screenPoint).empty();
}

bool EventSystem::DispatchPointer(glm::vec2 screenPoint, bool down) {
    if (!down) {
        if (!ThePress().active) return false;
        const Press press = ThePress();
        // Cleared before any handler runs, so a handler that starts a new press does not have it
        // wiped afterwards.
        ThePress() = Press{};
        GameObject* target = press.target.Get();
        if (target) Run<IPointerUpHandler>(target, [](IPointerUpHandler& h) { h.OnPointerUp(); });
        // Read again, since OnPointerUp may have destroyed the object.
        target = press.target.Get();
        if (target && press.eligibleForClick) {
            // The hit test runs after OnPointerUp and so sees any change that made. Only the
            // topmost hit counts, but moving from one child of a click handler to another still
            // clicks, as both lead up to the same object.
            const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
            GameObject* clickObject =
                hits.empty() ? nullptr : HandlerObject<IPointerClickHandler>(hits.front().gameObject);
            if (clickObject == target)
                Run<IPointerClickHandler>(target, [](IPointerClickHandler& h) { h.OnPointerClick(); });
        }
        return true;
    }
    if (ThePress().active) {
        // A down without the up of the last one: that press ends without a click.
        CancelClick();
        // This goes one level deep only: the up branch clears the active press. The new point does
        // no harm there, as the click is already cancelled.
        DispatchPointer(screenPoint, false);
    }
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    if (hits.empty()) return false;
    GameObject* hit = hits.front().gameObject;
    GameObject* target = HandlerObject<IPointerDownHandler>(hit);
    // With no handler at all the press is still recorded, so the matching up also returns true.
    if (!target) target = HandlerObject<IPointerClickHandler>(hit);
    // The record is complete before OnPointerDown runs, so the handler can query the press or
    // cancel its click.
    ThePress() = Press{};
    ThePress().active = true;
    ThePress().target.Reset(target);
    ThePress().raw.Reset(hit);
    ThePress().position = screenPoint;
    if (target) Run<IPointerDownHandler>(target, [](IPointerDownHandler& h) { h.OnPointerDown(); });
    return true;
}

GameObject* EventSystem::pressedObject() {
    return ThePress().active ? ThePress().target.Get() : nullptr;
}
GameObject* EventSystem::pressedRawObject() {
    return ThePress().active ? ThePress().raw.Get() : nullptr;
}
glm::vec2 EventSystem::pressPosition() {
    // Not tied to an active press: after an up the record is reset and this gives (0,0).
    return ThePress().position;
}
void EventSystem::CancelClick() {
    ThePress().eligibleForClick = false;
}

bool EventSystem::ExecuteClick(GameObject* object) {
    return Run<IPointerClickHandler>(object, [](IPointerClickHandler& h) { h.OnPointerClick(); });
}

Button* EventSystem::FindButton(const std::string& name) {
    UISystem::UpdateCanvases();
    const std::vector<UIGraphicEntry> entries = UISystem::CollectGraphics();
    std::set<const Button*> seen;
    for (size_t i = entries.size(); i-- > 0;) {
        const UIGraphicEntry& e = entries[i];
        // Unlike RaycastAll, this ignores raycastTarget but drops graphics that are fully
        // transparent.
        if (!e.raycastable || e.alpha * e.graphic->canvasAlpha() <= 0.0f) continue;
        Button* button = e.graphic->gameObject()->GetComponentInParent<Button>();
        // Several graphics, such as a background and a label, can lead to the same button; it is
        // tested once, at its topmost visible one.
        if (!button || !seen.insert(button).second) continue;
        if (button->IsInteractable() && LabelMatches(button, name)) return button;
    }
    return nullptr;
}

} // namespace engine::UI
