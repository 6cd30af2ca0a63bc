#pragma once
// Base of the game's tracking events: the records the parameters are read from, each looked up in the
// Pool when read, so an event describes the state at the moment it is pushed.
#include <string>

#include "services/analytics/AnalyticEvent.h"

namespace Zarvo {
class Game;
class PlayerSecret;
class IGamePlay;
struct GameConfig;
} // namespace Zarvo

namespace Zarvo::TrackingEvent {

class Game : public AnalyticEvent {
public:
    std::string Name() const override { return "GAME"; }

    Zarvo::Game& DataGame() const;
    PlayerSecret& DataPlayer() const;
    // The play-mode group; null when the scene has none.
    IGamePlay* DataGamePlay() const;
    GameConfig& DataConfig() const;
};

} // namespace Zarvo::TrackingEvent
