#pragma once
// The enciphered layer over the device key-value store (engine::PlayerPrefs). Each key name is stored as
// MakeHash(key + salt) and each value as Base64(AES-256-CBC(value + MakeHash(value))), so the store shows
// neither keys nor values and a value changed outside the program reads as absent. An entry that the
// current settings cannot read (written with other settings, or damaged) is never overwritten: the key's
// value then sits under the next of a few further names, MakeHash(key + salt + "#n"), so switching the
// settings back finds every earlier save. With one set of settings only the first name is ever used.
//
//   MakeHash(text)                  MD5 of the UTF-8 bytes, 32 lower-case hex digits
//   Encrypt / Decrypt               AES-256-CBC, PKCS#7, fixed key and IV from the settings
//   SetSecurityValue / GetSecurityValue   one value with its digest; a damaged value reads as ""
//   StoredName(key)                 the key's first name, MakeHash(key + salt)
//   Set*/Get* (int, long, float, string)  typed values as decimal text; a read never fails and gives
//                                   the default for an absent, empty, damaged or non-numeric value
//   HasKey, DeleteKey, DeleteAll (plain entries too), Save
//   ReloadSettings()                re-reads SecureStoreSettings and derives the keys again
//   PrepareKeys(), AwaitKeys()      the same on a worker thread; wait for it
//
// The key material is derived (PBKDF2-HMAC-SHA1, 1000 rounds) at first use, or begun by PrepareKeys so
// that start-up goes on meanwhile, and kept until the settings are read again. Main thread only. Damaged
// values are logged by key name; secrets and values never are.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class SecurityPlayerPrefs {
public:
    static constexpr int keySize = 256;        // bits of the cipher key
    static constexpr int blockSize = 128;      // bits of a cipher block and of the IV
    static constexpr std::size_t hashLen = 32; // characters of the value digest
    static constexpr int DERIVE_ITERATIONS = 1000;

    static std::string MakeHash(std::string_view text);

    // Bytes to cipher bytes; empty only when the cipher itself is unavailable (logged).
    static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> bytesToBeEncrypted);
    // Nothing for a length that is not whole blocks or for bad padding.
    static std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted);
    // Base64 text of the cipher text of the UTF-8 bytes.
    static std::string Encrypt(const std::string& input);
    // Nothing for text that is not Base64 or does not decipher.
    static std::optional<std::string> Decrypt(const std::string& input);

    // The first name under which the key's value sits in the device store.
    static std::string StoredName(const std::string& key);

    static void SetSecurityValue(const std::string& key, const std::string& value);
    static std::string GetSecurityValue(const std::string& key);

    static void SetInt(const std::string& key, int value);
    static void SetLong(const std::string& key, std::int64_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int defaultValue);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the device store to disk; false when that failed.
    static bool Save();

    // Reads the settings again and re-derives the key material (also used by tests).
    static void ReloadSettings();
    // ReloadSettings with the rounds on a worker thread: the settings are read now, the first use waits
    // for the key material.
    static void PrepareKeys();
    // Returns once the key material begun by PrepareKeys is derived: nothing of the store may still be
    // at work when the process ends.
    static void AwaitKeys();
};

} // namespace Zarvo
