#include "core/util/SecurityPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int RECORD_COUNT = 9;
constexpr std::size_t RECORD_BYTES = 2048;

// Nine JSON-like records of about 2 KB, as a full save of the profile and feature records writes.
std::vector<std::pair<std::string, std::string>> MakeRecords() {
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 0; i < RECORD_COUNT; ++i) {
        std::string text = "{\"id\":" + std::to_string(i) + ",\"items\":[";
        for (int n = 0; text.size() < RECORD_BYTES - 8; ++n)
            text += std::to_string(n * 7919 % 100000) + ",";
        text += "0]}";
        records.emplace_back("Record" + std::to_string(i), std::move(text));
    }
    return records;
}

std::filesystem::path BenchDir() {
    return std::filesystem::temp_directory_path() /
           ("secure-store-bench-" + std::to_string(static_cast<long>(getpid())));
}

// Enciphering alone: nine SetString calls into the in-memory store.
void BM_SecureStoreWrite9(benchmark::State& state) {
    engine::PlayerPrefs::OpenInMemory();
    const auto records = MakeRecords();
    Zarvo::SecurityPlayerPrefs::GetString("warm-up", ""); // keys are derived once, outside the loop
    for (auto _ : state) {
        for (const auto& [key, value] : records)
            Zarvo::SecurityPlayerPrefs::SetString(key, value);
    }
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_SecureStoreWrite9)->Unit(benchmark::kMicrosecond);

// A full save: nine records enciphered and written to the store file in one transaction.
void BM_SecureStoreSave9(benchmark::State& state) {
    const auto dir = BenchDir();
    std::filesystem::remove_all(dir);
    if (!engine::PlayerPrefs::Open(dir)) {
        state.SkipWithError("store file could not be opened");
        return;
    }
    const auto records = MakeRecords();
    Zarvo::SecurityPlayerPrefs::GetString("warm-up", "");
    for (auto _ : state) {
        for (const auto& [key, value] : records)
            Zarvo::SecurityPlayerPrefs::SetString(key, value);
        if (!Zarvo::SecurityPlayerPrefs::Save()) state.SkipWithError("save failed");
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SecureStoreSave9)->Unit(benchmark::kMicrosecond);

// Reading the nine records back, each deciphered and its digest checked.
void BM_SecureStoreRead9(benchmark::State& state) {
    engine::PlayerPrefs::OpenInMemory();
    const auto records = MakeRecords();
    std::size_t expected = 0;
    for (const auto& [key, value] : records) {
        Zarvo::SecurityPlayerPrefs::SetString(key, value);
        expected += value.size();
    }
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& [key, value] : records)
            total += Zarvo::SecurityPlayerPrefs::GetString(key, "").size();
        if (total != expected) state.SkipWithError("read back wrong");
        benchmark::DoNotOptimize(total);
    }
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_SecureStoreRead9)->Unit(benchmark::kMicrosecond);

// Key derivation: paid once per run, shown here for scale.
void BM_SecureStoreDeriveKeys(benchmark::State& state) {
    for (auto _ : state)
        Zarvo::SecurityPlayerPrefs::ReloadSettings();
}
BENCHMARK(BM_SecureStoreDeriveKeys)->Unit(benchmark::kMicrosecond);

} // namespace
