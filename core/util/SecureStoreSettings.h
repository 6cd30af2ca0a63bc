#pragma once
// The secrets of the enciphered store: two pass phrases and the derivation salt. They are read from the
// environment and fall back to the built-in defaults, so stores written before keep reading. Changing
// any of them makes everything stored earlier read as absent. Their values are never logged.
//
//   TRAFFIC_ESCAPE_KEY_NAME_PASS   pass phrase for hashing key names (any non-empty text)
//   TRAFFIC_ESCAPE_CIPHER_PASS     pass phrase for the cipher key and IV (any non-empty text)
//   TRAFFIC_ESCAPE_KEY_SALT        derivation salt: 16 hex digits (8 bytes)
//
// An unset or empty variable takes the default; a malformed salt takes the default with a warning
// that names the variable only.
#include <array>
#include <cstdint>
#include <string>

namespace Zarvo {

struct SecureStoreSettings {
    static constexpr const char* KEY_NAME_PASS_VAR = "TRAFFIC_ESCAPE_KEY_NAME_PASS";
    static constexpr const char* CIPHER_PASS_VAR = "TRAFFIC_ESCAPE_CIPHER_PASS";
    static constexpr const char* KEY_SALT_VAR = "TRAFFIC_ESCAPE_KEY_SALT";
    static constexpr std::size_t SALT_BYTES = 8;

    std::string keyNamePass;
    std::string cipherPass;
    std::array<std::uint8_t, SALT_BYTES> keySalt{};

    static SecureStoreSettings Defaults();
    static SecureStoreSettings FromEnvironment();

    // Overwrites the pass phrases and salt in memory.
    void Cleanse();
};

} // namespace Zarvo
