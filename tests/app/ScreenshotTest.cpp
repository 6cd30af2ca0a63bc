// The program's --screenshot flag, run as a reviewer would.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "tests/support/ProgramRunner.h"

namespace {

using testsupport::RunProgram;
using Result = testsupport::ProgramResult;

// Binary mode keeps the bytes as stored, so equal strings mean equal files. A file that does not
// open reads as an empty string, so the exit codes are asserted before two pictures are compared.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("te-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left; removing a directory that is
        // not there is no error.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The leading space lets this follow a path directly. Runs within one test share this data
    // directory.
    std::string Common() const { return " --headless --data-dir " + (dir / "data").string(); }
    std::filesystem::path dir;
};

TEST_F(ProgramScreenshot, HeadlessRunSavesThePortraitPictureTheSameEachTime) {
    const std::filesystem::path first = dir / "F.png";
    const std::filesystem::path second = dir / "G.png";
    const Result r = RunProgram("--frames 2 --screenshot " + first.string() + Common());
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_EQ(RunProgram("--frames 2 --screenshot " + second.string() + Common()).code, 0);

    // The deleter frees the image on the early return of a failed ASSERT too; a null pointer is
    // never passed to it.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> image(IMG_Load(first.string().c_str()),
                                                                     SDL_FreeSurface);
    ASSERT_TRUE(image) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);
    EXPECT_EQ(ReadAll(first), ReadAll(second));
}

TEST_F(ProgramScreenshot, NoFlagNoFileAndAnUnwritablePlaceIsRefusedUpFront) {
    ASSERT_EQ(RunProgram("--frames 1 --headless --data-dir " + (dir / "plain").string()).code, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "F.png"));
    EXPECT_EQ(std::filesystem::directory_iterator(dir / "plain")->path().filename(), "prefs.sqlite");

    // A file in a directory that does not exist, then a path that is itself a directory.
    const std::string cases[] = {(dir / "missing" / "F.png").string(), dir.string()};
    for (const std::string& path : cases) {
        const Result r = RunProgram("--frames 1 --screenshot " + path + Common());
        EXPECT_EQ(r.code, 2) << path << ": " << r.out;
        EXPECT_NE(r.out.find("--screenshot"), std::string::npos) << r.out;
        // The first newline must be the last character. On empty output both sides would be npos,
        // so the search for the flag's name above rules that case out.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    }
    // The run that worked used "plain" instead, so a database here could only come from a refused
    // one.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.sqlite")) << "nothing ran";
}

TEST_F(ProgramScreenshot, AScreenshotThatCannotBeWrittenExits1WithOneLineNamingThePath) {
    // A full disk: the encoder's writes succeed into buffers, the flush fails.
    const Result r = RunProgram("--frames 1 --screenshot /dev/full" + Common());
    // Exit code 1 is a failure found while running, unlike the 2 for a path refused before the
    // run.
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("/dev/full"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
}

} // namespace
