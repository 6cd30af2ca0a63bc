#pragma once
// Base of almost every component: switches for scene objects and typed accessors to the registries.
// Each accessor is a plain look-up at the moment of the call, so a replaced record is seen at once.
// Most accessors name types of the rooms above core: they are only declared here, and the registries
// find them by a key that needs no definition. A feature that is not there (its room not built yet, or
// its object not in the scene) reads as null, and the first such miss of each accessor in a run is
// logged with the type it lacks; once the feature registers itself, the accessor returns it.
// Inside a class derived from this one the accessors hide the types of the same names: write those
// types with their namespace (Zarvo::SoundController, DriveOut::DriveOutConfig, DriveOut::DriveOutLevel).
#include "core/framework/BaseBehaviour.h"

namespace Zarvo {

class ServicesController;
class GameController;
class PlayerSecret;
class Game;
struct GameConfig;
class GamePlayGroup;
class IGamePlay;
class UIGroup;
class ShopController;
class DailySpinController;
class DailyPuzzleController;
class WinstreakSaveData;
class WinstreakController;
class LevelTimerController;
class MonthEventController;
class MonthEventSaveData;
class SoundController;
class DailyRewardController;
namespace TrafficEscape {
class TrafficEscapeGroup;
class TrafficEscapeLevel;
} // namespace TrafficEscape
namespace DriveOut {
class DriveOutGroup;
class DriveOutLevel;
struct DriveOutConfig;
} // namespace DriveOut
namespace Unpuzzle {
class UnpuzzleGroup;
class UnpuzzleLevel;
struct UnpuzzleConfig;
} // namespace Unpuzzle
namespace Race {
class RaceSaveData;
class RaceConfig;
class RaceController;
} // namespace Race
namespace Tolmin::Leaderboard {
class LeaderboardController;
class LeaderboardConfig;
class LeaderboardSaveData;
} // namespace Tolmin::Leaderboard

class _BaseBehaviour : public BaseBehaviour {
public:
    virtual void SetActive(bool isActive);
    virtual void SetActive(engine::GameObject* gameObject, bool isActive);
    virtual void SetActive(engine::Component* component, bool isActive);
    // Switches obj on when it is objMatch, off otherwise; nothing when obj is absent.
    virtual void SetActiveObjectIfMatch(engine::GameObject* obj, engine::GameObject* objMatch);

    // Controllers: each registers itself under its own type.
    static ServicesController* Services();
    static Zarvo::GameController* GameController();
    static Zarvo::ShopController* ShopController();
    static Zarvo::DailySpinController* DailySpinController();
    static Zarvo::DailyPuzzleController* DailyPuzzleController();
    static Race::RaceController* RaceController();
    static Tolmin::Leaderboard::LeaderboardController* LeaderboardController();
    static Zarvo::WinstreakController* WinstreakController();
    static LevelTimerController* LevelTimer();
    static MonthEventController* MonthEvent();
    static Zarvo::SoundController* SoundController();
    static DailyRewardController* DailyReward();

    // The game-state record in the Pool.
    static Zarvo::Game* Game();
    // The player profile in the Pool (an empty one before the data controller's awake step).
    static PlayerSecret* PlayerData();
    // The root configuration in the Pool (an empty one before the data controller's awake step).
    static GameConfig* Config();
    // The modes' records in the root configuration; null until a configuration holding them is loaded.
    static const DriveOut::DriveOutConfig* DriveOutConfig();
    static const Unpuzzle::UnpuzzleConfig* UnpuzzleConfig();
    // The features' records and configurations, which their rooms put into the Pool when they load
    // (Pool::Set<Race::RaceSaveData>(record), ...).
    static Race::RaceSaveData* RaceData();
    static Race::RaceConfig* RaceConfig();
    static Tolmin::Leaderboard::LeaderboardConfig* LeaderboardConfig();
    static Tolmin::Leaderboard::LeaderboardSaveData* LeaderboardData();
    // The win streak's record in the Pool (an empty one until it is loaded).
    static WinstreakSaveData* WinstreakData();
    // The monthly event's record, which its controller puts into the Pool when it loads it; null while
    // there is no monthly-event controller.
    static MonthEventSaveData* MonthEventData();

    // The groups in the Pool; the scene registers them at start-up, before any look-up.
    static GamePlayGroup* GamePlay();
    // The play-mode group as the rooms below the game flow read it; null when the scene has none.
    static IGamePlay* GamePlayState();
    static TrafficEscape::TrafficEscapeGroup* TrafficEscape();
    // The traffic-escape group's board builder; null when the group has none.
    static TrafficEscape::TrafficEscapeLevel* TrafficEscapeLevel();
    static DriveOut::DriveOutGroup* DriveOut();
    // The mode groups' current levels: a group puts each level it builds into the Pool
    // (Pool::Set<DriveOut::DriveOutLevel>(level)); a destroyed level reads as null.
    static DriveOut::DriveOutLevel* DriveOutLevel();
    static Unpuzzle::UnpuzzleGroup* Unpuzzle();
    static Unpuzzle::UnpuzzleLevel* UnpuzzleLevel();
    // The UI root group in the Pool; null in a scene without a user interface.
    static UIGroup* UI();
};

} // namespace Zarvo
