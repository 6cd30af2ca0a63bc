// The support log's store of recent lines.
#include "core/util/SaveLog.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/RunContext.h"

namespace {

using Zarvo::Logs;
using Zarvo::SaveLog;

// The stored lines belong to the run context, so resetting it empties the log. Doing so before and
// after each test keeps lines from leaking in or out.
class SaveLogTest : public ::testing::Test {
protected:
    void SetUp() override { engine::RunContext::Reset(); }
    void TearDown() override { engine::RunContext::Reset(); }
    // The number in the text identifies a line, so a test can tell which ones were kept.
    static Logs Line(int i) { return Logs{"line " + std::to_string(i), "", engine::LogType::Log, "t"}; }
};

TEST_F(SaveLogTest, KeepsRecordsInOrderWithEveryField) {
    SaveLog::AddLog(Logs{"boom", "at Frame()", engine::LogType::Error, "2026-01-02 03:04:05"});
    SaveLog::AddLog(Line(1));
    const auto& logs = SaveLog::GetLog();
    // Stops the test here on a wrong count, since the indexing below would otherwise read past the
    // end.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].condition, "boom");
    EXPECT_EQ(logs[0].stackTrace, "at Frame()");
    EXPECT_EQ(logs[0].type, engine::LogType::Error);
    EXPECT_EQ(logs[0].dateTime, "2026-01-02 03:04:05");
    EXPECT_EQ(logs[1].condition, "line 1");
}

TEST_F(SaveLogTest, ALongRunKeepsTheNewestLinesOnly) {
    const int total = static_cast<int>(SaveLog::MAX_LOGS) * 3 + 7;
    for (int i = 0; i < total; ++i)
        SaveLog::AddLog(Line(i));
    const auto& logs = SaveLog::GetLog();
    ASSERT_EQ(logs.size(), SaveLog::MAX_LOGS);
    // With 3 * MAX_LOGS + 7 lines added, the oldest one left is number 2 * MAX_LOGS + 7.
    EXPECT_EQ(logs.front().condition, "line " + std::to_string(total - static_cast<int>(SaveLog::MAX_LOGS)));
    EXPECT_EQ(logs.back().condition, "line " + std::to_string(total - 1));
}

TEST_F(SaveLogTest, ANewRunStartsEmpty) {
    SaveLog::AddLog(Line(1));
    engine::RunContext::Reset();
    EXPECT_TRUE(SaveLog::GetLog().empty());
}

} // namespace
