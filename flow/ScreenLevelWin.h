#pragma once
// The screen that closes every won level: drives the win car in, fills the reward panel, offers the way
// on (the plain next button, or the x1/x2 pair with the shop-skill flag) once the car has arrived, and on
// next routes to the next level, the home screen or an interstitial first.
//
//   Show()          buttons, reward panel and car; everything recomputed from Game and the profile
//   ShowButtons(b)  true from the car's arrival, false from the reward panel's completion; once the car
//                   has arrived the way on stays visible (the completion no longer hides it)
//   OnNext()        the car drives out, then the routing
#include <functional>

#include "core/ui/ScreenUI.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::UI {
class Button;
class Image;
class Text;
} // namespace engine::UI

namespace Zarvo {

class CarMovementCinematic;
class EndGameX2Value;
class RewardEndgame;

class ScreenLevelWin : public ScreenUI {
public:
    void LocateScreen() override;
    static constexpr float TIME_DELAY_ADS = 1.0f;
    static constexpr float TIME_SHOW_AFTER_ADS = 0.1f;
    static constexpr const char* EVENT_IAP_BUY_PACKAGES = "IAP_BUY_PACKAGES";

    // Editor fields.
    engine::Handle<engine::UI::Button> btnNext;
    engine::Handle<engine::UI::Button> btnShop;
    engine::Handle<engine::UI::Button> btnNoads;
    engine::Handle<engine::UI::Button> btnNoads2;
    engine::Handle<Zarvo::RewardEndgame> RewardEndgame;
    engine::Handle<engine::GameObject> notiShop;
    engine::Handle<Zarvo::EndGameX2Value> EndGameX2Value;
    engine::Handle<engine::GameObject> raceEndGame; // the race strip (no race in this build: kept hidden)
    engine::Handle<engine::UI::Image> rankImg;
    engine::Handle<engine::UI::Text> txtLevel; // "Level N" under the title

    // The play-mode group's win car; null when the scene has none.
    CarMovementCinematic* carCinematic() const;

    void Start() override;
    void Show() override;

    void UpdateShopSkill();
    void UpdateShop();
    void UpdateButtons();
    void UpdateRewardEndGame(std::function<void()> onDone);
    void ShowButtons(bool isShow);
    void UpdateChallenge();
    void DelayAds();
    void DelayAdsPuzzle();
    void UpdateNoAds() override;
    void UpdateRace();
    void SetupRace();
    void UpdateNotiShop(bool isActive);
    void UpdateTicket() override;
    void OnNext();

    // The car's arrival has shown the way on since the last Show.
    bool IsCarArrived() const { return m_IsCarArrived; }

private:
    void OnClickNoAds();
    void Route();
    void RouteAfterAds();
    // Hides the object now; 1 s later (real time) an interstitial "win" from level 3 on, then 0.1 s later
    // the object shows again.
    void HideForAds(engine::GameObject* object);
    engine::GameObject* X2Object() const;
    void RequestInterstitial(const char* position, std::function<void()> close);

    bool m_IsCarArrived = false;
    bool m_IsLeaving = false; // next was pressed: a second press does nothing
};

} // namespace Zarvo
