#pragma once
// Hands out the popups by type and tells whether any popup is open; the countdowns stand still while one
// is. Each popup puts itself into the Pool under its own type when the UI group registers the screens
// (ScreenUI::LocateScreen), so these accessors need no definition of the types they return: a popup whose
// feature is not in this build reads as null, and the first such miss of each accessor in a run is logged.
//
//   PopupSetting()      the settings (pause) popup of a running level: the second of ListPopupSetting
//                       with the home feature on, else the first
//   PopupHomeSetting    the settings popup the home screens open
//   PopupRoundabout()   the drive-out skip offer of the current version
//   AsBase<T>()         the popup registered under T as the base popup it is, to show or hide it from a
//                       room that does not see T
#include <string_view>
#include <vector>

#include "core/framework/Pool.h"
#include "core/framework/TypeKey.h"
#include "core/framework/_BaseBehaviour.h"
#include "engine/Handle.h"

namespace Zarvo {

class BasePopup;
class PopupSetting;
class PopupRoundabout;
class PopupRemoveAds;
class PopupBuyGold;
class PopupBuyTicket;
class PopupBuySkill;
class PopupDailySpin;
class PopupDailyReward;
class PopupDailyChallenge;
class PopupDailyPuzzle;
class PopupChallengeLevel;
class PopupTutorialBarriers;
class PopupTutorialFatalCrash;
class PopupTutorialParking;
class TutorialEmergency;
class PopupTryMatching;
class PopupTutorialMatchLevel;
class PopupWinStreak;
class PopupGiveUpWinStreak;
class PopupCompleteWinStreak;
class PopupRetryMilestone;
namespace Race {
class PopupLevelRace;
class PopupRaceFinished;
} // namespace Race
namespace Tolmin::Leaderboard {
class PopupLeaderboard;
class PopupLeaderboardFinished;
class PopupDoubleMedal;
class PopupEditInfo;
} // namespace Tolmin::Leaderboard

class Popups : public _BaseBehaviour {
public:
    // Editor fields.
    engine::Handle<Zarvo::PopupSetting> PopupHomeSetting;
    std::vector<engine::Handle<Zarvo::PopupSetting>> ListPopupSetting; // without, then with the home button
    std::vector<engine::Handle<Zarvo::PopupRoundabout>> lstPopupRoundabouts;

    // Some BasePopup below this object is active in the hierarchy.
    bool isActivePopup() const;

    // Chosen by the game-state record's switches; null when the list lacks that entry.
    Zarvo::PopupSetting* PopupSetting() const;
    Zarvo::PopupRoundabout* PopupRoundabout() const;

    static Zarvo::PopupRemoveAds* PopupRemoveAds();
    static Zarvo::PopupBuyGold* PopupBuyGold();
    static Zarvo::PopupBuyTicket* PopupBuyTicket();
    static Zarvo::PopupBuySkill* PopupBuySkill();
    static Zarvo::PopupDailySpin* PopupDailySpin();
    static Zarvo::PopupDailyReward* PopupDailyReward();
    static Zarvo::PopupDailyChallenge* PopupDailyChallenge();
    static Zarvo::PopupDailyPuzzle* PopupDailyPuzzle();
    static Zarvo::PopupChallengeLevel* PopupChallengeLevel();
    static Zarvo::PopupTutorialBarriers* PopupTutorialBarriers();
    static Zarvo::PopupTutorialFatalCrash* PopupTutorialFatalCrash();
    static Zarvo::PopupTutorialParking* PopupTutorialParking();
    static Zarvo::TutorialEmergency* TutorialEmergency();
    static Zarvo::PopupTryMatching* PopupTryMatching();
    static Zarvo::PopupTutorialMatchLevel* PopupTutorialMatchLevel();
    static Race::PopupLevelRace* PopupLevelRace();
    static Race::PopupRaceFinished* PopupRaceFinished();
    static Tolmin::Leaderboard::PopupLeaderboard* PopupLeaderboard();
    static Tolmin::Leaderboard::PopupLeaderboardFinished* PopupLeaderboardFinished();
    static Tolmin::Leaderboard::PopupDoubleMedal* PopupDoubleMedal();
    static Tolmin::Leaderboard::PopupEditInfo* PopupEditInfo();
    static Zarvo::PopupWinStreak* PopupWinStreak();
    static Zarvo::PopupGiveUpWinStreak* PopupGiveUpWinStreak();
    // A plain screen, not a popup.
    static Zarvo::PopupCompleteWinStreak* PopupCompleteWinStreak();
    static Zarvo::PopupRetryMilestone* PopupRetryMilestone();

    template <class T> static BasePopup* AsBase() {
        BasePopup* popup = ToBase(Pool::FindObject<T>());
        if (!popup) ReportMissing(TypeKeyName<T>());
        return popup;
    }
    static BasePopup* ToBase(engine::Object* object);

private:
    // Logs the first miss of each name in a run.
    static void ReportMissing(std::string_view what);
};

} // namespace Zarvo
