#pragma once
// The one group at the root of the user interface: registers every screen, keeps the stack of open
// screens (ShowOrder, focus, the play-mode group's game state), routes between screens, and owns the gold
// and ticket counters with their buy buttons and the bottom banner strip.
//
//   ShowScreen(s)            hide what s asks to hide (all, or its two lists), then s->Show()
//   HideScreen(s, effect)    s->Hide() with its transition, or s->SetActive(false); ShowOrder 0
//   push on a screen's onShow, pop on its onHideDone (the highest ShowOrder still shown gets the focus)
//   OnTicketChange / UpdateNoAds / UpdatePuzzleNoti   every screen and popup refreshes its badges: those
//                            of ListScreen, then those that registered themselves later (run-time copies)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/IGroup.h"
#include "core/framework/Pool.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::UI {
class Button;
class CanvasScaler;
class RectTransform;
class Text;
struct Sprite;
} // namespace engine::UI

namespace Zarvo {

class EffectCoin;
class Popups;
class PopupWarningGold;
class ScreenEffect;
class ScreenUI;
class ScreenInGame;
class ScreenHome;
class ScreenHomeSaga;
class ScreenLevelWin;
class ScreenLevelLose;
class ScreenTutorialObstacle;
class ScreenTutorialPedestrian;
class ScreenTutorialTrafficLight;
class ScreenShopTest;
class PopupShop;

class UIGroup : public _BaseBehaviour, public IGroup {
public:
    engine::Handle<engine::UI::CanvasScaler> canvasScaler;
    engine::Handle<engine::UI::Text> textHello;
    engine::Handle<Zarvo::Popups> Popups;
    engine::Handle<EffectCoin> m_EffectCoin;
    engine::Handle<EffectCoin> m_EffectTicket;
    engine::Handle<engine::GameObject> LoadingObj;
    engine::Handle<Zarvo::ScreenEffect> ScreenEffect;
    engine::Handle<engine::GameObject> darkBg;
    engine::Handle<engine::UI::Button> buttonGoldPanel;
    engine::Handle<engine::UI::Button> buttonTicketPanel;
    engine::Handle<engine::UI::RectTransform> BannerBotRect;

    // Every ScreenUI on this object and below, inactive ones too, in hierarchy order; built once.
    const std::vector<ScreenUI*>& ListScreen();
    // Every button on this object and below, inactive ones too; built once.
    const std::vector<engine::UI::Button*>& ListButton();

    engine::Transform* GoldTrans() const;
    float SizeBot() const;
    bool isPausing() const;

    // Screens registered in the Pool (null when the build has none of that type).
    static Zarvo::ScreenInGame* ScreenInGame();
    static Zarvo::ScreenHome* ScreenHome();
    static Zarvo::ScreenHomeSaga* ScreenHomeSaga();
    static Zarvo::ScreenLevelWin* ScreenLevelWin();
    static Zarvo::ScreenLevelLose* ScreenLevelLose();
    static Zarvo::ScreenTutorialObstacle* ScreenTutorialObstacle();
    static Zarvo::ScreenTutorialPedestrian* ScreenTutorialPedestrian();
    static Zarvo::ScreenTutorialTrafficLight* ScreenTutorialTrafficLight();
    static Zarvo::ScreenShopTest* ScreenShopTest();
    // The screen registered under T as the ScreenUI it is, from a room that does not see T; null when absent.
    template <class T> static ScreenUI* AsScreen() { return ToScreen(Pool::FindObject<T>()); }
    // The not-enough-gold notice below the group, registered with the screens (null when there is none).
    static Zarvo::PopupWarningGold* PopupWarningGold();

    void LocateGroup() override;
    // A screen that registered itself after the group built its list (a run-time copy of a popup): it takes
    // no part in the stack or the router, but the refreshes reach it.
    void LocateLateScreen(ScreenUI* screen);
    void Start() override;

    void ShowScreen(ScreenUI* screen);
    void HideScreen(ScreenUI* screen, bool isUseEffect);
    void HideAllScreens();
    int CountScreenShowing();
    bool IsPauseGame();

    void SetActiveGoldPanel(bool active);
    void SetActiveTicketPanel(bool active);
    // Each buy button is off while the shop or its own buy popup is open, and while neither is in the game.
    void SetActiveButtonTicketPanel();
    void UpdateGoldText(int endMoney, float time);
    void UpdateTicketText(int endTicket, float time);

    // Reward flights to the gold counter (or to end) and to the ticket counter; a null sprite is the
    // counter's own icon.
    void ClaimCoin(glm::vec2 start, int moneyAdd, int endMoney, std::function<void()> action);
    void ClaimCoin(glm::vec2 start, int moneyAdd, int endMoney, std::shared_ptr<const engine::UI::Sprite> spr,
                   bool isUpdateGold, std::function<void()> action);
    void ClaimCoin(glm::vec2 start, int moneyAdd, std::shared_ptr<const engine::UI::Sprite> spr,
                   std::function<void()> action);
    void ClaimCoin(glm::vec2 start, glm::vec2 end, int moneyAdd, int endMoney, std::function<void()> action);
    void ClaimCoin(glm::vec2 start, glm::vec2 end, int moneyAdd, int endMoney,
                   std::shared_ptr<const engine::UI::Sprite> spr, bool isUpdateGold,
                   std::function<void()> action);
    void ClaimTicket(glm::vec2 start, int moneyAdd, int endMoney, std::function<void()> action);

    void UpdatePuzzleNoti();
    void UpdateNoAds();
    void OnTicketChange();

    // The buy buttons' routes: to the buy popup during play, to the shop's gold tab on the home screens.
    void OnClickBuyGold();
    void OnClickBuyTicket();

private:
    static ScreenUI* ToScreen(engine::Object* object);
    static glm::vec2 CounterPosition(const EffectCoin* counter);
    // ListScreen, then the late screens still alive.
    std::vector<ScreenUI*> RefreshTargets();
    bool IsHomeShown();
    void PushScreen(ScreenUI* screen);
    void PopScreen();

    // ListScreen and ListButton are built once; handles keep destroyed objects out of the lists.
    bool m_ListScreenBuilt = false;
    std::vector<engine::Handle<ScreenUI>> m_ListScreenHandles;
    std::vector<ScreenUI*> m_ListScreen;
    bool m_ListButtonBuilt = false;
    std::vector<engine::Handle<engine::UI::Button>> m_ListButtonHandles;
    std::vector<engine::UI::Button*> m_ListButton;
    std::vector<engine::Handle<ScreenUI>> m_LateScreens;
};

} // namespace Zarvo
