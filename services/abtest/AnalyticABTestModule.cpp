/*
 * Gives A/B tests their variants and answers later lookups of them. SetUpTest runs a test through
 * Validate, drops it when it has problems, is off, needs a new install or already has a stored
 * value, and otherwise stores the index drawn by GetRandomIndexByRatioList. The stored key is both
 * the result and the sign that the draw is done, so later calls leave the choice alone. GetValue
 * reads it back and lets a forced value or the test's own default step in.
 */
#include "services/abtest/AnalyticABTestModule.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <set>

#include "core/data/IDataService.h"
#include "engine/Log.h"

namespace Zarvo {

namespace {
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}
} // namespace

AnalyticABTestModule::AnalyticABTestModule(IDataService& data, const std::vector<ABTestConfig>& configs)
    : m_Data(data) {
    // The generator sits behind a shared_ptr so that copies of the std::function advance one
    // common sequence, and so that a lambda that is not mutable can still advance it.
    random01 = [generator = std::make_shared<std::mt19937>(std::random_device{}())] {
        return std::generate_canonical<double, 32>(*generator);
    };
    // emplace leaves an existing entry alone, so of two configs with the same KeyName the first
    // one counts.
    for (const ABTestConfig& config : configs)
        m_Configs.emplace(config.KeyName, config);
}

std::vector<std::string> AnalyticABTestModule::Validate(const ABTestConfig& config) {
    std::vector<std::string> problems;
    // The other texts end with the key name, so without one there is nothing to tell tests apart
    // and checking stops here.
    if (IsBlank(config.KeyName)) {
        problems.push_back("Key name is empty");
        return problems;
    }
    std::set<std::string> seen;
    for (const std::string& name : config.ListEventsAB) {
        if (IsBlank(name))
            problems.push_back("event name is empty:" + config.KeyName);
        else if (!seen.insert(name).second)
            problems.push_back("Duplicate event name:" + config.KeyName);
    }
    if (config.ListRandomRatio.size() != config.ListEventsAB.size())
        problems.push_back("Event array and ratio array are not same size:" + config.KeyName);
    int sum = 0;
    for (const int weight : config.ListRandomRatio)
        sum += weight;
    // A test with neither events nor weights passes the size check above and is reported here.
    if (config.ListRandomRatio.empty() || sum == 0) problems.push_back("Sum ratio = 0:" + config.KeyName);
    // SetUpTest uses ForceValue directly as an index into ListEventsAB: with two events only 0 and
    // 1 pass.
    if (config.IsForceValue &&
        (config.ForceValue < 0 || config.ForceValue >= static_cast<int>(config.ListEventsAB.size())))
        problems.push_back("Force value is not a variant:" + config.KeyName);
    return problems;
}

int AnalyticABTestModule::GetRandomIndexByRatioList(const std::vector<int>& ratio, int itemLength,
                                                    const std::function<double()>& random01) {
    if (itemLength <= 0) return 0;
    auto uniform = [&] {
        // random01 may return exactly 1, which for three items would give 3; the min brings it
        // back to 2.
        return std::min(itemLength - 1, static_cast<int>(std::floor(random01() * itemLength)));
    };
    if (ratio.empty()) return uniform();
    double total = 0.0;
    for (const int weight : ratio)
        total += weight;
    const double r = random01() * total;
    double running = 0.0;
    for (size_t i = 0; i < ratio.size(); ++i) {
        // Without this skip a draw of 0 would satisfy r <= running on a leading zero weight and
        // pick a variant that is turned off.
        if (ratio[i] <= 0) continue;
        running += ratio[i];
        if (r <= running) return static_cast<int>(i);
    }
    // Reached when no weight is above 0; this takes a second draw.
    return uniform();
}

void AnalyticABTestModule::SetUpTest(const ABTestConfig& config, bool isNewInstall,
                                     const std::function<void(const std::string&)>& actionLog) {
    const std::vector<std::string> problems = Validate(config);
    // A single zero weight only switches that variant off, so it is a warning and not a problem.
    // The loop stops at the shorter list because a size mismatch is not acted on until below.
    for (size_t i = 0; i < config.ListRandomRatio.size() && i < config.ListEventsAB.size(); ++i)
        if (config.ListRandomRatio[i] == 0)
            engine::Debug::LogWarning("AB ratio = 0: " + config.KeyName + "," + config.ListEventsAB[i] +
                                      " (warning)");
    if (!problems.empty()) {
        // The configuration loader refuses such a test before a run starts; one set here is skipped.
        for (const std::string& problem : problems)
            engine::Debug::LogError("AB " + problem);
        return;
    }
    const int count = static_cast<int>(config.ListEventsAB.size());
    if (!config.IsActive || count == 0 || (config.IsOnlyNewInstall && !isNewInstall) ||
        m_Data.HasKey(config.KeyName))
        return;
    const int index = GetRandomIndexByRatioList(config.ListRandomRatio, count, random01);
    // The draw above is made even for a forced test, and its index is then ignored.
    const int value = config.IsForceValue ? config.ForceValue : index % count;
    m_Data.SetInt(config.KeyName, value);
    m_Data.SetInt("Ver" + config.KeyName, 1);
    if (actionLog) actionLog(config.ListEventsAB[value]);
    engine::Debug::Log("AB Test: " + config.KeyName);
    engine::Debug::Log("AB Value: " + std::to_string(value));
}

bool AnalyticABTestModule::IsActive(const std::string& keyNameAB) const {
    const ABTestConfig* config = GetConfig(keyNameAB);
    return config && config->IsActive;
}

bool AnalyticABTestModule::HasValue(const std::string& keyNameAB) const {
    return m_Data.HasKey(keyNameAB);
}

// For a known test the caller's defaultValue is ignored in favour of the config's DefaultValue,
// and a forced value wins even over a stored one.
int AnalyticABTestModule::GetValue(const std::string& keyNameAB, int defaultValue) const {
    const ABTestConfig* config = GetConfig(keyNameAB);
    if (!config) return m_Data.GetInt(keyNameAB, defaultValue);
    if (config->IsForceValue) return config->ForceValue;
    const int value = m_Data.GetInt(keyNameAB, config->DefaultValue);
    const int count = static_cast<int>(config->ListEventsAB.size());
    // A negative value, such as a DefaultValue of -1, comes back unchanged, and a count of 0 must
    // not reach the modulo.
    if (value < 0 || count == 0) return value;
    // Keeps the index valid if the list has become shorter since the draw: a stored 3 with two
    // variants gives 1.
    return value % count;
}

// The value is stored without a range check. Since the key then exists, a later SetUpTest leaves
// the test alone.
void AnalyticABTestModule::SetValue(const std::string& keyNameAB, int value) {
    m_Data.SetInt(keyNameAB, value);
}

// The pointer stays valid as long as the module lives, because m_Configs is filled in the
// constructor and not changed afterwards.
const ABTestConfig* AnalyticABTestModule::GetConfig(const std::string& keyNameAB) const {
    const auto it = m_Configs.find(keyNameAB);
    return it == m_Configs.end() ? nullptr : &it->second;
}

} // namespace Zarvo
