#pragma once
// The services hub of a test scene runs the device chain with its simulated SDKs answering at once, so
// the ad network is up a few frames after the awake step instead of a fraction of a second.
#include "services/ServicesController.h"
#include "services/sim/AdSimulator.h"
#include "services/sim/SdkSimulator.h"

namespace testsupport {

// Before the hub's awake step.
inline void AnswerAtOnce(Zarvo::ServicesController* services) {
    services->Simulator().delaySeconds = 0.0f;
}

// Runs frames (at most `limit`) until the hub's ad network has started; true when it has.
template <class Frame>
bool RunUntilAdsStarted(Zarvo::ServicesController* services, Frame frame, int limit = 10) {
    for (int i = 0; i < limit && !services->IsAdsStarted(); ++i)
        frame();
    return services->IsAdsStarted();
}

} // namespace testsupport
