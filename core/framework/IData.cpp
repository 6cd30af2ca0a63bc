/*
 * Forwards each look-up to the base behaviour's static accessor and ignores the record passed in,
 * so a record that is no component reads the same registries, nulls included.
 */
#include "core/framework/IData.h"

#include "core/framework/_BaseBehaviour.h"

namespace Zarvo::IDataExt {

ServicesController* Services(const IData&) {
    return _BaseBehaviour::Services();
}
Zarvo::Game* Game(const IData&) {
    return _BaseBehaviour::Game();
}
GamePlayGroup* GamePlay(const IData&) {
    return _BaseBehaviour::GamePlay();
}
PlayerSecret* PlayerData(const IData&) {
    return _BaseBehaviour::PlayerData();
}
GameConfig* Config(const IData&) {
    return _BaseBehaviour::Config();
}
UIGroup* UI(const IData&) {
    return _BaseBehaviour::UI();
}

} // namespace Zarvo::IDataExt
