#pragma once
// What the plain and the saga home screens share: the play button, the entry buttons of the meta
// features with their badges, the challenge button's introduction and the daily puzzle badge.
//
// An entry button is shown when its feature flag is on and its feature is in the game (its popup is
// there to open); a feature that is not there has no button, so nothing on the screen is dead.
#include "core/data/GamePlayMode.h"
#include "core/ui/ScreenUI.h"
#include "engine/Handle.h"
#include "flow/FeaturePopups.h"

namespace engine {
class Behaviour;
class GameObject;
class ParticleSystem;
} // namespace engine
namespace engine::UI {
class Button;
class Text;
} // namespace engine::UI

namespace Zarvo {

class ScreenHomeBase : public ScreenUI {
public:
    static constexpr float TIME_INTRO_CHALLENGE = 1.3f; // the screen stays dimmed this long
    static constexpr int LEVEL_INTRO_CHALLENGE = 15;    // introduced from the level after this one
    static constexpr int LEVEL_PUZZLE = 20;             // daily puzzles from this level on
    static constexpr int LEVEL_DAILY_CHALLENGE = 8;     // the daily challenge opens after this level

    // Editor fields.
    engine::Handle<engine::UI::Button> btnPlay;
    engine::Handle<engine::UI::Button> btnSetting;
    engine::Handle<engine::UI::Button> btnSpin;
    engine::Handle<engine::UI::Button> btnShop;
    engine::Handle<engine::UI::Button> btnNoads;
    engine::Handle<engine::UI::Button> btnChallenge;
    engine::Handle<engine::UI::Button> btnPuzzle;      // daily puzzles
    engine::Handle<engine::UI::Button> btnDailyPuzzle; // daily challenge
    engine::Handle<engine::UI::Text> txtLevel;
    engine::Handle<engine::GameObject> notiSpin;
    engine::Handle<engine::GameObject> notiShop;
    engine::Handle<engine::GameObject> notiChallenge;
    engine::Handle<engine::GameObject> notiDailyPuzzle;
    engine::Handle<engine::GameObject> blackPanel;
    engine::Handle<engine::GameObject> txtUnlockDailyPuzzleObj;
    engine::Handle<engine::Behaviour> btnChallengeAnim;
    engine::Handle<engine::ParticleSystem> effectChallenge;
    engine::Handle<engine::GameObject> notiPuzzle; // child 0: count label, child 1: all-done mark
    engine::Handle<engine::ParticleSystem> unlockPuzzleEffect;
    engine::Handle<engine::Behaviour> anim;
    engine::Handle<engine::UI::Button> btnLeaderboard;
    engine::Handle<engine::UI::Button> medalX2Btn;
    engine::Handle<engine::UI::Text> timeX2MedalTxt;
    engine::Handle<engine::UI::Text> txtTimeLeaderboard;
    engine::Handle<engine::GameObject> btnWinStreak;

    void Awake() override;
    void Show() override;

    void UpdateNotiSpin();
    void UpdateNoAds() override;
    void UpdateChallenge();
    void UpdateDailyPuzzle();
    void UpdateUILeaderboard();
    void UpdateLeaderboard();
    void UpdateUIWinstreak();
    void UpdatePuzzleNoti() override;
    void UpdateNotiDailyPuzzle();
    void UpdateNotiShop(bool isActive);
    void UpdateNotiChallenge(bool isActive);

    void OnClickPlay();

protected:
    // Steps 1 to 7 of a show: the level, the badges, the counters, the entry buttons, no board behind.
    void ShowCommon();
    // Shows a feature's button when its flag is on and the feature is there.
    void ShowEntry(engine::UI::Button* button, bool flag, FeaturePopup feature);
    // Starts a level of a mode from this screen and hides it.
    void Play(GamePlayMode mode);
};

} // namespace Zarvo
