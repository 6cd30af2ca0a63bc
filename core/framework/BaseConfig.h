#pragma once
// Base of the configuration records (values set in the editor, loaded from resources/config).
#include <functional>
#include <string>

#include "core/framework/BaseBehaviour.h"

namespace Zarvo {

class Game;
struct GameConfig;
class GamePlayGroup;
class PlayerSecret;

class BaseConfig : public SingleCreateCache {
public:
    virtual ~BaseConfig() = default;

    // The same look-ups as the base behaviour's accessors of these names.
    static Zarvo::Game* Game();
    static GameConfig* Config();
    static GamePlayGroup* GamePlay();
    static PlayerSecret* PlayerData();

    // Marks the asset changed in the editor; nothing in the built program.
    void SetDirtyAndSave();
};

} // namespace Zarvo
