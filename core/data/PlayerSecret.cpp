/*
 * Changes the player profile and answers questions derived from it. Most methods only edit fields
 * in memory; gold and, on request, ticket changes also raise an event after the new value is in
 * place. The rules that span several fields are kept here: daily stages, the gift box, save times
 * and the cars of a partly played board. Nothing here writes to storage.
 */
#include "core/data/PlayerSecret.h"

#include <algorithm>
#include <utility>

#include "core/data/Game.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/Log.h"

namespace Zarvo {
namespace {

// Unlocked levels announced by the counter but not yet marked unlocked in the list.
bool HasNewUnlock(const std::vector<ChallengeLevelStatus>& list, int unlockCount) {
    // A counter of 0 means no notice, even if the list holds unlocked entries.
    if (unlockCount == 0) return false;
    const auto unlocked =
        std::count_if(list.begin(), list.end(), [](const ChallengeLevelStatus& s) { return s.isUnlock; });
    // A difference in either direction counts: a counter of 3 with 2 marked entries gives true,
    // and so does 3 with 4.
    return unlocked != unlockCount;
}

int MaxLevel(const std::vector<ChallengeLevelStatus>& list, int offset) {
    // An empty list gives plain 0 without the offset, and must leave here because max_element
    // would return end(). Locked entries count too: levels 4, 12 and 9 with offset 100 give 112.
    if (list.empty()) return 0;
    const auto it = std::max_element(
        list.begin(), list.end(),
        [](const ChallengeLevelStatus& a, const ChallengeLevelStatus& b) { return a.level < b.level; });
    return it->level + offset;
}

bool SagaMapOn() {
    return Pool::Get<Game>()->isHaveSagaMap;
}

} // namespace

PlayerSecret::PlayerSecret() : installDate(DateTime::Now()) {}

bool PlayerSecret::isHaveNotiHardChallenge() const {
    return HasNewUnlock(ListLevelHardUnlock, levelHardUnlock);
}

bool PlayerSecret::isHaveNotiInsaneChallenge() const {
    return HasNewUnlock(ListLevelInsaneUnlock, levelInsaneUnlock);
}

void PlayerSecret::AddGold(int amount) {
    gold += amount;
    EventController::RaiseEvent(GOLD_CHANGE, EventParam());
}

void PlayerSecret::AddTicket(int amount, bool isUpdateTicket) {
    // Spending more than is held is cut off at 0: 2 tickets with amount -5 leave 0, not a debt.
    ticket = std::max(0, ticket + amount);
    if (isUpdateTicket) EventController::RaiseEvent(TICKET_CHANGE, EventParam());
}

void PlayerSecret::AddReward(RewardType type, int amount) {
    switch (type) {
    case RewardType::Gold:
        AddGold(amount);
        break;
    // Same names, different numbers: a reward becomes the booster of its name.
    case RewardType::Hint:
        SkillDict[SkillType::Hint] += amount;
        break;
    case RewardType::Helicopter:
        SkillDict[SkillType::Helicopter] += amount;
        break;
    case RewardType::None:
        break;
    }
}

void PlayerSecret::InitSkill() {
    // try_emplace leaves existing counts alone, so this can run again on a loaded profile. The
    // SkillType{} argument only selects the overload.
    for (const auto& entry : EnumEntries(SkillType{}))
        SkillDict.try_emplace(entry.value, 0);
}

int PlayerSecret::GetNumHelper(SkillType type) const {
    const auto it = SkillDict.find(type);
    return it == SkillDict.end() ? 0 : it->second;
}

void PlayerSecret::AddLevelDailyChallenge() {
    const int next = levelDailyChallenge + 1;
    // Tested before the clamp, which would hide it: from stage 3 next is 4, the day is completed
    // and the stage is set back to 3.
    if (next == DAILY_CHALLENGE_STAGES + 1) completedDailyChallenge = true;
    levelDailyChallenge = std::clamp(next, 1, DAILY_CHALLENGE_STAGES);
}

void PlayerSecret::SetDailyChallengeDataNewDay() {
    completedDailyChallenge = false;
    giftBoxDailyChallengeClaimed = false;
    levelDailyChallenge = 1;
    ++dailyChallengeCount;
}

void PlayerSecret::HoldProgress(GamePlayMode mode, const PlayerSecret& saved, int startedLevel) {
    // With 20 saved and a start at 5, a win gives 6, which is not past 20, so 20 returns. With a
    // start at 30, an unwon 30 also goes back to 20, but a win to 31 stays. A start equal to the
    // saved level is ordinary play and nothing is held.
    const auto held = [startedLevel](int current, int before) {
        return startedLevel != before && (current <= before || current == startedLevel);
    };
    switch (mode) {
    case GamePlayMode::Normal:
        if (!held(level, saved.level)) return;
        // These fields go back together, since the tracking values and the cars already out
        // describe the saved level's board and would not fit another one.
        level = saved.level;
        levelTracking = saved.levelTracking;
        levelFirstTime = saved.levelFirstTime;
        countPlayLevel = saved.countPlayLevel;
        sessionStartLevel = saved.sessionStartLevel;
        isLoseLevel = saved.isLoseLevel;
        lstCarsOut = saved.lstCarsOut;
        break;
    case GamePlayMode::Hard:
        if (held(levelHard, saved.levelHard)) levelHard = saved.levelHard;
        break;
    case GamePlayMode::Insane:
        if (held(levelInsane, saved.levelInsane)) levelInsane = saved.levelInsane;
        break;
    case GamePlayMode::Matching:
        if (!held(levelMatch, saved.levelMatch)) return;
        levelMatch = saved.levelMatch;
        levelMatchTracking = saved.levelMatchTracking;
        break;
    case GamePlayMode::DailyChallenge:
        if (held(levelDailyChallenge, saved.levelDailyChallenge))
            levelDailyChallenge = saved.levelDailyChallenge;
        break;
    default:
        // The daily-puzzle modes keep their level outside the profile.
        break;
    }
}

void PlayerSecret::AddProgressRewardEndgame(int amount) {
    // The reset waits for the next call, so a full box stays readable until then. 90 plus 20 stays
    // at 110; adding 20 more gives 20, and the surplus 10 is dropped.
    if (progressRewardEndgame >= PROGRESS_REWARD_FULL) progressRewardEndgame = 0;
    progressRewardEndgame += amount;
}

void PlayerSecret::AddUserVersion(const std::string& version, const std::string& abVersion, bool isForceSet) {
    if (isForceSet)
        dictUserVersion.insert_or_assign(version, abVersion);
    else
        dictUserVersion.try_emplace(version, abVersion);
}

void PlayerSecret::SaveLastPlayTime() {
    // The old stamp must be moved before it is overwritten. With 100 and 200 stored and the clock
    // at 300, the pair becomes 200 and 300; if the clock then falls to 150, both become 300.
    lastTickPlayTime = std::max(lastTickPlayTime, startTickPlayTime);
    startTickPlayTime = std::max(lastTickPlayTime, DateTime::Now().Ticks());
}

DateTime PlayerSecret::GetLastPlayDateTime() const {
    // After the very first save lastTickPlayTime is still 0, so the current time is returned then
    // too.
    return lastTickPlayTime != 0 ? DateTime(lastTickPlayTime, DateTimeKind::Local) : DateTime::Now();
}

int PlayerSecret::GetMaxLevelHard() const {
    return MaxLevel(ListLevelHardUnlock, HARD_LEVEL_OFFSET);
}

int PlayerSecret::GetMaxLevelInsane() const {
    return MaxLevel(ListLevelInsaneUnlock, INSANE_LEVEL_OFFSET);
}

void PlayerSecret::AddCarOut(const std::string& carName) {
    // Each name is kept once, in the order the cars left; with the saga map off the list does not
    // grow.
    if (!SagaMapOn() || IsCarAlreadyOut(carName)) return;
    lstCarsOut.push_back(carName);
}

bool PlayerSecret::IsCarAlreadyOut(const std::string& carName) const {
    return std::find(lstCarsOut.begin(), lstCarsOut.end(), carName) != lstCarsOut.end();
}

bool PlayerSecret::IsHaveSaveLevel() const {
    return SagaMapOn() && !lstCarsOut.empty();
}

} // namespace Zarvo
