#pragma once
// Asks for the player's consent before the controllers run. The desktop build has no consent
// service, so the substitute answers at once unless told to wait (tests hold it with autoAccept off).
#include <functional>

#include "core/framework/IConsentStep.h"
#include "engine/Behaviour.h"

namespace Zarvo {

struct ServicesConfig;

class ConsentController : public engine::Behaviour, public IConsentStep {
public:
    bool autoAccept = true;

    // The event controller's hand-over: the services hub's settings, when the scene has a hub.
    void StartConsentStep(std::function<void()> onGetDone) override;

    // Calls onGetDone once, when consent is present or once the player accepts; never before.
    void StartGetConsent(const ServicesConfig* config, std::function<void()> onGetDone);
    // The player's accept on the consent panel.
    void Accept();
    bool isAccepted() const { return m_Accepted; }

private:
    std::function<void()> m_OnGetDone;
    bool m_Accepted = false;
};

} // namespace Zarvo
