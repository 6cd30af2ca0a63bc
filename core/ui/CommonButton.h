#pragma once
// A button that raises one named bus event when clicked.
//
//   SetEvent(name)   keeps the name; the button's listeners are replaced by one that raises it with an
//                    empty parameter
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine::UI {
class Button;
}

namespace Zarvo {

class CommonButton : public engine::Behaviour {
public:
    // Editor field.
    std::string m_EventName;

    // The button on this object, found on first use and kept.
    engine::UI::Button* button();
    void SetEvent(const std::string& eventName);

private:
    engine::Handle<engine::UI::Button> m_Button;
};

} // namespace Zarvo
