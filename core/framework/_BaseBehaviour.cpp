#include "core/framework/_BaseBehaviour.h"

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/Pool.h"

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
// The groups are registered by their own rooms, so these read the Pool without seeing their types.
GamePlayGroup* _BaseBehaviour::GamePlay() {
    return Pool::GetSceneObject<GamePlayGroup>();
}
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
Unpuzzle::UnpuzzleGroup* _BaseBehaviour::Unpuzzle() {
    return Pool::GetSceneObject<Unpuzzle::UnpuzzleGroup>();
}
UIGroup* _BaseBehaviour::UI() {
    return Pool::Find<UIGroup>();
}

} // namespace Zarvo
