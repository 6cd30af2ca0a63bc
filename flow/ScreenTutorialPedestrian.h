#pragma once
// The explanation of pedestrians (level 13): a walker steps onto the road, jumps, and walks on, again and
// again, until the player presses "Got it".
#include "core/ui/ScreenUI.h"
#include "engine/Handle.h"

namespace engine::UI {
class Button;
class RectTransform;
} // namespace engine::UI

namespace Zarvo {

class ScreenTutorialPedestrian : public ScreenUI {
public:
    static constexpr const char* TWEEN_ID = "TutorialPedestrian";
    static constexpr float START_X = -200.0f;
    static constexpr float END_X = 214.0f;
    static constexpr float JUMP_HEIGHT = 36.0f;
    static constexpr float JUMP_TIME = 0.4f;

    // Editor fields.
    engine::Handle<engine::UI::Button> btnGotIt;
    engine::Handle<engine::UI::RectTransform> pedestrian;
    // The figure's jump ("Jump"): its picture hops inside the moving frame.
    engine::Handle<engine::UI::RectTransform> animator;

    void LocateScreen() override;
    void Awake() override;
    void Show() override;
    void OnClickGotIt();

private:
    void PlayJump();
};

} // namespace Zarvo
