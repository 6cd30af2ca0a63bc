/*
 * Holds the caller's next step until consent is there: a start request stores it, and Accept runs
 * it, at once if consent is automatic or already given.
 */
#include "services/ConsentController.h"

#include "core/framework/Controllers.h"
#include "services/ServicesController.h"

namespace Zarvo {

void ConsentController::StartConsentStep(std::function<void()> onGetDone) {
    const ServicesController* services = Controllers::Get<ServicesController>();
    StartGetConsent(services ? &services->config : nullptr, std::move(onGetDone));
}

void ConsentController::StartGetConsent(const ServicesConfig* /*config*/, std::function<void()> onGetDone) {
    m_OnGetDone = std::move(onGetDone);
    if (autoAccept || m_Accepted) Accept();
}

void ConsentController::Accept() {
    m_Accepted = true;
    if (auto done = std::move(m_OnGetDone)) {
        // Emptied before the call, so a step stored by done() itself survives.
        m_OnGetDone = nullptr;
        done();
    }
}

} // namespace Zarvo
