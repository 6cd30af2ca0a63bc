// The popup accessors of the UI root (the registered popup, the settings variant for the home feature,
// nothing for a feature not in the build) and the refreshes reaching every screen and popup: an open one,
// and a copy made after the group registered its screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/ui/Popups.h"
#include "flow/PopupRetryMilestone.h"
#include "flow/PopupSetting.h"
#include "tests/core/ui/UITestFixture.h"

namespace uitest {
namespace {

// A popup with ticket and no-ads badges: counts the refreshes that reach it.
class BadgePopup : public Zarvo::BasePopup {
public:
    int tickets = 0;
    int noAds = 0;
    int lastTicketSeen = -1;
    void LocateScreen() override {
        Zarvo::Pool::Set<BadgePopup>(this);
        BasePopup::LocateScreen();
    }
    void UpdateTicket() override {
        ++tickets;
        lastTicketSeen = Zarvo::_BaseBehaviour::PlayerData()->ticket;
    }
    void UpdateNoAds() override { ++noAds; }
};

class PopupsTest : public UISceneTest {
protected:
    void BuildExtra(engine::GameObject*) override {
        engine::Transform* parent = ui->Popups->transform();
        for (const char* name : {"SettingPlain", "SettingHome"}) {
            engine::GameObject* go = scene->CreateGameObject(name, parent);
            ui->Popups->ListPopupSetting.emplace_back(go->AddComponent<Zarvo::PopupSetting>());
            go->SetActive(false);
        }
        engine::GameObject* warning = scene->CreateGameObject("RetryMilestone", parent);
        retryMilestone = warning->AddComponent<Zarvo::PopupRetryMilestone>();
        warning->SetActive(false);
        engine::GameObject* badges = scene->CreateGameObject("Badges", parent);
        badgePopup = badges->AddComponent<BadgePopup>();
        badges->SetActive(false);
    }
    Zarvo::PopupRetryMilestone* retryMilestone = nullptr;
    BadgePopup* badgePopup = nullptr;
};

TEST_F(PopupsTest, AccessorsAnswerTheRegisteredPopupAndNothingForAFeatureNotBuilt) {
    EXPECT_EQ(Zarvo::Popups::PopupRetryMilestone(), retryMilestone);
    // The pause menu of a level: with the home feature the variant that has the home button.
    EXPECT_EQ(ui->Popups->PopupSetting(), ui->Popups->ListPopupSetting[0].Get());
    GameState().isHaveHome = true;
    EXPECT_EQ(ui->Popups->PopupSetting(), ui->Popups->ListPopupSetting[1].Get());

    // No roundabout offer, no give-up popup: nothing, and each accessor says so once per run.
    EXPECT_EQ(ui->Popups->PopupRoundabout(), nullptr);
    EXPECT_EQ(Zarvo::Popups::PopupGiveUpWinStreak(), nullptr);
    EXPECT_EQ(Zarvo::Popups::PopupGiveUpWinStreak(), nullptr);
    EXPECT_EQ(Zarvo::Popups::AsBase<Zarvo::PopupBuyTicket>(), nullptr);
    const auto warnings = [this](const std::string& what) {
        return std::count_if(log.messages.begin(), log.messages.end(), [&](const auto& m) {
            return m.type == engine::LogType::Warning && m.text.find(what) != std::string::npos;
        });
    };
    EXPECT_EQ(warnings("PopupGiveUpWinStreak"), 1);
    EXPECT_EQ(warnings("PopupRoundabout"), 1);
    EXPECT_EQ(warnings("PopupBuyTicket"), 1);
    // A registered popup as its base, for rooms that do not see its type.
    EXPECT_EQ(Zarvo::Popups::AsBase<Zarvo::PopupRetryMilestone>(), retryMilestone);
}

TEST_F(PopupsTest, RefreshesReachAnOpenPopupAndACopyMadeLater) {
    badgePopup->Show();
    Frames(30);
    ASSERT_TRUE(Zarvo::_BaseBehaviour::UI()->isPausing());
    Profile().ticket = 5;
    Zarvo::EventController::RaiseEvent("GamePlay.TICKET_CHANGE");
    EXPECT_EQ(badgePopup->tickets, 1);
    EXPECT_EQ(badgePopup->lastTicketSeen, 5);

    // A copy made at run time registers itself as the popups do: the group's list does not hold it, but
    // the refreshes reach it; once it is gone they go on without it.
    engine::GameObject* copyObject = scene->CreateGameObject("BadgesCopy", ui->Popups->transform());
    auto* copy = copyObject->AddComponent<BadgePopup>();
    copy->LocateScreen();
    EXPECT_EQ(std::count(ui->ListScreen().begin(), ui->ListScreen().end(), copy), 0);
    Zarvo::EventController::RaiseEvent("GamePlay.TICKET_CHANGE");
    ui->UpdateNoAds();
    EXPECT_EQ(copy->tickets, 1);
    EXPECT_EQ(copy->noAds, 1);
    EXPECT_EQ(badgePopup->tickets, 2);
    copy->LocateScreen(); // a second registration is still one target
    Zarvo::EventController::RaiseEvent("GamePlay.TICKET_CHANGE");
    EXPECT_EQ(copy->tickets, 2);

    scene->DestroyImmediate(copyObject);
    Zarvo::EventController::RaiseEvent("GamePlay.TICKET_CHANGE");
    EXPECT_EQ(badgePopup->tickets, 4);
}

} // namespace
} // namespace uitest
