#pragma once
// Turns the player's A/B test into the game's feature switches. At the start step it picks the test that
// applies to this device (a test forced by the developer, else the last configured test that holds a
// variant, else the newest active test, assigned at once), makes a fresh Game record, runs the result
// actions of the tests before it and the update action of its own with the player's variant, and raises
// "GamePlay.APPLY_AB_TEST". A newer test listed in the override table replaces an older test's variant;
// for a semi-override test only a rolled share of players, rolled once per device and date.
//
//   ApplyAbTest(test)               apply one test (start, and the developer pickers)
//   ForceAbTest(index)              "AB Test Config": that test from now on, applied at once
//   SetAbTestVersion(v)             "AB Test Version": variant v of the current test, applied at once
//   ForceAbTestVersion(key, v)      both pickers in one step, by key name (scripts)
//   RunResultAction / RunUpdateAction   the dated actions by name; false for a name without one
//
// Store entries: the secure text "ForceSetAB" (the forced test's key), the plain int "Override." + date
// (the semi-override roll) and the plain int under a test's key (its variant, written by the A/B service).
#include <string>
#include <vector>

#include "core/framework/IController.h"
#include "core/framework/IEventBehaviour.h"
#include "core/framework/_BaseBehaviour.h"
#include "services/abtest/ABTestConfig.h"

namespace Zarvo {

class Game;

class ABTestController : public _BaseBehaviour,
                         public IController,
                         public IEventListener,
                         public IEventAwake,
                         public IEventStart {
public:
    static constexpr const char* SEMI_OVERRIDE_KEY = "Override.";
    static constexpr const char* FORCE_SET_AB = "ForceSetAB";
    static constexpr const char* NO_FORCE_SET = "No Force Set";
    static constexpr const char* APPLY_AB_TEST = "GamePlay.APPLY_AB_TEST";
    static constexpr float DEFAULT_TIME_DELAY_FULL_ADS = 30.0f;

    void LocateController() override;
    void OnEventRaise(const std::string&, EventParam) override {}
    bool IsActive() override;
    void BehaviourAwake() override {}
    void BehaviourStart() override;

    // Applies the test of that key; nothing (an error) when no test has it.
    void ApplyAbTest(const std::string& keyName);
    void ForceAbTest(int index);
    void SetAbTestVersion(int v);
    // False, with nothing changed, when no configured test has the key or v is not one of its variants.
    // Before the start step it only stores the choice, which the start then applies.
    bool ForceAbTestVersion(const std::string& keyName, int v);

    // The key of the test applied last; empty before the first application.
    const std::string& currentKeyName() const { return m_CurrentKeyName; }

    static bool RunResultAction(const std::string& name, Zarvo::Game& game);
    static bool RunUpdateAction(const std::string& name, int v, Zarvo::Game& game);
    // The override dates, in the table's order.
    static const std::vector<int>& OverrideDates();

private:
    void ApplyAbTest(const ABTestConfig* abConfig);
    void RollSemiOverride(const ABTestConfig& active, const ABTestConfig& current, int currentVersion,
                          const std::vector<int>& overrides);

    std::string m_CurrentKeyName;
    bool m_IsStarted = false;
};

} // namespace Zarvo
