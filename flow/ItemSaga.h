#pragma once
// One stop of the saga level map: the level's number, its kind icon, its milestone reward and whether it
// is done (completed colour), the one to play (current marker) or ahead (locked colour).
#include <string>
#include <vector>

#include "core/data/GameMode.h"
#include "engine/Color.h"
#include "engine/Handle.h"
#include "engine/ui/RecyclingListView.h"

namespace engine {
class GameObject;
}
namespace engine::UI {
class Image;
class Text;
} // namespace engine::UI

namespace Zarvo {

class GameConfig;
class GamePlayGroup;
class Game;
class PlayerSecret;

class ItemSaga : public engine::UI::ListViewCell {
public:
    // Editor fields.
    int level = 0;
    engine::Color lockColor = engine::Color::White();
    engine::Color completeColor = engine::Color::White();
    std::vector<engine::Handle<engine::UI::Image>> lstLines;
    engine::Handle<engine::UI::Text> txtLevel;
    engine::Handle<engine::GameObject> completeObj;
    engine::Handle<engine::UI::Image> frameImg;
    engine::Handle<engine::GameObject> currentObj;
    engine::Handle<engine::GameObject> cautionObj;
    engine::Handle<engine::UI::Image> modeImg;
    engine::Handle<engine::GameObject> rewardObj;
    engine::Handle<engine::UI::Image> rewardImg;
    engine::Handle<engine::UI::Text> txtReward;
    engine::Handle<engine::UI::Image> car;
    // The kind's name under its icon (the layout's; empty labels for None).
    engine::Handle<engine::UI::Text> txtMode;
    // The icon's tint per kind, by the kind's number (the layout's; the icon keeps its colour without).
    std::vector<engine::Color> modeColors;

    static GamePlayGroup* GamePlay();
    static Zarvo::PlayerSecret* PlayerData();
    static GameConfig* Config();
    static Zarvo::Game* Game();

    // The icon kind of a level: a drive-out level first, then traffic lights over pedestrians.
    static GameMode KindOf(int level);
    // The kind's name as the map shows it under the icon.
    static std::string KindName(GameMode kind);

    void RefreshCellView() override { SetData(level, false); }
    // isHaveAnim: show the map as it was before the last win (the stop before the current one marked).
    void SetData(int level, bool isHaveAnim);
    void OnReset();
    void SetLock(bool isLock);

    // Read by tests and the move animation.
    GameMode kind() const { return m_Kind; }
    bool isLock() const { return m_IsLock; }

private:
    GameMode m_Kind = GameMode::None;
    bool m_IsLock = true;
};

} // namespace Zarvo
