/*
 * Gives callers one place to fetch popups by type. Most accessors ask the Pool, while the settings
 * and roundabout popups are picked from lists by a game setting. Both routes end in Reported,
 * which passes the pointer through and logs a miss, so a caller must be ready for null. The record
 * of logged misses lives in the run context, shared by the accessors and ReportMissing.
 */
#include "core/ui/Popups.h"

#include <string>
#include <string_view>
#include <unordered_set>

#include "core/data/Game.h"
#include "core/framework/TypeKey.h"
#include "core/ui/BasePopup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RunContext.h"

namespace Zarvo {

namespace {

// Accessors that have logged a miss in this run: a caller asking every frame logs once.
struct PopupMissesLogged {
    // Holds views, not copies, so each key's characters must outlive the run's record, as string
    // literals do.
    std::unordered_set<std::string_view> accessors;
};

void LogMiss(std::string_view key, const std::string& message) {
    // insert reports true only for a new key, so the second and later misses stay silent.
    if (engine::RunContext::Get<PopupMissesLogged>().accessors.insert(key).second)
        engine::Debug::LogWarning(message);
}

// Logs under the accessor's name but returns null unchanged; the warning does not replace the
// caller's own check.
template <class T> T* Reported(T* found, std::string_view accessor) {
    if (!found)
        LogMiss(accessor, "Popups." + std::string(accessor) + ": no " + std::string(TypeKeyName<T>()) +
                              " in the scene");
    return found;
}

// Asks the Pool on every call and keeps nothing, so a popup registered after a miss can still be
// found.
template <class T> T* Pooled(std::string_view accessor) {
    return Reported(Pool::Find<T>(), accessor);
}

template <class T>
T* Pick(const std::vector<engine::Handle<T>>& list, size_t index, std::string_view accessor) {
    // An index past the end counts as a miss, just like an empty slot, so a short list cannot be
    // read out of bounds.
    return Reported(index < list.size() ? list[index].Get() : nullptr, accessor);
}

} // namespace

// Looks only below this object; a popup placed elsewhere in the scene does not count as open.
bool Popups::isActivePopup() const {
    // Inactive popups are skipped by the search itself, so any hit is open.
    for (BasePopup* popup : gameObject()->GetComponentsInChildren<BasePopup>(false))
        if (popup->gameObject()->activeInHierarchy()) return true;
    return false;
}

Zarvo::PopupSetting* Popups::PopupSetting() const {
    // Entry 0 is the variant without a home and entry 1 the one with it, so the order of the list
    // matters.
    return Pick(ListPopupSetting, Game()->isHaveHome ? 1 : 0, "PopupSetting");
}

Zarvo::PopupRoundabout* Popups::PopupRoundabout() const {
    // Version 1 takes entry 0; every other value, including 0 and 2, takes entry 1.
    return Pick(lstPopupRoundabouts, Game()->roundaboutPopupVer == 1 ? 0 : 1, "PopupRoundabout");
}

// Gives null both for a null object and for one that is not a BasePopup.
BasePopup* Popups::ToBase(engine::Object* object) {
    return dynamic_cast<BasePopup*>(object);
}

void Popups::ReportMissing(std::string_view what) {
    // Shares its keys with the accessors: reporting a name that an accessor has already logged
    // adds no second line.
    LogMiss(what, "Popups: no " + std::string(what) + " in the scene");
}

Zarvo::PopupRemoveAds* Popups::PopupRemoveAds() {
    // The type needs its namespace here, because inside a member body the bare name finds the
    // method of the same name.
    return Pooled<Zarvo::PopupRemoveAds>("PopupRemoveAds");
}
Zarvo::PopupBuyGold* Popups::PopupBuyGold() {
    return Pooled<Zarvo::PopupBuyGold>("PopupBuyGold");
}
Zarvo::PopupBuyTicket* Popups::PopupBuyTicket() {
    return Pooled<Zarvo::PopupBuyTicket>("PopupBuyTicket");
}
Zarvo::PopupBuySkill* Popups::PopupBuySkill() {
    return Pooled<Zarvo::PopupBuySkill>("PopupBuySkill");
}
Zarvo::PopupDailySpin* Popups::PopupDailySpin() {
    return Pooled<Zarvo::PopupDailySpin>("PopupDailySpin");
}
Zarvo::PopupDailyReward* Popups::PopupDailyReward() {
    return Pooled<Zarvo::PopupDailyReward>("PopupDailyReward");
}
Zarvo::PopupDailyChallenge* Popups::PopupDailyChallenge() {
    return Pooled<Zarvo::PopupDailyChallenge>("PopupDailyChallenge");
}
Zarvo::PopupDailyPuzzle* Popups::PopupDailyPuzzle() {
    return Pooled<Zarvo::PopupDailyPuzzle>("PopupDailyPuzzle");
}
Zarvo::PopupChallengeLevel* Popups::PopupChallengeLevel() {
    return Pooled<Zarvo::PopupChallengeLevel>("PopupChallengeLevel");
}
Zarvo::PopupTutorialBarriers* Popups::PopupTutorialBarriers() {
    return Pooled<Zarvo::PopupTutorialBarriers>("PopupTutorialBarriers");
}
Zarvo::PopupTutorialFatalCrash* Popups::PopupTutorialFatalCrash() {
    return Pooled<Zarvo::PopupTutorialFatalCrash>("PopupTutorialFatalCrash");
}
Zarvo::PopupTutorialParking* Popups::PopupTutorialParking() {
    return Pooled<Zarvo::PopupTutorialParking>("PopupTutorialParking");
}
Zarvo::TutorialEmergency* Popups::TutorialEmergency() {
    return Pooled<Zarvo::TutorialEmergency>("TutorialEmergency");
}
Zarvo::PopupTryMatching* Popups::PopupTryMatching() {
    return Pooled<Zarvo::PopupTryMatching>("PopupTryMatching");
}
Zarvo::PopupTutorialMatchLevel* Popups::PopupTutorialMatchLevel() {
    return Pooled<Zarvo::PopupTutorialMatchLevel>("PopupTutorialMatchLevel");
}
Race::PopupLevelRace* Popups::PopupLevelRace() {
    // The key is the bare method name without the namespace, so accessor names must stay distinct
    // across namespaces, or one popup's miss would silence another's.
    return Pooled<Race::PopupLevelRace>("PopupLevelRace");
}
Race::PopupRaceFinished* Popups::PopupRaceFinished() {
    return Pooled<Race::PopupRaceFinished>("PopupRaceFinished");
}
Tolmin::Leaderboard::PopupLeaderboard* Popups::PopupLeaderboard() {
    return Pooled<Tolmin::Leaderboard::PopupLeaderboard>("PopupLeaderboard");
}
Tolmin::Leaderboard::PopupLeaderboardFinished* Popups::PopupLeaderboardFinished() {
    return Pooled<Tolmin::Leaderboard::PopupLeaderboardFinished>("PopupLeaderboardFinished");
}
Tolmin::Leaderboard::PopupDoubleMedal* Popups::PopupDoubleMedal() {
    return Pooled<Tolmin::Leaderboard::PopupDoubleMedal>("PopupDoubleMedal");
}
Tolmin::Leaderboard::PopupEditInfo* Popups::PopupEditInfo() {
    return Pooled<Tolmin::Leaderboard::PopupEditInfo>("PopupEditInfo");
}
Zarvo::PopupWinStreak* Popups::PopupWinStreak() {
    return Pooled<Zarvo::PopupWinStreak>("PopupWinStreak");
}
Zarvo::PopupGiveUpWinStreak* Popups::PopupGiveUpWinStreak() {
    return Pooled<Zarvo::PopupGiveUpWinStreak>("PopupGiveUpWinStreak");
}
Zarvo::PopupCompleteWinStreak* Popups::PopupCompleteWinStreak() {
    return Pooled<Zarvo::PopupCompleteWinStreak>("PopupCompleteWinStreak");
}
Zarvo::PopupRetryMilestone* Popups::PopupRetryMilestone() {
    // When adding an accessor in this pattern, change both the type and the string: the compiler
    // checks only the type, and a copied string would log the miss under the wrong name.
    return Pooled<Zarvo::PopupRetryMilestone>("PopupRetryMilestone");
}

} // namespace Zarvo
