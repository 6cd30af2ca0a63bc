#pragma once
// A fixture with a scratch folder of the test's own: empty when the test starts, gone when it ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

} // namespace testsupport
