/*
 * Flips a flag owned by the caller and redraws the button's picture from it; no copy of the state
 * is kept here.
 */
#include "core/ui/ButtonSwitch.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Zarvo {

engine::UI::Button* ButtonSwitch::Button() const {
    return gameObject()->GetComponent<engine::UI::Button>();
}

void ButtonSwitch::OnClick(bool& isActive) {
    isActive = !isActive;
    UpdateState(isActive);
}

void ButtonSwitch::UpdateState(bool isActive) {
    engine::UI::Button* button = Button();
    // Without a button, or with a target graphic that is no Image, the picture stays as it was.
    auto* image = button ? dynamic_cast<engine::UI::Image*>(button->targetGraphic()) : nullptr;
    if (image) image->SetSprite(isActive ? SpriteEnable : SpriteDisable);
}

} // namespace Zarvo
