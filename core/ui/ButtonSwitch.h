#pragma once
// A two-picture toggle button (the settings' sound, vibration and emote switches).
//
//   OnClick(flag)       flips the caller's flag in place and shows its new state
//   UpdateState(on)     the button's target image shows SpriteEnable when on, else SpriteDisable
#include <memory>

#include "core/framework/_BaseBehaviour.h"

namespace engine::UI {
class Button;
struct Sprite;
} // namespace engine::UI

namespace Zarvo {

class ButtonSwitch : public _BaseBehaviour {
public:
    // Editor fields.
    std::shared_ptr<const engine::UI::Sprite> SpriteEnable;
    std::shared_ptr<const engine::UI::Sprite> SpriteDisable;

    // The button on this object, looked up at each use.
    engine::UI::Button* Button() const;

    void OnClick(bool& isActive);
    void UpdateState(bool isActive);
};

} // namespace Zarvo
