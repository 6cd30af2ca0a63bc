#pragma once
// The consent step that the event controller hands over to before any controller runs, when the scene
// holds one (the services' consent controller).
#include <functional>

namespace Zarvo {

class IConsentStep {
public:
    virtual ~IConsentStep() = default;
    // Calls onGetDone once, when consent is present or once the player accepts; never before.
    virtual void StartConsentStep(std::function<void()> onGetDone) = 0;
};

} // namespace Zarvo
