#pragma once
// The player profile in a data directory's store, read and written as the program does, for program tests
// that prepare a profile before a run or look at it after.
#include <filesystem>
#include <optional>
#include <string>

#include "core/data/PlayerSecret.h"
#include "core/data/SecurePlayerPrefsModule.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace testsupport {

// The profile the store holds under "PlayerData"; nothing when it holds none.
inline std::optional<Zarvo::PlayerSecret> ReadStoredProfile(const std::filesystem::path& dataDir) {
    engine::Debug::SetStderrEcho(false);
    engine::PlayerPrefs::Open(dataDir);
    Zarvo::SecurePlayerPrefsModule store(nullptr);
    Zarvo::PlayerSecret profile;
    const bool read = store.GetObjectOverwrite("PlayerData", profile);
    engine::PlayerPrefs::Close();
    engine::Debug::SetStderrEcho(true);
    if (!read) return std::nullopt;
    return profile;
}

inline bool WriteStoredProfile(const std::filesystem::path& dataDir, const Zarvo::PlayerSecret& profile) {
    engine::PlayerPrefs::Open(dataDir);
    Zarvo::SecurePlayerPrefsModule store(nullptr);
    store.SetObject("PlayerData", profile);
    const bool saved = store.Save();
    engine::PlayerPrefs::Close();
    return saved;
}

} // namespace testsupport
