#pragma once
// Base of almost every component: switches for scene objects and typed accessors to the registries.
// Each accessor is a plain look-up at the moment of the call, so a replaced record is seen at once.
#include "core/framework/BaseBehaviour.h"

namespace Zarvo {

class ServicesController;
class PlayerSecret;
class Game;
struct GameConfig;
class GamePlayGroup;
class IGamePlay;
class UIGroup;
namespace TrafficEscape {
class TrafficEscapeGroup;
class TrafficEscapeLevel;
} // namespace TrafficEscape
namespace DriveOut {
class DriveOutGroup;
}
namespace Unpuzzle {
class UnpuzzleGroup;
}

class _BaseBehaviour : public BaseBehaviour {
public:
    virtual void SetActive(bool isActive);
    virtual void SetActive(engine::GameObject* gameObject, bool isActive);
    virtual void SetActive(engine::Component* component, bool isActive);
    // Switches obj on when it is objMatch, off otherwise; nothing when obj is absent.
    virtual void SetActiveObjectIfMatch(engine::GameObject* obj, engine::GameObject* objMatch);

    static ServicesController* Services();
    // The game-state record in the Pool.
    static Zarvo::Game* Game();
    // The player profile in the Pool (an empty one before the data controller's awake step).
    static PlayerSecret* PlayerData();
    // The root configuration in the Pool (an empty one before the data controller's awake step).
    static GameConfig* Config();
    // The groups in the Pool; the scene registers them at start-up, before any look-up.
    static GamePlayGroup* GamePlay();
    // The play-mode group as the rooms below the game flow read it; null when the scene has none.
    static IGamePlay* GamePlayState();
    static TrafficEscape::TrafficEscapeGroup* TrafficEscape();
    // The traffic-escape group's board builder; null when the group has none.
    static TrafficEscape::TrafficEscapeLevel* TrafficEscapeLevel();
    static DriveOut::DriveOutGroup* DriveOut();
    static Unpuzzle::UnpuzzleGroup* Unpuzzle();
    // The UI root group in the Pool; null in a scene without a user interface.
    static UIGroup* UI();
};

} // namespace Zarvo
