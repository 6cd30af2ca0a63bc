// The layer check on small trees of its own: what it lets through and what it names.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A status of -1 means there is no exit code, because the pipe did not open or the script did not
// exit normally. The tests expect 0 for a pass, 1 for too many upward includes and 2 for a missing
// root.
struct Result {
    int status = -1;
    std::string output;
};

// Runs the real script as a separate process on a throwaway source tree. Each test starts from the
// same passing tree and adds only the files that should change the verdict.
class CheckLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two different tests running side by side do not
        // write into one tree.
        root =
            fs::temp_directory_path() /
            ("check-layers-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files left by a run that broke off would be scanned too, so the directory is removed
        // before it is filled.
        fs::remove_all(root);
        // A clean tree: every include runs down or stays in its own room.
        Write("engine/Scene.h", "#pragma once\n#include <vector>\n");
        Write("core/data/Game.h", "#include \"engine/Scene.h\"\n");
        Write("modes/traffic_escape/Board.cpp",
              "#include \"core/data/Game.h\"\n#include \"modes/traffic_escape/Board.h\"\n");
        Write("modes/traffic_escape/Board.h", "#pragma once\n");
        Write("flow/Flow.cpp", "#include \"modes/traffic_escape/Board.h\"\n#include \"services/Hub.h\"\n");
        Write("services/Hub.h", "#include \"core/data/Game.h\"\n");
        // Neither tools/Solver.h nor flow/Flow.h is ever written, yet this tree has to pass: the
        // verdict rests on the path in the include line, not on the included file.
        Write("app/Run.cpp", "#include \"tools/Solver.h\"\n#include \"flow/Flow.h\"\n");
    }
    void TearDown() override { fs::remove_all(root); }

    void Write(const std::string& path, const std::string& text) {
        // An output stream does not create missing directories, so they are made first.
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the script can run.
        std::ofstream(root / path) << text;
    }
    Result Run(const std::string& args = "") const {
        Result r;
        // popen reads only standard output, so 2>&1 joins the error stream to it and the tests can
        // search both.
        const std::string command =
            std::string(TE_SOURCE_DIR) + "/scripts/check-layers " + args + " " + root.string() + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        char buffer[512];
        // fgets stops at a newline or after 511 characters; a longer line arrives in pieces that
        // the appending joins again.
        while (fgets(buffer, sizeof buffer, pipe))
            r.output += buffer;
        // pclose waits for the script and returns a wait status, from which the exit code must be
        // unpacked.
        const int raw = pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }

    fs::path root;
};

TEST_F(CheckLayersTest, ACleanTreePasses) {
    const Result r = Run();
    EXPECT_EQ(r.status, 0) << r.output;
    // The message is checked besides the status, since a command that scanned nothing could also
    // exit with 0.
    EXPECT_NE(r.output.find("no upward includes"), std::string::npos) << r.output;
}

TEST_F(CheckLayersTest, AnUpwardOrCrossModeIncludeFailsNamingFileAndLine) {
    struct Case {
        std::string file, text, expected;
    };
    const std::vector<Case> cases = {
        {"core/ui/Screen.cpp", "// the screen\n#include \"core/data/Game.h\"\n#include \"flow/Flow.h\"\n",
         "core/ui/Screen.cpp:3: core includes the higher layer flow: flow/Flow.h"},
        {"engine/Loop.cpp", "  #  include \"core/data/Game.h\"\n",
         "engine/Loop.cpp:1: engine includes the higher layer core: core/data/Game.h"},
        {"services/Ads.cpp", "#include \"meta/daily_spin/Spin.h\"\n",
         "services/Ads.cpp:1: services includes the higher layer meta: meta/daily_spin/Spin.h"},
        {"modes/unpuzzle/Grid.cpp", "#include \"modes/traffic_escape/Board.h\"\n",
         "modes/unpuzzle/Grid.cpp:1: mode unpuzzle includes mode traffic_escape: "
         "modes/traffic_escape/Board.h"},
        {"flow/Screen.h", "#pragma once\n#include \"devtools/Cheat.h\"\n",
         "flow/Screen.h:2: flow includes the higher layer devtools: devtools/Cheat.h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        const Result r = Run();
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("check-layers: 1 upward include(s)"), std::string::npos) << r.output;
        // Each offending file is removed again, so the next case also counts exactly 1. The run
        // after the loop confirms that the tree passes once more.
        fs::remove(root / c.file);
    }
    EXPECT_EQ(Run().status, 0);
}

TEST_F(CheckLayersTest, AllowPassesUpToItsCountAndAMissingRootIsAnError) {
    // Two upward includes from core: an allowance of 1 is one too few, an allowance of 2 just
    // covers them.
    Write("core/A.cpp", "#include \"flow/A.h\"\n#include \"meta/B.h\"\n");
    EXPECT_EQ(Run("--allow 1").status, 1);
    const Result allowed = Run("--allow 2");
    EXPECT_EQ(allowed.status, 0) << allowed.output;
    EXPECT_NE(allowed.output.find("core/A.cpp:2:"), std::string::npos) << "still named";
    fs::remove_all(root);
    // A status of its own keeps a mistyped path from looking like a pass or like a finding.
    EXPECT_EQ(Run().status, 2);
}

} // namespace
