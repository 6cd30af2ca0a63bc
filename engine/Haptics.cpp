/*
 * Keeps a bounded record of recent impacts and a running total, logs each impact and forwards it
 * to the sink when one is set.
 */
#include "engine/Haptics.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/RunContext.h"

namespace engine {
namespace {
struct HapticsState {
    Haptics::Sink sink;
    std::deque<HapticImpact> played;
    int64_t count = 0;
};
HapticsState& State() {
    return RunContext::Get<HapticsState>();
}
} // namespace

const char* HapticImpactName(HapticImpact kind) {
    switch (kind) {
    case HapticImpact::Medium:
        return "medium";
    case HapticImpact::Heavy:
        return "heavy";
    }
    return "unknown";
}

void Haptics::Impact(HapticImpact kind) {
    HapticsState& state = State();
    // Makes room before adding, so the record never exceeds RECORD_LIMIT: the 513th impact drops
    // the first, while count still reaches 513.
    if (state.played.size() >= RECORD_LIMIT) state.played.pop_front();
    state.played.push_back(kind);
    ++state.count;
    Debug::Log(std::string("Haptic impact ") + HapticImpactName(kind));
    // An empty std::function throws when called, hence the test.
    if (state.sink) state.sink(kind);
}

void Haptics::SetSink(Sink sink) {
    State().sink = std::move(sink);
}

const std::deque<HapticImpact>& Haptics::Played() {
    return State().played;
}

int64_t Haptics::PlayedCount() {
    return State().count;
}

} // namespace engine
