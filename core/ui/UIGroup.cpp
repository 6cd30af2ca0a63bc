#include "core/ui/UIGroup.h"

#include <algorithm>

#include "core/data/Game.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/IGamePlay.h"
#include "core/framework/Pool.h"
#include "core/ui/ButtonSound.h"
#include "core/ui/EffectCoin.h"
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
    if (allAlive && m_ListScreen.size() == m_ListScreenHandles.size()) return m_ListScreen;
    m_ListScreen.clear();
    for (const auto& h : m_ListScreenHandles)
        if (h) m_ListScreen.push_back(h.Get());
    return m_ListScreen;
}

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

bool UIGroup::isPausing() const {
    return Popups && Popups->isActivePopup();
}

Zarvo::ScreenInGame* UIGroup::ScreenInGame() {
    return Pool::Find<Zarvo::ScreenInGame>();
}
Zarvo::ScreenHome* UIGroup::ScreenHome() {
    return Pool::Find<Zarvo::ScreenHome>();
}
Zarvo::ScreenHomeSaga* UIGroup::ScreenHomeSaga() {
    return Pool::Find<Zarvo::ScreenHomeSaga>();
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
    Pool::Set<UIGroup>(this);
    for (ScreenUI* s : ListScreen())
        s->LocateScreen();
    if (Zarvo::PopupWarningGold* notice = SingleGetChild<Zarvo::PopupWarningGold>(true))
        Pool::Set<Zarvo::PopupWarningGold>(notice);
    // The play-mode group reads the game state and the pauses through these.
    if (IGamePlay* gamePlay = Pool::Find<IGamePlay>()) gamePlay->LocateUi(*this);
}

void UIGroup::Start() {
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
    if (m_EffectCoin) m_EffectCoin->GoldTextEffect(PlayerData()->gold, 0.0f);
    if (BannerBotRect) BannerBotRect->gameObject()->SetActive(!PlayerData()->isNoAds);
}

void UIGroup::PushScreen(ScreenUI* screen) {
    screen->SetShowOrder(CountScreenShowing());
    if (IGamePlay* gp = Pool::Find<IGamePlay>()) gp->SetGameState(screen);
    // A copy: focus listeners may show or hide screens themselves.
    const std::vector<ScreenUI*> screens = ListScreen();
    for (ScreenUI* s : screens)
        if (s != screen && s->IsShow()) s->LostFocus();
}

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
    if (screen->isHideAllOtherScreen) {
        HideAllScreens();
    } else {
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
    screen->SetShowOrder(0);
}

void UIGroup::HideAllScreens() {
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

void UIGroup::SetActiveButtonTicketPanel() {
    // The shop, buy-gold and buy-ticket popups are not in this build: the buy buttons stay on.
    if (buttonTicketPanel) buttonTicketPanel->gameObject()->SetActive(true);
    if (buttonGoldPanel) buttonGoldPanel->gameObject()->SetActive(true);
}

void UIGroup::UpdateGoldText(int endMoney, float time) {
    if (m_EffectCoin) m_EffectCoin->GoldTextEffect(endMoney, time);
}

void UIGroup::UpdateTicketText(int endTicket, float time) {
    if (m_EffectTicket) m_EffectTicket->GoldTextEffect(endTicket, time);
}

void UIGroup::UpdatePuzzleNoti() {
    const std::vector<ScreenUI*> screens = ListScreen();
    for (ScreenUI* s : screens)
        s->UpdatePuzzleNoti();
}

void UIGroup::UpdateNoAds() {
    const std::vector<ScreenUI*> screens = ListScreen();
    for (ScreenUI* s : screens)
        s->UpdateNoAds();
    if (BannerBotRect) BannerBotRect->gameObject()->SetActive(!PlayerData()->isNoAds);
}

void UIGroup::OnTicketChange() {
    UpdateTicketText(PlayerData()->ticket, 0.0f);
    const std::vector<ScreenUI*> screens = ListScreen();
    for (ScreenUI* s : screens)
        s->UpdateTicket();
    if (IGamePlay* gamePlay = GamePlayState()) gamePlay->UpdateMatchTicket();
}

glm::vec2 UIGroup::CounterPosition(const EffectCoin* counter) {
    if (!counter) return {0.0f, 0.0f};
    const glm::vec3 p = counter->transform()->position();
    return {p.x, p.y};
}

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

void UIGroup::OnClickBuyGold() {
    // The shop and buy-gold popups are not in this build.
}

void UIGroup::OnClickBuyTicket() {
    // The shop and buy-ticket popups are not in this build.
}

} // namespace Zarvo
