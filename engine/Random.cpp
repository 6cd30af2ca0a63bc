#include "engine/Random.h"

#include <algorithm>
#include <random>

#include "engine/RunContext.h"

namespace engine {

namespace {

// xorshift128: small, fast and good enough for cosmetic randomness.
struct State {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    bool seeded = false;
};

State& GlobalState() {
    return RunContext::Get<State>();
}

void Seed(State& state, uint32_t seed) {
    // Spread the seed over the four words; the state must never be all zero.
    state.x = seed;
    state.y = state.x * 1812433253u + 1u;
    state.z = state.y * 1812433253u + 1u;
    state.w = state.z * 1812433253u + 1u;
    if ((state.x | state.y | state.z | state.w) == 0) state.w = 1;
    state.seeded = true;
}

uint32_t NextBits() {
    State& state = GlobalState();
    if (!state.seeded) Seed(state, std::random_device{}());
    const uint32_t t = state.x ^ (state.x << 11);
    state.x = state.y;
    state.y = state.z;
    state.z = state.w;
    state.w = state.w ^ (state.w >> 19) ^ t ^ (t >> 8);
    return state.w;
}

} // namespace

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    const uint64_t offset = (static_cast<uint64_t>(NextBits()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

float Random::value() {
    // 23 bits over 2^23 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextBits() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    const float t = value();
    const float result = min + (max - min) * t;
    // Rounding must never carry the result past either bound.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

void Random::InitState(int seed) {
    Seed(GlobalState(), static_cast<uint32_t>(seed));
}

} // namespace engine
