#include "flow/ScreenHomeSaga.h"

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/Saga.h"

namespace Zarvo {

void ScreenHomeSaga::Awake() {
    ScreenHomeBase::Awake();
    SetEvent(btnRace.Get(), [] {
        if (!Game()->isUsingHelicopter) ShowFeaturePopup(FeaturePopup::LevelRace);
    });
}

void ScreenHomeSaga::Show() {
    ShowCommon();
    UpdateSagaMap();
    UpdateUILeaderboard();
    UpdateRaceUI();
    UpdateUIWinstreak();
    ChangeBackgroundSaga();
    UpdateUIDailyReward();
}

void ScreenHomeSaga::UpdateSagaMap() {
    const bool on = Game()->isHaveSagaMap;
    if (saga) SetActive(saga->gameObject(), on);
    if (!on) return;
    if (saga) saga->Init(isAnimNextLevel);
    isAnimNextLevel = false;
    if (boxImg) boxImg->SetFillAmount(static_cast<float>(PlayerData()->progressRewardEndgame) / 100.0f);
}

void ScreenHomeSaga::UpdateRaceUI() {
    DisableAnimBtnRace();
    const bool show = Game()->isHaveLevelRace && PlayerData()->level >= LEVEL_RACE &&
                      FindFeaturePopup(FeaturePopup::LevelRace) != nullptr;
    SetActive(raceGroup.Get(), show);
    // The rank and the countdown are the running race's, which comes with its feature.
    if (rankImg) SetActive(rankImg->gameObject(), false);
    if (timeTxt) SetActive(timeTxt->gameObject(), false);
}

void ScreenHomeSaga::ChangeBackgroundSaga() {
    // A theme's shop picture is a texture, which this engine does not draw; the map keeps the grass the
    // boards show under every theme.
}

void ScreenHomeSaga::UpdateUIDailyReward() {
    // The daily reward's popup and button come with its feature.
    SetActive(btnDailyReward.Get(),
              Game()->isHaveDailyReward && FindFeaturePopup(FeaturePopup::DailyReward) != nullptr);
}

void ScreenHomeSaga::SetEnableAnimBtnRace(bool isEnable) {
    if (btnRace) btnRace->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (btnRaceAnim) btnRaceAnim->SetEnabled(isEnable);
}

void ScreenHomeSaga::DisableAnimBtnRace() {
    SetEnableAnimBtnRace(false);
}

void ScreenHomeSaga::LocateScreen() {
    Pool::Set<ScreenHomeSaga>(this);
    ScreenUI::LocateScreen();
}

} // namespace Zarvo
