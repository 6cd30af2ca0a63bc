/*
 * Builds the store's settings by starting from the built-in defaults and replacing each value for
 * which the environment gives a usable one. Cleanse is the last step, once the secrets have been
 * used.
 */
#include "core/util/SecureStoreSettings.h"

#include "core/util/CryptoUtil.h"
#include "engine/Log.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace Zarvo {
namespace {

constexpr const char* DEFAULT_KEY_NAME_PASS = "1eabafc29b44f5d15819650e548bb188";
constexpr const char* DEFAULT_CIPHER_PASS = "36d42eaced414a632314b1ef4d6f2e78";
constexpr std::array<std::uint8_t, SecureStoreSettings::SALT_BYTES> DEFAULT_KEY_SALT = {
    0x3e, 0xe7, 0xbf, 0x36, 0x8d, 0x2d, 0x9e, 0x24};

// The view points into the environment's own storage, so callers copy the text at once instead of
// keeping it.
std::optional<std::string_view> ReadVar(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string_view(value);
}

// Accepts both letter cases; -1 marks a character that is not a hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// All or nothing: a wrong length or one bad digit rejects the whole text, so no partly read salt
// gets out.
std::optional<std::array<std::uint8_t, SecureStoreSettings::SALT_BYTES>> ParseSalt(std::string_view text) {
    std::array<std::uint8_t, SecureStoreSettings::SALT_BYTES> salt{};
    if (text.size() != salt.size() * 2) return std::nullopt;
    for (std::size_t i = 0; i < salt.size(); ++i) {
        const int hi = HexValue(text[2 * i]);
        const int lo = HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The first digit is the high half: "a7" gives 10 * 16 + 7 = 167.
        salt[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return salt;
}

} // namespace

SecureStoreSettings SecureStoreSettings::Defaults() {
    SecureStoreSettings settings;
    settings.keyNamePass = DEFAULT_KEY_NAME_PASS;
    settings.cipherPass = DEFAULT_CIPHER_PASS;
    settings.keySalt = DEFAULT_KEY_SALT;
    return settings;
}

SecureStoreSettings SecureStoreSettings::FromEnvironment() {
    SecureStoreSettings settings = Defaults();
    // Each variable is handled separately, so setting one leaves the other two at their defaults.
    if (auto pass = ReadVar(KEY_NAME_PASS_VAR)) settings.keyNamePass = *pass;
    if (auto pass = ReadVar(CIPHER_PASS_VAR)) settings.cipherPass = *pass;
    if (auto text = ReadVar(KEY_SALT_VAR)) {
        if (auto salt = ParseSalt(*text)) {
            settings.keySalt = *salt;
        } else {
            engine::Debug::LogWarning(std::string(KEY_SALT_VAR) +
                                      " is not 16 hex digits; the built-in salt is used");
        }
    }
    return settings;
}

// The strings keep their length, so a cleansed object still looks filled but must not be used for
// derivation.
void SecureStoreSettings::Cleanse() {
    CryptoUtil::Cleanse(keyNamePass.data(), keyNamePass.size());
    CryptoUtil::Cleanse(cipherPass.data(), cipherPass.size());
    CryptoUtil::Cleanse(keySalt.data(), keySalt.size());
}

} // namespace Zarvo
