#pragma once
// Base of every popup: opens and closes by scaling its main panel (no EffectUI), dims the screen with its
// backdrop and locks Show and Hide while it animates.
#include <string>

#include "core/ui/ScreenUI.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::UI {
class Button;
}

namespace Zarvo {

class BasePopup : public ScreenUI {
public:
    engine::Handle<engine::UI::Button> btnClose;
    engine::Handle<engine::GameObject> blackPanel;
    engine::Handle<engine::GameObject> mainPanel;
    bool isHaveAnim = true;
    bool isShowBlackPanel = true;
    bool isShowOverall = false;
    float TWEEN_TIME = 0.3f;
    bool IsLockClick = false;

    // "Anim{instance id}".
    std::string TweenID() const;

    void Awake() override;
    void Show() override;
    void Hide() override;
    virtual void OnHideClick();
    void OnDestroy() override;
};

} // namespace Zarvo
