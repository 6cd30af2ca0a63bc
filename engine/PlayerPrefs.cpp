#include "engine/PlayerPrefs.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <variant>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* FILE_NAME = "prefs.sqlite";
constexpr int SCHEMA_VERSION = 1;
constexpr int BUSY_TIMEOUT_MS = 2000;

// Stored in the "kind" column so a value's type never depends on how SQLite chose to store it.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

using Value = std::variant<int, float, std::string>;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

enum class Mode {
    Closed,
    File,     // backed by the prefs file
    Memory,   // asked for: Save() has nothing to write
    ReadOnly, // the file was read but cannot be written: Save() writes nothing
    Degraded, // the file could not be used: Save() writes nothing
};

struct PrefsState {
    Mode mode = Mode::Closed;
    fs::path file;
    DbPtr db;
    std::map<std::string, Value> values;
    bool saveFailing = false; // the last Save failed and said so; the next failures stay quiet
    // A checkpoint of db begun by BeginFlush; it ends before db does.
    std::future<void> flush;
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

std::string DbError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

StmtPtr Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return nullptr;
    return StmtPtr(raw);
}

// Why a load failed: a damaged file is moved aside, anything else (locked, I/O) is left untouched.
enum class LoadResult { Ok, Damaged, Failed };

bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

LoadResult ClassifyFailure(sqlite3* db) {
    return IsDamageCode(sqlite3_extended_errcode(db)) ? LoadResult::Damaged : LoadResult::Failed;
}

// Another connection holds the file: reading around its lock could meet a half-written save.
bool IsLockCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Creates the file with owner-only access before SQLite sees it; SQLite gives the -wal and -shm
// files the same mode. An existing file is tightened to 0600 as well.
bool PrepareFile(const fs::path& file, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const bool ok = ::fchmod(fd, 0600) == 0;
    if (!ok) error = std::strerror(errno);
    ::close(fd);
    return ok;
}

// Sets up a fresh or existing database and reads every row; Damaged when the file is not a
// prefs database of this schema. A read-only load only reads.
LoadResult Load(sqlite3* db, std::map<std::string, Value>& out, std::string& error, bool readOnly = false) {
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    auto fail = [&](LoadResult result) {
        error = DbError(db);
        return result;
    };

    // Touching the schema is the first read of the file: garbage shows up here as NOTADB.
    auto tables = Prepare(db, "SELECT type, name FROM sqlite_master");
    if (!tables) return fail(ClassifyFailure(db));
    bool hasPrefs = false;
    bool hasOthers = false;
    int rc;
    while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 1));
        const std::string_view typeText = type ? type : "";
        const std::string_view nameText = name ? name : "";
        if (typeText == "table" && nameText == "prefs")
            hasPrefs = true;
        else if (!(typeText == "index" && nameText.starts_with("sqlite_autoindex_prefs_")))
            hasOthers = true;
    }
    if (rc != SQLITE_DONE) return fail(ClassifyFailure(db));
    tables.reset();

    if (hasOthers) {
        error = "the file holds tables or views other than prefs";
        return LoadResult::Damaged;
    }

    auto check = Prepare(db, "PRAGMA quick_check");
    if (!check) return fail(ClassifyFailure(db));
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(ClassifyFailure(db));
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0) {
        error = std::string("integrity check: ") + (verdict ? verdict : "no result");
        return LoadResult::Damaged;
    }
    check.reset();

    std::map<std::string, Value> loaded;
    if (hasPrefs) {
        auto version = Prepare(db, "PRAGMA user_version");
        if (!version || sqlite3_step(version.get()) != SQLITE_ROW) return fail(ClassifyFailure(db));
        const int fileVersion = sqlite3_column_int(version.get(), 0);
        version.reset();
        if (fileVersion != SCHEMA_VERSION) {
            error = "unknown schema version " + std::to_string(fileVersion);
            return LoadResult::Damaged;
        }

        auto rows = Prepare(db, "SELECT key, kind, value FROM prefs");
        if (!rows) {
            error = "wrong schema: " + DbError(db);
            return LoadResult::Damaged;
        }
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = rows.get();
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
                error = "a row has a key or kind of the wrong type";
                return LoadResult::Damaged;
            }
            const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            const sqlite3_int64 kind = sqlite3_column_int64(s, 1);
            const int type = sqlite3_column_type(s, 2);
            if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    error = "int value out of range under key \"" + key + "\"";
                    return LoadResult::Damaged;
                }
                loaded[std::move(key)] = static_cast<int>(v);
            } else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_FLOAT) {
                loaded[std::move(key)] = static_cast<float>(sqlite3_column_double(s, 2));
            } else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_NULL) {
                // SQLite stores a bound NaN as NULL.
                loaded[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
            } else if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                loaded[std::move(key)] =
                    std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
            } else {
                error = "a value does not match its kind under key \"" + key + "\"";
                return LoadResult::Damaged;
            }
        }
        if (rc != SQLITE_DONE) return fail(ClassifyFailure(db));
    }
    if (readOnly) {
        out = std::move(loaded);
        return LoadResult::Ok;
    }

    // A file without the table holds nothing yet, so it is set up without the syncs that keep a save
    // whole (on a first start they cost more than the rest of opening); its first save is made durable
    // by the checkpoint that closes the store, as every save is.
    if (!hasPrefs && !Exec(db, "PRAGMA synchronous = OFF")) return fail(ClassifyFailure(db));
    // WAL keeps a crash during Save from touching the last committed save.
    auto journal = Prepare(db, "PRAGMA journal_mode = WAL");
    if (!journal) return fail(ClassifyFailure(db));
    if (sqlite3_step(journal.get()) != SQLITE_ROW) return fail(ClassifyFailure(db));
    const auto* journalMode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (!journalMode || std::strcmp(journalMode, "wal") != 0) {
        error = "the file refused the WAL journal";
        return LoadResult::Failed;
    }
    journal.reset();

    if (!hasPrefs) {
        // "value" has no declared type, so SQLite keeps each value exactly as bound.
        if (!Exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)") ||
            !Exec(db, ("PRAGMA user_version = " + std::to_string(SCHEMA_VERSION)).c_str())) {
            return fail(ClassifyFailure(db));
        }
    }
    // WAL with NORMAL stays atomic (a crash keeps the previous save whole) without an fsync per
    // save; only a power cut may lose the newest save.
    if (!Exec(db, "PRAGMA synchronous = NORMAL")) return fail(ClassifyFailure(db));

    out = std::move(loaded);
    return LoadResult::Ok;
}

// Moves the file (and its WAL, which belongs to it) aside under a name no other file has.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string base = file.string() + ".damaged-" + std::to_string(now);
    std::error_code ec;
    fs::path target = base;
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    const fs::path wal = file.string() + "-wal";
    if (fs::exists(fs::symlink_status(wal, ec))) fs::rename(wal, target.string() + "-wal", ec);
    // The shared-memory index is rebuilt from the WAL; a stale one must not meet the new file.
    fs::remove(file.string() + "-shm", ec);
    movedTo = target;
    return true;
}

// The file as an SQLite URI: characters that URIs give a meaning to are percent-encoded.
std::string FileUri(const fs::path& file, std::string_view query) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += HEX[u >> 4];
            uri += HEX[u & 0xf];
        }
    }
    return uri + "?" + std::string(query);
}

// Reads a file that cannot be written. Without a WAL of its own the file is read as immutable, which
// leaves nothing behind (a read-only open would make -wal and -shm files that a later run could not
// write). A WAL holding the last saves needs its shared-memory index, which a read-only folder or a full
// disk may not allow; then the file is read as immutable, without the WAL.
bool ReadOnlyLoad(const fs::path& file, std::map<std::string, Value>& values, std::string& error) {
    std::error_code ec;
    const auto walBytes = fs::file_size(file.string() + "-wal", ec);
    const bool hasWal = !ec && walBytes > 0;
    for (const std::string_view query : {"mode=ro", "immutable=1"}) {
        if (!hasWal && query == "mode=ro") continue;
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(FileUri(file, query).c_str(), &raw,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK) {
            error = DbError(raw);
            continue;
        }
        std::map<std::string, Value> loaded;
        const LoadResult result = Load(db.get(), loaded, error, true);
        if (result == LoadResult::Ok) {
            values = std::move(loaded);
            return true;
        }
        if (result == LoadResult::Damaged) return false;
    }
    return false;
}

// How the file could be used.
enum class Opened { File, ReadOnly, None };

// The store is read from the file but can keep nothing: one warning for the whole run.
Opened FallBackToReading(const fs::path& file, const std::string& why, std::map<std::string, Value>& values) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        Debug::LogError("PlayerPrefs: cannot create " + file.string() + ": " + why +
                        "; nothing of this run will be kept");
        return Opened::None;
    }
    std::string error;
    if (!ReadOnlyLoad(file, values, error)) {
        Debug::LogError("PlayerPrefs: cannot use " + file.string() + ": " + why + " (reading: " + error +
                        "); nothing of this run will be kept");
        return Opened::None;
    }
    Debug::LogWarning("PlayerPrefs: " + file.string() + " cannot be written (" + why +
                      "); the saved values are read, but nothing of this run will be kept");
    return Opened::ReadOnly;
}

// Opens and loads the file; on a damaged file moves it aside and starts a new one; a file that can be
// read but not written is read.
Opened OpenFile(const fs::path& file, DbPtr& dbOut, std::map<std::string, Value>& values) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string error;
        if (!PrepareFile(file, error)) return FallBackToReading(file, error, values);
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK) return FallBackToReading(file, DbError(raw), values);
        const LoadResult result = Load(db.get(), values, error);
        if (result == LoadResult::Ok) {
            dbOut = std::move(db);
            return Opened::File;
        }
        const bool locked = IsLockCode(sqlite3_extended_errcode(db.get()));
        db.reset();
        if (result == LoadResult::Failed && !locked) return FallBackToReading(file, error, values);
        if (result == LoadResult::Failed || attempt > 0) {
            Debug::LogError("PlayerPrefs: cannot use " + file.string() + ": " + error +
                            "; values are kept in memory only");
            return Opened::None;
        }
        fs::path movedTo;
        std::string moveError;
        if (!MoveAside(file, movedTo, moveError)) {
            Debug::LogError("PlayerPrefs: " + file.string() + " is damaged (" + error +
                            ") and could not be moved aside: " + moveError +
                            "; values are kept in memory only");
            return Opened::None;
        }
        Debug::LogWarning("PlayerPrefs: " + file.string() + " is damaged (" + error + "); kept as " +
                          movedTo.string() + ", starting with empty prefs");
    }
    return Opened::None;
}

template <typename T> T GetAs(const std::string& key, const T& defaultValue) {
    const auto& values = State().values;
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    return defaultValue;
}

bool BindValue(sqlite3_stmt* stmt, const Value& value) {
    return std::visit(
        [stmt](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                return sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Int)) == SQLITE_OK &&
                       sqlite3_bind_int(stmt, 3, v) == SQLITE_OK;
            } else if constexpr (std::is_same_v<T, float>) {
                // float -> double is exact, so reading back as float gives the same bits.
                return sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::Float)) == SQLITE_OK &&
                       sqlite3_bind_double(stmt, 3, static_cast<double>(v)) == SQLITE_OK;
            } else {
                return sqlite3_bind_int(stmt, 2, static_cast<int>(Kind::String)) == SQLITE_OK &&
                       sqlite3_bind_text64(stmt, 3, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8) ==
                           SQLITE_OK;
            }
        },
        value);
}

} // namespace

bool PlayerPrefs::Open(const fs::path& dataDir) {
    Close();
    PrefsState& s = State();
    s.mode = Mode::Degraded;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir, ec)) {
        Debug::LogError("PlayerPrefs: cannot use data directory " + dataDir.string() + ": " +
                        (ec ? ec.message() : std::string("not a directory")) +
                        "; nothing of this run will be kept");
        return false;
    }
    const fs::path file = dataDir / FILE_NAME;
    std::map<std::string, Value> values;
    DbPtr db;
    const Opened opened = OpenFile(file, db, values);
    if (opened == Opened::None) return false;
    s.file = file;
    s.values = std::move(values);
    if (opened == Opened::ReadOnly) {
        s.mode = Mode::ReadOnly;
        return false;
    }
    s.mode = Mode::File;
    s.db = std::move(db);
    return true;
}

void PlayerPrefs::OpenInMemory() {
    Close();
    State().mode = Mode::Memory;
}

void PlayerPrefs::BeginFlush() {
    PrefsState& s = State();
    if (s.mode != Mode::File || s.flush.valid()) return;
    sqlite3* db = s.db.get();
    try {
        // The connection serialises its calls, so saves made meanwhile wait for the checkpoint and are
        // kept as usual; the closing checkpoint then has only those left to copy.
        s.flush = std::async(std::launch::async, [db] {
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        });
    } catch (const std::system_error&) {
        // No thread to spare: Close does all of it.
    }
}

void PlayerPrefs::Close() {
    PrefsState& s = State();
    if (s.flush.valid()) s.flush.wait();
    s.flush = {};
    s.db.reset();
    s.values.clear();
    s.file.clear();
    s.mode = Mode::Closed;
    s.saveFailing = false;
}

bool PlayerPrefs::IsOpen() {
    return State().mode != Mode::Closed;
}

fs::path PlayerPrefs::FilePath() {
    return State().file;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    State().values[key] = value;
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    State().values[key] = value;
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    State().values[key] = value;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return GetAs<int>(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetAs<float>(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetAs<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return State().values.contains(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    State().values.erase(key);
}
void PlayerPrefs::DeleteAll() {
    State().values.clear();
}

bool PlayerPrefs::Save() {
    PrefsState& s = State();
    switch (s.mode) {
    case Mode::Memory:
        return true;
    case Mode::Closed:
        Debug::LogError("PlayerPrefs: Save with no store open; nothing written");
        return false;
    case Mode::ReadOnly:
    case Mode::Degraded:
        // Open has said once that nothing will be kept.
        return false;
    case Mode::File:
        break;
    }
    sqlite3* db = s.db.get();
    auto failed = [&](const char* step) {
        // Saves come every few seconds: the first failure is told, its repeats are not.
        if (!s.saveFailing)
            Debug::LogError(std::string("PlayerPrefs: Save failed (") + step + "): " + DbError(db) +
                            "; the previous save is unchanged, and later saves fail quietly until one works");
        s.saveFailing = true;
        Exec(db, "ROLLBACK");
        return false;
    };
    // One transaction: a crash at any point leaves the previous save whole.
    if (!Exec(db, "BEGIN IMMEDIATE")) return failed("begin");
    if (!Exec(db, "DELETE FROM prefs")) return failed("clear");
    auto insert = Prepare(db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    if (!insert) return failed("prepare");
    for (const auto& [key, value] : s.values) {
        sqlite3_stmt* stmt = insert.get();
        if (sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK ||
            !BindValue(stmt, value)) {
            return failed("bind");
        }
        if (sqlite3_step(stmt) != SQLITE_DONE) return failed("insert");
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    insert.reset();
    if (!Exec(db, "COMMIT")) return failed("commit");
    s.saveFailing = false;
    return true;
}

} // namespace engine
