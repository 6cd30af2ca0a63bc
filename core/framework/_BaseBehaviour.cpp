/*
 * Switches scene objects on and off and answers the typed accessors from two registries,
 * Controllers and Pool, looking up afresh on each call and caching nothing. The accessors differ
 * in what a miss does. Those built on Reported return null and warn once per accessor name in a
 * run; those on Pool::Get create and share an empty record; those on Pool::GetSceneObject log each
 * miss; those on Pool::Find alone return null quietly.
 */
#include "core/framework/_BaseBehaviour.h"

#include <string>
#include <string_view>
#include <unordered_set>

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/data/WinstreakSaveData.h"
#include "core/framework/Controllers.h"
#include "core/framework/Pool.h"
#include "core/framework/TypeKey.h"
#include "engine/Log.h"
#include "engine/RunContext.h"

namespace Zarvo {

namespace {

// Accessors that have logged a miss in this run: a caller asking every frame logs once.
struct MissesLogged {
    // Holds views, not copies, so the names passed in must outlive the run; the accessors below
    // pass string literals.
    std::unordered_set<std::string_view> accessors;
};

// Returns found unchanged. The set is touched only on a miss, and insert reports true just for a
// new name, so a feature that appears and later goes missing again under the same accessor adds no
// second warning.
template <class T> T* Reported(T* found, std::string_view accessor, std::string_view where) {
    if (!found && engine::RunContext::Get<MissesLogged>().accessors.insert(accessor).second)
        engine::Debug::LogWarning(std::string(accessor) + ": no " + std::string(TypeKeyName<T>()) + " " +
                                  std::string(where));
    return found;
}

template <class T> T* Controller(std::string_view accessor) {
    return Reported(Controllers::Get<T>(), accessor, "registered");
}
// Uses Find because Get needs the complete type, and for a record it would hide a missing feature
// behind a new empty object.
template <class T> T* Pooled(std::string_view accessor) {
    return Reported(Pool::Find<T>(), accessor, "in the Pool");
}
template <class T> const T* Configured(const ConfigPart<T>& part, std::string_view accessor) {
    return Reported(part.Get(), accessor, "in the game configuration");
}

} // namespace

void _BaseBehaviour::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
}

void _BaseBehaviour::SetActive(engine::GameObject* target, bool isActive) {
    if (target) target->SetActive(isActive);
}

// Switches the whole object that holds the component, so the other components on it are affected
// too.
void _BaseBehaviour::SetActive(engine::Component* component, bool isActive) {
    if (component && component->gameObject()) component->gameObject()->SetActive(isActive);
}

// Run over a set of objects with one objMatch, this leaves that one on and the rest off; a null
// objMatch switches off each obj given.
void _BaseBehaviour::SetActiveObjectIfMatch(engine::GameObject* obj, engine::GameObject* objMatch) {
    if (obj) obj->SetActive(obj == objMatch);
}

// Bypasses Reported, so a miss adds no warning from this accessor.
ServicesController* _BaseBehaviour::Services() {
    return Controllers::Get<ServicesController>();
}
GameController* _BaseBehaviour::GameController() {
    return Controller<Zarvo::GameController>("GameController");
}
ShopController* _BaseBehaviour::ShopController() {
    return Controller<Zarvo::ShopController>("ShopController");
}
DailySpinController* _BaseBehaviour::DailySpinController() {
    return Controller<Zarvo::DailySpinController>("DailySpinController");
}
DailyPuzzleController* _BaseBehaviour::DailyPuzzleController() {
    return Controller<Zarvo::DailyPuzzleController>("DailyPuzzleController");
}
Race::RaceController* _BaseBehaviour::RaceController() {
    return Controller<Race::RaceController>("RaceController");
}
Tolmin::Leaderboard::LeaderboardController* _BaseBehaviour::LeaderboardController() {
    return Controller<Tolmin::Leaderboard::LeaderboardController>("LeaderboardController");
}
WinstreakController* _BaseBehaviour::WinstreakController() {
    return Controller<Zarvo::WinstreakController>("WinstreakController");
}
LevelTimerController* _BaseBehaviour::LevelTimer() {
    return Controller<LevelTimerController>("LevelTimer");
}
MonthEventController* _BaseBehaviour::MonthEvent() {
    return Controller<MonthEventController>("MonthEvent");
}
SoundController* _BaseBehaviour::SoundController() {
    return Controller<Zarvo::SoundController>("SoundController");
}
DailyRewardController* _BaseBehaviour::DailyReward() {
    return Controller<DailyRewardController>("DailyReward");
}

// The first call without a record creates one that later callers share. If a loaded record then
// replaces it, a pointer kept from before still points to a live object, but no longer to the
// current one, so fetch it again after loading.
Game* _BaseBehaviour::Game() {
    return Pool::Get<Zarvo::Game>();
}
PlayerSecret* _BaseBehaviour::PlayerData() {
    return Pool::Get<PlayerSecret>();
}
GameConfig* _BaseBehaviour::Config() {
    return Pool::Get<GameConfig>();
}
// Config() needs no null check, since the Pool creates a default GameConfig when none is set; what
// can be null is the part inside it.
const DriveOut::DriveOutConfig* _BaseBehaviour::DriveOutConfig() {
    return Configured(Config()->driveOutConfig, "DriveOutConfig");
}
const Unpuzzle::UnpuzzleConfig* _BaseBehaviour::UnpuzzleConfig() {
    return Configured(Config()->unpuzzleConfig, "UnpuzzleConfig");
}
Race::RaceSaveData* _BaseBehaviour::RaceData() {
    return Pooled<Race::RaceSaveData>("RaceData");
}
Race::RaceConfig* _BaseBehaviour::RaceConfig() {
    return Pooled<Race::RaceConfig>("RaceConfig");
}
Tolmin::Leaderboard::LeaderboardConfig* _BaseBehaviour::LeaderboardConfig() {
    return Pooled<Tolmin::Leaderboard::LeaderboardConfig>("LeaderboardConfig");
}
Tolmin::Leaderboard::LeaderboardSaveData* _BaseBehaviour::LeaderboardData() {
    return Pooled<Tolmin::Leaderboard::LeaderboardSaveData>("LeaderboardData");
}
WinstreakSaveData* _BaseBehaviour::WinstreakData() {
    return Pool::Get<WinstreakSaveData>();
}
// The controller is checked first, so without one the result is null even if a record is still in
// the Pool, and the warning names MonthEvent rather than the record.
MonthEventSaveData* _BaseBehaviour::MonthEventData() {
    // The monthly-event controller keeps its record in the Pool beside itself.
    if (!MonthEvent()) return nullptr;
    return Pooled<MonthEventSaveData>("MonthEventData");
}

// The groups are registered by their own rooms, so these read the Pool without seeing their types.
GamePlayGroup* _BaseBehaviour::GamePlay() {
    return Pool::GetSceneObject<GamePlayGroup>();
}
// A quiet look-up: a scene without the group gives null with nothing logged, whereas GamePlay()
// logs the miss.
IGamePlay* _BaseBehaviour::GamePlayState() {
    return Pool::Find<IGamePlay>();
}
TrafficEscape::TrafficEscapeGroup* _BaseBehaviour::TrafficEscape() {
    return Pool::GetSceneObject<TrafficEscape::TrafficEscapeGroup>();
}
TrafficEscape::TrafficEscapeLevel* _BaseBehaviour::TrafficEscapeLevel() {
    // The traffic-escape group registers its builder with itself.
    return Pool::Find<TrafficEscape::TrafficEscapeLevel>();
}
DriveOut::DriveOutGroup* _BaseBehaviour::DriveOut() {
    return Pool::GetSceneObject<DriveOut::DriveOutGroup>();
}
// The Pool holds a level by handle, so between one level's destruction and the next one's
// registration this reads as null.
DriveOut::DriveOutLevel* _BaseBehaviour::DriveOutLevel() {
    return Pooled<DriveOut::DriveOutLevel>("DriveOutLevel");
}
Unpuzzle::UnpuzzleGroup* _BaseBehaviour::Unpuzzle() {
    return Pool::GetSceneObject<Unpuzzle::UnpuzzleGroup>();
}
Unpuzzle::UnpuzzleLevel* _BaseBehaviour::UnpuzzleLevel() {
    return Pooled<Unpuzzle::UnpuzzleLevel>("UnpuzzleLevel");
}
UIGroup* _BaseBehaviour::UI() {
    return Pool::Find<UIGroup>();
}

} // namespace Zarvo
