#pragma once
// The saga home screen: the level map with the next level centred (or the drive to it after a win), the
// progress gift box, the themed background and the meta features' entry buttons.
#include "flow/ScreenHomeBase.h"

namespace engine {
class Transform;
}
namespace engine::UI {
class Image;
class RawImage;
} // namespace engine::UI

namespace Zarvo {

class Saga;

class ScreenHomeSaga : public ScreenHomeBase {
public:
    static constexpr int LEVEL_RACE = 16; // the race entry shows from this level on

    // Editor fields beyond the shared ones.
    engine::Handle<engine::Transform> leftGroup;
    engine::Handle<Zarvo::Saga> saga;
    engine::Handle<engine::UI::Image> boxImg;
    engine::Handle<engine::UI::RawImage> bgImg;
    // The map drives to the next level on the next show (set by the win screen's Next).
    bool isAnimNextLevel = false;
    engine::Handle<engine::UI::Button> btnRace;
    engine::Handle<engine::GameObject> raceGroup;
    engine::Handle<engine::UI::Text> timeTxt;
    engine::Handle<engine::UI::Image> rankImg;
    engine::Handle<engine::Behaviour> btnRaceAnim;
    engine::Handle<engine::GameObject> btnDailyReward;
    float timeIntervalAnimBtnRace = 10.0f;

    void LocateScreen() override;
    void Awake() override;
    void Show() override;

    void UpdateSagaMap();
    void UpdateRaceUI();
    void ChangeBackgroundSaga();
    void UpdateUIDailyReward();
    void SetEnableAnimBtnRace(bool isEnable);
    void DisableAnimBtnRace();
};

} // namespace Zarvo
