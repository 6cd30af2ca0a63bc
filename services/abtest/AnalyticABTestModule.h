#pragma once
// Assigns each active A/B test a variant once per install, by the tests' weights, and keeps the choice
// in the plain store under the test's key for good.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "services/abtest/ABTestConfig.h"

namespace Zarvo {

class IDataService;

class IAnalyticABTestService {
public:
    virtual ~IAnalyticABTestService() = default;
    // Checks the test and assigns it when it is due; actionLog gets the assigned variant's name.
    virtual void SetUpTest(const ABTestConfig& config, bool isNewInstall,
                           const std::function<void(const std::string&)>& actionLog) = 0;
    virtual bool IsActive(const std::string& keyNameAB) const = 0;
    virtual bool HasValue(const std::string& keyNameAB) const = 0;
    virtual int GetValue(const std::string& keyNameAB, int defaultValue) const = 0;
    virtual void SetValue(const std::string& keyNameAB, int value) = 0;
    virtual const ABTestConfig* GetConfig(const std::string& keyNameAB) const = 0;
};

class AnalyticABTestModule : public IAnalyticABTestService {
public:
    AnalyticABTestModule(IDataService& data, const std::vector<ABTestConfig>& configs);

    void SetUpTest(const ABTestConfig& config, bool isNewInstall,
                   const std::function<void(const std::string&)>& actionLog) override;
    bool IsActive(const std::string& keyNameAB) const override;
    bool HasValue(const std::string& keyNameAB) const override;
    int GetValue(const std::string& keyNameAB, int defaultValue) const override;
    void SetValue(const std::string& keyNameAB, int value) override;
    const ABTestConfig* GetConfig(const std::string& keyNameAB) const override;

    // The problems that make a test unusable, one text each; none for a valid test.
    static std::vector<std::string> Validate(const ABTestConfig& config);
    // A weighted random index in [0, itemLength); uniform without weights or when none is above 0.
    // random01 gives a uniform number in [0, 1].
    static int GetRandomIndexByRatioList(const std::vector<int>& ratio, int itemLength,
                                         const std::function<double()>& random01);

    // The source of the draws; its own generator unless set (tests), so an assignment never moves the
    // engine's shared random sequence.
    std::function<double()> random01;

private:
    IDataService& m_Data;
    std::map<std::string, ABTestConfig> m_Configs;
};

} // namespace Zarvo
