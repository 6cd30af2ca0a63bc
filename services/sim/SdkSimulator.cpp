/*
 * Simulated SDK requests become jobs keyed by due time, and one worker thread moves each due job
 * to the main-thread queue. A request method copies its configured outcome into a closure around
 * the caller's callback and hands it to Ask; Advance publishes the frame's time, wakes the worker
 * and blocks until nothing due is left. m_Mutex guards the job map, the published time, the
 * in-flight count and the stop flag. The consent status and the social flag change inside the
 * closures, so they change when the queue runs an answer, not when the worker posts it.
 */
#include "services/sim/SdkSimulator.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/Log.h"
#include "services/MainThreadDispatcher.h"

namespace Zarvo {

SdkSimulator::SdkSimulator(MainThreadDispatcher& queue) : m_Queue(queue) {
    // Started in the constructor body, when the mutex, conditions and job map that WorkerLoop uses
    // at once already exist.
    m_Worker = std::thread([this] { WorkerLoop(); });
}

SdkSimulator::~SdkSimulator() {
    {
        // Setting the flag under the mutex keeps the worker from testing its condition, missing
        // the change and then sleeping through the notify.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_IsStopping = true;
    }
    m_WorkerWake.notify_all();
    // The worker tests the stop flag before taking a job, so jobs still in the map are dropped,
    // even due ones. The join must come before the members the thread uses are destroyed.
    m_Worker.join();
}

// The text is split at the first '='. Each failure returns before its field is assigned, so a
// rejected text leaves the whole object as it was.
bool SdkOutcomes::Set(const std::string& assignment, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos) return fail("expects NAME=VALUE, got '" + assignment + "'");
    const std::string name = assignment.substr(0, eq);
    const std::string value = assignment.substr(eq + 1);
    if (name == "delay") {
        float seconds = 0.0f;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // from_chars accepts a valid prefix: for "0.5s" it reads 0.5 and stops at the 's', and the
        // comparison with the end of the text is what rejects it.
        if (value.empty() || result.ec != std::errc() || result.ptr != value.data() + value.size() ||
            seconds < 0.0f || seconds > 3600.0f)
            return fail("delay expects seconds from 0 to 3600, got '" + value + "'");
        delay = seconds;
        return true;
    }
    if (name == "consent") {
        static const std::pair<const char*, ConsentOutcome> CONSENT[] = {
            {"obtained", ConsentOutcome::Obtained},           {"form", ConsentOutcome::FormShown},
            {"form-not-shown", ConsentOutcome::FormNotShown}, {"error", ConsentOutcome::Error},
            {"never", ConsentOutcome::NeverAnswers},
        };
        for (const auto& [text, outcome] : CONSENT)
            if (value == text) {
                consent = outcome;
                return true;
            }
        return fail("consent expects obtained, form, form-not-shown, error or never, got '" + value + "'");
    }
    SdkOutcome* target = name == "analytics" ? &analytics
                         : name == "social"  ? &social
                         : name == "ads"     ? &ads
                                             : nullptr;
    if (!target) return fail("unknown SDK '" + name + "' (consent, analytics, social, ads or delay)");
    if (value == "ready")
        *target = SdkOutcome::Ready;
    else if (value == "failed")
        *target = SdkOutcome::Failed;
    else if (value == "never")
        *target = SdkOutcome::NeverAnswers;
    else
        return fail(name + " expects ready, failed or never, got '" + value + "'");
    return true;
}

bool SdkSimulator::SetOutcome(const std::string& assignment, std::string* error) {
    // The initialiser follows the field order of SdkOutcomes. Analytics, social and ads share one
    // type, so reordering them there would swap outcomes here without a compile error.
    SdkOutcomes outcomes{consentOutcome, analyticsOutcome, socialOutcome, adsOutcome, delaySeconds};
    if (!outcomes.Set(assignment, error)) return false;
    consentOutcome = outcomes.consent;
    analyticsOutcome = outcomes.analytics;
    socialOutcome = outcomes.social;
    adsOutcome = outcomes.ads;
    delaySeconds = outcomes.delay;
    return true;
}

// A request that gets no answer is merely counted: its closure is dropped, and the count never
// goes down again.
void SdkSimulator::Ask(bool isAnswered, std::function<void()> onMain) {
    if (!isAnswered) {
        ++m_NeverAnswered;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The delay runs from the last published time, not from a clock: published at 10.0 with a
        // delay of 0.5, the job is due at 10.5, so Advance(10.25) leaves it and Advance(10.5)
        // delivers it. A negative delaySeconds counts as 0.
        const double due = m_PublishedNow + std::max(0.0f, delaySeconds);
        m_Jobs.emplace(due, Job{m_NextId++, std::move(onMain)});
    }
    // With a delay of 0 the job is due already, and the worker may post it before the next
    // Advance.
    m_WorkerWake.notify_all();
}

void SdkSimulator::Advance(double realNow) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Published time never runs backwards; a smaller realNow leaves it unchanged.
    m_PublishedNow = std::max(m_PublishedNow, realNow);
    // The worker wakes only for an answer that is due: a wake every frame for nothing costs two switches.
    if (!m_Jobs.empty() && m_Jobs.begin()->first <= m_PublishedNow) m_WorkerWake.notify_all();
    // The wait releases the mutex so the worker can take jobs. With two jobs due, the notify after
    // the first finds the second still in the map, and the wait goes on.
    m_Posted.wait(lock, [this] {
        return m_InFlight == 0 && (m_Jobs.empty() || m_Jobs.begin()->first > m_PublishedNow);
    });
}

int SdkSimulator::Outstanding() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A job is counted in the map or in flight, not in both. Once posted it leaves the count, even
    // if the main thread has yet to run it.
    return static_cast<int>(m_Jobs.size()) + m_InFlight + m_NeverAnswered;
}

void SdkSimulator::WorkerLoop() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (true) {
        // There is no timed wait: a job becomes due when Advance publishes a later time, so real
        // time passing alone delivers nothing.
        m_WorkerWake.wait(lock, [this] {
            return m_IsStopping || (!m_Jobs.empty() && m_Jobs.begin()->first <= m_PublishedNow);
        });
        if (m_IsStopping) return;
        // The answer leaves this thread only through the main-thread queue. While it is on its way it
        // counts as in flight, so Advance never returns between taking it and posting it.
        std::function<void()> onMain = std::move(m_Jobs.begin()->second.onMain);
        m_Jobs.erase(m_Jobs.begin());
        ++m_InFlight;
        // Posting without the mutex lets the main thread file requests or call Outstanding
        // meanwhile.
        lock.unlock();
        m_Queue.Post(std::move(onMain));
        lock.lock();
        --m_InFlight;
        m_Posted.notify_all();
    }
}

void SdkSimulator::RequestConsentInfoUpdate(
    std::function<void(const std::string& error, bool isFormAvailable)> answer) {
    // Copied now, so a later change of consentOutcome does not alter a request already made.
    const ConsentOutcome outcome = consentOutcome;
    Ask(outcome != ConsentOutcome::NeverAnswers, [this, outcome, answer = std::move(answer)] {
        switch (outcome) {
        case ConsentOutcome::Error:
            // An error leaves the consent status as it was before the request.
            answer("consent information could not be updated (simulated)", false);
            return;
        case ConsentOutcome::Obtained:
            // The status is set before the callback runs, so a callback that reads
            // GetConsentStatus sees the new value.
            m_ConsentStatus = ConsentStatus::Obtained;
            answer("", false);
            return;
        case ConsentOutcome::FormShown:
            m_ConsentStatus = ConsentStatus::Required;
            answer("", true);
            return;
        case ConsentOutcome::FormNotShown:
            m_ConsentStatus = ConsentStatus::NotRequired;
            answer("", true);
            return;
        // Not reached, since Ask drops the closure for this outcome; the case keeps the switch
        // complete.
        case ConsentOutcome::NeverAnswers:
            return;
        }
    });
}

void SdkSimulator::LoadConsentForm(std::function<void(const std::string& error)> answer) {
    Ask(true, [answer = std::move(answer)] { answer(""); });
}

void SdkSimulator::ShowConsentForm(std::function<void(const std::string& error)> answer) {
    // Answers whether or not a form was loaded first. After FormShown this is the step that takes
    // the status from Required to Obtained.
    Ask(true, [this, answer = std::move(answer)] {
        m_ConsentStatus = ConsentStatus::Obtained;
        answer("");
    });
}

void SdkSimulator::CheckAnalyticsDependencies(std::function<void(int status)> answer) {
    const SdkOutcome outcome = analyticsOutcome;
    // A status other than 0 is what the dependency check reports for a missing part.
    Ask(outcome != SdkOutcome::NeverAnswers,
        [outcome, answer = std::move(answer)] { answer(outcome == SdkOutcome::Ready ? 0 : 2); });
}

void SdkSimulator::InitSocial(std::function<void()> answer) {
    const SdkOutcome outcome = socialOutcome;
    Ask(outcome != SdkOutcome::NeverAnswers, [this, outcome, answer = std::move(answer)] {
        // The callback carries no result, so the flag must be set first for it to read. A Failed
        // outcome also clears a flag set by an earlier success.
        m_IsSocialInitialized = outcome == SdkOutcome::Ready;
        answer();
    });
}

void SdkSimulator::InitAds(std::function<void(bool isSuccess)> answer) {
    const SdkOutcome outcome = adsOutcome;
    Ask(outcome != SdkOutcome::NeverAnswers,
        [outcome, answer = std::move(answer)] { answer(outcome == SdkOutcome::Ready); });
}

} // namespace Zarvo
