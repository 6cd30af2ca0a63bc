// The win's confetti, the red-light flash and the coin burst, as the program lays them out.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "app/screens/EffectsLayout.h"
#include "app/screens/HudLayout.h"
#include "core/framework/Pool.h"
#include "core/ui/ConfettiGroup.h"
#include "core/ui/EffectCoin.h"
#include "core/ui/EffectCoinGroup.h"
#include "core/ui/ScreenEffect.h"
#include "core/ui/UIGroup.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayer.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SceneFixture.h"

namespace {

// Builds the three effects and the HUD in one scene, since the coin burst flies to the HUD's gold
// counter and the flash is reached through the UI group. Times in the tests are frame counts at 60
// a second.
class EffectsTest : public testsupport::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A fixed seed gives the same random draws on every run, so a failure can be repeated.
        engine::Random::InitState(3);
        {
            engine::Scene::BuildScope scope(*scene);
            engine::GameObject* events = scene->CreateGameObject("EventController");
            events->AddComponent<Zarvo::EventController>();
            recorder = scene->CreateGameObject("Recorder", events->transform())
                           ->AddComponent<testsupport::EventRecorder>();
            root = scene->CreateGameObject("UI");
            engine::UI::RectTransform::Of(root)->SetSizeDelta({540.0f, 960.0f});
            ui = root->AddComponent<Zarvo::UIGroup>();
            confetti = Zarvo::App::BuildConfetti(root);
            hud = Zarvo::App::BuildHud(root, ui);
            // Comes after BuildHud because it needs hud.gold, and fills parts with the flash and
            // the coin burst.
            Zarvo::App::BuildFlashAndCoinBurst(root, hud.gold, ui, parts);
        }
        Frames(1);
    }
    // Looks at direct children and keeps their order, which the routine tests use as the order of
    // play. A child without a particle system is skipped, so an index here need not be a child
    // index.
    std::vector<engine::ParticleSystem*> Children() const {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Transform* child : confetti->transform()->children())
            if (auto* s = child->gameObject()->GetComponent<engine::ParticleSystem>()) out.push_back(s);
        return out;
    }

    testsupport::EventRecorder* recorder = nullptr;
    engine::GameObject* root = nullptr;
    Zarvo::UIGroup* ui = nullptr;
    Zarvo::ConfettiGroup* confetti = nullptr;
    Zarvo::App::HudParts hud;
    Zarvo::App::EffectParts parts;
};

TEST_F(EffectsTest, ConfettiRegistersAndPlaysWithItsSoundOnUiLayer) {
    EXPECT_EQ(Zarvo::Pool::Find<Zarvo::ConfettiGroup>(), confetti);
    ASSERT_TRUE(confetti->mainVfx);
    EXPECT_FALSE(confetti->mainVfx->isPlaying());
    confetti->ShowConfetti();
    // Checked before any frame runs: the sound is raised by the call itself, while the particles
    // need frames to appear.
    EXPECT_EQ(recorder->Count("Sound.CONFETTI"), 1);
    Frames(2);
    EXPECT_TRUE(confetti->mainVfx->isPlaying());
    EXPECT_GT(confetti->mainVfx->particleCount(), 0);
    for (engine::ParticleSystem* s : Children()) {
        EXPECT_TRUE(s->isPlaying()) << "the colours below the main effect play with it";
        EXPECT_EQ(s->gameObject()->layer(), engine::UI::UI_LAYER);
    }
    // 240 frames are 4 s, long enough for the burst to run out.
    Frames(60 * 4);
    EXPECT_FALSE(confetti->mainVfx->isPlaying()) << "a burst, not a loop";
}

TEST_F(EffectsTest, ConfettiRoutinePlacesEachChildApartInTheAreaHalfASecondApart) {
    const std::vector<engine::ParticleSystem*> children = Children();
    ASSERT_EQ(children.size(), 4u);
    // The first child plays as soon as the coroutine starts, before a frame has passed.
    confetti->StartCoroutine(confetti->IEShowConfetti());
    EXPECT_TRUE(children[0]->isPlaying());
    EXPECT_FALSE(children[1]->isPlaying());
    // The half second is 30 frames; the extra one keeps rounding of the frame times from deciding
    // the result.
    Frames(31); // 0.517 s
    EXPECT_TRUE(children[1]->isPlaying());
    EXPECT_FALSE(children[2]->isPlaying());
    // 91 frames in all, 1.517 s, just past the fourth child's start at 1.5 s.
    Frames(60);
    std::vector<glm::vec3> points;
    for (engine::ParticleSystem* s : children) {
        EXPECT_TRUE(s->isPlaying());
        const glm::vec3 p = s->transform()->localPosition();
        // Each area pair holds its lower bound in x and its upper bound in y.
        EXPECT_GE(p.x, confetti->areaX.x);
        EXPECT_LE(p.x, confetti->areaX.y);
        EXPECT_GE(p.y, confetti->areaY.x);
        EXPECT_LE(p.y, confetti->areaY.y);
        EXPECT_FLOAT_EQ(p.z, Zarvo::ConfettiGroup::POINT_Z);
        // Compares with the points gathered so far, so each pair of children is measured once.
        for (const glm::vec3& q : points)
            EXPECT_GE(glm::distance(p, q), confetti->radiusNoOverlap);
        points.push_back(p);
    }
}

TEST_F(EffectsTest, ConfettiRoutineTakesTheTenthDrawWhenNoneIsClearAndStops) {
    // No point of a 1 x 1 area is 1000 from another: every child still gets its place and plays.
    confetti->areaX = {0.0f, 1.0f};
    confetti->areaY = {0.0f, 1.0f};
    // Two points of the area are at most about 1.41 apart, so no draw can pass the distance check
    // and the routine depends on its limit of draws to go on.
    confetti->radiusNoOverlap = 1000.0f;
    const std::vector<engine::ParticleSystem*> children = Children();
    confetti->StartCoroutine(confetti->IEShowConfetti());
    Frames(31);
    EXPECT_TRUE(children[1]->isPlaying());
    EXPECT_LE(children[1]->transform()->localPosition().x, 1.0f);
    // Stopped at 0.517 s, between the second child's start and the third's at 1 s.
    confetti->StopConfetti();
    Frames(60);
    EXPECT_FALSE(children[2]->isPlaying()) << "stopped: no further child";
}

TEST_F(EffectsTest, FlashPulsesTwiceAndEndsAtItsStartColour) {
    Zarvo::ScreenEffect* flash = parts.flash;
    ASSERT_EQ(ui->ScreenEffect.Get(), flash);
    engine::UI::Image* image = flash->Image.Get();
    // A copy taken before the flash plays, to compare with once the image has changed.
    const engine::Color start = flash->startColor;
    EXPECT_FLOAT_EQ(start.a, 0.0f);
    flash->PlayEffect();
    // One pulse is 0.2 s up and 0.2 s down, so two pulses take 0.8 s.
    Frames(12); // 0.2 s: the first peak
    EXPECT_NEAR(image->color().a, 1.0f, 0.1f);
    Frames(12); // 0.4 s: back down
    EXPECT_LT(image->color().a, 0.1f);
    Frames(12); // 0.6 s: the second peak
    EXPECT_GT(image->color().a, 0.9f);
    // A second flash meanwhile starts over from the start colour.
    flash->PlayEffect();
    // Read before another frame runs: the alpha was above 0.9 a moment ago, so the restart itself
    // must put the start colour back.
    EXPECT_FLOAT_EQ(image->color().a, start.a);
    // 50 frames pass the 0.8 s of the second flash. A first flash still running would have ended
    // much earlier and fought over the colour.
    Frames(50); // 0.83 s after it began
    EXPECT_EQ(image->color().r, start.r);
    EXPECT_FLOAT_EQ(image->color().a, start.a);
    EXPECT_FALSE(image->raycastTarget) << "the flash never takes a tap";
}

TEST_F(EffectsTest, CoinBurstScattersFliesInTurnAddsTheGoldThenSaves) {
    Zarvo::EffectCoinGroup* burst = parts.coinBurst;
    EXPECT_EQ(Zarvo::Pool::Find<Zarvo::EffectCoinGroup>(), burst);
    std::vector<int> added;
    // Captures the local list by reference, so the burst must not pay after this test has
    // returned.
    burst->actionAddGold = [&](int n) { added.push_back(n); };
    const glm::vec3 from(270.0f, 480.0f, 0.0f), to(60.0f, 920.0f, 0.0f);
    burst->ShowEffect(25, 5, from, to);
    ASSERT_EQ(burst->ListCoin().size(), 5u);
    // Phase one ends at 0.15 s: every coin within spawnRadius of the start.
    Frames(9);
    for (const auto& coin : burst->ListCoin()) {
        EXPECT_TRUE(coin->gameObject()->activeSelf());
        // The small margin allows for float rounding of a coin that lies right at the radius.
        EXPECT_LE(glm::distance(coin->position(), from), burst->spawnRadius + 1e-3f);
    }
    // Coin k leaves at 0.15 + 0.02 k s and lands 0.5 s later: the first at 0.67 s, the last at 0.75 s.
    Frames(31); // 0.667 s
    // The coins count from k = 1 here: the first leaves at 0.17 s and lands at 0.67 s, the fifth
    // leaves at 0.25 s and lands at 0.75 s. Frame 40 is just before the first landing.
    EXPECT_TRUE(burst->ListCoin()[0]->gameObject()->activeSelf());
    EXPECT_TRUE(added.empty());
    Frames(1); // 0.683 s
    EXPECT_FALSE(burst->ListCoin()[0]->gameObject()->activeSelf());
    EXPECT_TRUE(burst->ListCoin()[4]->gameObject()->activeSelf());
    // The first landing pays the whole 25 in one call, not a fifth for each coin. The save waits
    // for the last coin, so nothing is written while coins are still in flight.
    EXPECT_EQ(added, std::vector<int>{25});
    EXPECT_EQ(recorder->Count("SAVE_DATA"), 0);
    Frames(5); // 0.767 s
    EXPECT_FALSE(burst->ListCoin()[4]->gameObject()->activeSelf());
    EXPECT_EQ(recorder->Count("SAVE_DATA"), 1);
}

TEST_F(EffectsTest, SecondCoinBurstKillsTheFirstAndThePoolOnlyGrows) {
    Zarvo::EffectCoinGroup* burst = parts.coinBurst;
    int added = 0;
    burst->actionAddGold = [&](int) { ++added; };
    burst->ShowEffect(10, 8);
    // 20 frames are 0.33 s: the coins are on their way but none has landed, so the first burst has
    // not paid yet.
    Frames(20);
    burst->ShowEffect(10, 3);
    // The eight coins of the larger burst stay in the list. The smaller one reuses three and must
    // switch the other five off, or they would hang on the screen.
    EXPECT_EQ(burst->ListCoin().size(), 8u);
    int active = 0;
    for (const auto& coin : burst->ListCoin())
        active += coin->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 3);
    // One second covers the second burst, whose third coin lands at 0.71 s, and also the moment
    // when the first burst would have paid.
    Frames(60);
    EXPECT_EQ(added, 1) << "the first burst never pays";
    EXPECT_EQ(recorder->Count("SAVE_DATA"), 1);
    // To the gold counter by default.
    EXPECT_EQ(burst->coinMoveToT.Get(), hud.gold->gameObject()->transform());
}

} // namespace
