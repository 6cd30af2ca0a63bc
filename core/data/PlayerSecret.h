#pragma once
// The player profile: level counters per play mode, gold, tickets, booster counts, settings, challenge and
// daily progress, purchase flags and the cars already out of the current board. One instance, held in the
// Pool; DataController loads it from the enciphered store under "PlayerData" and writes it on every save.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/data/ChallengeLevelStatus.h"
#include "core/data/GamePlayMode.h"
#include "core/data/RewardType.h"
#include "core/data/SkillType.h"
#include "core/framework/IData.h"
#include "core/util/DateTime.h"

namespace Zarvo {

class PlayerSecret : public IData {
public:
    static constexpr const char* GOLD_CHANGE = "GOLD_CHANGE";
    static constexpr const char* TICKET_CHANGE = "GamePlay.TICKET_CHANGE";
    static constexpr int PROGRESS_REWARD_FULL = 100;
    static constexpr int DAILY_CHALLENGE_STAGES = 3;
    static constexpr int HARD_LEVEL_OFFSET = 100;
    static constexpr int INSANE_LEVEL_OFFSET = 200;

    PlayerSecret();

    DateTime installDate;                   // first launch, local time
    int64_t lastTickPlayTime = 0;           // ticks of the save before the last one
    int64_t startTickPlayTime = 0;          // ticks of the last save
    std::optional<std::string> lastVersion; // app version at the last launch; none before the first
    int session = 0;                        // launches, raised by 1 at every start
    bool isNoAds = false;
    bool isBoughtStarterPack = false;
    int gold = 0;   // no floor: spending may go below 0
    int ticket = 0; // never below 0
    int level = 1;  // next normal level
    int levelHard = 1;
    int levelInsane = 1;
    int levelHardUnlock = 0; // hard levels unlocked
    int levelInsaneUnlock = 0;
    int levelInsaneStartLevel = 0;
    int levelMatch = 1;
    bool isLoseLevel = false; // the current normal level was retried after a loss
    std::vector<ChallengeLevelStatus> ListLevelHardUnlock;
    std::vector<ChallengeLevelStatus> ListLevelInsaneUnlock;
    bool isFirstTimeUnlockChallenge = false;
    bool isEnterMatchingMode = false;
    std::vector<std::string> lstCarsOut; // cars already out of the partly played board
    int levelTracking = 1;
    int levelMatchTracking = 1;
    int levelFirstTime = 0;
    int levelDriveOutTracking = 1;
    int countPlayLevel = 0;
    int64_t replayCount = 0;
    int64_t useHelperCount = 0;
    int64_t usePlaneCount = 0;
    int64_t useSkipCount = 0;
    int sessionStartLevel = 0;                          // session in which the current level was first played
    std::map<std::string, std::string> dictUserVersion; // A/B version per app version
    bool isHaveVibrate = true;
    bool isHaveEmote = true;
    bool isHaveSound = true;
    int progressRewardEndgame = 0; // end-of-level gift box, 0 to 100
    std::map<SkillType, int> SkillDict;
    bool isFirstTimeNoAds = true;
    bool isFirstTimeGoldPack1 = true;
    bool isFirstTimeGoldPack2 = true;
    bool isFirstTimeGoldPack3 = true;
    bool isFirstTimeGoldPack4 = true;
    bool isFirstTimeGoldPack5 = true;
    bool isFirstTimeGoldPack6 = true;
    bool completedDailyChallenge = false;
    bool giftBoxDailyChallengeClaimed = false;
    int totalGiftBoxDailyChallengeClaimed = 0;
    int levelDailyChallenge = 1; // stage of today's daily challenge, 1 to 3
    int dailyChallengeCount = 0;

    bool IsFirstTime() const { return session == 1; }
    bool isHaveNotiChallenge() const { return isHaveNotiHardChallenge() || isHaveNotiInsaneChallenge(); }
    // Unlocked levels not yet matched by unlocked entries of the list.
    bool isHaveNotiHardChallenge() const;
    bool isHaveNotiInsaneChallenge() const;
    int LevelSessionCount() const { return session - sessionStartLevel + 1; }

    // Adds (or, negative, spends) gold and raises "GOLD_CHANGE".
    void AddGold(int amount);
    // ticket = max(0, ticket + amount); raises "GamePlay.TICKET_CHANGE" when isUpdateTicket.
    void AddTicket(int amount, bool isUpdateTicket);
    // Gold as AddGold; Hint and Helicopter to the booster of the same name (no event); None nothing.
    void AddReward(RewardType type, int amount);
    // Gives every booster kind an entry (0) when it has none.
    void InitSkill();
    int GetNumHelper(SkillType type) const;
    void AddLevel() { ++level; }
    void AddLevelMatch() { ++levelMatch; }
    // Stages go 1, 2, 3; a win at stage 3 completes the day and the stage stays 3.
    void AddLevelDailyChallenge();
    void SetDailyChallengeDataNewDay();
    // A full gift box (100 or more) starts again from 0 before the amount is added.
    void AddProgressRewardEndgame(int amount);
    // Stores abVersion for the app version when forced or when the version has none yet.
    void AddUserVersion(const std::string& version, const std::string& abVersion, bool isForceSet);
    // Moves the last save's time to lastTickPlayTime and stamps this save (never backwards).
    void SaveLastPlayTime();
    // The time of the save before the last one, or now when there was none.
    DateTime GetLastPlayDateTime() const;
    // Highest hard level in the list + 100, 0 for an empty list; insane + 200.
    int GetMaxLevelHard() const;
    int GetMaxLevelInsane() const;
    // Only while the saga map is on, and once per name.
    void AddCarOut(const std::string& carName);
    bool IsCarAlreadyOut(const std::string& carName) const;
    void ClearSaveLevel() { lstCarsOut.clear(); }
    // The saga map is on and a partly played board is saved.
    bool IsHaveSaveLevel() const;

    // For a run that put mode's level counter at startedLevel from outside the game (the command line):
    // that counter, with the counters that go with it, goes back to saved's unless play has moved it on
    // from startedLevel past saved's. Applied to the copy a save writes, so a level played out of turn
    // never lowers progress and a win there raises it only when it is ahead.
    void HoldProgress(GamePlayMode mode, const PlayerSecret& saved, int startedLevel);

    template <class V>

    void Visit(V& v);
};

template <class V>

void PlayerSecret::Visit(V& v) {
    v("installDate", installDate);
    v("lastTickPlayTime", lastTickPlayTime);
    v("startTickPlayTime", startTickPlayTime);
    v("lastVersion", lastVersion);
    v("session", session);
    v("isNoAds", isNoAds);
    v("isBoughtStarterPack", isBoughtStarterPack);
    v("gold", gold);
    v("ticket", ticket);
    v("level", level);
    v("levelHard", levelHard);
    v("levelInsane", levelInsane);
    v("levelHardUnlock", levelHardUnlock);
    v("levelInsaneUnlock", levelInsaneUnlock);
    v("levelInsaneStartLevel", levelInsaneStartLevel);
    v("levelMatch", levelMatch);
    v("isLoseLevel", isLoseLevel);
    v("ListLevelHardUnlock", ListLevelHardUnlock);
    v("ListLevelInsaneUnlock", ListLevelInsaneUnlock);
    v("isFirstTimeUnlockChallenge", isFirstTimeUnlockChallenge);
    v("isEnterMatchingMode", isEnterMatchingMode);
    v("lstCarsOut", lstCarsOut);
    v("levelTracking", levelTracking);
    v("levelMatchTracking", levelMatchTracking);
    v("levelFirstTime", levelFirstTime);
    v("levelDriveOutTracking", levelDriveOutTracking);
    v("countPlayLevel", countPlayLevel);
    v("replayCount", replayCount);
    v("useHelperCount", useHelperCount);
    v("usePlaneCount", usePlaneCount);
    v("useSkipCount", useSkipCount);
    v("sessionStartLevel", sessionStartLevel);
    v("dictUserVersion", dictUserVersion);
    v("isHaveVibrate", isHaveVibrate);
    v("isHaveEmote", isHaveEmote);
    v("isHaveSound", isHaveSound);
    v("progressRewardEndgame", progressRewardEndgame);
    // Keyed by the booster names, "None", "Hint", "Helicopter" in that order; numbers read too.
    v("SkillDict", SkillDict);
    v("isFirstTimeNoAds", isFirstTimeNoAds);
    v("isFirstTimeGoldPack1", isFirstTimeGoldPack1);
    v("isFirstTimeGoldPack2", isFirstTimeGoldPack2);
    v("isFirstTimeGoldPack3", isFirstTimeGoldPack3);
    v("isFirstTimeGoldPack4", isFirstTimeGoldPack4);
    v("isFirstTimeGoldPack5", isFirstTimeGoldPack5);
    v("isFirstTimeGoldPack6", isFirstTimeGoldPack6);
    v("completedDailyChallenge", completedDailyChallenge);
    v("giftBoxDailyChallengeClaimed", giftBoxDailyChallengeClaimed);
    v("totalGiftBoxDailyChallengeClaimed", totalGiftBoxDailyChallengeClaimed);
    v("levelDailyChallenge", levelDailyChallenge);
    v("dailyChallengeCount", dailyChallengeCount);
    v.Get("IsFirstTime", [this] { return IsFirstTime(); });
    v.Get("LevelSessionCount", [this] { return LevelSessionCount(); });
}

} // namespace Zarvo
