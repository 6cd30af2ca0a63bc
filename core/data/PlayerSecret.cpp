#include "core/data/PlayerSecret.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "core/data/Game.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/Log.h"

namespace Zarvo {
namespace {

constexpr std::array<std::pair<SkillType, const char*>, 3> SKILL_NAMES{{
    {SkillType::None, "None"},
    {SkillType::Hint, "Hint"},
    {SkillType::Helicopter, "Helicopter"},
}};

const char* SkillName(SkillType type) {
    for (const auto& [value, name] : SKILL_NAMES)
        if (value == type) return name;
    return nullptr;
}

// A booster by name (letter case ignored) or by number; nothing for anything else.
std::optional<SkillType> SkillFromText(std::string_view text) {
    for (const auto& [value, name] : SKILL_NAMES) {
        const std::string_view n(name);
        if (n.size() == text.size() && std::equal(n.begin(), n.end(), text.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return value;
    }
    int number = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), number);
    if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return static_cast<SkillType>(number);
    return std::nullopt;
}

// Unlocked levels announced by the counter but not yet marked unlocked in the list.
bool HasNewUnlock(const std::vector<ChallengeLevelStatus>& list, int unlockCount) {
    if (unlockCount == 0) return false;
    const auto unlocked =
        std::count_if(list.begin(), list.end(), [](const ChallengeLevelStatus& s) { return s.isUnlock; });
    return unlocked != unlockCount;
}

int MaxLevel(const std::vector<ChallengeLevelStatus>& list, int offset) {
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
    for (const auto& [type, name] : SKILL_NAMES)
        SkillDict.try_emplace(type, 0);
}

int PlayerSecret::GetNumHelper(SkillType type) const {
    const auto it = SkillDict.find(type);
    return it == SkillDict.end() ? 0 : it->second;
}

void PlayerSecret::AddLevelDailyChallenge() {
    const int next = levelDailyChallenge + 1;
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
    const auto held = [startedLevel](int current, int before) {
        return startedLevel != before && (current <= before || current == startedLevel);
    };
    switch (mode) {
    case GamePlayMode::Normal:
        if (!held(level, saved.level)) return;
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
    lastTickPlayTime = std::max(lastTickPlayTime, startTickPlayTime);
    startTickPlayTime = std::max(lastTickPlayTime, DateTime::Now().Ticks());
}

DateTime PlayerSecret::GetLastPlayDateTime() const {
    return lastTickPlayTime != 0 ? DateTime(lastTickPlayTime, DateTimeKind::Local) : DateTime::Now();
}

int PlayerSecret::GetMaxLevelHard() const {
    return MaxLevel(ListLevelHardUnlock, HARD_LEVEL_OFFSET);
}

int PlayerSecret::GetMaxLevelInsane() const {
    return MaxLevel(ListLevelInsaneUnlock, INSANE_LEVEL_OFFSET);
}

void PlayerSecret::AddCarOut(const std::string& carName) {
    if (!SagaMapOn() || IsCarAlreadyOut(carName)) return;
    lstCarsOut.push_back(carName);
}

bool PlayerSecret::IsCarAlreadyOut(const std::string& carName) const {
    return std::find(lstCarsOut.begin(), lstCarsOut.end(), carName) != lstCarsOut.end();
}

bool PlayerSecret::IsHaveSaveLevel() const {
    return SagaMapOn() && !lstCarsOut.empty();
}

std::map<std::string, int> PlayerSecret::SkillDictText() const {
    std::map<std::string, int> text;
    for (const auto& [type, count] : SkillDict) {
        if (const char* name = SkillName(type))
            text.insert_or_assign(name, count);
        else
            text.insert_or_assign(std::to_string(static_cast<int>(type)), count);
    }
    return text;
}

void PlayerSecret::SetSkillDictText(const std::map<std::string, int>& text) {
    SkillDict.clear();
    for (const auto& [name, count] : text) {
        if (const std::optional<SkillType> type = SkillFromText(name))
            SkillDict.insert_or_assign(*type, count);
        else
            engine::Debug::LogWarning("PlayerSecret: SkillDict entry \"" + name +
                                      "\" names no booster; skipped");
    }
}

} // namespace Zarvo
