/*
 * Keeps at most one game controller open, swaps it as devices come and go, and turns each haptic
 * impact into a rumble on it.
 */
#include "app/ControllerRumble.h"

#include <string>

#include "engine/Log.h"

namespace Zarvo::App {

ControllerRumble::ControllerRumble() {
    m_Init = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_Init) return;
    OpenFirst();
    // The sink captures this object, so the destructor has to replace it before the object goes
    // away.
    engine::Haptics::SetSink([this](engine::HapticImpact kind) { Impact(kind); });
}

ControllerRumble::~ControllerRumble() {
    if (!m_Init) return;
    engine::Haptics::SetSink({});
    if (m_Controller) SDL_GameControllerClose(m_Controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::OpenFirst() {
    if (m_Controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
            // A controller that fails to open leaves the pointer null, and the search goes on to
            // the next device.
            m_Controller = SDL_GameControllerOpen(i);
            if (m_Controller) {
                const char* name = SDL_GameControllerName(m_Controller);
                engine::Debug::Log(std::string("Game controller for haptics: ") + (name ? name : "unnamed"));
                return;
            }
        }
}

void ControllerRumble::OnEvent(const SDL_Event& e) {
    if (!m_Init) return;
    if (e.type == SDL_CONTROLLERDEVICEADDED) OpenFirst();
    // On removal SDL gives an instance id, not a device index, so it is compared with the open
    // controller's own id.
    if (e.type == SDL_CONTROLLERDEVICEREMOVED && m_Controller &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_Controller)) == e.cdevice.which) {
        SDL_GameControllerClose(m_Controller);
        m_Controller = nullptr;
        OpenFirst();
    }
}

void ControllerRumble::Impact(engine::HapticImpact kind) {
    if (!m_Controller) return;
    // One short pulse; a heavy one is stronger and longer.
    const bool heavy = kind == engine::HapticImpact::Heavy;
    // Strengths run to 0xFFFF: a light pulse uses about 31% and 50% on the two motors for 45 ms, a
    // heavy one 75% and 100% for 90 ms.
    SDL_GameControllerRumble(m_Controller, heavy ? 0xC000 : 0x5000, heavy ? 0xFFFF : 0x8000, heavy ? 90 : 45);
}

} // namespace Zarvo::App
