// Throughput of the seeded generator: level content draws thousands of values per board.
#include <cstdint>
#include <numeric>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/util/RandomPro.h"

namespace {

// The fixed seed gives the same sequence of draws on every run, so results can be compared. One
// item is one draw.
void BM_RandomProRange(benchmark::State& state) {
    Zarvo::RandomPro rng(12345);
    for (auto _ : state)
        benchmark::DoNotOptimize(rng.Range(0, 100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomProRange);

void BM_RandomProRangeFromTo(benchmark::State& state) {
    Zarvo::RandomPro rng(12345);
    for (auto _ : state)
        benchmark::DoNotOptimize(rng.RangeFromTo(1, 6));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomProRangeFromTo);

// The float arguments select the floating-point overload of Range.
void BM_RandomProFloatRange(benchmark::State& state) {
    Zarvo::RandomPro rng(12345);
    for (auto _ : state)
        benchmark::DoNotOptimize(rng.Range(-1.0f, 1.0f));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomProFloatRange);

// Each pass takes the next seed (0, 1, 2, ...), so the seeding work cannot be reused from the pass
// before.
void BM_RandomProConstruct(benchmark::State& state) {
    int32_t seed = 0;
    for (auto _ : state) {
        Zarvo::RandomPro rng(seed++);
        benchmark::DoNotOptimize(rng);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomProConstruct);

void BM_RandomProShuffle100(benchmark::State& state) {
    Zarvo::RandomPro rng(12345);
    std::vector<int> list(100);
    std::iota(list.begin(), list.end(), 0);
    // The list is not put back in order; each pass shuffles the result of the last, which keeps
    // resetting out of the time.
    for (auto _ : state) {
        rng.Shuffle(list);
        benchmark::DoNotOptimize(list.data());
    }
    // A Fisher-Yates shuffle of 100 elements needs 99 draws, as the last element has no choice
    // left.
    state.SetItemsProcessed(state.iterations() * 99);
}
BENCHMARK(BM_RandomProShuffle100);

} // namespace
