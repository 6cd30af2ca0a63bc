#pragma once
// The game-state record of the running app: the state of the level being played and the feature switches
// (isHave...) and variant numbers (...Ver) that the dated A/B tests set. Never saved: the A/B test
// controller replaces the pooled instance with a fresh one at start-up and on every re-application, so
// code reaches it through the accessor at each use and keeps no reference.
//
// Visit lists every field by name in declared order: the JSON text form, and the developer field editor
// (which edits the bool, int and float fields and skips the date-times and the reward record).
#include <optional>

#include "core/data/GamePlayMode.h"
#include "core/data/RoundaboutRewardConfig.h"
#include "core/framework/IData.h"
#include "core/util/DateTime.h"

namespace Zarvo {

class Game : public IData {
public:
    Game() = default;

    bool isDebugReset = false;     // saving is off for the rest of the run (developer reset)
    int emptyData = 0;             // carries nothing; listed in the developer editor only
    int abVersion = 0;             // A/B test date applied last
    bool isGameOver = false;       // the current level has ended and its end was handled once
    float timeDelayFullAds = 0.0f; // interstitial cool-down in seconds; 30 after every A/B application
    DateTime timeStartLevel;       // local clock time the current level started
    DateTime timeEndLevel;         // local clock time the current level ended
    std::optional<RoundaboutRewardData> roundaboutRewardData; // the drive-out skip offer's reward
    bool isSkipReward = false;                                // skipped with the roundabout reward forfeited
    bool isUsingHelicopter = false; // the helicopter booster is armed for the next tap
    bool isHaveObstacle = false;
    bool isCarCrashLose = false; // carries nothing; listed in the developer editor only
    bool isHaveSetting = false;
    bool isInTutorial = false; // a tutorial hand shows: in-game buttons ignore presses
    int difficultyVer = 1;     // 3: no drive-out levels
    bool isHaveRewardEndGame = false;
    bool isHaveShop = false;
    bool isHavePedestrian = false;
    int obstacleVer = 1;
    int roundaboutVer = 1;
    bool isHaveHome = false;
    bool isHaveNoAds = false;
    int spinCheatReward = -1; // developer override of the daily spin's result; -1: none
    int SfaVer = 1;           // interstitial placement rule set, 1 to 4
    bool isHaveTrafficLight = false;
    bool isHaveShopSkill = false;
    bool isHaveChallenge = false;
    bool isHavePuzzle = false;
    int CollisionVer = 1; // 2: a collision ends the level at once and there is no move budget
    bool isHaveRoundaboutPopup = false;
    int roundaboutPopupVer = 1;
    bool isHaveTicket = false;
    bool isHaveFreeDailyTicket = false;
    bool isHaveRating = false;
    bool isHaveMatchGame = false;
    bool isHaveDailyPuzzle = false;
    bool isHaveBossLevelMatch2 = false;
    bool isHavePacks = false;
    bool isHaveLevelRace = false;
    bool isHaveLeaderboard = false;
    bool isHaveMilestone = false;
    bool isHaveSagaMap = false; // the saga map is home; a partly played level survives a restart
    int sagaVer = 1;
    bool isHaveLoseOffer = true;
    bool isHaveWinStreak = false;
    bool isHaveTimerDriveOut = false;
    bool isHaveSuggestNoads = false;
    bool isHaveEvent = true;
    bool isHaveFreeSkillAds = false;
    bool isHaveDailyReward = false;

    // A match level: the match feature is on and the play-mode group plays the Matching mode.
    bool IsMatchLevel(GamePlayMode gamePlayMode) const;

    void SetTimeStartLevel();
    void SetTimeEndLevel();
    // Whole seconds from the level's start to its end, truncated toward zero; negative when the clock
    // was turned back. Clamped to the int range (an end stamped without a start spans millennia).
    int TimeFinishLevel() const;

    template <class V> void Visit(V& v) {
        v("isDebugReset", isDebugReset);
        v("emptyData", emptyData);
        v("abVersion", abVersion);
        v("isGameOver", isGameOver);
        v("timeDelayFullAds", timeDelayFullAds);
        v("timeStartLevel", timeStartLevel);
        v("timeEndLevel", timeEndLevel);
        v("roundaboutRewardData", roundaboutRewardData);
        v("isSkipReward", isSkipReward);
        v("isUsingHelicopter", isUsingHelicopter);
        v("isHaveObstacle", isHaveObstacle);
        v("isCarCrashLose", isCarCrashLose);
        v("isHaveSetting", isHaveSetting);
        v("isInTutorial", isInTutorial);
        v("difficultyVer", difficultyVer);
        v("isHaveRewardEndGame", isHaveRewardEndGame);
        v("isHaveShop", isHaveShop);
        v("isHavePedestrian", isHavePedestrian);
        v("obstacleVer", obstacleVer);
        v("roundaboutVer", roundaboutVer);
        v("isHaveHome", isHaveHome);
        v("isHaveNoAds", isHaveNoAds);
        v("spinCheatReward", spinCheatReward);
        v("SfaVer", SfaVer);
        v("isHaveTrafficLight", isHaveTrafficLight);
        v("isHaveShopSkill", isHaveShopSkill);
        v("isHaveChallenge", isHaveChallenge);
        v("isHavePuzzle", isHavePuzzle);
        v("CollisionVer", CollisionVer);
        v("isHaveRoundaboutPopup", isHaveRoundaboutPopup);
        v("roundaboutPopupVer", roundaboutPopupVer);
        v("isHaveTicket", isHaveTicket);
        v("isHaveFreeDailyTicket", isHaveFreeDailyTicket);
        v("isHaveRating", isHaveRating);
        v("isHaveMatchGame", isHaveMatchGame);
        v("isHaveDailyPuzzle", isHaveDailyPuzzle);
        v("isHaveBossLevelMatch2", isHaveBossLevelMatch2);
        v("isHavePacks", isHavePacks);
        v("isHaveLevelRace", isHaveLevelRace);
        v("isHaveLeaderboard", isHaveLeaderboard);
        v("isHaveMilestone", isHaveMilestone);
        v("isHaveSagaMap", isHaveSagaMap);
        v("sagaVer", sagaVer);
        v("isHaveLoseOffer", isHaveLoseOffer);
        v("isHaveWinStreak", isHaveWinStreak);
        v("isHaveTimerDriveOut", isHaveTimerDriveOut);
        v("isHaveSuggestNoads", isHaveSuggestNoads);
        v("isHaveEvent", isHaveEvent);
        v("isHaveFreeSkillAds", isHaveFreeSkillAds);
        v("isHaveDailyReward", isHaveDailyReward);
    }
};

} // namespace Zarvo
