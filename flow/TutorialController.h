#pragma once
// What the first levels teach, decided at every level start (after the game flow has built the level):
// the pointing hand on the tutorial levels and the explanation screens of new board pieces.
//
//   level 1   the hand on a drive-out car (on a traffic-escape vehicle when the game has no drive-out
//             levels); level 2 the hand on a traffic-escape vehicle
//   level 13 / 21 / 34 / 22   pedestrians, obstacles, traffic lights, the match-level popup
//   WaitForEvent(name)   a wait released by the next event of that name
// A level start, and a skip of the first three levels, end the hand; the routines of the level before are
// stopped at every start, so none of them shows a hand over the new board.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "flow/EventYieldWait.h"

namespace engine::UI {
class Canvas;
}

namespace Zarvo {

namespace TrafficEscape {
class Car;
}

class BasePopup;
class UITutorial;

class TutorialController : public _BaseBehaviour,
                           public IController,
                           public IEventListener,
                           public IEventAwake,
                           public IEventStart {
public:
    static constexpr const char* TRAFFIC_ESCAPE_CAR_MOVE = "GamePlay.TRAFFIC_ESCAPE_CAR_MOVE";
    static constexpr const char* DRIVE_OUT_CAR_MOVE = "GamePlay.DRIVE_OUT_CAR_MOVE";
    static constexpr int LEVEL_PEDESTRIAN = 13;
    static constexpr int LEVEL_OBSTACLE = 21;
    static constexpr int LEVEL_MATCH = 22;
    static constexpr int LEVEL_TRAFFIC_LIGHT = 34;
    static constexpr int LAST_SKIP_LEVEL = 3; // a skip up to this level ends the hand

    std::map<std::string, std::shared_ptr<EventYieldWait>> m_DictYieldWait;
    engine::Handle<engine::UI::Canvas> tutCanvas;
    engine::Handle<UITutorial> uiTutorial;
    // The traffic-escape vehicle the hand points at (the cars controller's movable vehicle); none, or
    // unset, and the hand is skipped.
    std::function<TrafficEscape::Car*()> getMovableCar;
    // The match-level tutorial popup, when the build has one.
    std::function<BasePopup*()> popupTutorialMatchLevel;

    void LocateController() override;
    void OnEventRaise(const std::string& gameEvent, EventParam param) override;
    bool IsActive() override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}

    void OnNewGame();
    void OnLevelSkip();
    std::shared_ptr<EventYieldWait> WaitForEvent(const std::string& gameEvent);

    engine::Routine TrafficEscapeTutorial();
    engine::Routine DriveOutTutorial();

private:
    void StartTutorial();
    // No vehicle to point at: the level plays without the hand.
    void SkipTutorial();
    void ShowExplanation();
    void HideTutorial();
};

} // namespace Zarvo
