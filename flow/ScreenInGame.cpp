/*
 * Runs the heads-up display of a level: its labels, mode-dependent frames and buttons, and what a
 * press on restart, pause, skip or a booster sets off. Init prepares the screen for a board and
 * Show refreshes it when it comes back; both read the current mode from the play-mode group in the
 * Pool. Presses seldom touch the level directly: they check the game's state, take payment by
 * stock, ticket, shop or ad, then raise GameController events. An ad can outlast its level, so its
 * callback carries the level serial of the press and is checked against m_LevelSerial before
 * anything is skipped or used.
 */
#include "flow/ScreenInGame.h"
#include "flow/PuzzleBadge.h"

#include <algorithm>
#include <cstdio>

#include "core/data/Game.h"
#include "core/data/IDailyPuzzleState.h"
#include "core/data/PlayerSecret.h"
#include "core/data/ShopConfig.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "core/ui/BasePopup.h"
#include "core/ui/IBuySkillPopup.h"
#include "core/ui/PopupWarningGold.h"
#include "core/ui/Popups.h"
#include "core/ui/UIGroup.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "flow/ButtonHelper.h"
#include "flow/EmergencyCountdown.h"
#include "flow/GameController.h"
#include "flow/GamePlayGroup.h"
#include "flow/LevelTimerController.h"
#include "flow/PopupSetting.h"
#include "flow/RetryChecks.h"
#include "modes/traffic_escape/CarsController.h"
#include "modes/traffic_escape/TrafficEscapeGroup.h"
#include "modes/unpuzzle/Car.h"
#include "modes/unpuzzle/UnpuzzleCarsController.h"
#include "modes/unpuzzle/UnpuzzleGroup.h"
#include "services/ServicesController.h"
#include "services/analytics/DAILYPUZZLE.h"
#include "services/analytics/Level.h"
#include "services/analytics/MATCH.h"
#include "services/analytics/SETTINGS.h"

namespace Zarvo {

namespace {

// Pool::Find: a scene without the play-mode group (a bare UI) reads as the Normal mode with no group on.
GamePlayGroup* PlayGroup() {
    return Pool::Find<GamePlayGroup>();
}

GamePlayMode Mode() {
    const GamePlayGroup* group = PlayGroup();
    return group ? group->gamePlayMode : GamePlayMode::Normal;
}

// False when there is no group, so a true result also promises that PlayGroup() is not null.
// Restart relies on this when it reads the group without another check.
bool IsPuzzleMode() {
    const GamePlayGroup* group = PlayGroup();
    return group && group->isPuzzleMode();
}

// The object that frames a label: its parent, or the label itself when it hangs under nothing.
engine::GameObject* Box(const engine::Component* label) {
    // Hiding this object hides the label together with its frame. A null label gives null, which
    // the callers hand straight to SetActive.
    if (!label) return nullptr;
    engine::Transform* parent = label->transform()->parent();
    return parent ? parent->gameObject() : label->gameObject();
}

void SetText(const engine::Handle<engine::UI::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Drops the event when there is no services hub, so callers can report a press without checking.
// It needs no screen, which lets ad callbacks use it too.
void Push(const AnalyticEvent& evt) {
    if (ServicesController* services = _BaseBehaviour::Services()) services->PushEvent(evt);
}

// The cars controllers of the board that is playing, or null.
TrafficEscape::CarsController* TrafficEscapeCars() {
    // The mode test comes before the board is read: trafficEscape is followed only once the group
    // says that board is playing. The result can still be null when the board has no controller,
    // so callers test it.
    const GamePlayGroup* group = PlayGroup();
    if (!group || !group->isTraffficEscape()) return nullptr;
    return group->trafficEscape->carsController.Get();
}

Unpuzzle::UnpuzzleCarsController* UnpuzzleCars() {
    const GamePlayGroup* group = PlayGroup();
    if (!group || !group->isUnpuzzle()) return nullptr;
    return group->unPuzzle->carsController.Get();
}

// A missing helper gives a null button, which Awake passes to SetEvent and
// SetBtnHelperInteractable skips.
engine::UI::Button* ButtonOf(const engine::Handle<ButtonHelper>& helper) {
    return helper ? helper->btn.Get() : nullptr;
}

} // namespace

// The count is clamped at zero and the plural starts at two: 2 gives "2 Moves", 1 gives "1 Move",
// and both 0 and -3 give "0 Move".
std::string ScreenInGame::MovesText(int movesLeft) {
    return std::to_string(std::max(movesLeft, 0)) + " " + (movesLeft > 1 ? "Moves" : "Move");
}

void ScreenInGame::Awake() {
    ScreenUI::Awake();
    // Each handler repeats its own checks on the game's state, so a press that arrives at a bad
    // moment is ignored there and not here. The two skip buttons share one handler, as they are
    // the same action shown in different modes.
    SetEvent(btnRestart.Get(), [this] { OnClickRestart(); });
    SetEvent(btnPause.Get(), [this] { OnClickPause(); });
    SetEvent(btnPlayEscape.Get(), [this] { OnClickPlayEscape(); });
    SetEvent(btnPlayMatching.Get(), [this] { OnClickPlayMatching(); });
    SetEvent(btnSkip.Get(), [this] { OnClickSkip(); });
    SetEvent(btnSkip2.Get(), [this] { OnClickSkip(); });
    SetEvent(btnSkipPuzzle.Get(), [this] { OnClickSkipPuzzle(); });
    SetEvent(ButtonOf(btnHelper), [this] { OnClickHelicopter(); });
    SetEvent(ButtonOf(btnHint), [this] { OnClickHint(); });
    SetEvent(btnPuzzle.Get(), [] {
        Push(TrackingEvent::ClickBtnPuzzle());
        if (BasePopup* puzzles = Popups::AsBase<PopupDailyPuzzle>()) puzzles->Show();
    });
    // The race popup stays shut while the helicopter is armed, as the next tap then belongs to the
    // board.
    SetEvent(btnRace.Get(), [] {
        if (Game()->isUsingHelicopter) return;
        if (BasePopup* race = Popups::AsBase<Race::PopupLevelRace>()) race->Show();
    });
}

void ScreenInGame::Show() {
    ScreenUI::Show();
    // Undoes a disabled state left from before the screen was hidden; Init may set it again for
    // its own board.
    SetBtnHelperInteractable(true);
    UpdateUI();
    UpdateRaceUI();
    // The pay badges match the tickets held when the screen comes back (the count may change meanwhile).
    UpdateTicket();
}

void ScreenInGame::Init(int level, bool isActive, bool isInteractable) {
    // Marks a new board. Ad callbacks hold the serial they started with, so one started under
    // serial 4 no longer matches once this makes it 5, and its skip or booster is not applied to
    // the new level.
    ++m_LevelSerial;
    SetLevel(level);
    SetActiveUI(isActive);
    SetBtnHelperInteractable(isInteractable);
    UpdateButtonHelper();
    // UpdateCollisionV2 must follow UpdatePuzzleUI: both set frameLevel and frameDefault, and
    // under collision variant 2 the later call has the final word.
    UpdatePuzzleUI();
    UpdateCollisionV2();
}

// Writes both level labels, as which of their frames shows is decided elsewhere. The argument
// counts only for modes without their own progress: the daily challenge, match, hard and insane
// numbers come from the player's data. In Hard with level 30 and levelHard 4, the traffic-escape
// label reads "Hard.4" while txtLevel reads "Level 30".
void ScreenInGame::SetLevel(int level) {
    const GamePlayMode mode = Mode();
    const PlayerSecret* player = PlayerData();
    if (mode == GamePlayMode::DailyChallenge)
        SetText(txtLevel, " Daily Puzzle " + std::to_string(player->levelDailyChallenge));
    else
        SetText(txtLevel, "Level " + std::to_string(Game()->IsMatchLevel(mode) ? player->levelMatch : level));

    if (mode == GamePlayMode::Hard)
        SetText(txtLevelTrafficEscape, "Hard." + std::to_string(player->levelHard));
    else if (mode == GamePlayMode::Insane)
        SetText(txtLevelTrafficEscape, "Insane." + std::to_string(player->levelInsane));
    else
        SetText(txtLevelTrafficEscape, "Lv." + std::to_string(level));
}

// The moves with the two boosters and the level label exclude each other: true shows the first and
// hides the second, false does the reverse. The labels are switched through their frames, so no
// empty frame stays behind.
void ScreenInGame::SetActiveUI(bool isActive) {
    SetActive(Box(txtMovesLeft.Get()), isActive);
    if (btnHelper) SetActive(btnHelper->gameObject(), isActive);
    if (btnHint) SetActive(btnHint->gameObject(), isActive);
    SetActive(Box(txtLevel.Get()), !isActive);
}

// Puzzle boards have their own frames with their own move labels, so the same text goes to those
// too. Both are written whatever the puzzle, as only the frame of the current one is shown.
void ScreenInGame::SetMovesLeft(int movesLeft) {
    const std::string text = MovesText(movesLeft);
    SetText(txtMovesLeft, text);
    if (IsPuzzleMode()) {
        SetText(textMoveBarrier, text);
        SetText(textMoveUnpuzzle, text);
    }
}

// Plays a floating "minus move" on a fresh clone, so quick moves in a row each get their own and
// none cuts another short. The clone rises for one second, fades for one more and is then
// destroyed.
void ScreenInGame::MinusMoveEffect() {
    if (!minusMoveObject) return;
    engine::GameObject* clone =
        engine::Templates::Instantiate(minusMoveTemplate, minusMoveObject->transform()->parent());
    if (!clone) return;
    engine::UI::RectTransform* rect = engine::UI::RectTransform::Of(clone);
    auto* label = clone->GetComponent<engine::UI::Text>();
    clone->SetActive(true);
    // Without a text there is nothing to fade, so the clone is removed at once and not left
    // standing on the screen.
    if (!label) {
        clone->scene().Destroy(clone);
        return;
    }

    // The sequence outlives this call, and the clone may be destroyed with its parent before it
    // ends. The handle lets the completion test for that, where a raw pointer would dangle.
    const engine::Handle<engine::GameObject> handle(clone);
    auto rise = engine::UI::UITweens::DoAnchorPosY(rect, MINUS_MOVE_END_Y, 1.0f);
    rise->SetEase(engine::Ease::OutQuad);
    auto sequence = engine::Tweens::CreateSequence();
    sequence->Append(rise);
    sequence->Append(engine::UI::UITweens::DoFade(label, 0.0f, 1.0f));
    sequence->OnComplete([handle] {
        if (handle) handle->scene().Destroy(handle.Get());
    });
}

// Exactly one of the two badge sets shows: the ticket when the feature is on and at least one is
// held, else the ad. The condition is the one OnClickSkip uses to choose the payment; change them
// together or the badge will promise the wrong price.
void ScreenInGame::UpdateTicket() {
    const bool isTicket = Game()->isHaveTicket && PlayerData()->ticket >= 1;
    for (const auto& obj : ticketObjs)
        SetActive(obj.Get(), isTicket);
    for (const auto& obj : adsObjs)
        SetActive(obj.Get(), !isTicket);
}

void ScreenInGame::UpdateShopNoti(bool isActive) {
    // The daily reward controller is not in this build: it never has a notification.
    SetActive(ShopNoti.Get(), isActive);
}

// Sets the buttons for the current mode. Those that depend on the match feature are hidden first
// and then shown case by case, so nothing remains from the mode played before.
void ScreenInGame::UpdateUI() {
    const Zarvo::Game* game = Game();
    const GamePlayMode mode = Mode();
    const int level = PlayerData()->level;
    // With the settings feature on, pause takes the place of restart. With it off, neither button
    // is touched and both keep the state the scene gave them.
    if (game->isHaveSetting) {
        if (btnRestart) SetActive(btnRestart->gameObject(), false);
        if (btnPause) SetActive(btnPause->gameObject(), true);
    }

    if (btnPlayEscape) SetActive(btnPlayEscape->gameObject(), false);
    if (btnPlayMatching) SetActive(btnPlayMatching->gameObject(), false);
    if (btnSkip2) SetActive(btnSkip2->gameObject(), false);
    // While the match feature is on, Normal and Matching boards start without the usual skip
    // button; ShowBtnSkip brings in btnSkip2 for them later. The daily challenge has no btnSkip in
    // either case.
    const bool isNormalOrMatching = mode == GamePlayMode::Normal || mode == GamePlayMode::Matching;
    if (btnSkip)
        SetActive(btnSkip->gameObject(),
                  mode != GamePlayMode::DailyChallenge && (!game->isHaveMatchGame || !isNormalOrMatching));

    if (game->isHaveMatchGame) {
        // Each button leads to the other mode, so at most one shows. The way to Matching opens
        // only past the unlock level: at MATCH_UNLOCK_LEVEL itself it is still hidden.
        if (btnPlayEscape && mode == GamePlayMode::Matching) SetActive(btnPlayEscape->gameObject(), true);
        if (btnPlayMatching && mode == GamePlayMode::Normal && level > MATCH_UNLOCK_LEVEL)
            SetActive(btnPlayMatching->gameObject(), true);
    }

    DisableAnimBtnRace();
    // The race record is not in this build: no race runs and none can be offered, so the button hides.
    if (btnRace) SetActive(btnRace->gameObject(), false);
}

void ScreenInGame::UpdateRaceUI() {
    // No race runs in this build.
    if (rankImg) SetActive(rankImg->gameObject(), false);
    SetActive(Box(timeTxt.Get()), false);
}

void ScreenInGame::DisableAnimBtnRace() {
    SetEnableAnimBtnRace(false);
}

void ScreenInGame::SetEnableAnimBtnRace(bool isEnable) {
    if (btnRace) {
        // The wiggle can be stopped in mid-swing, so the button is put back to no rotation and its
        // image to its anchor; otherwise it would rest at a slant until the next one.
        btnRace->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (engine::UI::Graphic* image = btnRace->targetGraphic())
            engine::UI::RectTransform::Of(image->gameObject())->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (btnRaceAnim) btnRaceAnim->SetEnabled(isEnable);
}

// Turns txtLevel into a clock on boards with a drive-out time limit, overwriting each frame what
// SetLevel wrote. On other boards it returns at once and the level text stays.
void ScreenInGame::UpdateLevelTime() {
    const LevelTimerController* timer = Controllers::Get<LevelTimerController>();
    if (!timer || !timer->isDriveOutLimitTime()) return;
    const float left = timer->remainTime();
    if (left <= ALERT_TIME) {
        if (alertTweenAnim) alertTweenAnim->Play();
    } else {
        // A paused alert keeps whatever colour and size it had reached, so both are reset by hand
        // once there is more than ALERT_TIME left, as when a new level starts or time is added.
        if (alertTweenAnim) alertTweenAnim->Pause();
        if (engine::UI::Text* label = txtLevel.Get()) {
            label->SetColor(engine::Color::White());
            label->transform()->SetLocalScale(glm::vec3(1.0f));
        }
    }
    // The fraction is cut off, not rounded: 75.9 seconds left become 75 and show as "01:15", and
    // the last second reads "00:00" before the time is really up.
    const int seconds = static_cast<int>(left);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    SetText(txtLevel, text);
}

void ScreenInGame::Update() {
    UpdateLevelTime();
    if (!Game()->isHaveLevelRace) return;
    // No race runs in this build: only the wiggle of a shown race button.
    if (!btnRace || !btnRace->gameObject()->activeInHierarchy()) return;
    // The wait runs down only while the race button is visible, since the checks above return
    // first. When it ends, the animation runs for 2.8 seconds and a new wait of 25 to 35 seconds
    // is drawn, counted from the start of the wiggle.
    timeIntervalAnimBtnRace -= engine::Time::deltaTime();
    if (timeIntervalAnimBtnRace > 0.0f) return;
    SetEnableAnimBtnRace(true);
    timeIntervalAnimBtnRace = engine::Random::Range(25.0f, 35.0f);
    // The delayed call may fire after the screen is destroyed, so it holds a handle and tests it.
    const engine::Handle<ScreenInGame> self(this);
    engine::Tweens::DelayedCall(2.8f, [self] {
        if (self) self->DisableAnimBtnRace();
    });
}

// Picks the frames for the board in play. Without the puzzle feature only the emergency countdown
// and the moves need care; with it, all frames are hidden first and the mode's own is shown last,
// so two never show at once.
void ScreenInGame::UpdatePuzzleUI() {
    if (!Game()->isHavePuzzle) {
        // Without the daily-puzzle feature a puzzle board can still be started (the command line, the
        // developer menu); its countdown still loses the level, so it shows. The puzzles' own frames would
        // stand in for the moves where none are counted (Emergency, FatalCrash): the moves hide there.
        const bool isEmergency = Mode() == GamePlayMode::Emergency;
        SetActive(frameEmergency.Get(), isEmergency);
        if (emergencyCountdown) SetActive(emergencyCountdown->gameObject(), isEmergency);
        if (isEmergency) EmergencyAnim();
        if (const GamePlayGroup* group = PlayGroup(); group && group->isPuzzleMode() && group->isNoMoveMode())
            SetActive(Box(txtMovesLeft.Get()), false);
        return;
    }
    const GamePlayGroup* group = PlayGroup();
    const GamePlayMode mode = Mode();
    const bool isPuzzle = IsPuzzleMode();
    const int level = PlayerData()->level;

    SetActive(frameLevel.Get(), !isPuzzle && group && group->isDriveOut());
    // The UI controller runs this again after the level start's collision-variant frame: under the variant
    // 2 the traffic-escape frame with its moves stays given way.
    SetActive(frameDefault.Get(),
              !isPuzzle && group && group->isTraffficEscape() && Game()->CollisionVer != 2);
    // The puzzle frames start hidden whatever was played before; the switch below then shows at
    // most one.
    SetActive(frameEmergency.Get(), false);
    SetActive(frameFatal.Get(), false);
    SetActive(frameBarrier.Get(), false);
    SetActive(frameUnpuzzle.Get(), false);
    if (emergencyCountdown) SetActive(emergencyCountdown->gameObject(), false);

    // At PUZZLE_UNLOCK_LEVEL the plain skip gives way to the puzzle skip: one level below it
    // btnSkip can show, and from that level on btnSkipPuzzle does. This runs after UpdateUI when a
    // level starts on a shown screen, so its choice for btnSkip replaces the one made there.
    if (btnPuzzle) SetActive(btnPuzzle->gameObject(), !isPuzzle && level >= PUZZLE_UNLOCK_LEVEL);
    if (btnSkip)
        SetActive(btnSkip->gameObject(),
                  mode != GamePlayMode::DailyChallenge && !isPuzzle && level < PUZZLE_UNLOCK_LEVEL);
    if (btnSkipPuzzle) SetActive(btnSkipPuzzle->gameObject(), level >= PUZZLE_UNLOCK_LEVEL);

    switch (mode) {
    case GamePlayMode::UnPuzzle:
        SetActive(frameUnpuzzle.Get(), true);
        break;
    case GamePlayMode::Barrier:
        SetActive(frameBarrier.Get(), true);
        break;
    case GamePlayMode::Emergency:
        SetActive(frameEmergency.Get(), true);
        if (emergencyCountdown) SetActive(emergencyCountdown->gameObject(), true);
        break;
    case GamePlayMode::FatalCrash:
        SetActive(frameFatal.Get(), true);
        break;
    // The other modes have no puzzle frame; theirs was settled above from the kind of board.
    default:
        break;
    }
    UpdatePuzzleNoti();
    EmergencyAnim();
}

// Does nothing until a daily-puzzle state is registered and has its puzzles. The event then hands
// this screen's button, effect and animation to whoever plays the unlock, so the listener needs no
// knowledge of the screen.
void ScreenInGame::UpdatePuzzleNoti() {
    const IDailyPuzzleState* puzzles = Controllers::Get<IDailyPuzzleState>();
    if (!puzzles || !puzzles->Puzzles()) return;
    ShowPuzzleBadge(notiPuzzle.Get(), *puzzles);
    EventController::RaiseEvent(EVENT_UNLOCK_PUZZLE,
                                EventParam(static_cast<engine::Object*>(this), btnPuzzle.Get(),
                                           unlockPuzzleEffect.Get(), anim.Get()));
}

void ScreenInGame::EmergencyAnim() {
    // Ends a pulse still running before a new one starts, as this is called on every puzzle
    // refresh and two sequences would otherwise pull at the same scale. The new pulse goes from 1
    // to 1.4 and back in 0.8 seconds.
    engine::Tweens::Kill(TWEEN_EMERGENCY, true);
    if (!emergencyCountdown) return;
    engine::Transform* bar = emergencyCountdown->transform();
    bar->SetLocalScale(glm::vec3(1.0f));
    const engine::Handle<EmergencyCountdown> handle(emergencyCountdown);
    auto sequence = engine::Tweens::CreateSequence();
    auto grow = engine::Tweens::DoScale(bar, 1.4f, 0.4f);
    grow->SetEase(engine::Ease::InQuad);
    auto shrink = engine::Tweens::DoScale(bar, 1.0f, 0.4f);
    shrink->SetEase(engine::Ease::InOutQuart);
    sequence->Append(grow);
    sequence->Append(shrink);
    sequence->SetId(TWEEN_EMERGENCY);
    sequence->OnComplete([handle] {
        if (handle) handle->transform()->SetLocalScale(glm::vec3(1.0f));
    });
}

// Swaps the traffic-escape frame for the one of collision variant 2. Under any other variant it
// only hides that frame and leaves UpdatePuzzleUI's choice alone; under variant 2 it overrides
// frameLevel and frameDefault.
void ScreenInGame::UpdateCollisionV2() {
    SetActive(frameLelvelCollisionV2.Get(), false);
    if (Game()->CollisionVer != 2) return;
    const GamePlayGroup* group = PlayGroup();
    SetActive(frameLevel.Get(), group && group->isDriveOut());
    SetActive(frameDefault.Get(), false);
    SetActive(frameLelvelCollisionV2.Get(), group && group->isTraffficEscape());

    const GamePlayMode mode = Mode();
    const PlayerSecret* player = PlayerData();
    // This frame has a single label, so it follows the wording of both labels in SetLevel. The
    // plain case takes the level from the player's data, not from the number given to Init.
    std::string text;
    if (mode == GamePlayMode::DailyChallenge)
        text = " Daily Puzzle " + std::to_string(player->levelDailyChallenge);
    else if (Game()->IsMatchLevel(mode))
        text = "Level " + std::to_string(player->levelMatch);
    else if (mode == GamePlayMode::Hard)
        text = "Hard." + std::to_string(player->levelHard);
    else if (mode == GamePlayMode::Insane)
        text = "Insane." + std::to_string(player->levelInsane);
    else
        text = "Level " + std::to_string(player->level);
    SetText(txtLevelCollisionV2, text);
}

glm::vec2 ScreenInGame::GetGameViewSize() {
    if (!gameView) return {0.0f, 0.0f};
    glm::vec2 size = gameView->rect().size();
    // A size this close to zero means the layout has not run yet, as on the screen's first frame.
    // One forced layout is made and the size read again; it can still be zero if the view really
    // is empty, so callers must be ready for that.
    if (size.x * size.x + size.y * size.y < 1e-10f) {
        RebuildCanvasLayout();
        size = gameView->rect().size();
    }
    return size;
}

// Gives the middle of the game view as a fraction of the display. A view from (0, 400) to (1080,
// 1720) on a 1080 by 1920 display has its centre at (540, 1060), which gives about (0.5, 0.55).
// Without a view or a display the middle of the screen is returned.
glm::vec3 ScreenInGame::GetGameViewCenter() {
    if (!gameView) return {0.5f, 0.5f, 0.0f};
    // The canvas is a screen-space overlay: its space is display pixels once laid out.
    RebuildCanvasLayout();
    const auto corners = gameView->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their average is the centre.
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    const glm::ivec2 display = engine::Camera::displaySize();
    if (display.x <= 0 || display.y <= 0) return {0.5f, 0.5f, 0.0f};
    return {centre.x / static_cast<float>(display.x), centre.y / static_cast<float>(display.y), 0.0f};
}

// Returns the view's edges as fractions of the display: left and low in x and y, right and high in
// z and w, so the last two are not a width and height. The same 400 to 1720 span on a height of
// 1920 gives about 0.21 and 0.90. Without a view or a display it is the full 0 to 1.
glm::vec4 ScreenInGame::GetGameViewViewport() {
    const glm::ivec2 display = engine::Camera::displaySize();
    if (!gameView || display.x <= 0 || display.y <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    RebuildCanvasLayout();
    const auto corners = gameView->GetWorldCorners();
    const glm::vec2 d(display);
    // The smaller and larger values are taken per axis, so the result is ordered whichever way
    // round the two corners come.
    const glm::vec2 lo = glm::min(glm::vec2(corners[0]), glm::vec2(corners[2])) / d;
    const glm::vec2 hi = glm::max(glm::vec2(corners[0]), glm::vec2(corners[2])) / d;
    return {lo.x, lo.y, hi.x, hi.y};
}

void ScreenInGame::RebuildCanvasLayout() {
    engine::UI::Canvas::ForceUpdateCanvases();
}

// Brings in the second skip button on the boards where UpdateUI hides the first: Normal and
// Matching with the match feature on. On others it does nothing, so it can be called without
// checking the mode.
void ScreenInGame::ShowBtnSkip() {
    const GamePlayMode mode = Mode();
    if (!Game()->isHaveMatchGame || (mode != GamePlayMode::Normal && mode != GamePlayMode::Matching)) return;
    if (!btnSkip2) return;
    engine::Transform* button = btnSkip2->transform();
    // The button shrinks to nothing before it is activated, else it would flash at full size for a
    // moment before it grows.
    button->SetLocalScale(glm::vec3(0.0f));
    SetActive(btnSkip2->gameObject(), true);
    SetActive(frameLelvelCollisionV2.Get(), false);
    engine::Tweens::DoScale(button, 1.0f, 0.5f)->SetEase(engine::Ease::OutBack);
}

void ScreenInGame::SetBtnHelperInteractable(bool isInteractable) {
    if (engine::UI::Button* button = ButtonOf(btnHelper)) button->SetInteractable(isInteractable);
    if (engine::UI::Button* button = ButtonOf(btnHint)) button->SetInteractable(isInteractable);
}

void ScreenInGame::UpdateButtonHelper() {
    if (btnHelper) btnHelper->UpdateUI();
    if (btnHint) btnHint->UpdateUI();
}

void ScreenInGame::ActivateAllButton(bool active) {
    engine::UI::SetInteractableRecursive(gameObject(), active, true);
}

// Switches the board and the screen in or out of helicopter targeting: helpers and guide on, all
// buttons off, or the reverse. It clears the game's flag in both directions, so starting must go
// through HandleUsingHelicopter, which sets the flag afterwards.
void ScreenInGame::UsingHelicopter(bool isUsing) {
    if (TrafficEscape::CarsController* cars = TrafficEscapeCars()) cars->ShowHelper(isUsing);
    SetActive(helicopterGuide.Get(), isUsing);
    Game()->isUsingHelicopter = false;
    ActivateAllButton(!isUsing);
}

void ScreenInGame::HandleUsingHelicopter() {
    if (Game()->isUsingHelicopter) return;
    UsingHelicopter(true);
    // Must come after UsingHelicopter, which clears this flag even when it is called with true. In
    // the other order the helicopter would show on the board while the click handlers thought it
    // was not armed.
    Game()->isUsingHelicopter = true;
}

// Either source is enough: the game's flag or the board's own verdict, whichever comes first.
// Without a group only the flag counts.
bool ScreenInGame::IsLevelOver() const {
    const GamePlayGroup* group = PlayGroup();
    return Game()->isGameOver || (group && group->IsGameOver());
}

std::string ScreenInGame::SkipPosition() {
    const GamePlayGroup* group = PlayGroup();
    // The challenge test goes first, so a challenge board is reported as one whatever its mode.
    if (group && group->isChallengeMode()) return SKIP_CHALLENGE;
    if (Mode() == GamePlayMode::Matching) return SKIP_MATCHING;
    return SKIP_NORMAL;
}

void ScreenInGame::OnClickSkip() {
    const Zarvo::Game* game = Game();
    if (game->isInTutorial || game->isUsingHelicopter || IsLevelOver()) return;
    // A press while the ad of an earlier one runs would pay (and skip) a second time.
    if (m_IsSkipAdRunning) return;
    const std::string position = SkipPosition();

    PlayerSecret* player = PlayerData();
    // The ticket is spent before the skip, and this path ends here, so a player with a ticket
    // never sees the ad.
    if (game->isHaveTicket && player->ticket >= 1) {
        player->AddTicket(-1, true);
        Push(TrackingEvent::UseTicket(position));
        OnSkipLevel();
        return;
    }

    const engine::Handle<ScreenInGame> self(this);
    // ShowSkipAd calls this only if the same board is still in play, so the skip needs no further
    // check of the level here.
    ShowSkipAd(position, [self, position] {
        if (!self) return;
        self->OnSkipLevel();
        Push(TrackingEvent::SRAPosition(position));
        Push(TrackingEvent::RewardAdsSkip());
    });
}

// The puzzle skip is paid by an ad only: a held ticket is not used. It raises the skip events
// itself without going through OnSkipLevel, so it never sends that method's drive-out payload.
void ScreenInGame::OnClickSkipPuzzle() {
    const Zarvo::Game* game = Game();
    if (game->isInTutorial || game->isUsingHelicopter || IsLevelOver() || m_IsSkipAdRunning) return;
    ShowSkipAd(SKIP_PUZZLE, [] {
        EventController::RaiseEvent(GameController::LEVEL_SKIP, EventParam());
        EventController::RaiseEvent(GameController::PUSH_HELPER_SKIP, EventParam());
        Push(TrackingEvent::SRAPosition(SKIP_PUZZLE));
        Push(TrackingEvent::RewardAdsSkip());
    });
}

// Runs onWatched once the ad has been watched to its reward, provided the board of the press is
// still playing. m_IsSkipAdRunning is true from the request until either callback, or until the
// hub turns out to run no ad.
void ScreenInGame::ShowSkipAd(const std::string& position, std::function<void()> onWatched) {
    ServicesController* services = Services();
    if (!services) {
        engine::Debug::LogWarning("ScreenInGame.OnClickSkip: no services hub; no ad, no skip");
        return;
    }
    // The hub refuses while any ad runs and would never call back.
    if (services->IsShowingAd()) return;
    // Set before the request, as a reward paid at once runs the callback inside the call and
    // clears the flag there. Setting it afterwards would leave it on and block later skips.
    m_IsSkipAdRunning = true;
    const engine::Handle<ScreenInGame> self(this);
    const int serial = m_LevelSerial;
    services->ShowRewardAds(
        [self, serial, position, onWatched = std::move(onWatched)] {
            if (!self) return;
            // Cleared before the board is checked, so an ad that comes back too late still frees
            // the skip button for the next level.
            self->m_IsSkipAdRunning = false;
            if (!self->IsBoardPlaying(serial)) {
                engine::Debug::LogWarning(
                    "ScreenInGame: the level ended during the ad; nothing is skipped (" + position + ")");
                return;
            }
            onWatched();
        },
        [self] {
            if (self) self->m_IsSkipAdRunning = false;
        },
        true);
    // No ad ready (the hub's notice) or a reward paid at once: nothing runs and nothing will call back.
    if (!services->IsShowingAd()) m_IsSkipAdRunning = false;
}

// The serial catches a new level started during the ad, and the second test catches the same level
// having ended.
bool ScreenInGame::IsBoardPlaying(int levelSerial) const {
    return levelSerial == m_LevelSerial && !IsLevelOver();
}

// Boosters -----------------------------------------------------------------------------------------------

void ScreenInGame::OnClickHelicopter() {
    const Zarvo::Game* game = Game();
    const GamePlayGroup* group = PlayGroup();
    // Without an idle car there is nothing the helicopter could lift, so neither stock nor an ad
    // is spent on it.
    if (game->isInTutorial || IsLevelOver() || !group || !group->IsHaveCarIdle()) return;
    // Armed already: a second press would pay for nothing.
    if (game->isUsingHelicopter || !btnHelper) return;
    // A held booster is used at once. Otherwise the press goes to PayBooster, and the helicopter
    // is armed only when an ad has been watched.
    if (btnHelper->isHaveSkillPoint()) {
        HandleUsingHelicopter();
        EventController::RaiseEvent(GameController::PUSH_HELPER_PLANE, EventParam());
        btnHelper->OnClick(true);
        Push(TrackingEvent::UseHelicopter());
        return;
    }
    const engine::Handle<ScreenInGame> self(this);
    const int serial = m_LevelSerial;
    PayBooster(RewardType::Helicopter, [self, serial] {
        if (self) self->OnHelicopterAdWatched(serial);
    });
}

void ScreenInGame::OnHelicopterAdWatched(int levelSerial) {
    const GamePlayGroup* group = PlayGroup();
    // The checks of the press are made again, since the board may have changed while the ad ran. A
    // reward that cannot be used now goes into stock, so the player keeps what was paid for.
    if (!IsBoardPlaying(levelSerial) || !group || !group->IsHaveCarIdle() || Game()->isUsingHelicopter) {
        CreditBooster(RewardType::Helicopter);
        return;
    }
    HandleUsingHelicopter();
    Push(TrackingEvent::RewardHelicopter());
    EventController::RaiseEvent(GameController::PUSH_HELPER_PLANE, EventParam());
    Push(TrackingEvent::SRAPosition(POSITION_HELICOPTER));
    UpdateButtonHelper();
}

void ScreenInGame::OnClickHint() {
    const Zarvo::Game* game = Game();
    if (game->isInTutorial || IsLevelOver() || !btnHint) return;
    // One hint at a time: a second press while a car is still marked would pay for what is already
    // on the board.
    if (IsHintShowing()) return;
    const GamePlayGroup* group = PlayGroup();
    if (!group || !group->IsHaveCarIdle()) return;
    if (btnHint->isHaveSkillPoint()) {
        // A hint the board cannot give is not spent.
        if (!ShowHintOnBoard()) return;
        EventController::RaiseEvent(GameController::PUSH_HELPER_LIGHTBULB, EventParam());
        btnHint->OnClick(true);
        Push(TrackingEvent::UseHint());
        return;
    }
    const engine::Handle<ScreenInGame> self(this);
    const int serial = m_LevelSerial;
    PayBooster(RewardType::Hint, [self, serial] {
        if (self) self->OnHintAdWatched(serial);
    });
}

void ScreenInGame::OnHintAdWatched(int levelSerial) {
    Push(TrackingEvent::RewardHint());
    // The ad was watched for a hint: one the board cannot give now is kept for later.
    if (!IsBoardPlaying(levelSerial) || IsHintShowing() || !ShowHintOnBoard()) {
        Push(TrackingEvent::SRAPosition(POSITION_HINT));
        CreditBooster(RewardType::Hint);
        return;
    }
    EventController::RaiseEvent(GameController::PUSH_HELPER_LIGHTBULB, EventParam());
    Push(TrackingEvent::SRAPosition(POSITION_HINT));
    UpdateButtonHelper();
}

// Offers the booster in the shop popup when the shop feature, the popup and a row for this reward
// are all there, and otherwise falls back to an ad. onAdWatched belongs to the ad alone: on the
// shop path it is dropped and the popup handles the purchase.
void ScreenInGame::PayBooster(RewardType reward, std::function<void()> onAdWatched) {
    if (Game()->isHaveShopSkill) {
        IBuySkillPopup* popup = Pool::Find<IBuySkillPopup>();
        const ShopConfig* shop = Pool::Find<ShopConfig>();
        const SkillData* row = nullptr;
        if (shop)
            for (const SkillData& data : shop->SkillDatas)
                if (data.RewardType == reward) {
                    // Points at the row inside the shop's list, as the loop variable is a
                    // reference; made a copy, it would be gone after the loop. The first row for
                    // the reward wins.
                    row = &data;
                    break;
                }
        if (popup && row) {
            popup->Open(*row, [] {
                // The buy-gold popup is not in this build: the short gold is told by the gold notice.
                if (PopupWarningGold* notice = UIGroup::PopupWarningGold()) notice->Show();
            });
            return;
        }
        engine::Debug::LogWarning(
            "ScreenInGame: no buy-booster popup or shop row; the booster is paid by an ad");
    }
    ServicesController* services = Services();
    if (!services) {
        engine::Debug::LogWarning("ScreenInGame: no services hub; no ad, no booster");
        return;
    }
    // The hub refuses while any ad runs and would never call back.
    if (services->IsShowingAd()) return;
    // No failure callback is needed: nothing was marked as running, so an ad that is closed early
    // leaves nothing to undo.
    services->ShowRewardAds(std::move(onAdWatched), nullptr, true);
}

// False means no hint was given, either because the board had none or because the board in play
// has no hints. Callers spend nothing in that case.
bool ScreenInGame::ShowHintOnBoard() {
    if (TrafficEscape::CarsController* cars = TrafficEscapeCars()) return cars->ShowHint();
    if (Unpuzzle::UnpuzzleCarsController* cars = UnpuzzleCars()) return cars->ShowHint();
    return false;
}

bool ScreenInGame::IsHintShowing() const {
    // The two boards keep their cars in different lists: this one comes as a pointer that may be
    // null, the other as a reference. Empty handles are passed over in both, as a car may leave
    // the board before its entry does.
    if (const Unpuzzle::UnpuzzleCarsController* board = UnpuzzleCars()) {
        const auto* list = board->ListCars();
        return list && std::any_of(list->begin(), list->end(), [](const engine::Handle<Unpuzzle::Car>& car) {
                   return car && car->isHint();
               });
    }
    const TrafficEscape::CarsController* cars = TrafficEscapeCars();
    if (!cars) return false;
    const auto& list = cars->ListCar();
    return std::any_of(list.begin(), list.end(),
                       [](const engine::Handle<TrafficEscape::Car>& car) { return car && car->isHint(); });
}

void ScreenInGame::CreditBooster(RewardType reward) {
    engine::Debug::Log("ScreenInGame: the booster paid by the ad could not be used now; it is kept in stock");
    // The stock is raised first, then the save is asked for so that it includes the new booster,
    // and last the buttons are refreshed to show it.
    PlayerData()->AddReward(reward, 1);
    EventController::RaiseEvent(SAVE_DATA, EventParam());
    UpdateButtonHelper();
}

void ScreenInGame::OnSkipLevel() {
    const GamePlayGroup* group = PlayGroup();
    // On a drive-out board with the roundabout popup feature, the skip event carries this screen
    // and true; otherwise it is empty. Listeners must accept both forms.
    if (Game()->isHaveRoundaboutPopup && group && group->isDriveOut())
        EventController::RaiseEvent(GameController::LEVEL_SKIP,
                                    EventParam(static_cast<engine::Object*>(this), true));
    else
        EventController::RaiseEvent(GameController::LEVEL_SKIP, EventParam());
    EventController::RaiseEvent(GameController::PUSH_HELPER_SKIP, EventParam());
}

void ScreenInGame::OnClickRestart() {
    const Zarvo::Game* game = Game();
    if (game->isInTutorial || game->isUsingHelicopter) return;
    // Once the level has its outcome its end screen is on the way: a restart now would start a level
    // that screen then covers. And one restart at a time, while its interstitial runs.
    if (game->isGameOver || m_IsRestartPending) return;
    // A running streak (of any length) or a milestone reward at stake asks first, in its own popup.
    if (RetryChecks::AskGiveUpStreak(false)) return;
    if (RetryChecks::AskRetryMilestone()) return;
    // Giving up a Normal level counts as a loss and drops its saved board. This happens before the
    // interstitial, so closing the game during the ad does not bring the old board back.
    if (Mode() == GamePlayMode::Normal) {
        PlayerData()->isLoseLevel = true;
        PlayerData()->ClearSaveLevel();
    }
    Push(TrackingEvent::ClickBtnReplay());

    const engine::Handle<ScreenInGame> self(this);
    auto restart = [self] {
        if (self) self->Restart();
    };
    ServicesController* services = Services();
    if (!services) {
        restart();
        return;
    }
    // Set before the hub is called: if it runs restart at once, Restart clears the flag inside the
    // call, and setting it afterwards would lock out all later restarts.
    m_IsRestartPending = true;
    services->ShowFullAdsWithTime(game->timeDelayFullAds, restart,
                                  [] { Push(TrackingEvent::SFAPosition("replay")); });
}

void ScreenInGame::Restart() {
    m_IsRestartPending = false;
    // A puzzle must be asked for by its level and mode, as NEW_GAME carries neither. The replay
    // event follows in both cases, once the new game has been requested.
    if (IsPuzzleMode()) {
        const GamePlayGroup* group = PlayGroup();
        EventController::RaiseEvent(
            GameController::NEW_GAME_CUSTOM,
            EventParam(static_cast<engine::Object*>(this), group->levelPuzzle, group->gamePlayMode));
    } else {
        EventController::RaiseEvent(GameController::NEW_GAME);
    }
    EventController::RaiseEvent(GameController::PUSH_REPLAY);
}

void ScreenInGame::OnClickPause() {
    const Zarvo::Game* game = Game();
    if (game->isInTutorial || game->isUsingHelicopter) return;
    // A missing interface group or popup only means that nothing opens; the press is still
    // reported.
    if (const UIGroup* ui = UI(); ui && ui->Popups)
        if (Zarvo::PopupSetting* settings = ui->Popups->PopupSetting()) settings->Show();
    Push(TrackingEvent::ClickBtnPause());
}

void ScreenInGame::OnClickPlayEscape() {
    GamePlayGroup* group = PlayGroup();
    if (!group || group->IsGameOver()) return;
    // The mode is written before the event, so whoever starts the new game, and Mode() in this
    // screen, already read the new one.
    group->gamePlayMode = GamePlayMode::Normal;
    EventController::RaiseEvent(GameController::NEW_GAME);
    Push(TrackingEvent::ClickPlayEscape("Main"));
}

void ScreenInGame::OnClickPlayMatching() {
    GamePlayGroup* group = PlayGroup();
    if (!group || group->IsGameOver()) return;
    // As with the escape button, the mode changes first. The check above keeps an ended level from
    // being replaced while its end screen is due.
    group->gamePlayMode = GamePlayMode::Matching;
    EventController::RaiseEvent(GameController::NEW_GAME);
    Push(TrackingEvent::ClickPlayMatch("Main"));
}

void ScreenInGame::LocateScreen() {
    // Registers the screen under its own type, so other code can look it up in the Pool, before
    // the base class does its own part.
    Pool::Set<ScreenInGame>(this);
    ScreenUI::LocateScreen();
}

} // namespace Zarvo
