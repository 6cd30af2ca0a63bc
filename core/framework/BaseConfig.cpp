#include "core/framework/BaseConfig.h"

#include "core/framework/_BaseBehaviour.h"

namespace Zarvo {

Game* BaseConfig::Game() {
    return _BaseBehaviour::Game();
}
GameConfig* BaseConfig::Config() {
    return _BaseBehaviour::Config();
}
GamePlayGroup* BaseConfig::GamePlay() {
    return _BaseBehaviour::GamePlay();
}
PlayerSecret* BaseConfig::PlayerData() {
    return _BaseBehaviour::PlayerData();
}

void BaseConfig::SetDirtyAndSave() {
    // Marks and saves the asset inside the editor (EditorHelper); the built program has no editor.
}

} // namespace Zarvo
