// A won level's feedback through the program's own run: its sounds as the audio recorder lists them, the
// confetti, and the reward's coins flying to the gold counter while it counts up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "core/data/Game.h"
#include "core/framework/Pool.h"
#include "core/ui/EffectCoin.h"
#include "core/ui/UIGroup.h"
#include "engine/Audio.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/ScratchTest.h"
#include "tests/support/StoredProfile.h"

namespace {

// Writes down the gold counter's number whenever it changes, and how many of its icons fly at most.
class CounterWatch : public engine::Behaviour {
public:
    std::vector<std::string>* shown = nullptr;
    int* mostFlying = nullptr;
    void Update() override {
        const Zarvo::UIGroup* ui = Zarvo::Pool::Find<Zarvo::UIGroup>();
        const Zarvo::EffectCoin* gold = ui ? ui->m_EffectCoin.Get() : nullptr;
        if (!gold || !gold->gameObject()->activeInHierarchy()) return;
        const std::string& text = gold->txtMainMoney->text();
        if (shown->empty() || shown->back() != text) shown->push_back(text);
        int flying = 0;
        for (const auto& icon : gold->effectCoins)
            flying += icon && icon->gameObject()->activeInHierarchy() ? 1 : 0;
        *mostFlying = std::max(*mostFlying, flying);
    }
};

class WinEffectsProgramTest : public testsupport::QuietScratchTest {
protected:
};

TEST_F(WinEffectsProgramTest, AWonLevelSoundsThrowsConfettiAndFliesItsCoinsToTheCounter) {
    const std::filesystem::path script = dir / "win.txt";
    std::ofstream(script) << "at 0.5 tap-cell 3 1\nat 2.5 tap-cell 1 1\n";
    std::vector<std::string> shown;
    int mostFlying = 0;
    Zarvo::App::RunOptions options;
    options.headless = true;
    options.printEvents = true;
    options.frames = 330; // 5.5 s: the win at 2.95 s, the last coin lands about 1.1 s later
    options.level = 2;
    options.script = script;
    options.dataDir = dir / "data";
    options.resourceDir = TE_RESOURCE_DIR;
    // The end-of-level reward is a feature the A/B tests switch on; no configured test does.
    options.onGameState = [](Zarvo::Game& game) { game.isHaveRewardEndGame = true; };
    options.onSceneBuilt = [&](engine::Scene& scene) {
        auto* watch = scene.CreateGameObject("CounterWatch")->AddComponent<CounterWatch>();
        watch->shown = &shown;
        watch->mostFlying = &mostFlying;
    };
    ::testing::internal::CaptureStdout();
    const int code = Zarvo::App::Run(options);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, Zarvo::App::EXIT_OK) << out;

    // The sounds as the recorder lists them: tap, car out, then at the win confetti and the win, and a
    // coin for the flight and for each icon leaving.
    std::vector<std::string> clips;
    for (const engine::AudioPlay& play : engine::Audio::Played())
        if (play.clip != "music") clips.push_back(play.clip);
    const auto first = [&](const std::string& clip) {
        return std::find(clips.begin(), clips.end(), clip) - clips.begin();
    };
    for (const char* clip : {"tap_car", "car_out", "confetti", "win", "coin"})
        ASSERT_LT(first(clip), static_cast<long>(clips.size())) << clip << " never played: " << out;
    EXPECT_LT(first("tap_car"), first("car_out"));
    EXPECT_LT(first("car_out"), first("confetti"));
    EXPECT_LT(first("confetti"), first("win"));
    const long coins = std::count(clips.begin(), clips.end(), "coin");
    const size_t coinEvents = [&] {
        size_t n = 0;
        for (size_t at = out.find("event Sound.COIN"); at != std::string::npos;
             at = out.find("event Sound.COIN", at + 1))
            ++n;
        return n;
    }();
    EXPECT_EQ(static_cast<size_t>(coins), coinEvents);
    EXPECT_EQ(coins, 11) << "10 to 14 gold fly as ten icons, and the flight's own coin";

    // The counter counted up while the icons flew, and ends on the gold the profile saved.
    const std::optional<Zarvo::PlayerSecret> saved = testsupport::ReadStoredProfile(dir / "data");
    ASSERT_TRUE(saved.has_value());
    ASSERT_GE(shown.size(), 10u) << "one step per icon landing";
    EXPECT_EQ(shown.back(), std::to_string(saved->gold));
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LT(std::stoi(shown[i - 1]), std::stoi(shown[i]));
    EXPECT_EQ(mostFlying, 10);
}

} // namespace
