#include "services/analytics/TrackingGame.h"

#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "flow/Game.h"
#include "flow/GamePlayGroup.h"

namespace Zarvo::TrackingEvent {

Zarvo::Game& Game::DataGame() const {
    return *Pool::Get<Zarvo::Game>();
}
PlayerSecret& Game::DataPlayer() const {
    return *Pool::Get<PlayerSecret>();
}
GameConfig& Game::DataConfig() const {
    return *Pool::Get<GameConfig>();
}

GamePlayGroup* Game::DataGamePlay() const {
    // The scene's group, or a detached empty one before the scene registered one.
    return Pool::Get<GamePlayGroup>();
}

} // namespace Zarvo::TrackingEvent
