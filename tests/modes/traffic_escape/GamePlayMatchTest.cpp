// The match variant's slot row: copies flying into the first free slot, pairs of one colour clearing, a
// full row losing with MatchFail, copies that wait while the only room left is still being flown to, and
// the locked last slot paid with a ticket or a rewarded ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/Game.h"
#include "core/data/LoseType.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/EventController.h"
#include "core/util/PrefabHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "modes/traffic_escape/GamePlayMatch.h"
#include "modes/traffic_escape/LockButton.h"
#include "modes/traffic_escape/ObjMatch.h"
#include "modes/traffic_escape/SlotMatch.h"
#include "services/ServicesController.h"
#include "services/sim/AdSimulator.h"
#include "tests/flow/GamePlaySceneFixture.h"
#include "tests/support/ServicesStart.h"

namespace {

using Zarvo::LoseType;
using Zarvo::TrafficEscape::GamePlayMatch;
using Zarvo::TrafficEscape::LockButton;
using Zarvo::TrafficEscape::ObjMatch;
using Zarvo::TrafficEscape::SlotMatch;

constexpr int SLOTS = 6;
// A copy is in its slot 0.65 s after its car left; a little more covers the frame steps.
constexpr double ARRIVE = 0.7;

class GamePlayMatchTest : public gameplaytest::GamePlaySceneTest {
protected:
    void SetUp() override {
        GamePlaySceneTest::SetUp();
        Zarvo::AdSimulator::ResetDurations();
        GamePlayMatch::RegisterTemplates();
        m_LogId = engine::Debug::Subscribe([this](const std::string& m, const std::string&, engine::LogType) {
            if (m.rfind("PushEvent ", 0) == 0) pushed.push_back(m.substr(10));
        });
        {
            engine::Scene::BuildScope scope(*scene);
            row = matchRow->AddComponent<GamePlayMatch>();
            for (int i = 0; i < SLOTS; ++i) {
                engine::GameObject* slotObject =
                    scene->CreateGameObject("Slot_" + std::to_string(i), matchRow->transform());
                slotObject->transform()->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
                auto* slot = slotObject->AddComponent<SlotMatch>();
                slot->iconLock =
                    scene->CreateGameObject("Lock", slotObject->transform())->AddComponent<LockButton>();
                slot->adsObj = scene->CreateGameObject("Ads", slotObject->transform());
                slot->ticketObj = scene->CreateGameObject("Ticket", slotObject->transform());
                row->lstSlotMatch.emplace_back(slot);
            }
            for (const bool isRight : {true, false}) {
                engine::GameObject* spawn =
                    scene->CreateGameObject(isRight ? "SpawnRight" : "SpawnLeft", matchRow->transform());
                spawn->transform()->SetLocalPosition({isRight ? 7.0f : -2.0f, 0.5f, 0.0f});
                (isRight ? row->posSpawmRight : row->posSpawnLeft) = spawn->transform();
            }
        }
        row->ui.setGameOverType = [this](LoseType type) { panels.push_back(type); };
        row->ui.isBoardCovered = [this] { return isCovered; };
        // Stands for the UI controller: the first outcome ends the level.
        s_Test = this;
        Zarvo::EventController::SetRaiseObserver([](const std::string& name, const Zarvo::EventParam&) {
            if (name != "GamePlay.LEVEL_LOSE" || !s_Test) return;
            GameState().isGameOver = true;
            s_Test->group->SetGameState(s_Test->levelLose);
        });
        GameState().isHaveMatchGame = true;
        group->gamePlayMode = Zarvo::GamePlayMode::Matching;
        group->SetGameState(inGame);
        matchRow->SetActive(true);
        Frames(1);
        testsupport::RunUntilAdsStarted(services, [this] { Frames(1); });
        row->OnInit();
    }
    void AddToScene(engine::GameObject* events) override {
        services = scene->CreateGameObject("Services", events->transform())
                       ->AddComponent<Zarvo::ServicesController>();
        testsupport::AnswerAtOnce(services);
    }
    void TearDown() override {
        Zarvo::EventController::SetRaiseObserver(nullptr);
        s_Test = nullptr;
        engine::Debug::Unsubscribe(m_LogId);
        Zarvo::AdSimulator::ResetDurations();
        GamePlaySceneTest::TearDown();
    }

    SlotMatch& Slot(int i) { return *row->lstSlotMatch.at(static_cast<size_t>(i)); }
    // The colour in each slot: -1 free, -2 reserved (a copy on its way), -3 locked.
    std::vector<int> Row() {
        std::vector<int> colors;
        for (int i = 0; i < SLOTS; ++i) {
            const SlotMatch& s = Slot(i);
            colors.push_back(s.locked ? -3 : s.curObjMatch ? s.curObjMatch->clrID : s.haveObj ? -2 : -1);
        }
        return colors;
    }
    // Cars leave one after another, each copy landing before the next car leaves.
    void Leave(const std::vector<int>& colors) {
        for (const int color : colors) {
            row->OnSpawnPlane(true, color);
            Frames(static_cast<int>(ARRIVE * 60.0));
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0)); }
    int Losses() const { return recorder->Count("GamePlay.LEVEL_LOSE"); }

    GamePlayMatch* row = nullptr;
    Zarvo::ServicesController* services = nullptr;
    std::vector<LoseType> panels;
    std::vector<std::string> pushed;
    bool isCovered = false;
    static inline GamePlayMatchTest* s_Test = nullptr;

private:
    int m_LogId = 0;
};

TEST_F(GamePlayMatchTest, ALevelStartsWithAnEmptyRowAndOnlyTheLastSlotLocked) {
    Leave({0, 1});
    row->OnSpawnPlane(false, 2); // still flying at the next start
    Slot(SLOTS - 1).SetLock(false);
    row->OnInit();
    EXPECT_EQ(Row(), (std::vector<int>{-1, -1, -1, -1, -1, -3}));
    for (int i = 0; i < SLOTS; ++i)
        EXPECT_EQ(Slot(i).idSlot, i);
    EXPECT_TRUE(row->listCarOnPlane().empty());
    Seconds(1.0);
    EXPECT_EQ(Row(), (std::vector<int>{-1, -1, -1, -1, -1, -3})) << "the killed flight lands nowhere";
}

TEST_F(GamePlayMatchTest, ACopyReservesTheFirstFreeSlotAndLandsFromItsSide) {
    row->OnSpawnPlane(true, 3);
    ObjMatch* copy = Slot(0).GetComponentInChildren<ObjMatch>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Slot(0).haveObj);
    EXPECT_FLOAT_EQ(copy->transform()->position().x, row->posSpawmRight->position().x);
    EXPECT_NEAR(copy->transform()->eulerAngles().z, 90.0f, 0.01f);
    // The second car leaves while the first copy flies: it takes the next slot.
    row->OnSpawnPlane(false, 4);
    ObjMatch* second = Slot(1).GetComponentInChildren<ObjMatch>();
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->transform()->position().x, row->posSpawnLeft->position().x);
    EXPECT_EQ(Row(), (std::vector<int>{-2, -2, -1, -1, -1, -3}));
    Seconds(0.6);
    EXPECT_EQ(Row(), (std::vector<int>{-2, -2, -1, -1, -1, -3})) << "not there before 0.65 s";
    Seconds(0.1);
    EXPECT_EQ(Row(), (std::vector<int>{3, 4, -1, -1, -1, -3}));
    const glm::vec3 landed = copy->transform()->position();
    EXPECT_FLOAT_EQ(landed.x, Slot(0).transform()->position().x);
    EXPECT_NEAR(landed.y, row->posSpawmRight->position().y - GamePlayMatch::SETTLE_DROP, 1e-4);
    EXPECT_EQ(row->listCarOnPlane().size(), 2u);
}

TEST_F(GamePlayMatchTest, TheSecondCopyOfAColourClearsBothAndTheirSlotsAreFreeAtOnce) {
    Leave({0, 1});
    row->OnSpawnPlane(true, 0);
    Seconds(ARRIVE);
    EXPECT_EQ(Row(), (std::vector<int>{-1, 1, -1, -1, -1, -3}));
    std::vector<ObjMatch*> sinking;
    for (ObjMatch* copy : matchRow->GetComponentsInChildren<ObjMatch>())
        if (copy->isGetOut) sinking.push_back(copy);
    EXPECT_EQ(sinking.size(), 2u);
    EXPECT_EQ(row->listCarOnPlane().size(), 1u);
    // A third car of that colour takes the first free slot.
    Leave({0});
    EXPECT_EQ(Row(), (std::vector<int>{0, 1, -1, -1, -1, -3}));
    // The pair sinks for 4 s, then its copies go back to the pool for the next ones.
    const int idle = Zarvo::PrefabHelper::IdleCount(GamePlayMatch::PREFAB_OBJ_MATCH);
    Seconds(ObjMatch::FLY_OUT_TIME);
    EXPECT_EQ(Zarvo::PrefabHelper::IdleCount(GamePlayMatch::PREFAB_OBJ_MATCH), idle + 2);
    EXPECT_EQ(Losses(), 0);
}

TEST_F(GamePlayMatchTest, OnlyOnePairClearsPerArrivalLowestColourFirst) {
    // Two pairs can only meet when copies wait; each arrival clears one.
    Leave({5, 2, 7});
    row->OnSpawnPlane(true, 7);
    row->OnSpawnPlane(true, 2);
    Seconds(ARRIVE);
    EXPECT_EQ(Row(), (std::vector<int>{5, -1, -1, -1, -1, -3}));
}

TEST_F(GamePlayMatchTest, ACarLeavingOntoAFullRowLosesWithMatchFailAndNoLoseType) {
    struct Case {
        const char* name;
        bool isLastOpen;
        std::vector<int> fill;
        bool isLoseFullSlot;
    };
    for (const Case& c : {Case{"five open slots", false, {0, 1, 2, 3, 4}, false},
                          Case{"six open slots", true, {0, 1, 2, 3, 4, 5}, true}}) {
        SCOPED_TRACE(c.name);
        GameState().isGameOver = false;
        group->SetGameState(inGame);
        row->OnInit();
        recorder->events.clear();
        panels.clear();
        if (c.isLastOpen) Slot(SLOTS - 1).SetLock(false);
        Leave(c.fill);
        EXPECT_EQ(Losses(), 0) << "a full row alone loses nothing";
        // Even a car of a colour already in the row: there is no slot for its copy.
        row->OnSpawnPlane(true, 0);
        ASSERT_EQ(Losses(), 1);
        EXPECT_TRUE(recorder->Last("GamePlay.LEVEL_LOSE")->param.p0.IsNull());
        EXPECT_EQ(panels, (std::vector<LoseType>{LoseType::MatchFail}));
        EXPECT_EQ(row->isLoseFullSlot, c.isLoseFullSlot);
        // Once lost, a further car raises nothing.
        row->OnSpawnPlane(true, 1);
        EXPECT_EQ(Losses(), 1);
    }
}

TEST_F(GamePlayMatchTest, ACopyFindingOnlyAReservedSlotWaitsForItAndStillPairs) {
    Leave({1, 2, 3, 4});
    row->OnSpawnPlane(true, 1); // flying to the last open slot; it will pair with slot 0
    row->OnSpawnPlane(true, 5); // no free slot, one reserved: this copy waits
    EXPECT_EQ(Losses(), 0);
    EXPECT_EQ(row->WaitingCount(), 1u);
    EXPECT_EQ(Row(), (std::vector<int>{1, 2, 3, 4, -2, -3}));
    // The pair clears on landing and the waiting copy takes the first slot it freed.
    Seconds(ARRIVE);
    EXPECT_EQ(row->WaitingCount(), 0u);
    EXPECT_EQ(Row(), (std::vector<int>{-2, 2, 3, 4, -1, -3}));
    Seconds(ARRIVE);
    EXPECT_EQ(Row(), (std::vector<int>{5, 2, 3, 4, -1, -3}));
    // Its partner comes later and clears it: the row ends empty, as the board's pairs promise.
    Leave({5, 2, 3, 4});
    EXPECT_EQ(Row(), (std::vector<int>{-1, -1, -1, -1, -1, -3}));
    EXPECT_EQ(Losses(), 0);
}

TEST_F(GamePlayMatchTest, AWaitingCopyLosesOnceTheFlightsLandWithoutMakingRoom) {
    Leave({1, 2, 3, 4});
    row->OnSpawnPlane(true, 6); // the fifth colour flies to the last open slot
    row->OnSpawnPlane(true, 7); // waits
    EXPECT_EQ(Losses(), 0);
    Seconds(ARRIVE);
    EXPECT_EQ(Losses(), 1) << "the row is full when the flight lands";
    EXPECT_EQ(panels, (std::vector<LoseType>{LoseType::MatchFail}));
    // A continue opens the last slot: the copy still waiting takes it.
    GameState().isGameOver = false;
    group->SetGameState(inGame);
    Slot(SLOTS - 1).SetLock(false);
    Seconds(ARRIVE);
    EXPECT_EQ(Row(), (std::vector<int>{1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(Losses(), 1);
    // Every slot is taken now: the next car that leaves loses again.
    row->OnSpawnPlane(true, 8);
    EXPECT_EQ(Losses(), 2);
}

TEST_F(GamePlayMatchTest, TheLockOpensForATicketWhenTicketsPay) {
    GameState().isHaveTicket = true;
    Profile().ticket = 2;
    Slot(SLOTS - 1).UpdateTicket();
    EXPECT_TRUE(Slot(SLOTS - 1).ticketObj->activeSelf());
    EXPECT_FALSE(Slot(SLOTS - 1).adsObj->activeSelf());
    Slot(SLOTS - 1).iconLock->OnPointerUp();
    EXPECT_FALSE(Slot(SLOTS - 1).locked);
    EXPECT_FALSE(Slot(SLOTS - 1).iconLock->gameObject()->activeSelf());
    EXPECT_EQ(Profile().ticket, 1);
    EXPECT_FALSE(services->IsShowingAd());
    EXPECT_EQ(recorder->Count("GamePlay.TICKET_CHANGE"), 1);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_NE(pushed[0].find("use_ticket"), std::string::npos) << pushed[0];
    EXPECT_NE(pushed[0].find("addSlot"), std::string::npos) << pushed[0];
    // Opened, the sixth slot takes a copy.
    Leave({0, 1, 2, 3, 4, 5});
    EXPECT_EQ(Row(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(GamePlayMatchTest, WithoutATicketTheLockOpensOnlyAfterTheAdIsWatched) {
    struct Case {
        const char* name;
        bool isHaveTicket;
        int tickets;
    };
    for (const Case& c : {Case{"tickets off", false, 3}, Case{"no ticket", true, 0}}) {
        SCOPED_TRACE(c.name);
        row->OnInit();
        pushed.clear();
        GameState().isHaveTicket = c.isHaveTicket;
        Profile().ticket = c.tickets;
        SlotMatch& last = Slot(SLOTS - 1);
        last.UpdateTicket();
        EXPECT_TRUE(last.adsObj->activeSelf());
        EXPECT_FALSE(last.ticketObj->activeSelf());
        last.iconLock->OnPointerUp();
        ASSERT_TRUE(services->IsShowingAd());
        EXPECT_TRUE(last.locked) << "nothing before the ad ends";
        last.iconLock->OnPointerUp(); // pressed again while the ad runs
        Seconds(Zarvo::AdSimulator::RewardedSeconds() + 0.5);
        EXPECT_FALSE(last.locked);
        EXPECT_EQ(Profile().ticket, c.tickets);
        int sra = 0;
        for (const std::string& p : pushed)
            if (p.find("sra_position") != std::string::npos && p.find("addSlot") != std::string::npos) ++sra;
        EXPECT_EQ(sra, 1);
    }
}

TEST_F(GamePlayMatchTest, TheLockIgnoresPressesOverAPopupOrAfterTheLevelEnded) {
    GameState().isHaveTicket = true;
    Profile().ticket = 5;
    struct Case {
        const char* name;
        bool isCovered;
        bool isGameOver;
    };
    for (const Case& c :
         {Case{"a popup over the board", true, false}, Case{"the level is over", false, true}}) {
        SCOPED_TRACE(c.name);
        isCovered = c.isCovered;
        group->SetGameState(c.isGameOver ? levelLose : inGame);
        Slot(SLOTS - 1).iconLock->OnPointerUp();
        EXPECT_TRUE(Slot(SLOTS - 1).locked);
        EXPECT_EQ(Profile().ticket, 5);
        EXPECT_FALSE(services->IsShowingAd());
    }
}

} // namespace
