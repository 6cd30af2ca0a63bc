#pragma once
// The screen shown while a level is played: a HUD over the board with the level name, the moves left,
// restart (or pause), and the frame in which the board is fitted. The game keeps running under it.
//
//   Init(level, isActive, isInteractable)   level-start preparation (the UI controller)
//   SetMovesLeft(m)                         "5 Moves", "1 Move", "0 Move" (the cars controller)
//   GetGameViewSize / GetGameViewCenter     the free area for the board camera's fit
//   OnClickSkip()                           ends the level as won: one ticket, else a rewarded ad
//   OnClickHelicopter() / OnClickHint()     the boosters: from the stock, else a rewarded ad, or with the
//                                           shop's boosters the buy-booster popup
//
// Parts not in this build (race, daily puzzle button, match switches) keep their fields; while a field is
// unset every rule that touches it does nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/data/RewardType.h"
#include "core/ui/ScreenUI.h"
#include "engine/Handle.h"

namespace engine {
class Behaviour;
class GameObject;
class ParticleSystem;
class Tween;
} // namespace engine
namespace engine::UI {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine::UI

namespace Zarvo {

class ButtonHelper;
class EmergencyCountdown;

class ScreenInGame : public ScreenUI {
public:
    void LocateScreen() override;
    static constexpr const char* EVENT_UNLOCK_PUZZLE = "UNLOCK_PUZZLE";
    static constexpr const char* TWEEN_EMERGENCY = "Emergency";
    static constexpr int PUZZLE_UNLOCK_LEVEL = 20;
    static constexpr int MATCH_UNLOCK_LEVEL = 10;
    static constexpr int RACE_UNLOCK_LEVEL = 16;
    static constexpr float MINUS_MOVE_END_Y =
        -70.0f; // the lost-move label's anchored y at the end of its drop
    // Where a skip was paid, sent with the ticket and ad tracking events.
    static constexpr const char* SKIP_CHALLENGE = "skip_challenge";
    static constexpr const char* SKIP_MATCHING = "skip_matching";
    static constexpr const char* SKIP_NORMAL = "skip_normal";
    static constexpr const char* SKIP_PUZZLE = "skip_puzzle";
    static constexpr const char* POSITION_HELICOPTER = "remove";
    static constexpr const char* POSITION_HINT = "hint";
    static constexpr const char* SAVE_DATA = "SAVE_DATA";

    // Editor fields.
    engine::Handle<engine::UI::Text> txtLevel;
    engine::Handle<engine::UI::Text> txtTicket; // no operation writes it
    engine::Handle<engine::UI::Text> txtMovesLeft;
    engine::Handle<engine::UI::Text> txtLevelTrafficEscape;
    std::shared_ptr<engine::Tween> alertTweenAnim; // the time alert on the level label
    engine::Handle<engine::UI::Button> btnRestart;
    engine::Handle<engine::UI::Button> btnSkip;
    engine::Handle<engine::UI::Button> btnSkip2;
    engine::Handle<engine::UI::Button> btnPause;
    engine::Handle<ButtonHelper> btnHelper; // the helicopter
    engine::Handle<ButtonHelper> btnHint;
    engine::Handle<engine::GameObject> ShopNoti;
    engine::Handle<engine::GameObject> minusMoveObject; // the lost-move label as it sits in the layout
    std::string minusMoveTemplate;                      // the template its copies are made from
    engine::Handle<engine::GameObject> frameLevel;      // drive-out levels
    engine::Handle<engine::GameObject> frameDefault;    // traffic-escape levels
    engine::Handle<engine::GameObject> helicopterGuide;
    engine::Handle<EmergencyCountdown> emergencyCountdown;
    engine::Handle<engine::UI::Button> btnPuzzle;
    engine::Handle<engine::UI::Button> btnSkipPuzzle;
    engine::Handle<engine::GameObject> frameEmergency;
    engine::Handle<engine::GameObject> frameFatal;
    engine::Handle<engine::GameObject> frameBarrier;
    engine::Handle<engine::GameObject> frameUnpuzzle;
    engine::Handle<engine::GameObject> notiPuzzle; // child 0: count label, child 1: all-done mark
    engine::Handle<engine::UI::Text> textMoveBarrier;
    engine::Handle<engine::UI::Text> textMoveUnpuzzle;
    engine::Handle<engine::ParticleSystem> unlockPuzzleEffect;
    engine::Handle<engine::Behaviour> anim; // animator of the puzzle unlock
    engine::Handle<engine::GameObject> frameLelvelCollisionV2;
    engine::Handle<engine::UI::Text> txtLevelCollisionV2;
    engine::Handle<engine::UI::Button> btnPlayEscape;
    engine::Handle<engine::UI::Button> btnPlayMatching;
    engine::Handle<engine::UI::RectTransform> gameView;
    std::vector<engine::Handle<engine::GameObject>> adsObjs;
    std::vector<engine::Handle<engine::GameObject>> ticketObjs;
    engine::Handle<engine::UI::Button> btnRace;
    engine::Handle<engine::UI::Text> timeTxt;
    engine::Handle<engine::UI::Image> rankImg;
    engine::Handle<engine::Behaviour> btnRaceAnim; // the race button's wiggle animator
    float timeIntervalAnimBtnRace = 10.0f;

    bool IS_PAUSE_GAME() const override { return false; }
    void Show() override;
    void Awake() override;
    void Update() override;
    // The drive-out time limit, while one runs, in the level label as "mm:ss"; the alert from ALERT_TIME on.
    void UpdateLevelTime();
    static constexpr float ALERT_TIME = 10.0f;

    void Init(int level, bool isActive, bool isInteractable);
    void SetLevel(int level);
    // isActive: the moves and the boosters show (traffic-escape levels); otherwise the level label.
    void SetActiveUI(bool isActive);
    void SetMovesLeft(int movesLeft);
    void MinusMoveEffect();
    void UpdateTicket() override;
    void UpdateShopNoti(bool isActive);
    void UpdateUI();
    void UpdateRaceUI();
    void DisableAnimBtnRace();
    void SetEnableAnimBtnRace(bool isEnable);
    void UpdatePuzzleUI();
    void UpdatePuzzleNoti() override;
    void EmergencyAnim();
    void UpdateCollisionV2();

    // Size of the game view in canvas units.
    glm::vec2 GetGameViewSize();
    // Centre of the game view as a viewport point (0..1 of the display, z 0).
    glm::vec3 GetGameViewCenter();
    // The game view as a viewport rectangle (min x, min y, max x, max y); the whole display without one.
    glm::vec4 GetGameViewViewport();
    void RebuildCanvasLayout();

    // Boosters and skip.
    void ShowBtnSkip();
    void SetBtnHelperInteractable(bool isInteractable);
    void UpdateButtonHelper();
    void ActivateAllButton(bool active);
    void UsingHelicopter(bool isUsing);
    void HandleUsingHelicopter();
    // Ignored during a tutorial, with the helicopter armed, once the level is over and while the ad of an
    // earlier press runs. Pays with a ticket when tickets are on and one is held, else with a rewarded ad
    // (no ad ready: the hub's notice, and the level goes on).
    void OnClickSkip();
    // "GamePlay.LEVEL_SKIP" (p0 true on a drive-out board with the roundabout offer: its reward is
    // forfeited), then "Service.PUSH_HELPER_SKIP".
    void OnSkipLevel();
    // The daily puzzles' skip: a rewarded ad only, under the same rules as OnClickSkip.
    void OnClickSkipPuzzle();
    // Ignored during a tutorial, once the level is over and when no vehicle waits. From the stock: the
    // target mode; else the ad arms it when it ends (a level left meanwhile keeps the booster in stock).
    void OnClickHelicopter();
    // Ignored during a tutorial, once the level is over, while a hint shows and when no vehicle waits. A
    // hint the board cannot give costs nothing; one paid by an ad goes into the stock instead.
    void OnClickHint();
    // "skip_challenge", "skip_matching" or "skip_normal" for the current mode.
    static std::string SkipPosition();
    // A skip's rewarded ad is running.
    bool IsSkipAdRunning() const { return m_IsSkipAdRunning; }

    void OnClickRestart();
    void OnClickPause();

    // "{0} {1}": max(m, 0), then "Moves" above 1 and "Move" otherwise.
    static std::string MovesText(int movesLeft);

private:
    void OnClickPlayEscape();
    void OnClickPlayMatching();
    void Restart();
    bool IsLevelOver() const;
    // A rewarded ad for a skip; onWatched runs when it has been watched while its level still runs.
    void ShowSkipAd(const std::string& position, std::function<void()> onWatched);
    // The ad or, with the shop's boosters, the buy-booster popup for a booster the stock lacks.
    void PayBooster(RewardType reward, std::function<void()> onAdWatched);
    void OnHelicopterAdWatched(int levelSerial);
    void OnHintAdWatched(int levelSerial);
    // The hint on the board that is playing; false when it has none to give.
    bool ShowHintOnBoard();
    bool IsHintShowing() const;
    bool IsBoardPlaying(int levelSerial) const;
    // A booster paid for but not used goes into the stock.
    void CreditBooster(RewardType reward);

    bool m_IsSkipAdRunning = false;
    bool m_IsRestartPending = false; // a restart waits for its interstitial
    // Counts level starts, so an ad that ends after its level was left skips nothing.
    int m_LevelSerial = 0;
};

} // namespace Zarvo
