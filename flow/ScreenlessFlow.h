#pragma once
// Stands in for the UI controller and the level screens until they exist, so the game can be played from
// the first level on: after a win the next level starts, after a loss the same level starts again, each
// 1.5 s of real time later. Like the UI controller it marks the level over on its first win or loss (a
// second outcome is then ignored by the game flow) and must come after the game flow controller in the
// listener order. Without a home screen, "SHOW_HOME" starts the normal progression.
//
// Until the UI group names the level screens, three stand-in screens on this object tell the play-mode
// group whether the game state is playing, won or lost.
#include <string>

#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace Zarvo {

class ScreenlessFlow : public _BaseBehaviour, public IController, public IEventListener, public IEventAwake {
public:
    static constexpr float TIME_DELAY_NEXT = 1.5f; // seconds of real time after a win or loss

    // A level screen that shows nothing.
    class StandInScreen : public engine::Component {};

    void LocateController() override;
    bool IsActive() override;
    // Names the stand-in screens where the UI group has named none.
    void BehaviourAwake() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;

    bool IsPending() const { return m_Pending != 0; }

private:
    void Schedule(void (ScreenlessFlow::*step)(), float delay);
    void CancelPending();
    // The next level of the normal or match progression; other modes go back to the normal one.
    void StartNext();
    // The same level again: a custom start for the daily-puzzle modes, else a start in the current mode.
    void Retry();
    void StartHome();

    engine::Handle<StandInScreen> m_ScreenInGame;
    engine::Handle<StandInScreen> m_ScreenLevelWin;
    engine::Handle<StandInScreen> m_ScreenLevelLose;
    int m_Pending = 0;
};

} // namespace Zarvo
