/*
 * Ties the screens below one root object together: LocateGroup publishes the group in the Pool,
 * then Start hooks a push to each listed screen's onShow and a pop to its onHideDone. There is no
 * stack container; the order lives in the screens themselves, and a push or pop works it out by
 * walking ListScreen. ShowScreen and HideScreen only act on screens, while focus and game state
 * follow from the events. Counters, buy buttons and the banner are optional, so their uses are
 * guarded by null checks.
 */
#include "core/ui/UIGroup.h"

#include <algorithm>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"
#include "core/framework/Pool.h"
#include "core/ui/BasePopup.h"
#include "core/ui/ButtonSound.h"
#include "core/ui/EffectCoin.h"
#include "core/ui/IPopupShop.h"
#include "core/ui/PopupWarningGold.h"
#include "core/ui/Popups.h"
#include "core/ui/ScreenUI.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Zarvo {

const std::vector<ScreenUI*>& UIGroup::ListScreen() {
    if (!m_ListScreenBuilt) {
        m_ListScreenBuilt = true;
        for (ScreenUI* s : gameObject()->GetComponentsInChildren<ScreenUI>(true))
            m_ListScreenHandles.emplace_back(s);
    }
    // Rebuilt only when a screen was destroyed, so a caller's loop is not disturbed by a nested call.
    const bool allAlive = std::all_of(m_ListScreenHandles.begin(), m_ListScreenHandles.end(),
                                      [](const engine::Handle<ScreenUI>& h) { return static_cast<bool>(h); });
    // On the first call the handles are filled but the pointer list is still empty, so the sizes
    // differ and the list is filled below. A destroyed screen makes its handle false and is left
    // out of the refill.
    if (allAlive && m_ListScreen.size() == m_ListScreenHandles.size()) return m_ListScreen;
    m_ListScreen.clear();
    for (const auto& h : m_ListScreenHandles)
        if (h) m_ListScreen.push_back(h.Get());
    return m_ListScreen;
}

// Same scheme as ListScreen, but with no late registration: a button created after the first call
// is not listed and gets no ButtonSound from Start.
const std::vector<engine::UI::Button*>& UIGroup::ListButton() {
    if (!m_ListButtonBuilt) {
        m_ListButtonBuilt = true;
        for (auto* b : gameObject()->GetComponentsInChildren<engine::UI::Button>(true))
            m_ListButtonHandles.emplace_back(b);
    }
    const bool allAlive =
        std::all_of(m_ListButtonHandles.begin(), m_ListButtonHandles.end(),
                    [](const engine::Handle<engine::UI::Button>& h) { return static_cast<bool>(h); });
    if (allAlive && m_ListButton.size() == m_ListButtonHandles.size()) return m_ListButton;
    m_ListButton.clear();
    for (const auto& h : m_ListButtonHandles)
        if (h) m_ListButton.push_back(h.Get());
    return m_ListButton;
}

engine::Transform* UIGroup::GoldTrans() const {
    return m_EffectCoin ? m_EffectCoin->transform() : nullptr;
}

float UIGroup::SizeBot() const {
    return BannerBotRect ? BannerBotRect->sizeDelta().y : 0.0f;
}

// Asks Popups alone. IsPauseGame is a different test, which walks the shown screens for one that
// pauses the game.
bool UIGroup::isPausing() const {
    return Popups && Popups->isActivePopup();
}

// Inside the class this name means the method, so the body needs the Zarvo:: prefix to reach the
// type. The accessors below follow the same pattern and ask the Pool at each call.
Zarvo::ScreenInGame* UIGroup::ScreenInGame() {
    return Pool::Find<Zarvo::ScreenInGame>();
}
Zarvo::ScreenHome* UIGroup::ScreenHome() {
    return Pool::Find<Zarvo::ScreenHome>();
}
Zarvo::ScreenHomeSaga* UIGroup::ScreenHomeSaga() {
    return Pool::Find<Zarvo::ScreenHomeSaga>();
}
Zarvo::ScreenTutorialObstacle* UIGroup::ScreenTutorialObstacle() {
    return Pool::Find<Zarvo::ScreenTutorialObstacle>();
}
Zarvo::ScreenTutorialPedestrian* UIGroup::ScreenTutorialPedestrian() {
    return Pool::Find<Zarvo::ScreenTutorialPedestrian>();
}
Zarvo::ScreenTutorialTrafficLight* UIGroup::ScreenTutorialTrafficLight() {
    return Pool::Find<Zarvo::ScreenTutorialTrafficLight>();
}
Zarvo::ScreenShopTest* UIGroup::ScreenShopTest() {
    return Pool::Find<Zarvo::ScreenShopTest>();
}
Zarvo::ScreenLevelWin* UIGroup::ScreenLevelWin() {
    return Pool::Find<Zarvo::ScreenLevelWin>();
}
Zarvo::ScreenLevelLose* UIGroup::ScreenLevelLose() {
    return Pool::Find<Zarvo::ScreenLevelLose>();
}

Zarvo::PopupWarningGold* UIGroup::PopupWarningGold() {
    return Pool::Find<Zarvo::PopupWarningGold>();
}

void UIGroup::LocateGroup() {
    // The group enters the Pool before its screens locate themselves, so a screen can already find
    // it there.
    Pool::Set<UIGroup>(this);
    for (ScreenUI* s : ListScreen())
        s->LocateScreen();
    if (Zarvo::PopupWarningGold* notice = SingleGetChild<Zarvo::PopupWarningGold>(true))
        Pool::Set<Zarvo::PopupWarningGold>(notice);
    // The play-mode group reads the game state and the pauses through these.
    if (IGamePlay* gamePlay = Pool::Find<IGamePlay>()) gamePlay->LocateUi(*this);
}

void UIGroup::LocateLateScreen(ScreenUI* screen) {
    if (!screen) return;
    // Asking for the list builds it if needed, so a screen that already sits below the group
    // counts as listed. Without this check and the next one, a refresh would reach the same screen
    // twice.
    const std::vector<ScreenUI*>& listed = ListScreen();
    if (std::find(listed.begin(), listed.end(), screen) != listed.end()) return;
    for (const auto& late : m_LateScreens)
        if (late.Get() == screen) return;
    m_LateScreens.emplace_back(screen);
}

std::vector<ScreenUI*> UIGroup::RefreshTargets() {
    // A copy: a refresh may open or close screens, or make copies that register themselves.
    std::vector<ScreenUI*> targets = ListScreen();
    // Handles of destroyed late screens stay in m_LateScreens and are skipped here.
    for (const auto& late : m_LateScreens)
        if (late) targets.push_back(late.Get());
    return targets;
}

// The cast is kept out of the header, which only forward-declares ScreenUI, because dynamic_cast
// needs the full type. Null, or an object that is no ScreenUI, gives null.
ScreenUI* UIGroup::ToScreen(engine::Object* object) {
    return dynamic_cast<ScreenUI*>(object);
}

void UIGroup::Start() {
    // The listeners hold handles, not raw pointers: an event may fire after the group or the
    // screen is destroyed, and the check then turns the call into nothing.
    const engine::Handle<UIGroup> self(this);
    for (ScreenUI* s : ListScreen()) {
        const engine::Handle<ScreenUI> screen(s);
        s->onShow.AddListener([self, screen] {
            if (self && screen) self->PushScreen(screen.Get());
        });
        s->onHideDone.AddListener([self] {
            if (self) self->PopScreen();
        });
    }
    for (engine::UI::Button* button : ListButton())
        button->gameObject()->AddComponent<ButtonSound>();
    if (buttonTicketPanel) {
        buttonTicketPanel->onClick.RemoveAllListeners();
        buttonTicketPanel->onClick.AddListener([self] {
            if (self) self->OnClickBuyTicket();
        });
    }
    if (buttonGoldPanel) {
        buttonGoldPanel->onClick.RemoveAllListeners();
        buttonGoldPanel->onClick.AddListener([self] {
            if (self) self->OnClickBuyGold();
        });
    }
    SetActiveButtonTicketPanel();
    if (m_EffectCoin) m_EffectCoin->GoldTextEffect(PlayerData()->gold, 0.0f);
    if (BannerBotRect) BannerBotRect->gameObject()->SetActive(!PlayerData()->isNoAds);
}

// The order is the number of screens showing at this moment, for example 2 when two count as
// shown, so no separate counter is kept. The game state passes to the new screen before the others
// lose focus.
void UIGroup::PushScreen(ScreenUI* screen) {
    screen->SetShowOrder(CountScreenShowing());
    if (IGamePlay* gp = Pool::Find<IGamePlay>()) gp->SetGameState(screen);
    // A copy: focus listeners may show or hide screens themselves.
    const std::vector<ScreenUI*> screens = ListScreen();
    for (ScreenUI* s : screens)
        if (s != screen && s->IsShow()) s->LostFocus();
}

// Picks the shown screen with the highest order; on a tie the strict comparison keeps the one
// earlier in the list. With nothing shown, the game state stays as it was.
void UIGroup::PopScreen() {
    ScreenUI* top = nullptr;
    for (ScreenUI* s : ListScreen())
        if (s->IsShow() && (!top || s->ShowOrder() > top->ShowOrder())) top = s;
    if (!top) return;
    if (IGamePlay* gp = Pool::Find<IGamePlay>()) gp->SetGameState(top);
    top->HaveFocus();
}

void UIGroup::ShowScreen(ScreenUI* screen) {
    if (!screen) {
        engine::Debug::LogError("UIGroup.ShowScreen: no screen");
        return;
    }
    // HideAllScreens makes no exception for the requested screen: if it is listed and already
    // showing, it is switched off first and then shown again.
    if (screen->isHideAllOtherScreen) {
        HideAllScreens();
    } else {
        // HideScreen skips null entries and screens that are not showing, so the lists may name
        // popups that are closed or gone.
        for (const auto& s : screen->listHideNoEffect)
            HideScreen(s.Get(), false);
        for (const auto& s : screen->listHideHaveEffect)
            HideScreen(s.Get(), true);
    }
    screen->Show();
}

void UIGroup::HideScreen(ScreenUI* screen, bool isUseEffect) {
    if (!screen || !screen->IsShow()) return;
    if (isUseEffect)
        screen->Hide();
    else
        screen->SetActive(false);
    // Cleared at once, even if the transition is still running, so a screen on its way out ranks
    // lowest in PopScreen.
    screen->SetShowOrder(0);
}

void UIGroup::HideAllScreens() {
    // Walks a copy, so a refill of the cached list during a hide cannot invalidate the loop.
    const std::vector<ScreenUI*> screens = ListScreen();
    for (ScreenUI* s : screens)
        HideScreen(s, false);
}

int UIGroup::CountScreenShowing() {
    int n = 0;
    for (ScreenUI* s : ListScreen())
        if (s->IsShow()) ++n;
    return n;
}

bool UIGroup::IsPauseGame() {
    for (ScreenUI* s : ListScreen())
        if (s->IsShow() && s->IS_PAUSE_GAME()) return true;
    return false;
}

void UIGroup::SetActiveGoldPanel(bool active) {
    if (m_EffectCoin) m_EffectCoin->gameObject()->SetActive(active && Game()->isHaveRewardEndGame);
}

void UIGroup::SetActiveTicketPanel(bool active) {
    if (m_EffectTicket) m_EffectTicket->gameObject()->SetActive(active && Game()->isHaveTicket);
}

namespace {

// Goes by the object being active in the hierarchy, not by IsShow, and counts null as closed.
bool IsOpen(const ScreenUI* screen) {
    return screen && screen->gameObject()->activeInHierarchy();
}

} // namespace

// Sets both buy buttons, from the state at the time of the call. With a closed shop and no ticket
// popup in the game the ticket button is on; once the shop is open, the next call turns both off.
void UIGroup::SetActiveButtonTicketPanel() {
    const ScreenUI* shop = AsScreen<Zarvo::PopupShop>();
    const ScreenUI* buyTicket = AsScreen<Zarvo::PopupBuyTicket>();
    const ScreenUI* buyGold = AsScreen<Zarvo::PopupBuyGold>();
    const bool isShopOpen = IsOpen(shop);
    // A buy button routes to the shop or to its buy popup; with neither in the game it would open nothing.
    if (buttonTicketPanel)
        buttonTicketPanel->gameObject()->SetActive((shop || buyTicket) && !isShopOpen && !IsOpen(buyTicket));
    if (buttonGoldPanel)
        buttonGoldPanel->gameObject()->SetActive((shop || buyGold) && !isShopOpen && !IsOpen(buyGold));
}

void UIGroup::UpdateGoldText(int endMoney, float time) {
    if (m_EffectCoin) m_EffectCoin->GoldTextEffect(endMoney, time);
}

void UIGroup::UpdateTicketText(int endTicket, float time) {
    if (m_EffectTicket) m_EffectTicket->GoldTextEffect(endTicket, time);
}

void UIGroup::UpdatePuzzleNoti() {
    for (ScreenUI* s : RefreshTargets())
        s->UpdatePuzzleNoti();
}

void UIGroup::UpdateNoAds() {
    for (ScreenUI* s : RefreshTargets())
        s->UpdateNoAds();
    if (BannerBotRect) BannerBotRect->gameObject()->SetActive(!PlayerData()->isNoAds);
}

// Reads the amount from PlayerData, so the new balance must be stored there before this is called.
void UIGroup::OnTicketChange() {
    UpdateTicketText(PlayerData()->ticket, 0.0f);
    for (ScreenUI* s : RefreshTargets())
        s->UpdateTicket();
    if (IGamePlay* gamePlay = GamePlayState()) gamePlay->UpdateMatchTicket();
}

// Depth is dropped. A null counter gives the origin, but the claims that use this return early in
// that case, so no flight goes there.
glm::vec2 UIGroup::CounterPosition(const EffectCoin* counter) {
    if (!counter) return {0.0f, 0.0f};
    const glm::vec3 p = counter->transform()->position();
    return {p.x, p.y};
}

// The shorter overloads only fill in defaults and end in the last one, which holds the single
// check for a missing counter. This one uses no sprite and updates the gold.
void UIGroup::ClaimCoin(glm::vec2 start, int moneyAdd, int endMoney, std::function<void()> action) {
    ClaimCoin(start, CounterPosition(m_EffectCoin.Get()), moneyAdd, endMoney, nullptr, true,
              std::move(action));
}

void UIGroup::ClaimCoin(glm::vec2 start, int moneyAdd, int endMoney,
                        std::shared_ptr<const engine::UI::Sprite> spr, bool isUpdateGold,
                        std::function<void()> action) {
    ClaimCoin(start, CounterPosition(m_EffectCoin.Get()), moneyAdd, endMoney, std::move(spr), isUpdateGold,
              std::move(action));
}

// Passes the current balance as the end amount and false for isUpdateGold: with 200 gold, a
// moneyAdd of 50 hands on 50 and 200, not 250.
void UIGroup::ClaimCoin(glm::vec2 start, int moneyAdd, std::shared_ptr<const engine::UI::Sprite> spr,
                        std::function<void()> action) {
    ClaimCoin(start, CounterPosition(m_EffectCoin.Get()), moneyAdd, PlayerData()->gold, std::move(spr), false,
              std::move(action));
}

void UIGroup::ClaimCoin(glm::vec2 start, glm::vec2 end, int moneyAdd, int endMoney,
                        std::function<void()> action) {
    ClaimCoin(start, end, moneyAdd, endMoney, nullptr, true, std::move(action));
}

void UIGroup::ClaimCoin(glm::vec2 start, glm::vec2 end, int moneyAdd, int endMoney,
                        std::shared_ptr<const engine::UI::Sprite> spr, bool isUpdateGold,
                        std::function<void()> action) {
    if (!m_EffectCoin) {
        // No counter to fly to: the caller still goes on.
        if (action) action();
        return;
    }
    m_EffectCoin->SpawnEffect(start, end, moneyAdd, endMoney, std::move(action), std::move(spr),
                              isUpdateGold);
}

void UIGroup::ClaimTicket(glm::vec2 start, int moneyAdd, int endMoney, std::function<void()> action) {
    if (!m_EffectTicket) {
        if (action) action();
        return;
    }
    m_EffectTicket->SpawnEffect(start, CounterPosition(m_EffectTicket.Get()), moneyAdd, endMoney,
                                std::move(action), nullptr, true);
}

bool UIGroup::IsHomeShown() {
    const ScreenUI* home = AsScreen<Zarvo::ScreenHome>();
    const ScreenUI* saga = AsScreen<Zarvo::ScreenHomeSaga>();
    return (home && home->IsShow()) || (saga && saga->IsShow());
}

namespace {

void Open(BasePopup* popup) {
    if (popup) popup->Show();
}

// The shop on its gold tab, scrolled to the tickets when asked.
void OpenShopOnGold(bool isScrollToTickets) {
    BasePopup* shop = Popups::AsBase<Zarvo::PopupShop>();
    if (!shop) return;
    shop->Show();
    // The tab is chosen before the scroll, which works on the gold tab. A shop that does not
    // implement IPopupShop is still shown, with its tab left alone.
    if (auto* tabs = dynamic_cast<IPopupShop*>(shop)) {
        tabs->SetCurrentTab(IPopupShop::TAB_GOLD);
        if (isScrollToTickets) tabs->ScrollGoldToLastRow();
    }
}

} // namespace

void UIGroup::OnClickBuyGold() {
    const ScreenUI* shop = AsScreen<Zarvo::PopupShop>();
    if (shop && shop->IsShow()) return;
    if (!IsHomeShown()) {
        Open(Popups::AsBase<Zarvo::PopupBuyGold>());
        return;
    }
    OpenShopOnGold(false);
}

void UIGroup::OnClickBuyTicket() {
    const ScreenUI* home = AsScreen<Zarvo::ScreenHome>();
    const ScreenUI* saga = AsScreen<Zarvo::ScreenHomeSaga>();
    // Another listed screen that is both active and showing takes precedence over the shop route,
    // so the click opens the ticket popup even while a home screen is shown too. An absent home or
    // saga is null and matches no entry.
    for (const ScreenUI* s : ListScreen()) {
        if (s == home || s == saga) continue;
        if (s->gameObject()->activeInHierarchy() && s->IsShow()) {
            Open(Popups::AsBase<Zarvo::PopupBuyTicket>());
            return;
        }
    }
    const ScreenUI* shop = AsScreen<Zarvo::PopupShop>();
    if (shop && shop->IsShow()) return;
    const ScreenUI* buyGold = AsScreen<Zarvo::PopupBuyGold>();
    if (IsHomeShown() && !(buyGold && buyGold->IsShow())) {
        OpenShopOnGold(true);
        return;
    }
    Open(Popups::AsBase<Zarvo::PopupBuyTicket>());
}

} // namespace Zarvo
