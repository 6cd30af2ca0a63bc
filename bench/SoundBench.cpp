// Making every sound of the game at start, as the scene does.
#include <benchmark/benchmark.h>

#include "app/SoundClips.h"

namespace {

void BM_SynthesiseSoundClips(benchmark::State& state) {
    for (auto _ : state) {
        Zarvo::App::SoundClips clips = Zarvo::App::SynthesiseSoundClips();
        benchmark::DoNotOptimize(clips);
    }
}
BENCHMARK(BM_SynthesiseSoundClips)->Unit(benchmark::kMillisecond);

} // namespace
