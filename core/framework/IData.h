#pragma once
// Marks the run-state record and the save records; IDataExt gives them the base behaviour's look-ups.
namespace Zarvo {

class ServicesController;
class PlayerSecret;
class Game;
struct GameConfig;
class GamePlayGroup;
class UIGroup;

class IData {
public:
    virtual ~IData() = default;
};

namespace IDataExt {
ServicesController* Services(const IData& data);
Zarvo::Game* Game(const IData& data);
GamePlayGroup* GamePlay(const IData& data);
PlayerSecret* PlayerData(const IData& data);
GameConfig* Config(const IData& data);
UIGroup* UI(const IData& data);
} // namespace IDataExt

} // namespace Zarvo
