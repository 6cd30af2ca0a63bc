#include "core/framework/_BaseBehaviour.h"

#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/Pool.h"
#include "core/ui/UIGroup.h"
#include "flow/Game.h"
#include "flow/GamePlayGroup.h"
#include "modes/drive_out/DriveOutGroup.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "services/ServicesController.h"

namespace Zarvo {

void _BaseBehaviour::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
}

void _BaseBehaviour::SetActive(engine::GameObject* target, bool isActive) {
    if (target) target->SetActive(isActive);
}

void _BaseBehaviour::SetActive(engine::Component* component, bool isActive) {
    if (component && component->gameObject()) component->gameObject()->SetActive(isActive);
}

void _BaseBehaviour::SetActiveObjectIfMatch(engine::GameObject* obj, engine::GameObject* objMatch) {
    if (obj) obj->SetActive(obj == objMatch);
}

ServicesController* _BaseBehaviour::Services() {
    return Controllers::Get<ServicesController>();
}
Game* _BaseBehaviour::Game() {
    return Pool::Get<Zarvo::Game>();
}
PlayerSecret* _BaseBehaviour::PlayerData() {
    return Pool::Get<PlayerSecret>();
}
GameConfig* _BaseBehaviour::Config() {
    return Pool::Get<GameConfig>();
}
GamePlayGroup* _BaseBehaviour::GamePlay() {
    return Pool::Get<GamePlayGroup>();
}
TrafficEscape::TrafficEscapeGroup* _BaseBehaviour::TrafficEscape() {
    return Pool::Get<TrafficEscape::TrafficEscapeGroup>();
}
TrafficEscape::TrafficEscapeLevel* _BaseBehaviour::TrafficEscapeLevel() {
    TrafficEscape::TrafficEscapeGroup* group = TrafficEscape();
    return group ? group->trafficEscapeLevel.Get() : nullptr;
}
DriveOut::DriveOutGroup* _BaseBehaviour::DriveOut() {
    return Pool::Get<DriveOut::DriveOutGroup>();
}
Unpuzzle::UnpuzzleGroup* _BaseBehaviour::Unpuzzle() {
    return Pool::Get<Unpuzzle::UnpuzzleGroup>();
}
UIGroup* _BaseBehaviour::UI() {
    return Pool::Find<UIGroup>();
}

} // namespace Zarvo
