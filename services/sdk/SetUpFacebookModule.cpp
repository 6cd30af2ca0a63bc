/*
 * Starts the social SDK and keeps a local state that turns away repeated starts. Init either finds
 * the SDK already initialised or requests a start, and in both cases the answer is posted to the
 * queue.
 */
#include "services/sdk/SetUpFacebookModule.h"

#include "engine/Log.h"
#include "services/MainThreadDispatcher.h"
#include "services/sim/SdkSimulator.h"

namespace Zarvo {

bool SetUpFacebookModule::IsReady() const {
    return m_Sdk.IsSocialInitialized();
}

void SetUpFacebookModule::Init(std::function<void(bool)> callback) {
    if (m_State == SdkState::Initialized) {
        engine::Debug::LogError("Call Init Facebook but initialized");
        return;
    }
    if (m_State == SdkState::Initializing) {
        engine::Debug::LogError("Call Init Facebook while initializing");
        return;
    }
    // The SDK may be up although this module never started it; then only the local state has to
    // catch up.
    if (m_Sdk.IsSocialInitialized()) {
        m_State = SdkState::Initialized;
        engine::Debug::Log("Facebook init done");
        m_Queue.Post([callback = std::move(callback)] {
            if (callback) callback(true);
        });
        return;
    }
    m_State = SdkState::Initializing;
    // The handler uses this, so the module must still exist when the SDK answers.
    m_Sdk.InitSocial([this, callback = std::move(callback)] {
        const bool isReady = m_Sdk.IsSocialInitialized();
        if (isReady) {
            m_State = SdkState::Initialized;
            engine::Debug::Log("Facebook init done");
        } else {
            m_State = SdkState::NotInit;
            engine::Debug::LogError("Facebook init fail");
        }
        engine::Debug::Log("Facebook SDK Version: simulated 1.0");
        // The result is captured by value, so the callback gets this start's outcome even if the
        // state changes before the queue runs.
        m_Queue.Post([callback, isReady] {
            if (callback) callback(isReady);
        });
    });
}

} // namespace Zarvo
