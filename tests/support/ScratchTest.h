#pragma once
// Fixtures with a scratch folder of the test's own: empty when the test starts, gone when it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"

namespace testsupport {

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("te-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name)
            if (c == '/') c = '-'; // parameterised names
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
};

// The same, with the log kept off standard error while the test runs (runs in this process that warn
// on purpose would fill the test's output).
class QuietScratchTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        engine::Debug::SetStderrEcho(false);
    }
    void TearDown() override {
        engine::Debug::SetStderrEcho(true);
        ScratchTest::TearDown();
    }
};

} // namespace testsupport
