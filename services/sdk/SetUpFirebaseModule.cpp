/*
 * Runs the SDK's dependency check once and turns its status into a final state. Init stores the
 * callback, then either answers from a state already reached or starts the check, whose handler
 * answers later through the same member.
 */
#include "services/sdk/SetUpFirebaseModule.h"

#include <string>

#include "engine/Log.h"
#include "services/sim/SdkSimulator.h"

namespace Zarvo {

void SetUpFirebaseModule::Init(std::function<void(bool)> callback) {
    m_CallBack = std::move(callback);
    switch (m_State) {
    case SdkState::FailInit:
        engine::Debug::LogError("Call Init Firebase but already fail initialized");
        // A finished state answers inside Init, so the callback can run before Init returns.
        if (m_CallBack) m_CallBack(false);
        return;
    case SdkState::Initialized:
        engine::Debug::LogError("Call Init Firebase but initialized");
        engine::Debug::Log("Firebase App ID: set");
        if (m_CallBack) m_CallBack(true);
        return;
    case SdkState::Initializing:
        engine::Debug::LogError("Call Init Firebase while initializing");
        return;
    case SdkState::NotInit:
        break;
    }
    // Set before the check is requested, or an answer given during that call would be overwritten.
    m_State = SdkState::Initializing;
    m_Sdk.CheckAnalyticsDependencies([this](int status) {
        if (status == 0) {
            // The state changes before the callback runs, so IsReady is already true inside it.
            m_State = SdkState::Initialized;
            engine::Debug::Log("Firebase App ID: set");
            if (m_CallBack) m_CallBack(true);
            return;
        }
        m_State = SdkState::FailInit;
        engine::Debug::LogError("Could not resolve all Firebase dependencies: " + std::to_string(status));
        if (m_CallBack) m_CallBack(false);
    });
}

} // namespace Zarvo
