/*
 * Turns a request for a level into a board. The public entry points ask LevelSelection for a
 * LevelChoice, and Spawn loads the chosen text, checks it, clears the old board and hands the new
 * data to the builder. SpawnChoice wraps Spawn with the work of a normal level: level flags,
 * camera choice and boss match row. The level flags are shared state, as MainCamera reads
 * isPedestrianLevel, so they are set before the board is built.
 */
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/traffic_escape/GamePlayMatch.h"

#include <algorithm>
#include <vector>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "modes/traffic_escape/LevelData.h"
#include "modes/traffic_escape/LevelLoader.h"
#include "modes/traffic_escape/LevelText.h"
#include "modes/traffic_escape/TrafficEscapeLevel.h"

namespace Zarvo::TrafficEscape {

// Registers the group, and its builder when there is one, in the Pool, which makes them available
// by type.
void TrafficEscapeGroup::LocateGroup() {
    Pool::Set<TrafficEscapeGroup>(this);
    if (trafficEscapeLevel) Pool::Set<TrafficEscape::TrafficEscapeLevel>(trafficEscapeLevel.Get());
}

// Extends the lists that later selections read, so a level chosen before this runs is picked
// without the obstacle and traffic-light extras.
void TrafficEscapeGroup::Start() {
    const Zarvo::Game* game = Game();
    if (game->isHaveObstacle || game->isHaveTrafficLight)
        m_Lists.AddStartUpExtras(game->isHaveObstacle, game->isHaveTrafficLight);
}

GamePlayMode TrafficEscapeGroup::PlayMode() {
    const IGamePlay* gamePlay = GamePlayState();
    return gamePlay ? gamePlay->GetGamePlayMode() : GamePlayMode::Normal;
}

LevelSelectionFlags TrafficEscapeGroup::Flags() const {
    return LevelSelectionFlags::From(*Game(), PlayMode(), PlayerData()->dailyChallengeCount);
}

// The flipped camera is used only for a pedestrian level outside puzzle modes and match levels.
// The mode is asked for at each call, so the answer can change while the flag stays the same.
engine::Camera* TrafficEscapeGroup::MainCamera() const {
    const GamePlayMode mode = PlayMode();
    if (isPedestrianLevel && !LevelSelection::IsPuzzleMode(mode) && !Game()->IsMatchLevel(mode))
        return mainCameraFlip.Get();
    return mainCamera.Get();
}

void TrafficEscapeGroup::SetNewLevel(int level) {
    SpawnChoice(LevelSelection::SetNewLevel(level, Flags(), m_Lists));
}

void TrafficEscapeGroup::SpawnChoice(const LevelChoice& choice) {
    // Flags and cameras go back to the plain state first. The special modes return early below and
    // so keep the normal camera and cleared flags, even if the choice itself is marked as
    // pedestrian.
    OnResetAll();
    SetActive(mainCamera.Get(), true);
    SetActive(mainCameraFlip.Get(), false);

    const LevelSelectionFlags flags = Flags();
    const bool isSpecialMode = flags.isMatchLevel || flags.gamePlayMode == GamePlayMode::DailyChallenge ||
                               LevelSelection::IsChallengeMode(flags);
    if (isSpecialMode) {
        Spawn(choice);
        return;
    }

    isPedestrianLevel = choice.isPedestrianLevel;
    isTrafficLightLevel = choice.isTrafficLightLevel;
    isBossMatchLevel = choice.isBossMatchLevel;
    // Exactly one of the two cameras is switched on, and this is done before Spawn so that
    // MainCamera already answers for the new level while its board is built.
    SetActive(mainCamera.Get(), !isPedestrianLevel);
    SetActive(mainCameraFlip.Get(), isPedestrianLevel);

    Spawn(choice);
    // The boss match row; traffic-light and pedestrian levels are never boss-match levels here.
    if (!isTrafficLightLevel && !isPedestrianLevel)
        if (const IGamePlay* gamePlay = GamePlayState()) {
            engine::GameObject* row = gamePlay->GamePlayMatch();
            // The row is hidden on an ordinary level and shown on a boss match level. OnInit comes
            // after both the board's spawn and the switch, so it works on a visible row.
            SetActive(row, isBossMatchLevel);
            if (isBossMatchLevel && row)
                if (GamePlayMatch* match = row->GetComponent<GamePlayMatch>()) match->OnInit();
        }
}

void TrafficEscapeGroup::SetNewDailyPuzzleLevel(int level) {
    // The builder is switched off up front and back on only when a board of this mode follows, so
    // both early returns leave it off.
    SetBuilderActive(false);
    const LevelChoice choice = LevelSelection::SetNewDailyPuzzleLevel(level, PlayMode());
    if (choice.spawn == LevelSpawnKind::Unpuzzle) {
        // Recorded here because this path and the next one skip Spawn, which otherwise stores the
        // last choice.
        m_LastChoice = choice;
        // The unpuzzle board is another mode's: the play-mode group has it built.
        if (IGamePlay* gamePlay = GamePlayState()) gamePlay->SpawnUnpuzzleLevel(choice.level);
        return;
    }
    if (choice.spawn == LevelSpawnKind::None) {
        m_LastChoice = choice;
        return;
    }
    SetBuilderActive(true);
    Spawn(choice);
}

// This and the spawners down to SpawnCustomLevelObstacle only pick a choice and pass it to Spawn.
// Unlike SpawnChoice they leave the level flags, the cameras and the match row as they are.
void TrafficEscapeGroup::SpawnLevel(int level) {
    Spawn(LevelSelection::SpawnLevel(level));
}

void TrafficEscapeGroup::SpawnLevel(int level, const std::string& pathResource) {
    Spawn(LevelSelection::SpawnLevel(level, pathResource, level));
}

void TrafficEscapeGroup::SpawnLevelDailyChallenge(int level) {
    Spawn(LevelSelection::SpawnLevelDailyChallenge(level, PlayerData()->dailyChallengeCount));
}

void TrafficEscapeGroup::SpawnChalengeLevel(int level) {
    Spawn(LevelSelection::SpawnChalengeLevel(level, PlayMode()));
}

void TrafficEscapeGroup::SetNewLevelTrafficLight(int level) {
    Spawn(LevelSelection::SetNewLevelTrafficLight(level, m_Lists));
}

void TrafficEscapeGroup::SetNewLevelPedestrian(int level) {
    Spawn(LevelSelection::SetNewLevelPedestrian(level, m_Lists));
}

void TrafficEscapeGroup::SetNewLevel(int k, bool isLevelObstacle) {
    Spawn(LevelSelection::SetNewLevel(k, isLevelObstacle, m_Lists));
}

void TrafficEscapeGroup::SetNewLevelChallenge(int level) {
    Spawn(LevelSelection::SetNewLevelChallenge(level));
}

void TrafficEscapeGroup::SpawnCustomLevelBarrier(int level) {
    Spawn(LevelSelection::SpawnCustomLevelBarrier(level));
}

void TrafficEscapeGroup::SpawnLevelEmergency(int level) {
    Spawn(LevelSelection::SpawnLevelEmergency(level));
}

void TrafficEscapeGroup::SpawnCustomLevelObstacle(int level) {
    Spawn(LevelSelection::SpawnCustomLevelObstacle(level));
}

// Common end of the spawn paths that build from a choice. The choice is stored before anything can
// fail, so m_LastChoice names the last request, not necessarily the board on screen.
void TrafficEscapeGroup::Spawn(const LevelChoice& choice) {
    m_LastChoice = choice;
    if (choice.spawn != LevelSpawnKind::TrafficEscape) {
        // A choice that builds nothing and carries no error text ends quietly.
        if (!choice.error.empty()) engine::Debug::LogError("TrafficEscapeGroup: " + choice.error);
        return;
    }
    TrafficEscape::TrafficEscapeLevel* builder = trafficEscapeLevel.Get();
    if (!builder) {
        engine::Debug::LogError("TrafficEscapeGroup: no board builder for \"" + choice.pathResource + "\"");
        return;
    }
    // A missing or invalid text is logged and the current board stays as it is: the text is read and
    // checked before the old board is cleared.
    std::optional<LevelAsset> asset = LevelLoader::LoadGrid(choice.pathResource);
    if (!asset) return;
    TrafficEscape::TrafficEscapeLevel::SpawnOptions options = builder->CurrentSpawnOptions();
    // Only a match-colours board looks up the stack list; otherwise the builder's own value
    // stands. The lookup uses the chosen level number, which may differ from the one requested. It
    // has to come before the build, which reads the context from the same options.
    if (options.isMatchColors) {
        const std::vector<int>& stack = m_Lists.ListLevelHaveStack();
        options.isStackLevel = std::find(stack.begin(), stack.end(), choice.level) != stack.end();
    }
    LevelBuildResult built = LevelData::TryBuildPlayable(asset->grid, asset->name, options.context);
    if (!built) {
        engine::Debug::LogError("SpawnLevel: " + built.error + " (level text \"" + choice.pathResource +
                                "\")");
        return;
    }
    // The last point of return is behind us: the new data is complete, so the old board can go. It
    // must go before the builder runs, as both boards hang under level parents found by name.
    ClearCurrentLevel();
    // The callback holds a handle instead of this group or a raw pointer, and looks the controller
    // up when the builder calls it. If there is none by then, the call does nothing.
    const engine::Handle<CarsController> cars = carsController;
    builder->SpawnLevel(std::move(*built.levelData), choice.level, options, [cars] {
        if (CarsController* controller = cars.Get()) controller->OnSpawnLevel();
    });
}

// Lets the builder drop its own state first, then removes the level objects under this group.
// Without a game object of its own the group has no children to search, and only the builder's
// part is done.
void TrafficEscapeGroup::ClearCurrentLevel() {
    if (TrafficEscape::TrafficEscapeLevel* builder = trafficEscapeLevel.Get()) builder->OnClearLevel();
    engine::GameObject* self = gameObject();
    if (!self) return;
    // Matching children are collected before any is destroyed, so the child list is not changed
    // while it is being walked. The prefix is accepted anywhere in the name, so other children
    // should not contain it.
    std::vector<engine::GameObject*> levels;
    for (engine::Transform* child : self->transform()->children())
        if (child->gameObject()->name().find(TrafficEscapeLevel::LEVEL_PREFIX) != std::string::npos)
            levels.push_back(child->gameObject());
    // Off at once, so the builder's searches by name never meet the old board's parents.
    for (engine::GameObject* level : levels) {
        level->SetActive(false);
        self->scene().Destroy(level);
    }
}

void TrafficEscapeGroup::OnResetAll() {
    isPedestrianLevel = false;
    isTrafficLightLevel = false;
    isBossMatchLevel = false;
}

// Builds a board straight from the assigned test text, past LevelSelection and Spawn. m_LastChoice
// therefore stays unchanged, the level number is 0 and no callback is passed.
void TrafficEscapeGroup::TestSpawnLevel() {
    if (!levelTest) {
        engine::Debug::LogError("null levelTest");
        return;
    }
    const LevelGrid grid = LevelText::GetDataLevelFromCsv(levelTest->text);
    LevelText::DebugLog(grid, "TestSpawnLevel");
    if (TrafficEscape::TrafficEscapeLevel* builder = trafficEscapeLevel.Get())
        builder->SpawnLevel(grid, levelTest->name, 0, nullptr);
}

bool TrafficEscapeGroup::IsHavingHouseOnFire() const {
    const TrafficEscape::TrafficEscapeLevel* builder = trafficEscapeLevel.Get();
    return builder && builder->isHavingHouseOnFire();
}

// Pauses the move tween of each vehicle the builder lists. Empty handles are skipped, as a listed
// vehicle may already be gone.
void TrafficEscapeGroup::PauseAllCars() {
    TrafficEscape::TrafficEscapeLevel* builder = trafficEscapeLevel.Get();
    if (!builder) return;
    // A vehicle's pause holds its move tween.
    for (const engine::Handle<Car>& car : builder->listCar)
        if (car) engine::Tweens::Pause(car->TweenMoveID());
}

void TrafficEscapeGroup::SetBuilderActive(bool isActive) {
    if (TrafficEscape::TrafficEscapeLevel* builder = trafficEscapeLevel.Get()) SetActive(builder, isActive);
}

} // namespace Zarvo::TrafficEscape
