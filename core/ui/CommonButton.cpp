/*
 * Binds a button's click to one named event; binding again replaces the old listener, so a click
 * raises one event.
 */
#include "core/ui/CommonButton.h"

#include "core/framework/EventController.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace Zarvo {

engine::UI::Button* CommonButton::button() {
    if (!m_Button) m_Button = gameObject()->GetComponent<engine::UI::Button>();
    return m_Button.Get();
}

void CommonButton::SetEvent(const std::string& eventName) {
    m_EventName = eventName;
    engine::UI::Button* target = button();
    if (!target) return;
    target->onClick.RemoveAllListeners();
    // The name is captured by value, so a later change of m_EventName does not reach this
    // listener.
    target->onClick.AddListener([eventName] { EventController::RaiseEvent(eventName); });
}

} // namespace Zarvo
