#pragma once
// Stand-ins of our own for the platform SDKs the services hub starts on a device: consent management,
// the product-analytics SDK's dependency check, the social SDK's start and the ad network's start. Each
// request is answered on a worker thread a set delay of real time after it was made, and the answer
// reaches the game through the main-thread queue, as a real SDK's would. The outcome of each SDK is set
// by a test or a script before the request; an SDK set to never answer keeps its request forever.
//
// Delivery is tied to the game's clock: Advance(now), called each frame before the queue drains, lets
// the worker post every answer due by `now` and waits until it has, so a run gives the same answers on
// the same frames every time.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Zarvo {

class MainThreadDispatcher;

enum class ConsentOutcome {
    Obtained,     // consent was given before: no form, status "obtained"
    FormShown,    // status "required": the form is loaded, shown and dismissed, then "obtained"
    FormNotShown, // a form is available but the status is neither "required" nor "obtained"
    Error,        // the consent information cannot be updated
    NeverAnswers,
};

enum class SdkOutcome { Ready, Failed, NeverAnswers };

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

// What the simulated SDKs answer, and after how many real seconds.
struct SdkOutcomes {
    ConsentOutcome consent = ConsentOutcome::Obtained;
    SdkOutcome analytics = SdkOutcome::Ready;
    SdkOutcome social = SdkOutcome::Ready;
    SdkOutcome ads = SdkOutcome::Ready;
    float delay = 0.2f;

    // "consent=form", "ads=failed", "delay=0.5" (consent: obtained, form, form-not-shown, error, never;
    // analytics, social, ads: ready, failed, never; delay: 0 to 3600 seconds). False, with nothing
    // changed and the reason in error, for text it does not know.
    bool Set(const std::string& assignment, std::string* error = nullptr);
};

class SdkSimulator {
public:
    static constexpr float DEFAULT_DELAY = 0.2f;

    explicit SdkSimulator(MainThreadDispatcher& queue);
    ~SdkSimulator();
    SdkSimulator(const SdkSimulator&) = delete;
    SdkSimulator& operator=(const SdkSimulator&) = delete;

    // Outcomes and delay for requests made from now on (main thread).
    ConsentOutcome consentOutcome = ConsentOutcome::Obtained;
    SdkOutcome analyticsOutcome = SdkOutcome::Ready;
    SdkOutcome socialOutcome = SdkOutcome::Ready;
    SdkOutcome adsOutcome = SdkOutcome::Ready;
    float delaySeconds = DEFAULT_DELAY;

    // One assignment as SdkOutcomes::Set reads it.
    bool SetOutcome(const std::string& assignment, std::string* error = nullptr);

    // Main thread, once per frame before the queue drains: every answer due by realNow is on the queue
    // when this returns.
    void Advance(double realNow);
    // Requests still without an answer (those that never answer included).
    int Outstanding() const;

    // Consent management. Answers: error text (empty on success) and whether a form is available.
    void RequestConsentInfoUpdate(std::function<void(const std::string& error, bool isFormAvailable)> answer);
    void LoadConsentForm(std::function<void(const std::string& error)> answer);
    // Shows the form; the answer comes when the player dismissed it, with the status then "obtained".
    void ShowConsentForm(std::function<void(const std::string& error)> answer);
    ConsentStatus GetConsentStatus() const { return m_ConsentStatus; }

    // Product analytics: the dependency check's status, 0 when everything is available.
    void CheckAnalyticsDependencies(std::function<void(int status)> answer);
    // Social SDK: initialised or not when the answer comes.
    void InitSocial(std::function<void()> answer);
    bool IsSocialInitialized() const { return m_IsSocialInitialized; }
    // Ad network start.
    void InitAds(std::function<void(bool isSuccess)> answer);

private:
    struct Job {
        uint64_t id;
        std::function<void()> onMain;
    };

    void Ask(bool isAnswered, std::function<void()> onMain);
    void WorkerLoop();

    MainThreadDispatcher& m_Queue;
    ConsentStatus m_ConsentStatus = ConsentStatus::Unknown;
    bool m_IsSocialInitialized = false;
    int m_NeverAnswered = 0;

    mutable std::mutex m_Mutex;
    std::condition_variable m_WorkerWake;
    std::condition_variable m_Posted;
    // Due time -> jobs, in request order within one time.
    std::multimap<double, Job> m_Jobs;
    double m_PublishedNow = 0.0; // the game's real time, as the main thread last published it
    uint64_t m_NextId = 1;
    int m_InFlight = 0;
    bool m_IsStopping = false;
    std::thread m_Worker;
};

} // namespace Zarvo
