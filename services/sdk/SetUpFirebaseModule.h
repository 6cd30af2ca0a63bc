#pragma once
// Start of the product-analytics SDK: a dependency check that ends on the main thread. A failed check is
// final; a second Init while the check runs replaces the callback the check will answer.
#include "services/sdk/ISetUpSdkService.h"

namespace Zarvo {

class SdkSimulator;

class SetUpFirebaseModule : public ISetUpSdkService {
public:
    explicit SetUpFirebaseModule(SdkSimulator& sdk) : m_Sdk(sdk) {}

    void Init(std::function<void(bool)> callback) override;
    SdkState GetState() const override { return m_State; }
    bool IsReady() const override { return m_State == SdkState::Initialized; }

private:
    SdkSimulator& m_Sdk;
    SdkState m_State = SdkState::NotInit;
    std::function<void(bool)> m_CallBack;
};

} // namespace Zarvo
