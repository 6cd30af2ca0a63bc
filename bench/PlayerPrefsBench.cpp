/*
 * Times saving a fixed set of preferences to a temporary directory. The store is opened there and
 * filled once; the loop then does nothing but save, and at the end the store is closed before its
 * directory is removed.
 */
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int KEY_COUNT = 10;
constexpr size_t VALUE_BYTES = 2048;

// One Save of ten ~2 KB strings: the size of a typical progress save.
void BM_PlayerPrefsSave(benchmark::State& state) {
    std::random_device rd;
    // Process id and random number together keep runs at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() /
                         ("prefs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    if (!engine::PlayerPrefs::Open(dir)) {
        state.SkipWithError("cannot open the prefs directory");
        return;
    }
    for (int i = 0; i < KEY_COUNT; ++i) {
        engine::PlayerPrefs::SetString("key" + std::to_string(i),
                                       std::string(VALUE_BYTES, static_cast<char>('a' + i)));
    }
    for (auto _ : state) {
        // A failed save leaves by break, not return, so the closing and removal below still take
        // place.
        if (!engine::PlayerPrefs::Save()) {
            state.SkipWithError("Save failed");
            break;
        }
    }
    // Counts values only, 10 * 2048 = 20480 bytes a save, without keys or file format.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * KEY_COUNT *
                            static_cast<int64_t>(VALUE_BYTES));
    engine::PlayerPrefs::Close();
    std::error_code ec;
    // The error_code form reports a failed removal in ec instead of throwing.
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_PlayerPrefsSave);

} // namespace
