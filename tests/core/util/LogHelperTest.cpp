/*
 * Checks how vectors become log text: one call returns a string, the other writes to the engine
 * log, where a temporary subscriber collects the messages.
 */
#include "core/util/LogHelper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

using Zarvo::LogHelper;

TEST(LogHelper, VectorTexts) {
    EXPECT_EQ(LogHelper::Log(glm::vec2(1.5f, -2.0f)), "(1.5, -2)");
    EXPECT_EQ(LogHelper::Log(glm::vec3(0.1f, 0.0f, 1e7f)), "(0.1, 0, 1E+07)");
}

TEST(LogHelper, LabelledVectorWritesThreeLines) {
    engine::Debug::SetStderrEcho(false);
    std::vector<std::string> lines;
    // The subscriber holds a reference to lines, so it is removed by id before lines goes out of
    // scope.
    const int id = engine::Debug::Subscribe(
        [&](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
    LogHelper::Log(glm::vec2(3.0f, 0.25f), "touch");
    engine::Debug::Unsubscribe(id);
    engine::Debug::SetStderrEcho(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"touch", "x: 3", "y: 0.25"}));
}

} // namespace
