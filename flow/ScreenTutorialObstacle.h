#pragma once
// The explanation of obstacles (level 21): a bulldozer drives across and fades, again and again, until
// the player presses "Got it".
#include "core/ui/ScreenUI.h"
#include "engine/Handle.h"

namespace engine::UI {
class Button;
class RectTransform;
} // namespace engine::UI

namespace Zarvo {

class ScreenTutorialObstacle : public ScreenUI {
public:
    static constexpr const char* TWEEN_ID = "TutorialObstacle";
    static constexpr float START_X = -256.2f;
    static constexpr float END_X = 214.0f;

    // Editor fields.
    engine::Handle<engine::UI::Button> btnGotIt;
    engine::Handle<engine::UI::RectTransform> bulldozer;

    void LocateScreen() override;
    void Awake() override;
    void Show() override;
    void OnClickGotIt();
};

} // namespace Zarvo
