/*
 * Looks the records up in the Pool on every call and caches nothing. Three getters dereference the
 * result at once, while DataGamePlay returns a pointer that callers must check for null.
 */
#include "services/analytics/TrackingGame.h"

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"
#include "core/framework/Pool.h"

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

IGamePlay* Game::DataGamePlay() const {
    return Pool::Find<IGamePlay>();
}

} // namespace Zarvo::TrackingEvent
