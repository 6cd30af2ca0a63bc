/*
 * Tests how Resources turns a path without extension into a file beneath a settable root and reads
 * its text. Each test gets its own temporary tree, points the shared root at it and collects
 * logged warnings, which separate a quiet miss from a refusal. Files are written first, then
 * looked up through Resolve, LoadText or both. The root and the log echo are shared beyond one
 * test, so TearDown resets them.
 */
#include "engine/Resources.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Debug;
using engine::LogType;
using engine::Resources;

// A temp directory holding the resource root "root" and, beside it, files that must stay out of reach.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The process id and a random number keep test processes that run side by side out of each
        // other's directories.
        m_base = fs::temp_directory_path() /
                 ("resources-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        m_root = m_base / "root";
        fs::create_directories(m_root);
        // Has to be read before SetRoot replaces it, since TearDown puts this value back.
        m_oldRoot = Resources::Root();
        Resources::SetRoot(m_root);
        Debug::SetStderrEcho(false);
        // The callback captures this, so the subscription must end before the fixture is
        // destroyed; the stored id lets TearDown do that.
        m_subscription =
            Debug::Subscribe([this](const std::string& message, const std::string&, LogType type) {
                if (type == LogType::Warning) m_warnings.push_back(message);
            });
    }

    void TearDown() override {
        Resources::SetRoot(m_oldRoot);
        Debug::Unsubscribe(m_subscription);
        Debug::SetStderrEcho(true);
        std::error_code ec;
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        fs::remove_all(m_base, ec);
    }

    static void Write(const fs::path& file, const std::string& text) {
        // An ofstream does not create missing folders, so the parents are made first. Binary mode
        // keeps "\r\n" byte for byte.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path m_base;
    fs::path m_root;
    fs::path m_oldRoot;
    int m_subscription = 0;
    std::vector<std::string> m_warnings;
};

TEST_F(ResourcesTest, LoadsTextWithTheFileStemAsName) {
    // The length 14 counts the zero byte and the "tail" behind it. Without it the string would end
    // at the zero, after 9 characters, and embedded zeros would go untested.
    const std::string text("a,b\r\n1,2\n\0tail", 14);
    Write(m_root / "levels-csv" / "L12.csv", text);
    Write(m_root / "dotted" / "my.level.txt", "dots");
    Write(m_root / "empty.txt", "");

    const auto level = Resources::LoadText("levels-csv/L12");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "L12");
    EXPECT_EQ(level->text, text);

    const auto dotted = Resources::LoadText("dotted/my.level");
    ASSERT_TRUE(dotted);
    // Only the last extension is dropped: "my.level.txt" gives "my.level", not "my".
    EXPECT_EQ(dotted->name, "my.level");

    const auto empty = Resources::LoadText("./empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text, "");

    EXPECT_FALSE(Resources::LoadText("levels-csv/L13"));
    // The extension rule is the only one: a full file name is not a resource path.
    EXPECT_FALSE(Resources::LoadText("levels-csv/L12.csv"));
    // The two failed lookups above were plain misses, and a miss must not warn.
    EXPECT_TRUE(m_warnings.empty());
}

TEST_F(ResourcesTest, TriesExtensionsInOrder) {
    struct Case {
        std::vector<std::string> present;
        std::string expected; // empty: nothing resolves
    };
    // Each file holds its own extension as text, so the loaded text tells which file won. Dropping
    // the winner row by row shows the order .csv, .txt, .json, .bytes. The last row writes
    // case4.xml, case4.png and a bare case4, none of which may resolve.
    const std::vector<Case> cases = {
        {{".bytes", ".json", ".txt", ".csv"}, ".csv"},
        {{".bytes", ".json", ".txt"}, ".txt"},
        {{".bytes", ".json"}, ".json"},
        {{".bytes"}, ".bytes"},
        {{".xml", ".png", ""}, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string name = "case" + std::to_string(i);
        for (const auto& ext : cases[i].present)
            Write(m_root / (name + ext), ext);
        const auto resolved = Resources::Resolve(name);
        const auto asset = Resources::LoadText(name);
        if (cases[i].expected.empty()) {
            EXPECT_FALSE(resolved);
            EXPECT_FALSE(asset);
            continue;
        }
        ASSERT_TRUE(resolved);
        EXPECT_EQ(resolved->filename(), name + cases[i].expected);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->text, cases[i].expected);
    }

    // A directory carrying an extension is not a file: the next extension is tried.
    fs::create_directories(m_root / "dir.csv");
    Write(m_root / "dir.txt", "file");
    const auto asset = Resources::LoadText("dir");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->text, "file");
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
    // Targets exist, so a refusal cannot be mistaken for a missing file.
    Write(m_base / "x.csv", "outside");
    Write(m_base / "secret" / "s.txt", "outside");
    Write(m_root / "a" / "inside.csv", "inside");
    fs::create_symlink(m_base / "x.csv", m_root / "linked.csv");
    fs::create_directory_symlink(m_base / "secret", m_root / "linkdir");

    // Covers climbing out with "..", absolute paths (even one pointing inside the root), the empty
    // path, file and directory links that lead outside, and a zero byte inside the path.
    const std::vector<std::string> refused = {
        "../x",
        "a/../../x",
        "a/../inside", // ".." is refused even where it would stay inside
        "/etc/passwd",
        (m_root / "a" / "inside").string(),
        "",
        "linked",
        "linkdir/s",
        std::string("a/inside\0.csv", 13),
    };
    for (const auto& path : refused) {
        SCOPED_TRACE(path);
        // Cleared for each path, so that a warning from an earlier path cannot satisfy the check
        // below.
        m_warnings.clear();
        EXPECT_FALSE(Resources::Resolve(path));
        EXPECT_FALSE(Resources::LoadText(path));
        EXPECT_FALSE(m_warnings.empty());
    }
    // An ordinary path still loads with the links in place, so the refusals come from the paths
    // themselves.
    EXPECT_TRUE(Resources::LoadText("a/inside"));
}

TEST_F(ResourcesTest, SymlinksWithinTheRootAreFollowedUnderTheirOwnName) {
    Write(m_root / "real" / "target.txt", "content");
    fs::create_symlink(m_root / "real" / "target.txt", m_root / "alias.txt");
    // A relative link target is resolved from the folder that holds the link, so "real" means
    // m_root / "real".
    fs::create_directory_symlink("real", m_root / "dirlink");
    // A root reached through a symlink is still the root.
    fs::create_directory_symlink(m_root, m_base / "rootlink");
    Resources::SetRoot(m_base / "rootlink");

    const auto alias = Resources::LoadText("alias");
    ASSERT_TRUE(alias);
    // The name follows the requested path, not the link target, which would give "target".
    EXPECT_EQ(alias->name, "alias");
    EXPECT_EQ(alias->text, "content");
    const auto viaDir = Resources::LoadText("dirlink/target");
    ASSERT_TRUE(viaDir);
    EXPECT_EQ(viaDir->text, "content");
    EXPECT_TRUE(m_warnings.empty());
}

TEST_F(ResourcesTest, MissingRootGivesNothing) {
    Write(m_root / "anything.txt", "x");
    Resources::SetRoot(m_base / "no-such-root");
    // Root hands back the path as it was set, even when no such directory exists.
    EXPECT_EQ(Resources::Root(), m_base / "no-such-root");
    EXPECT_FALSE(Resources::Resolve("anything"));
    EXPECT_FALSE(Resources::LoadText("anything"));
}

TEST_F(ResourcesTest, UnreadableFileGivesNothingWithAWarning) {
    Write(m_root / "locked.txt", "x");
    fs::permissions(m_root / "locked.txt", fs::perms::none);
    // A privileged user can read the file despite its empty permissions, so the test skips where
    // it could not fail the read.
    if (::access((m_root / "locked.txt").c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with read access to all files";
    EXPECT_FALSE(Resources::LoadText("locked"));
    EXPECT_FALSE(m_warnings.empty());
}

} // namespace
