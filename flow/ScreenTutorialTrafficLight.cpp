/*
 * Registers a static screen in the pool and closes it on its button, through the UI group when
 * there is one and directly otherwise.
 */
#include "flow/ScreenTutorialTrafficLight.h"

#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"

namespace Zarvo {

void ScreenTutorialTrafficLight::LocateScreen() {
    Pool::Set<ScreenTutorialTrafficLight>(this);
    ScreenUI::LocateScreen();
}

void ScreenTutorialTrafficLight::Awake() {
    ScreenUI::Awake();
    SetEvent(btnGotIt.Get(), [this] { OnClickGotIt(); });
}

void ScreenTutorialTrafficLight::OnClickGotIt() {
    if (UIGroup* ui = UI())
        ui->HideScreen(this, true);
    else
        Hide();
}

} // namespace Zarvo
