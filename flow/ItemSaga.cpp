/*
 * SetData turns a level number and the player's progress into the look of one map stop. It resets
 * the optional parts first, because a recycled cell can still show another level's state, then
 * sets the kind icon, the position relative to the marked level and the reward. RefreshCellView
 * runs the same path with the stored number and no animation. Layout parts are tested before use,
 * so a cell may lack some of them, whereas the player and game data must exist.
 */
#include "flow/ItemSaga.h"

#include <memory>

#include "core/data/Game.h"
#include "core/data/GameConfig.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/GamePlayGroup.h"

namespace Zarvo {

namespace {

void Show(engine::GameObject* object, bool active) {
    // SetActive is called only on a real change, so repeated refreshes do not switch an object
    // that is already right.
    if (object && object->activeSelf() != active) object->SetActive(active);
}
void Show(engine::Component* component, bool active) {
    if (component) Show(component->gameObject(), active);
}

// The image keeps its shape; only the picture's name changes.
void SetSpriteName(engine::UI::Image* image, const SpriteId& name) {
    if (!image || name.empty()) return;
    // Works on a copy, since the current sprite may be shared with other images and renaming it in
    // place would change them too. An image without a sprite starts from a default one.
    engine::UI::Sprite named = image->sprite() ? *image->sprite() : engine::UI::Sprite{};
    if (named.name == name) return;
    named.name = name;
    image->SetSprite(std::make_shared<const engine::UI::Sprite>(std::move(named)));
}

} // namespace

GamePlayGroup* ItemSaga::GamePlay() {
    return Pool::Find<GamePlayGroup>();
}
PlayerSecret* ItemSaga::PlayerData() {
    return _BaseBehaviour::PlayerData();
}
GameConfig* ItemSaga::Config() {
    return _BaseBehaviour::Config();
}
Game* ItemSaga::Game() {
    return _BaseBehaviour::Game();
}

GameMode ItemSaga::KindOf(int level) {
    // Without a play-mode group in the pool the drive-out test is skipped and the level is judged
    // by the two rules below.
    if (const GamePlayGroup* gamePlay = GamePlay(); gamePlay && gamePlay->IsLevelDriveOut(level))
        return GameMode::DriveOut;
    const Zarvo::Game* game = Game();
    GameMode kind = GameMode::None;
    // Pedestrians come at 13, 18, 23 and so on, traffic lights at 34, 39, 44 and so on. The first
    // series ends in 3 or 8 and the second in 4 or 9, so no level meets both conditions.
    if (game->isHavePedestrian && level >= 13 && (level - 13) % 5 == 0) kind = GameMode::Pedestrian;
    if (game->isHaveTrafficLight && level >= 34 && (level - 4) % 5 == 0) kind = GameMode::TrafficLight;
    return kind;
}

std::string ItemSaga::KindName(GameMode kind) {
    switch (kind) {
    case GameMode::DriveOut:
        return "Roundabout";
    case GameMode::TrafficLight:
        return "Lights";
    case GameMode::Pedestrian:
        return "Walkers";
    case GameMode::Obstacle:
        return "Obstacles";
    case GameMode::None:
        break;
    }
    return "";
}

void ItemSaga::OnReset() {
    Show(frameImg.Get(), false);
    Show(currentObj.Get(), false);
    Show(rewardObj.Get(), false);
    Show(completeObj.Get(), false);
    Show(cautionObj.Get(), false);
    Show(txtLevel.Get(), true);
}

void ItemSaga::SetLock(bool isLock) {
    m_IsLock = isLock;
    const engine::Color color = isLock ? lockColor : completeColor;
    for (const auto& line : lstLines)
        if (line) line->SetColor(color);
    if (frameImg) frameImg->SetColor(color);
    if (txtLevel) txtLevel->SetColor(color);
}

void ItemSaga::SetData(int aLevel, bool isHaveAnim) {
    level = aLevel;
    const int current = PlayerData()->level;
    OnReset();
    if (txtLevel) txtLevel->SetText(std::to_string(level));

    m_Kind = KindOf(level);
    const GameConfig* config = Config();
    Show(modeImg.Get(), m_Kind != GameMode::None);
    if (m_Kind != GameMode::None && config) SetSpriteName(modeImg.Get(), config->GetIconModeSprite(m_Kind));
    if (txtMode) txtMode->SetText(KindName(m_Kind));
    if (const auto k = static_cast<size_t>(m_Kind); modeImg && k < modeColors.size())
        modeImg->SetColor(modeColors[k]);

    // While the win animation runs the map first shows the stop the player has just won as current.
    const int marked = isHaveAnim ? current - 1 : current;
    // With the player on level 12 and the animation requested, marked is 11: stop 11 gets the
    // current marker and stop 12 still has the plain frame. Without the animation, 12 is marked.
    Show(frameImg.Get(), level != marked);
    Show(currentObj.Get(), level == marked);
    // The marked stop takes the locked colour too. With 12 marked, 11 is drawn as completed and
    // both 12 and 13 as locked.
    SetLock(level >= marked);

    const bool isMilestone = config && config->milestoneConfig.IsHaveMilestone(level);
    Show(rewardObj.Get(), isMilestone);
    if (!isMilestone) return;
    if (const auto reward = config->milestoneConfig.GetMilestoneRewardData(level)) {
        SetSpriteName(rewardImg.Get(), config->GetSpriteByReward(reward->type));
        if (txtReward) txtReward->SetText("x" + std::to_string(reward->amount));
    }
}

} // namespace Zarvo
