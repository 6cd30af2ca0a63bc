#pragma once
// The device key-value store: string, 32-bit int and 32-bit float values under string keys, kept in
// memory and written to one SQLite file by Save() as a single transaction.
//
//   PlayerPrefs::Open(dir)        opens (or creates, 0600) "prefs.sqlite" in the data directory
//   PlayerPrefs::BeginFlush()     starts making what is saved durable in the file, on a worker thread
//   PlayerPrefs::Close()          drops the in-memory store without saving (after any flush)
//   Set*/Get*/HasKey/DeleteKey/DeleteAll   act on memory
//   Save()                        writes everything at once; false on failure (the first of a run of
//                                 failures is logged)
#include <filesystem>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Opens the store file in dataDir (created when missing). A damaged file is moved aside with a
    // warning and an empty store starts, so nothing already written is destroyed. A file that can be
    // read but not written (read-only folder or file, full disk) is read, with one warning. Returns
    // false when what is written will not be kept (that file, or no usable file); the store then works
    // in memory alone and Save() writes nothing and says nothing more.
    static bool Open(const std::filesystem::path& dataDir);
    // Opens an in-memory store that Save() never writes (tests, or no data directory).
    static void OpenInMemory();
    // What Close does to the file (the saves copied from the write-ahead log into it, and synced), begun
    // early on a worker thread so that what the caller does next overlaps it. Saves made meanwhile are
    // kept as usual. Nothing when the store has no file.
    static void BeginFlush();
    static void Close();
    static bool IsOpen();
    static std::filesystem::path FilePath();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // The stored value of that kind, or the default when the key is absent or holds another kind.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
};

} // namespace engine
