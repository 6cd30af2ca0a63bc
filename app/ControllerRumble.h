#pragma once
// The window's haptics: a haptic impact rumbles the first game controller connected, if any. Controllers
// may come and go while the game runs; without one the impact is only recorded.
#include <SDL.h>

#include "engine/Haptics.h"

namespace Zarvo::App {

class ControllerRumble {
public:
    // Starts watching for controllers and becomes the run's haptics sink.
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Controller arrivals and departures from the window's event loop.
    void OnEvent(const SDL_Event& e);
    void Impact(engine::HapticImpact kind);

private:
    void OpenFirst();

    bool m_Init = false;
    SDL_GameController* m_Controller = nullptr;
};

} // namespace Zarvo::App
