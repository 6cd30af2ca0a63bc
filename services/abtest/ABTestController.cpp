/*
 * Works out which feature switches a player's A/B test leaves on and writes them into a fresh Game
 * record. The start step and the developer pickers choose a test, store what changed, and meet in
 * the private ApplyAbTest, which reads the variant back. There the test's date is weighed against
 * the override dates to decide which actions of one static table run, results first and the update
 * last. Dates are plain yyyymmdd ints, so comparing them puts tests in time order.
 */
#include "services/abtest/ABTestController.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/data/DataController.h"
#include "core/data/Game.h"
#include "core/data/IDataService.h"
#include "core/data/PlayerSecret.h"
#include "core/framework/Controllers.h"
#include "core/framework/EventController.h"
#include "core/framework/Pool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "services/ServicesController.h"
#include "services/abtest/AnalyticABTestModule.h"

namespace Zarvo {

namespace {

// One test at one variant: its date and the version number of that variant.
struct AbTestDate {
    // Borrowed: the list or local copy it points into must outlive this value.
    const ABTestConfig* config = nullptr;
    int date = 0;
    int version = 0;

    // Variant 1 named "AB_20240404_v3" gives date 20240404 and version 3, not 1.
    static AbTestDate Of(const ABTestConfig& config, int abValue) {
        return AbTestDate{&config, config.Date(), config.GetVersion(abValue)};
    }
    std::string FullVersion() const { return config->KeyName + "_v" + std::to_string(version); }
    // With an override date, tests up to and including it count as finished, even those newer than
    // the current test. Without one, only tests older than the current one do.
    bool IsApplyResult(const AbTestDate& current, int overrideDate) const {
        if (overrideDate >= 0 && overrideDate >= date) return true;
        return date < current.date;
    }
    // OverrideDate never returns a date before this test's own, so this holds only when it found
    // none (-1) or found the test's own date.
    bool IsApplyUpdate(int overrideDate) const { return date >= overrideDate; }
    // The newest override date from this test's date up to the active test's whose override applies
    // (every rule of the table is absent, so the first date in range decides); -1 when none.
    int OverrideDate(const AbTestDate& active, const std::vector<int>& overrides,
                     const std::map<int, bool>& applyOverride) const {
        for (const int d : overrides) {
            // Both ends are in range. The dates must come newest first, since the first one that
            // passes is returned.
            if (d < date || d > active.date) continue;
            // A date missing from the map counts as applying; an entry of false sends the search
            // on to the next older date.
            if (const auto it = applyOverride.find(d); it != applyOverride.end() && !it->second) continue;
            return d;
        }
        return -1;
    }
};

using ResultAction = std::function<void(Game&)>;
using UpdateAction = std::function<void(Game&, int)>;

// What one test date does to the Game: result sets the state left once the test is over, update
// the state for a player still in it. Both must be callable, as calling an empty std::function
// throws; hence the do-nothing lambdas in the table.
struct DatedActions {
    ResultAction result;
    UpdateAction update;
};

// Set SfaVer before this call: with sfaVer 3 and delay 90, a Game at SfaVer 3 gets 90 and one at
// SfaVer 1 goes back to 30.
void SetSfaDelay(Game& g, int sfaVer, float delay) {
    g.timeDelayFullAds = g.SfaVer == sfaVer ? delay : 30.0f;
}

// Built on the first call and shared from then on. The actions only assign, so when several touch
// one field, the last one run wins. A date without an entry here changes nothing.
const std::map<int, DatedActions>& Actions() {
    static const std::map<int, DatedActions> s_Actions = [] {
        std::map<int, DatedActions> a;
        const ResultAction none = [](Game&) {};
        const UpdateAction noUpdate = [](Game&, int) {};
        // Only variant 1 gets the first value, so pick(1, 2, 1) is 2 and pick(0, 2, 1) is 1.
        const auto pick = [](int v, int ifOne, int otherwise) { return v == 1 ? ifOne : otherwise; };
        a[20231130] = {none, noUpdate};
        a[20231212] = {none, [](Game& g, int v) { g.isHaveSetting = v == 1; }};
        a[20231219] = {[](Game& g) { g.isHaveSetting = true; },
                       [pick](Game& g, int v) { g.difficultyVer = pick(v, 2, 1); }};
        a[20231222] = {[](Game& g) { g.difficultyVer = 2; },
                       [](Game& g, int v) {
                           g.isHaveShop = v == 1;
                           g.isHaveRewardEndGame = v == 1;
                           g.difficultyVer = 2;
                       }};
        a[20231223] = {[](Game& g) {
                           g.isHaveShop = true;
                           g.isHaveRewardEndGame = true;
                           g.difficultyVer = 2;
                           g.isHaveSetting = true;
                       },
                       noUpdate};
        a[20231226] = {[](Game& g) { g.isHaveObstacle = true; },
                       [](Game& g, int v) { g.isHaveObstacle = v == 1; }};
        a[20240103] = {[](Game& g) {
                           g.isHaveShop = true;
                           g.isHaveRewardEndGame = true;
                       },
                       noUpdate};
        a[20240104] = {[](Game& g) { g.isHaveObstacle = true; }, noUpdate};
        a[20240105] = {[](Game& g) { g.isHavePedestrian = true; },
                       [](Game& g, int v) { g.isHavePedestrian = v == 1; }};
        a[20240119] = {none, [pick](Game& g, int v) { g.obstacleVer = pick(v, 2, 1); }};
        a[20240124] = {[](Game& g) { g.isHavePedestrian = true; },
                       [pick](Game& g, int v) { g.roundaboutVer = pick(v, 2, 1); }};
        // Later dates reuse this with a fixed variant of 1, which turns both switches on. They
        // capture a copy, since this local is gone once the table is built.
        const UpdateAction update20240126 = [](Game& g, int v) {
            g.isHaveHome = v == 1;
            g.isHaveNoAds = v == 1;
        };
        a[20240126] = {none, update20240126};
        a[20240131] = {[](Game& g) {
                           g.isHaveNoAds = true;
                           g.isHaveHome = true;
                           g.obstacleVer = 2;
                       },
                       [](Game& g, int v) {
                           g.isHaveHome = v == 1;
                           g.obstacleVer = 2;
                       }};
        // Only SfaVer and the delay depend on the variant: 2 and 90 for variant 1, else 1 and 30.
        // The switches of 20240126 are turned on for both, as that date's own result sets nothing.
        a[20240201] = {none, [pick, update20240126](Game& g, int v) {
                           g.SfaVer = pick(v, 2, 1);
                           g.timeDelayFullAds = v == 1 ? 90.0f : 30.0f;
                           update20240126(g, 1);
                           g.obstacleVer = 2;
                       }};
        a[20240202] = {none, [](Game& g, int v) { g.isHaveTrafficLight = v == 1; }};
        a[20240207] = {[update20240126](Game& g) { update20240126(g, 1); },
                       [](Game& g, int v) { g.isHaveShopSkill = v == 1; }};
        a[20240216] = {[](Game& g) {
                           g.isHaveShopSkill = true;
                           g.isHaveShop = true;
                           g.isHaveTrafficLight = true;
                           g.obstacleVer = 2;
                       },
                       noUpdate};
        a[20240220] = {[](Game& g) {
                           g.isHaveShopSkill = true;
                           g.isHaveShop = true;
                           g.isHaveTrafficLight = true;
                       },
                       [](Game& g, int v) { g.isHaveChallenge = v == 1; }};
        a[20240221] = {none, [pick](Game& g, int v) { g.difficultyVer = pick(v, 3, 2); }};
        a[20240227] = {none, [pick](Game& g, int v) {
                           g.SfaVer = pick(v, 3, 1);
                           SetSfaDelay(g, 3, 90.0f);
                       }};
        a[20240306] = {none, [pick](Game& g, int v) {
                           g.isHaveChallenge = true;
                           g.SfaVer = pick(v, 4, 1);
                           SetSfaDelay(g, 4, 60.0f);
                       }};
        a[20240308] = {[](Game& g) { g.isHaveChallenge = true; },
                       [](Game& g, int v) {
                           g.isHavePuzzle = v == 1;
                           g.isHaveChallenge = true;
                       }};
        const UpdateAction update20240318 = [pick](Game& g, int v) {
            g.CollisionVer = pick(v, 2, 1);
            g.isHaveChallenge = true;
        };
        a[20240318] = {none, update20240318};
        a[20240320] = {[](Game& g) {
                           g.isHaveChallenge = true;
                           g.SfaVer = 4;
                           g.timeDelayFullAds = 60.0f;
                       },
                       noUpdate};
        a[20240331] = {none, [](Game& g, int v) { g.isHaveRoundaboutPopup = v == 1; }};
        a[20240401] = {[update20240318](Game& g) { update20240318(g, 1); }, noUpdate};
        a[20240404] = {none, [pick](Game& g, int v) { g.CollisionVer = pick(v, 2, 1); }};
        // The result leaves isHaveTicket alone, so later dates that need it set it themselves.
        a[20240410] = {[](Game& g) { g.isHaveRating = true; },
                       [](Game& g, int v) {
                           g.isHaveRating = true;
                           g.isHaveTicket = true;
                           g.isHaveMatchGame = v == 1;
                       }};
        // Puts SfaVer and the delay back to 1 and 30 after the result of 20240320 set 4 and 60.
        // That works only when 20240320 stands earlier in the list, because results run in list
        // order.
        a[20240411] = {[](Game& g) {
                           g.isHaveTicket = true;
                           g.CollisionVer = 2;
                           g.isHaveRoundaboutPopup = true;
                           g.roundaboutPopupVer = 2;
                           g.SfaVer = 1;
                           g.timeDelayFullAds = 30.0f;
                       },
                       [pick](Game& g, int v) {
                           g.isHaveTicket = true;
                           g.CollisionVer = 2;
                           g.isHaveRoundaboutPopup = true;
                           g.roundaboutPopupVer = pick(v, 2, 1);
                       }};
        a[20240419] = {none, [](Game& g, int v) { g.isHaveDailyPuzzle = v == 1; }};
        const UpdateAction update20240420 = [](Game& g, int v) {
            g.isHaveTicket = true;
            g.isHaveFreeDailyTicket = v == 1;
        };
        a[20240420] = {[](Game& g) {
                           g.isHaveTicket = true;
                           g.isHaveRoundaboutPopup = true;
                           g.roundaboutPopupVer = 2;
                       },
                       update20240420};
        a[20240503] = {none, [](Game& g, int v) { g.isHaveBossLevelMatch2 = v == 1; }};
        a[20240522] = {none, [](Game& g, int v) { g.isHaveFreeDailyTicket = v == 1; }};
        // Returns to SfaVer 4 and a delay of 60, the pair that the result of 20240411 undid.
        a[20240619] = {[](Game& g) {
                           g.isHaveFreeDailyTicket = true;
                           g.SfaVer = 4;
                           SetSfaDelay(g, 4, 60.0f);
                       },
                       noUpdate};
        const UpdateAction update20240623 = [pick](Game& g, int v) {
            g.SfaVer = pick(v, 4, 1);
            SetSfaDelay(g, 4, 60.0f);
        };
        a[20240623] = {[update20240420](Game& g) {
                           g.isHavePacks = true;
                           update20240420(g, 1);
                       },
                       update20240623};
        a[20240626] = {[](Game& g) { g.isHavePacks = true; },
                       [](Game& g, int v) { g.isHaveLevelRace = v == 1; }};
        a[20240701] = {[update20240623](Game& g) { update20240623(g, 1); },
                       [](Game& g, int v) { g.isHaveLevelRace = v == 1; }};
        a[20240717] = {[](Game& g) { g.isHaveLevelRace = true; }, noUpdate};
        a[20240722] = {none, [](Game& g, int v) {
                           g.isHaveLevelRace = true;
                           g.isHaveLeaderboard = v == 1;
                       }};
        const UpdateAction update20240731 = [](Game& g, int v) {
            g.isHaveSagaMap = v == 1;
            g.isHaveMilestone = v == 1;
        };
        a[20240731] = {[](Game& g) {
                           g.isHaveLeaderboard = true;
                           g.isHaveLevelRace = true;
                       },
                       update20240731};
        a[20240830] = {[](Game& g) { g.isHaveRating = true; },
                       [](Game& g, int v) { g.isHaveWinStreak = v == 1; }};
        a[20240906] = {[update20240731](Game& g) { update20240731(g, 1); },
                       [](Game& g, int v) { g.isHaveTimerDriveOut = v == 1; }};
        // Repeats switches that the results of 20240731 and 20240906 set, so they are on even when
        // those tests are not configured.
        a[20240909] = {[](Game& g) {
                           g.isHaveSagaMap = true;
                           g.isHaveMilestone = true;
                           g.isHaveWinStreak = true;
                           g.isHaveLeaderboard = true;
                       },
                       noUpdate};
        a[20240920] = {[](Game& g) {
                           g.isHaveWinStreak = true;
                           g.isHaveSuggestNoads = true;
                       },
                       [pick](Game& g, int v) {
                           g.isHaveWinStreak = true;
                           g.isHaveSuggestNoads = true;
                           g.sagaVer = pick(v, 2, 1);
                       }};
        a[20241001] = {[](Game& g) { g.isHaveSuggestNoads = true; },
                       [](Game& g, int v) { g.isHaveFreeSkillAds = v == 1; }};
        a[20241009] = {none, [](Game& g, int v) { g.isHaveDailyReward = v == 1; }};
        a[20241021] = {[](Game& g) { g.isHaveDailyReward = true; }, noUpdate};
        a[20241022] = {[](Game& g) { g.isHaveDailyReward = true; }, noUpdate};
        return a;
    }();
    return s_Actions;
}

// The date of a dated action's name ("ResultAb20240404"); nothing for any other name.
std::optional<int> ActionDate(const std::string& name, const std::string& prefix) {
    // Exactly eight digits must follow the prefix, which also keeps the number inside an int. A
    // key without a date yields "ResultAb0", which fails here and runs no action.
    if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    int date = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        date = date * 10 + (name[i] - '0');
    }
    return date;
}

// The hub, also before the event controller has registered it (a script's first line runs then).
ServicesController* Hub() {
    if (ServicesController* hub = Controllers::Get<ServicesController>()) return hub;
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->FindObjectOfType<ServicesController>() : nullptr;
}

// Each call returns its own list, so pointers into one last only as long as that list. Order
// matters: searches from the back take the last active entry as the newest.
std::vector<ABTestConfig> ListAbTests() {
    const ServicesController* hub = Hub();
    return hub ? hub->config.GetListAbTestConfig() : std::vector<ABTestConfig>{};
}

} // namespace

const std::vector<int>& ABTestController::OverrideDates() {
    static const std::vector<int> s_Dates = {20231219, 20231223, 20240103, 20240104, 20240124, 20240207,
                                             20240216, 20240220, 20240320, 20240401, 20240522, 20240619,
                                             20240623, 20240626, 20240701, 20240717, 20240731, 20240830,
                                             20240906, 20240909, 20241001, 20241021, 20241022};
    return s_Dates;
}

// False leaves the game untouched: the name is not prefix plus date, or the table lacks that date.
bool ABTestController::RunResultAction(const std::string& name, Zarvo::Game& game) {
    const std::optional<int> date = ActionDate(name, ABTestConfig::RESULT_PREFIX);
    if (!date) return false;
    const auto it = Actions().find(*date);
    if (it == Actions().end()) return false;
    it->second.result(game);
    return true;
}

// v is the variant's index, not its version number. A date whose update does nothing still returns
// true.
bool ABTestController::RunUpdateAction(const std::string& name, int v, Zarvo::Game& game) {
    const std::optional<int> date = ActionDate(name, ABTestConfig::UPDATE_PREFIX);
    if (!date) return false;
    const auto it = Actions().find(*date);
    if (it == Actions().end()) return false;
    it->second.update(game, v);
    return true;
}

void ABTestController::LocateController() {
    Controllers::Add<ABTestController>(this);
}

bool ABTestController::IsActive() {
    return gameObject() && gameObject()->activeSelf();
}

void ABTestController::BehaviourStart() {
    // Set before the early returns, so a later ForceAbTestVersion applies its choice at once.
    m_IsStarted = true;
    ServicesController* hub = Hub();
    if (!hub) return;
    const std::vector<ABTestConfig> list = ListAbTests();
    const std::string forcedKey = hub->DataSecure().GetString(FORCE_SET_AB, NO_FORCE_SET);
    int withValue = -1;
    int forced = -1;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // There is no break, so the last match wins: with variants stored for entries 1 and 3,
        // withValue ends at 3.
        if (hub->DataNormal().HasKey(list[i].KeyName)) withValue = i;
        if (list[i].KeyName == forcedKey) forced = i;
    }
    // A forced key that is no longer configured leaves forced at -1, so the stored variant
    // decides.
    const int chosen = forced >= 0 ? forced : withValue;
    if (chosen < 0) {
        engine::Debug::LogError("No AB Test, Use Latest AB Test");
        const auto latest =
            std::find_if(list.rbegin(), list.rend(), [](const ABTestConfig& t) { return t.IsActive; });
        if (latest == list.rend()) {
            ApplyAbTest(nullptr);
            return;
        }
        // Comes before the apply, which reads the variant and falls back to 0 when none is stored.
        hub->SetUpAbTest(*latest, true);
        ApplyAbTest(&*latest);
        return;
    }
    ApplyAbTest(&list[chosen]);
}

// An unknown key passes null on, which resets the Game record to defaults, logs an error and keeps
// the current key.
void ABTestController::ApplyAbTest(const std::string& keyName) {
    const std::vector<ABTestConfig> list = ListAbTests();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const ABTestConfig& t) { return t.KeyName == keyName; });
    ApplyAbTest(it == list.end() ? nullptr : &*it);
}

void ABTestController::ForceAbTest(int index) {
    ServicesController* hub = Hub();
    const std::vector<ABTestConfig> list = ListAbTests();
    if (!hub || index < 0 || index >= static_cast<int>(list.size())) return;
    // Stores the key rather than the index, so the choice survives a change of list order.
    hub->DataSecure().SetString(FORCE_SET_AB, list[index].KeyName);
    ApplyAbTest(&list[index]);
}

void ABTestController::SetAbTestVersion(int v) {
    ServicesController* hub = Hub();
    if (!hub || m_CurrentKeyName.empty()) return;
    // Stored first, because the apply reads the variant back.
    hub->ABTest().SetValue(m_CurrentKeyName, v);
    ApplyAbTest(m_CurrentKeyName);
}

bool ABTestController::ForceAbTestVersion(const std::string& keyName, int v) {
    ServicesController* hub = Hub();
    const std::vector<ABTestConfig> list = ListAbTests();
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const ABTestConfig& t) { return t.KeyName == keyName; });
    // v is an index: a test with two variants takes 0 or 1.
    if (!hub || it == list.end() || v < 0 || v >= static_cast<int>(it->ListEventsAB.size())) return false;
    // The stores only: before the start step the hub's services are not set up yet, and the start then
    // applies the forced test.
    hub->DataSecure().SetString(FORCE_SET_AB, keyName);
    hub->DataNormal().SetInt(keyName, v);
    if (m_IsStarted) ApplyAbTest(&*it);
    return true;
}

// Draws whether this player gets the active test's override, then stores and reports it. The
// caller must have checked the hub, which is used here without a test. Any active test in the
// overrides gets a roll, but ApplyAbTest heeds it only when isSemiOverride is set.
void ABTestController::RollSemiOverride(const ABTestConfig& active, const ABTestConfig& current,
                                        int currentVersion, const std::vector<int>& overrides) {
    ServicesController* hub = Hub();
    const int d = active.Date();
    const std::string key = SEMI_OVERRIDE_KEY + std::to_string(d);
    // A stored roll is final, so a later change of percentOverride does not move players already
    // rolled.
    if (hub->DataNormal().HasKey(key) || std::find(overrides.begin(), overrides.end(), d) == overrides.end())
        return;
    // The check for above 0 keeps a share of 0 at nobody, as a draw of exactly 0 would pass the
    // <=. With percentOverride 25, a draw of 25 is in and 25.1 is out.
    const bool isRolledIn =
        active.percentOverride > 0.0f && engine::Random::Range(0.0f, 100.0f) <= active.percentOverride;
    const int r = isRolledIn ? 1 : 0;
    hub->DataNormal().SetInt(key, r);
    // The number after "_v" is the roll, not a variant: a player rolled in for 20240909 is
    // recorded as "AB_20240909_v1".
    const std::string newVersion = "AB_" + std::to_string(d) + "_v" + std::to_string(r);
    const std::string oldVersion =
        "AB_" + std::to_string(current.Date()) + "_v" + std::to_string(currentVersion);
    PlayerSecret* player = PlayerData();
    if (player) player->AddUserVersion(DataController::AppVersion(), newVersion, true);
    AnalyticParams params;
    params.Set("new_version", newVersion);
    params.Set("old_version", oldVersion);
    params.Set("levelUpdate", player ? player->level : 0);
    hub->PushEvent("Override_AB_" + std::to_string(d), 0.0f, params);
}

// Each call starts from a new Game, so switches from an earlier test don't linger. With no test or
// no hub the game keeps those defaults, m_CurrentKeyName stays as it was and no event is raised.
void ABTestController::ApplyAbTest(const ABTestConfig* abConfig) {
    auto game = std::make_shared<Zarvo::Game>();
    game->timeDelayFullAds = DEFAULT_TIME_DELAY_FULL_ADS;
    Pool::Set<Zarvo::Game>(game);
    ServicesController* hub = Hub();
    if (!abConfig || !hub) {
        engine::Debug::LogError("ApplyAbTest found no AB test");
        return;
    }
    // The caller's test may live in a list of its own: keep what it says before the list is made anew.
    const ABTestConfig test = *abConfig;
    const std::vector<ABTestConfig> list = ListAbTests();
    std::map<int, const ABTestConfig*> byDate;
    // When two tests share a date, emplace keeps the first. The pointers lead into list, which
    // must not change while they are in use.
    for (const ABTestConfig& t : list)
        byDate.emplace(t.Date(), &t);

    const int v = hub->ABTest().GetValue(test.KeyName, 0);
    std::vector<int> overrides;
    // Dates without a configured test are dropped, so byDate.at below cannot throw.
    for (const int d : OverrideDates())
        if (byDate.count(d)) overrides.push_back(d);
    // Sorting through reverse iterators puts the newest date first, as OverrideDate needs.
    std::sort(overrides.rbegin(), overrides.rend());

    const AbTestDate current = AbTestDate::Of(test, v);
    const auto activeTest =
        std::find_if(list.rbegin(), list.rend(), [](const ABTestConfig& t) { return t.IsActive; });
    // Without an active test the current one stands in for it.
    const AbTestDate active = activeTest != list.rend() ? AbTestDate::Of(*activeTest, 0) : current;

    // A player whose test is not the active one is recorded under the active test's variant 0,
    // otherwise under their own variant.
    if (PlayerSecret* player = PlayerData())
        player->AddUserVersion(
            DataController::AppVersion(),
            active.config->KeyName != test.KeyName ? active.FullVersion() : current.FullVersion(), false);
    // Must run before the rolls are read below, where a date without a roll reads as 1 and would
    // count as rolled in.
    RollSemiOverride(*active.config, test, current.version, overrides);

    std::map<int, bool> applyOverride;
    for (const int d : overrides) {
        const ABTestConfig* t = byDate.at(d);
        // A full override applies to everyone, a semi-override only on a roll of 1. Only the
        // active test is rolled, so an older semi-override that never got a roll on this device
        // applies too.
        applyOverride[d] =
            !t->isSemiOverride || hub->ABTest().GetValue(SEMI_OVERRIDE_KEY + std::to_string(d), 1) == 1;
    }
    // Example: the player's test is 20240131, the active one 20240227, and 20240216 and 20240220
    // are configured and apply. Newest first, 20240220 is in range and is returned.
    const int overrideDate = current.OverrideDate(active, overrides, applyOverride);

    // In that example each configured test up to 20240220 runs its result, 20240131 included;
    // without an override only those before 20240131 would. List order is run order, so later
    // entries overwrite earlier ones.
    for (const ABTestConfig& t : list)
        if (AbTestDate::Of(t, 0).IsApplyResult(current, overrideDate))
            RunResultAction(t.GetResultAbTestAction(), *game);
    // Runs after the results so that the player's variant has the last word. In the example
    // 20240131 is older than 20240220, so the update is skipped and the variant no longer affects
    // the switches.
    if (current.IsApplyUpdate(overrideDate)) RunUpdateAction(test.GetUpdateAbTestAction(), v, *game);

    // The key and abVersion are set before the event, so listeners that read them get the new
    // test.
    m_CurrentKeyName = test.KeyName;
    game->abVersion = current.version;
    EventController::RaiseEvent(APPLY_AB_TEST, EventParam());
}

} // namespace Zarvo
