/*
 * Exercises the PlayerPrefs store against real SQLite files in a throwaway directory: values are
 * set in memory, saved, and read back after the store is closed and opened again. The fixture
 * supplies the directory path and a log subscription, so a test can judge both what is on disk and
 * which warnings and errors were told. Store and log are reached through static calls and shared
 * by the whole process, which is why teardown closes the store before the directory is removed.
 * Two tests fork a child that ends without closing the store, and the parent then opens what it
 * left behind.
 */
#include "engine/PlayerPrefs.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Debug;
using engine::LogType;
using engine::PlayerPrefs;

// The directory is only named here, not created: a test that plants a file before Open has to
// create it first.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent test processes apart, and the random number keeps tests
        // within one process apart.
        std::random_device rd;
        m_dir = fs::temp_directory_path() /
                ("prefs-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        Debug::SetStderrEcho(false);
        // The callback captures `this`, so the subscription must end before the fixture is
        // destroyed. Log types other than warnings and errors are ignored.
        m_subscription =
            Debug::Subscribe([this](const std::string& message, const std::string&, LogType type) {
                if (type == LogType::Warning) m_warnings.push_back(message);
                if (type == LogType::Error) m_errors.push_back(message);
            });
    }

    // Closing comes first because it lets go of the database files and drops the values, which
    // would otherwise be seen by the next test. The unsubscribe follows, so messages told during
    // the close still find a live fixture.
    void TearDown() override {
        PlayerPrefs::Close();
        Debug::Unsubscribe(m_subscription);
        Debug::SetStderrEcho(true);
        // With an error_code, a directory that cannot be removed does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // Where the tests expect the store's file; the first test checks this against
    // PlayerPrefs::FilePath().
    fs::path File() const { return m_dir / "prefs.sqlite"; }

    // Forces a read from disk: Close drops the values in memory, so what a getter finds afterwards
    // came from the file. The ASSERT leaves only this helper, so the calling test runs on after a
    // failed open.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    }

    // Finds the files set aside next to the store by their name prefix. Names ending in "-wal" are
    // skipped, so a write-ahead log kept beside a copy does not count as a second copy. The order
    // is that of the directory, which is unspecified.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_dir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal"))
                found.push_back(entry.path());
        }
        return found;
    }

    // Runs SQL against a database file at the store's path, bypassing PlayerPrefs.
    void WriteDatabase(const std::string& sql) {
        // sqlite3_open creates a missing file but not a missing directory.
        fs::create_directories(m_dir);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // The message is copied before sqlite3_free releases it, and the connection is closed
        // before the result is checked, so a failing statement leaves neither behind.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    fs::path m_dir;
    // Handle returned by Debug::Subscribe, needed again to unsubscribe.
    int m_subscription = 0;
    // Messages in the order they were logged, counted from SetUp or from the last clear() in a
    // test.
    std::vector<std::string> m_warnings;
    std::vector<std::string> m_errors;
};

// Reads raw bytes through stream buffer iterators, so NULs and line ends survive for an exact
// comparison. A file that cannot be opened gives an empty string rather than a failure.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveReopenWithTheirKind) {
    ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    EXPECT_EQ(PlayerPrefs::FilePath(), File());
    // The explicit length keeps the NUL; built from the literal alone, the string would end after
    // "a".
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetInt("int", -123456789);
    PlayerPrefs::SetInt("intMax", std::numeric_limits<int>::max());
    PlayerPrefs::SetInt("intMin", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetFloat("wholeFloat", 3.0f); // must not come back as an int
    // Quotes, semicolon and SQL text would break or change a statement if the value were pasted
    // into it, so an unchanged round trip shows it is treated as data.
    PlayerPrefs::SetString("string", "level \"12\"; DROP TABLE prefs; --");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("123", "456"); // numeric-looking text stays text
    PlayerPrefs::SetString("", "empty key");
    ASSERT_TRUE(PlayerPrefs::Save());

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("int"), -123456789);
    EXPECT_EQ(PlayerPrefs::GetInt("intMax"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("intMin"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("float"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("wholeFloat", -1.0f), 3.0f);
    // The stored kind decides, not the value: 3.0 would fit an int, yet GetInt finds a float and
    // returns the default -1.
    EXPECT_EQ(PlayerPrefs::GetInt("wholeFloat", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("string"), "level \"12\"; DROP TABLE prefs; --");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    EXPECT_EQ(PlayerPrefs::GetString("123"), "456");
    EXPECT_EQ(PlayerPrefs::GetInt("123", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    EXPECT_TRUE(m_warnings.empty());
    EXPECT_TRUE(m_errors.empty());
}

// After the save, one key is added, one changed and one deleted. The reopen must undo all three,
// which includes bringing the deleted key back with its value 7.
TEST_F(PlayerPrefsTest, ChangesAfterTheLastSaveAreGoneAfterReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetString("changed", "saved");
    PlayerPrefs::SetInt("deleted", 7);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::SetInt("added", 2);
    PlayerPrefs::SetString("changed", "unsaved");
    PlayerPrefs::DeleteKey("deleted");
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("added"));
    EXPECT_EQ(PlayerPrefs::GetString("changed"), "saved");
    EXPECT_EQ(PlayerPrefs::GetInt("deleted"), 7);

    // Close drops memory without saving, even with no reopen.
    PlayerPrefs::SetInt("added", 2);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    // Lookups are allowed on a closed store and simply find nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("added"));
}

// The flush runs on its own thread over the same connection: saves made meanwhile and the close after
// it must neither block for good nor lose anything.
TEST_F(PlayerPrefsTest, SavesMadeWhileTheFileIsFlushedAreKept) {
    ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    PlayerPrefs::SetInt("coins", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // From here the flush may overlap the loop or end before it, and the checks below must hold
    // either way.
    PlayerPrefs::BeginFlush();
    PlayerPrefs::BeginFlush(); // one is under way: nothing more
    // The same key is overwritten by 49 saves, so a lost last save would show as a number below
    // 50.
    for (int coins = 2; coins <= 50; ++coins) {
        PlayerPrefs::SetInt("coins", coins);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::Close();
    // SQLite removes the write-ahead log when the last connection to a file closes after a full
    // checkpoint. Its absence therefore shows that the flush no longer held the connection and
    // that the saves had moved into the main file.
    EXPECT_FALSE(fs::exists(m_dir / "prefs.sqlite-wal")) << "the close finished the file";

    ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    // A flush left running by a store that is opened again.
    PlayerPrefs::BeginFlush();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50);
    PlayerPrefs::Close();

    // Without a file there is nothing to flush.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::BeginFlush();
    // In memory, Save counts as a success although there is no file, unlike Save with nothing
    // open.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(m_errors.empty());
    EXPECT_TRUE(m_warnings.empty());
}

TEST_F(PlayerPrefsTest, SaveSurvivesAProcessKilledRightAfterIt) {
    fs::create_directories(m_dir);
    // The parent opens the store only after the child has ended, because a SQLite connection must
    // not be carried across a fork.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child can report only through its exit code, since test failures recorded here would
    // stay in its own memory. _exit also skips TearDown, which would delete the directory the
    // parent still has to read.
    if (child == 0) {
        // No destructors, no close: only what Save put on disk remains.
        if (!PlayerPrefs::Open(m_dir)) ::_exit(2);
        PlayerPrefs::SetInt("coins", 250);
        PlayerPrefs::SetString("name", "player");
        const bool saved = PlayerPrefs::Save();
        PlayerPrefs::SetInt("coins", 999); // never saved
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    // Waiting first makes sure the child's file locks are gone before the parent opens the store.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An exit code has meaning only if the child exited by itself; a crash would end it by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "player");
    // Files left by a process that never closed the store are an ordinary case to recover from,
    // not damage, so no warning may appear.
    EXPECT_TRUE(m_warnings.empty());
}

// One way for the store's file to be unusable, with a name that labels failures in the trace.
struct DamageCase {
    const char* name;
    bool rawBytes; // true: `content` is written as the file; false: it is SQL run on a new database
    std::string content;
};

// Each case plants a bad file and opens the store on it. Open must succeed, warn exactly once,
// move the file aside byte for byte and start empty. A save and a reopen then show that the
// replacement is an ordinary store.
TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideWithAWarningAndAnEmptyStoreStarts) {
    std::string random(8192, '\0');
    // The fixed seed makes mt19937 give the same bytes on each run, so a failure can be repeated.
    std::mt19937 gen(42);
    for (char& c : random)
        c = static_cast<char>(gen());
    // The cases run from bytes SQLite cannot read, through valid databases with other tables,
    // columns or versions, to the right schema with a bad row: text where a number belongs, or
    // 5000000000, which is above the int maximum of 2147483647. The length 16 keeps the NUL that
    // ends the SQLite header after its 15 visible characters.
    const std::vector<DamageCase> cases = {
        {"short garbage", true, "not a database"},
        {"random bytes", true, random},
        {"sqlite header, garbage after", true, std::string("SQLite format 3\0", 16) + random},
        {"other tables only", false, "CREATE TABLE scores (id INTEGER);"},
        {"prefs as a view", false, "CREATE VIEW prefs AS SELECT 1 AS key, 0 AS kind, 1 AS value;"},
        {"prefs with wrong columns", false,
         "CREATE TABLE prefs (name TEXT, data BLOB); PRAGMA user_version = 1;"},
        {"unknown schema version", false,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "PRAGMA user_version = 7;"},
        {"value of the wrong kind", false,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "PRAGMA user_version = 1; INSERT INTO prefs VALUES ('coins', 0, 'lots');"},
        {"int out of range", false,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "PRAGMA user_version = 1; INSERT INTO prefs VALUES ('coins', 0, 5000000000);"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // Wiping the directory also removes the copy from the previous case, so the count below
        // can be exactly one.
        fs::remove_all(m_dir, ec);
        fs::create_directories(m_dir);
        if (c.rawBytes) {
            // The temporary stream is destroyed at the end of the statement, which flushes the
            // bytes before they are read back.
            std::ofstream(File(), std::ios::binary) << c.content;
        } else {
            WriteDatabase(c.content);
        }
        // Taken from the file rather than from `content`, because in the SQL cases SQLite decides
        // the bytes.
        const std::string original = ReadAll(File());
        m_warnings.clear();

        ASSERT_TRUE(PlayerPrefs::Open(m_dir));
        ASSERT_EQ(m_warnings.size(), 1u);
        EXPECT_NE(m_warnings[0].find("damaged"), std::string::npos) << m_warnings[0];
        EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
        EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);

        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
        EXPECT_TRUE(ReadAll(copies[0]) == original) << "the damaged file was changed";
        // The warning has to name the copy, or a user could not tell where the old data went.
        EXPECT_NE(m_warnings[0].find(copies[0].filename().string()), std::string::npos) << m_warnings[0];

        // The new store is fully usable.
        PlayerPrefs::SetInt("coins", 5);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
        // The counts stay at one: the new file is recognised on reopening and is not set aside in
        // its turn.
        EXPECT_EQ(m_warnings.size(), 1u);
        EXPECT_EQ(DamagedCopies().size(), 1u);
        PlayerPrefs::Close();
    }
}

// Two damaged files are opened in quick succession, so copies named only by a time in seconds
// could collide. Neither may replace the other.
TEST_F(PlayerPrefsTest, SecondDamageInTheSameSecondKeepsBothCopies) {
    for (const char* garbage : {"first garbage", "second garbage"}) {
        PlayerPrefs::Close();
        fs::create_directories(m_dir);
        std::error_code ec;
        // On the second pass these side files may stem from the store opened on the first, and
        // they would not belong to the garbage written next.
        fs::remove(m_dir / "prefs.sqlite-wal", ec);
        fs::remove(m_dir / "prefs.sqlite-shm", ec);
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << garbage;
        ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    }
    const auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents = {ReadAll(copies[0]), ReadAll(copies[1])};
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(PlayerPrefsTest, LockedFileIsNotMistakenForADamagedOne) {
    ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    PlayerPrefs::SetInt("coins", 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    // Another process holding the file locked: Open gives up, the file stays where it is.
    sqlite3* other = nullptr;
    // A second connection is enough to play the other process, because SQLite makes connections
    // exclude each other even within one process.
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // With a write-ahead log, an exclusive transaction alone still lets others read. The exclusive
    // locking mode shuts them out as well.
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    EXPECT_FALSE(PlayerPrefs::Open(m_dir));
    EXPECT_FALSE(m_errors.empty());
    EXPECT_TRUE(m_warnings.empty());
    // The failed open left no file behind the store, so there is nothing Save could write to.
    EXPECT_FALSE(PlayerPrefs::Save());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the commit alone keeps the file lock; closing the connection gives
    // it up, which the reopen below needs.
    sqlite3_close(other);

    EXPECT_TRUE(DamagedCopies().empty());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 9);
}

TEST_F(PlayerPrefsTest, FilesAreOwnerOnly) {
    // With the mask at zero the system removes no permission bits, so a mode of 0600 can only come
    // from the store. The mask belongs to the whole process and is therefore restored before the
    // first ASSERT, which could leave the test early.
    const mode_t oldMask = ::umask(0);
    // A file left with wider access is tightened as well.
    fs::create_directories(m_dir);
    // SQLite takes an empty file for a new database, so this one is opened in place, starting from
    // mode 0644.
    std::ofstream(File()).close();
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    const bool opened = PlayerPrefs::Open(m_dir);
    PlayerPrefs::SetString("k", "v");
    const bool saved = PlayerPrefs::Save();
    ::umask(oldMask);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(saved);
    // The log is still there because the store is open, and it holds saved values too, so it needs
    // the same mode as the main file.
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"}) {
        SCOPED_TRACE(name);
        struct stat st {};
        ASSERT_EQ(::stat((m_dir / name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST_F(PlayerPrefsTest, GetOfAnotherKindOrMissingKeyReturnsTheDefault) {
    PlayerPrefs::OpenInMemory();
    // The three values look alike on purpose: a getter that converted between kinds would return 4
    // or "4" instead of the default.
    PlayerPrefs::SetInt("i", 4);
    PlayerPrefs::SetFloat("f", 4.0f);
    PlayerPrefs::SetString("s", "4");
    for (const char* key : {"i", "f", "s", "missing"}) {
        SCOPED_TRACE(key);
        const std::string k = key;
        // Each getter skips the one key whose kind it matches; for "missing" all three run and
        // must give their defaults.
        if (k != "i") {
            EXPECT_EQ(PlayerPrefs::GetInt(k, -9), -9);
        }
        if (k != "f") {
            EXPECT_EQ(PlayerPrefs::GetFloat(k, -9.5f), -9.5f);
        }
        if (k != "s") {
            EXPECT_EQ(PlayerPrefs::GetString(k, "dflt"), "dflt");
        }
    }
    EXPECT_EQ(PlayerPrefs::GetInt("i", -9), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("f", -9.5f), 4.0f);
    EXPECT_EQ(PlayerPrefs::GetString("s", "dflt"), "4");
    // Setting another kind replaces the value and its kind.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -9), -9);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreSavedLikeAnyChange) {
    ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("b");
    // Deleting a key that was never set must neither fail nor disturb the save that follows.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    // Emptying the store acts on memory at once, but the file follows only with Save, so the keys
    // are checked before the save and after the reopen.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, FloatsRoundTripBitExactly) {
    // Covers both zeros, the largest, smallest normal and smallest subnormal values, and the
    // infinities. The last literal is 2^24 + 1, which a float cannot hold: it is already 16777216
    // before it is stored.
    const std::vector<float> values = {
        0.1f,
        -0.0f,
        0.0f,
        3.4e38f,
        -3.4e38f,
        1.0f / 3.0f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::epsilon(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        16777217.0f,
    };
    ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    for (size_t i = 0; i < values.size(); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), values[i]);
    // NaN is kept out of the list because only its being a NaN has to survive, not its exact bits.
    // SQLite turns a NaN bound as a double into NULL, so it is a special case for any store built
    // on it.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i]);
        // Bits are compared because -0.0f == 0.0f holds even when the sign is lost. The default
        // 42.0f is not in the list, so a missing key cannot pass.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i), 42.0f)),
                  std::bit_cast<std::uint32_t>(values[i]));
    }
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
}

TEST_F(PlayerPrefsTest, UnusableDirectoryKeepsValuesInMemoryAndSaveFailsWithoutRepeatingIt) {
    fs::create_directories(m_dir);
    // A regular file stands where the store wants a directory, so no database can be created
    // beneath it.
    const fs::path notADir = m_dir / "file";
    std::ofstream(notADir) << "x";
    EXPECT_FALSE(PlayerPrefs::Open(notADir));
    EXPECT_FALSE(m_errors.empty());
    // Open returned false, yet the store counts as open: it falls back to memory, and setters and
    // getters keep working for the run.
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("coins", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
    // Open said once that nothing is kept; saves do not say it again.
    m_errors.clear();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(m_errors.empty());
    EXPECT_EQ(ReadAll(notADir), "x");
}

TEST_F(PlayerPrefsTest, SavesThatFailOnAFullDiskAreToldOnceUntilOneWorksAgain) {
    fs::create_directories(m_dir);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The file size limit applies to a whole process, so the test runs in a child. The fork copies
    // the log subscription and the message lists, which lets the child count its own errors, and
    // each exit code stands for the step that failed.
    if (child == 0) {
        // The disk fills up during the run: no file may grow, and the write fails instead of signalling.
        ::signal(SIGXFSZ, SIG_IGN);
        if (!PlayerPrefs::Open(m_dir)) ::_exit(10);
        PlayerPrefs::SetInt("coins", 1);
        if (!PlayerPrefs::Save()) ::_exit(11);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t before = limit.rlim_cur;
        // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be
        // set again without privileges.
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        m_errors.clear();
        PlayerPrefs::SetInt("coins", 2);
        // The chain stops at the first save that works, so passing this line means three failures
        // in a row, and those three must have logged a single error.
        if (PlayerPrefs::Save() || PlayerPrefs::Save() || PlayerPrefs::Save()) ::_exit(12);
        if (m_errors.size() != 1) ::_exit(13);
        limit.rlim_cur = before;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // No setter runs before this save: the value 2 is still waiting from the failed ones,
        // which must not have marked it as written.
        if (!PlayerPrefs::Save()) ::_exit(14);
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // m_errors is not cleared between the two runs of failures, so one line from each makes
        // the 2 expected below.
        PlayerPrefs::SetInt("coins", 3);
        // A new run of failures is told again.
        if (PlayerPrefs::Save() || m_errors.size() != 2) ::_exit(15);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 open, 11 first save, 12 a save on a full disk worked, 13 not one "
           "line, 14 no save after space came back, 15 the next failure silent";
    ASSERT_TRUE(PlayerPrefs::Open(m_dir));
    // The 3 was set after the limit came back and never reached the file.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2) << "the save once space came back";
}

TEST_F(PlayerPrefsTest, SaveWithNothingOpenFailsAndInMemoryStoreWritesNothing) {
    // Closing when nothing is open has to be allowed; TearDown relies on that too.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(m_errors.size(), 1u);

    PlayerPrefs::OpenInMemory();
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(PlayerPrefs::FilePath().empty());
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // The fixture itself does not create the directory, so its absence shows that the store in
    // memory made none.
    EXPECT_FALSE(fs::exists(m_dir));
}

} // namespace
