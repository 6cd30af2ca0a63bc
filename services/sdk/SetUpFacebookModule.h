#pragma once
// Start of the social SDK. Ready means the SDK itself reports that it is initialised; a failed start
// returns to NotInit, so a later Init tries again. The callback always comes through the main-thread
// queue, never inside Init.
#include "services/sdk/ISetUpSdkService.h"

namespace Zarvo {

class MainThreadDispatcher;
class SdkSimulator;

class SetUpFacebookModule : public ISetUpSdkService {
public:
    SetUpFacebookModule(SdkSimulator& sdk, MainThreadDispatcher& queue) : m_Sdk(sdk), m_Queue(queue) {}

    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() const override { return m_State; }
    bool IsReady() const override;

private:
    SdkSimulator& m_Sdk;
    MainThreadDispatcher& m_Queue;
    SdkState m_State = SdkState::NotInit;
};

} // namespace Zarvo
