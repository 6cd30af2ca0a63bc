// Writing and reading back a profile-sized record (about 60 members and a few lists) in the JSON text form.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "core/data/JsonTextModule.h"

namespace {

using namespace Zarvo;

// Has to stay an aggregate with its fields in this order: BenchRecord fills it with braced lists
// such as {1, true, true, 1}, matched by position to level, isUnlock, isComplete and mode.
struct BenchStatus {
    int level = 0;
    bool isUnlock = false;
    bool isComplete = false;
    int mode = 1;

    // Hands the visitor each field by reference under its JSON name, so one list of fields can
    // serve both writing and reading.
    template <class V> void Visit(V& v) {
        v("level", level);
        v("isUnlock", isUnlock);
        v("isComplete", isComplete);
        v("mode", mode);
    }
};

// Holds 56 single values (20 int, 10 int64_t, 10 float, 10 bool, 4 strings, 2 dates) and 5
// containers, 61 members in all. The defaults are fixed, so the text has the same content on every
// run.
struct BenchRecord {
    int count0 = 0;
    int count1 = 1;
    int count2 = 2;
    int count3 = 3;
    int count4 = 4;
    int count5 = 5;
    int count6 = 6;
    int count7 = 7;
    int count8 = 8;
    int count9 = 9;
    int count10 = 10;
    int count11 = 11;
    int count12 = 12;
    int count13 = 13;
    int count14 = 14;
    int count15 = 15;
    int count16 = 16;
    int count17 = 17;
    int count18 = 18;
    int count19 = 19;
    // These values lie far above 2^53, about 9.0e15, where a double no longer holds every integer.
    // They keep their last digits only if read and written as whole 64-bit numbers.
    int64_t ticks0 = 638450000000000000;
    int64_t ticks1 = 638450000000012345;
    int64_t ticks2 = 638450000000024690;
    int64_t ticks3 = 638450000000037035;
    int64_t ticks4 = 638450000000049380;
    int64_t ticks5 = 638450000000061725;
    int64_t ticks6 = 638450000000074070;
    int64_t ticks7 = 638450000000086415;
    int64_t ticks8 = 638450000000098760;
    int64_t ticks9 = 638450000000111105;
    // Decimal fractions such as 0.10 have no exact binary form, so writing them takes real float
    // formatting.
    float ratio0 = 0.10f;
    float ratio1 = 1.47f;
    float ratio2 = 2.84f;
    float ratio3 = 4.21f;
    float ratio4 = 5.58f;
    float ratio5 = 6.95f;
    float ratio6 = 8.32f;
    float ratio7 = 9.69f;
    float ratio8 = 11.06f;
    float ratio9 = 12.43f;
    bool flag0 = false;
    bool flag1 = true;
    bool flag2 = false;
    bool flag3 = true;
    bool flag4 = false;
    bool flag5 = true;
    bool flag6 = false;
    bool flag7 = true;
    bool flag8 = false;
    bool flag9 = true;
    std::string text0 = "value 0";
    std::string text1 = "value 1";
    std::string text2 = "value 2";
    std::string text3 = "value 3";
    // One date carries a time of day and the other is midnight; both are of the local kind.
    DateTime installDate = DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Local);
    DateTime saveData = DateTime(2024, 3, 6, 0, 0, 0, DateTimeKind::Local);
    std::vector<BenchStatus> hardLevels;
    std::vector<BenchStatus> insaneLevels;
    std::vector<std::string> carsOut;
    std::map<std::string, std::string> userVersions;
    std::map<int, int> skills;

    // Fills the containers, which have no default content, so that a record is complete as soon as
    // it is constructed.
    BenchRecord() {
        // Levels 1 to 30, all unlocked. Every third one from level 1 on is complete (1, 4, ...
        // 28), which makes ten.
        for (int i = 0; i < 30; ++i)
            hardLevels.push_back({i + 1, true, i % 3 == 0, 1});
        // Levels 1 to 20 in mode 2: the first ten unlocked, the rest locked, none complete.
        for (int i = 0; i < 20; ++i)
            insaneLevels.push_back({i + 1, i < 10, false, 2});
        for (int i = 0; i < 12; ++i)
            carsOut.push_back("Car_" + std::to_string(i));
        userVersions = {{"1.0.1", "A"}, {"1.0.2", "B"}, {"1.1.0", "B"}};
        // JSON object names are strings, so integer keys add a case that the string-keyed map
        // above does not have.
        skills = {{0, 0}, {1, 3}, {2, 5}};
    }

    // A field missing from this list is not shown to the visitor at all, so a new member has to be
    // added here as well to count in the benchmarks.
    template <class V> void Visit(V& v) {
        v("count0", count0);
        v("count1", count1);
        v("count2", count2);
        v("count3", count3);
        v("count4", count4);
        v("count5", count5);
        v("count6", count6);
        v("count7", count7);
        v("count8", count8);
        v("count9", count9);
        v("count10", count10);
        v("count11", count11);
        v("count12", count12);
        v("count13", count13);
        v("count14", count14);
        v("count15", count15);
        v("count16", count16);
        v("count17", count17);
        v("count18", count18);
        v("count19", count19);
        v("ticks0", ticks0);
        v("ticks1", ticks1);
        v("ticks2", ticks2);
        v("ticks3", ticks3);
        v("ticks4", ticks4);
        v("ticks5", ticks5);
        v("ticks6", ticks6);
        v("ticks7", ticks7);
        v("ticks8", ticks8);
        v("ticks9", ticks9);
        v("ratio0", ratio0);
        v("ratio1", ratio1);
        v("ratio2", ratio2);
        v("ratio3", ratio3);
        v("ratio4", ratio4);
        v("ratio5", ratio5);
        v("ratio6", ratio6);
        v("ratio7", ratio7);
        v("ratio8", ratio8);
        v("ratio9", ratio9);
        v("flag0", flag0);
        v("flag1", flag1);
        v("flag2", flag2);
        v("flag3", flag3);
        v("flag4", flag4);
        v("flag5", flag5);
        v("flag6", flag6);
        v("flag7", flag7);
        v("flag8", flag8);
        v("flag9", flag9);
        v("text0", text0);
        v("text1", text1);
        v("text2", text2);
        v("text3", text3);
        v("installDate", installDate);
        v("saveData", saveData);
        // The elements of these two lists are objects with a Visit of their own, so the visitor
        // has to descend a level here.
        v("hardLevels", hardLevels);
        v("insaneLevels", insaneLevels);
        v("carsOut", carsOut);
        v("userVersions", userVersions);
        v("skills", skills);
    }
};

// The record is built once; each pass makes a new string, so its allocation is part of the
// measured time.
void BM_JsonTextWrite(benchmark::State& state) {
    const JsonTextModule json;
    const BenchRecord record;
    for (auto _ : state) {
        std::string text = json.ToJson(record);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_JsonTextWrite);

void BM_JsonTextRead(benchmark::State& state) {
    const JsonTextModule json;
    // The input comes from the writer itself, so the names and value forms match what the record's
    // Visit lists.
    const std::string text = json.ToJson(BenchRecord());
    // The target is not reset between passes: from the first pass on, values are written over
    // equal ones and the lists already hold elements.
    BenchRecord target;
    for (auto _ : state) {
        const JsonReadResult result = json.FromJsonOverwrite(text, target);
        if (!result) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(target);
    }
    // Reports throughput in bytes of JSON text. The size is cast because it is unsigned while the
    // counter takes a signed 64-bit value.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonTextRead);

// A damaged save: one object of many members read into the record. Time grows with the text, not its square.
void BM_JsonTextReadManyMembers(benchmark::State& state) {
    const JsonTextModule json;
    std::string text = "{";
    // The comma goes before every member but the first, so three members give
    // {"m0":1,"m1":1,"m2":1}. None of these names is in the record, so the reader has to get past
    // each one without a field to fill.
    for (int64_t i = 0; i < state.range(0); ++i)
        text += (i > 0 ? ",\"m" : "\"m") + std::to_string(i) + "\":1";
    text += "}";
    BenchRecord target;
    for (auto _ : state) {
        const JsonReadResult result = json.FromJsonOverwrite(text, target);
        if (!result) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(target);
    }
    // N is the number of members, the value the growth curve is fitted against.
    state.SetComplexityN(state.range(0));
}
// Runs at 1024, 4096, 16384 and 65536 members, then fits the curve that suits the times best.
BENCHMARK(BM_JsonTextReadManyMembers)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

} // namespace
