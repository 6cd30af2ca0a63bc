/*
 * Drives the coin counters of a built HUD in two ways: a roll, which moves the shown number to a
 * target over time, and a flight, which sends icons across the screen and counts up as they land.
 * A frame lasts 1/60 s, and the frame counts are chosen to fall before or after a given moment. A
 * recorder under the EventController counts the coin sounds, which tell when icons leave. The two
 * counters are not independent, since starting a roll on one finishes the roll of the other.
 */
#include <gtest/gtest.h>

#include "app/screens/HudLayout.h"
#include "core/framework/Pool.h"
#include "core/ui/EffectCoin.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"

namespace {

class EffectCoinTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        {
            engine::Scene::BuildScope scope(*scene);
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            recorder = scene->CreateGameObject("Recorder", events->transform())
                           ->AddComponent<testsupport::EventRecorder>();
            root = scene->CreateGameObject("UI");
            engine::UI::RectTransform::Of(root)->SetSizeDelta({540.0f, 960.0f});
            hud = Zarvo::App::BuildHud(root, nullptr);
        }
        gold = hud.gold;
        ticket = hud.ticket;
        Frames(1);
    }
    void TearDown() override { SceneTest::TearDown(); }
    static std::string Text(const Zarvo::EffectCoin* c) { return c->txtMainMoney->text(); }
    // Looks at gold's icons only; the flights in these tests all start from that counter.
    int ActiveIcons() const {
        int n = 0;
        for (const auto& icon : gold->effectCoins)
            n += icon->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Records the counter's number after every frame, without repeats.
    std::vector<int> FlyAndRecord(int frames) {
        // Seeded before the first frame, so a counter that never moves gives a list of one. Two
        // changes within one frame show up as the last value alone.
        std::vector<int> values{gold->Value()};
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (gold->Value() != values.back()) values.push_back(gold->Value());
        }
        return values;
    }

    testsupport::EventRecorder* recorder = nullptr;
    engine::GameObject* root = nullptr;
    Zarvo::App::HudParts hud;
    Zarvo::EffectCoin* gold = nullptr;
    Zarvo::EffectCoin* ticket = nullptr;
    glm::vec2 start{270.0f, 300.0f};
    glm::vec2 end{60.0f, 920.0f};
};

TEST_F(EffectCoinTest, RollCountsToTheValueOverTheTime) {
    gold->txtMainMoney->SetText("100");
    gold->GoldTextEffect(200, 1.0f);
    // Half of the 1 s roll, so the number must lie strictly between. With the 35 frames below it
    // makes 65, about 1.08 s, just past the end.
    Frames(30);
    EXPECT_GT(gold->Value(), 100);
    EXPECT_LT(gold->Value(), 200);
    Frames(35);
    EXPECT_EQ(Text(gold), "200");
    // A time of 0 sets the number within the call, with no frame in between, and counting down
    // from 200 to 5 is allowed.
    gold->GoldTextEffect(5, 0.0f);
    EXPECT_EQ(Text(gold), "5");
}

TEST_F(EffectCoinTest, ARollOnOneCounterCompletesTheRollOfTheOther) {
    ticket->txtMainMoney->SetText("0");
    ticket->GoldTextEffect(40, 2.0f);
    Frames(10);
    ASSERT_LT(ticket->Value(), 40);
    // Ticket is only 0.17 s into its 2 s roll, and no frame passes before the check, so the jump
    // to 40 comes from this call.
    gold->GoldTextEffect(10, 1.0f);
    EXPECT_EQ(Text(ticket), "40");
}

TEST_F(EffectCoinTest, TextThatIsNoNumberRollsFromTheEndWithAWarning) {
    // Letters after the digits, a thousands comma and a number beyond a 32-bit int (the largest is
    // 2147483647) all fail to read as a whole number, so there is no value to roll from.
    for (const char* shown : {"12abc", "", "1,000", "99999999999"}) {
        SCOPED_TRACE(shown);
        // A new recorder for each text, so a warning from the previous one cannot satisfy the
        // check.
        testsupport::LogRecorder log;
        gold->txtMainMoney->SetText(shown);
        gold->GoldTextEffect(30, 0.5f);
        Frames(1);
        // No count up from 0: the end shows from the first frame on.
        EXPECT_EQ(Text(gold), "30");
        EXPECT_TRUE(log.Contains("is not a whole number")) << shown;
        Frames(40);
        EXPECT_EQ(Text(gold), "30");
    }
    testsupport::LogRecorder log;
    // A minus sign is still a whole number: halfway through the 0.5 s the count lies between -4
    // and 30, and no warning is logged.
    gold->txtMainMoney->SetText("-4");
    gold->GoldTextEffect(30, 0.5f);
    Frames(15);
    EXPECT_GT(gold->Value(), -4);
    EXPECT_LT(gold->Value(), 30);
    EXPECT_FALSE(log.Contains("is not a whole number"));
}

TEST_F(EffectCoinTest, FlightCountsUpPerIconThenShowsTheEnd) {
    int done = 0;
    // The counter starts at the total less the amount, 114 - 14 = 100. Fourteen coins fly as ten
    // icons, each landing adds 1, and the 4 left over are added when the flight ends.
    gold->SpawnEffect(
        start, end, 14, 114, [&] { ++done; }, nullptr, true);
    EXPECT_EQ(Text(gold), "100");
    EXPECT_EQ(ActiveIcons(), 10);
    EXPECT_TRUE(gold->EffectCoins->activeSelf());
    EXPECT_EQ(recorder->Count("Sound.COIN"), 1);
    const std::vector<int> values = FlyAndRecord(80); // 1.33 s; the last icon lands at 1.065 s
    // The last icon lands as the flight ends, in the same frame: 110 gives way to 114 at once.
    const std::vector<int> expected{100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 114};
    EXPECT_EQ(values, expected);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ActiveIcons(), 0);
    EXPECT_FALSE(gold->EffectCoins->activeSelf());
    // One sound when the flight starts and one for each of the ten icons.
    EXPECT_EQ(recorder->Count("Sound.COIN"), 11);
}

TEST_F(EffectCoinTest, FewCoinsFlyFewIconsAtTheirTimes) {
    // Three coins use three icons, not ten. The starting sound is already counted, so the totals
    // are 2 after 0.217 s, 3 after 0.417 s and 4 after 0.617 s.
    gold->SpawnEffect(start, end, 3, 3, nullptr, nullptr, true);
    EXPECT_EQ(ActiveIcons(), 3);
    Frames(13); // 0.217 s: the first left at 0.2 s, the next leave at 0.4 and 0.6 s
    EXPECT_EQ(recorder->Count("Sound.COIN"), 2);
    Frames(12);
    EXPECT_EQ(recorder->Count("Sound.COIN"), 3);
    Frames(12);
    EXPECT_EQ(recorder->Count("Sound.COIN"), 4);
}

TEST_F(EffectCoinTest, NothingToAddRunsTheCallbackAtOnce) {
    int done = 0;
    gold->txtMainMoney->SetText("8");
    gold->SpawnEffect(
        start, end, 0, 8, [&] { ++done; }, nullptr, true);
    // No frame has run yet, so the callback was called inside SpawnEffect; a caller must be ready
    // for that.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ActiveIcons(), 0);
    EXPECT_EQ(recorder->Count("Sound.COIN"), 0);
    EXPECT_EQ(Text(gold), "8");
}

TEST_F(EffectCoinTest, WithoutUpdatingTheCounterShowsTheEndFromTheStart) {
    gold->SpawnEffect(start, end, 14, 114, nullptr, nullptr, false);
    // The only entry is the one read before the first frame, so 114 stands from the call on and
    // landing icons do not change it.
    EXPECT_EQ(FlyAndRecord(80), std::vector<int>{114});
}

TEST_F(EffectCoinTest, FlightTakesTheGivenPictureOrTheDefault) {
    const auto ruby = engine::UI::Sprite::MakeCircle("ruby");
    gold->SpawnEffect(start, end, 2, 2, nullptr, ruby, true);
    EXPECT_EQ(gold->effectCoins[0]->gameObject()->GetComponent<engine::UI::Image>()->sprite(), ruby);
    // Lets the first flight end, so the icons are free again. The second must put the default
    // picture back, or they would keep the ruby.
    Frames(80);
    gold->SpawnEffect(start, end, 2, 4, nullptr, nullptr, true);
    EXPECT_EQ(gold->effectCoins[0]->gameObject()->GetComponent<engine::UI::Image>()->sprite(),
              gold->defaultSpr);
}

TEST_F(EffectCoinTest, FlightWithoutIconsStillEnds) {
    // With no icon to land, the end of the flight cannot hang on the last landing; otherwise the
    // callback would never run and the EffectCoins object would stay active.
    gold->effectCoins.clear();
    int done = 0;
    gold->SpawnEffect(
        start, end, 5, 50, [&] { ++done; }, nullptr, true);
    Frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Text(gold), "50");
    EXPECT_FALSE(gold->EffectCoins->activeSelf());
}

} // namespace
