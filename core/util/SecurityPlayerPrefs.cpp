#include "core/util/SecurityPlayerPrefs.h"

#include "core/util/CryptoUtil.h"
#include "core/util/SecureStoreSettings.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Zarvo {
namespace {

constexpr std::size_t KEY_NAME_SALT_BYTES = SecurityPlayerPrefs::blockSize / 8;
constexpr std::size_t CIPHER_KEY_BYTES = SecurityPlayerPrefs::keySize / 8;
constexpr std::size_t CIPHER_IV_BYTES = SecurityPlayerPrefs::blockSize / 8;
static_assert(CIPHER_KEY_BYTES == CryptoUtil::AES_KEY_BYTES &&
              CIPHER_IV_BYTES == CryptoUtil::AES_BLOCK_BYTES);

constexpr std::string_view NAN_TEXT = "NaN";
constexpr std::string_view INFINITY_TEXT = "Infinity";
constexpr std::string_view NEGATIVE_INFINITY_TEXT = "-Infinity";

// Derived once per run; the pass phrases themselves are not kept.
struct KeyMaterial {
    bool derived = false;
    bool ok = false;
    std::string saltForKey;
    CryptoUtil::AesKey keys{};
    CryptoUtil::AesIv iv{};

    void Wipe() {
        CryptoUtil::Cleanse(saltForKey.data(), saltForKey.size());
        CryptoUtil::Cleanse(keys.data(), keys.size());
        CryptoUtil::Cleanse(iv.data(), iv.size());
        saltForKey.clear();
        derived = false;
        ok = false;
    }
    ~KeyMaterial() { Wipe(); }
};

KeyMaterial& Material() {
    static KeyMaterial s_Material;
    return s_Material;
}

void Derive(KeyMaterial& m) {
    m.Wipe();
    m.derived = true;
    SecureStoreSettings settings = SecureStoreSettings::FromEnvironment();
    auto nameBytes = CryptoUtil::Pbkdf2HmacSha1(settings.keyNamePass, settings.keySalt,
                                                SecurityPlayerPrefs::DERIVE_ITERATIONS, KEY_NAME_SALT_BYTES);
    // One output stream: key first, IV from the bytes after it.
    auto cipherBytes = CryptoUtil::Pbkdf2HmacSha1(settings.cipherPass, settings.keySalt,
                                                  SecurityPlayerPrefs::DERIVE_ITERATIONS,
                                                  CIPHER_KEY_BYTES + CIPHER_IV_BYTES);
    settings.Cleanse();
    if (!nameBytes || !cipherBytes) {
        engine::Debug::LogError("SecurityPlayerPrefs: key derivation is unavailable; the enciphered store "
                                "neither reads nor writes");
        return;
    }
    m.saltForKey = CryptoUtil::Base64Encode(*nameBytes);
    std::copy_n(cipherBytes->begin(), CIPHER_KEY_BYTES, m.keys.begin());
    std::copy_n(cipherBytes->begin() + CIPHER_KEY_BYTES, CIPHER_IV_BYTES, m.iv.begin());
    CryptoUtil::Cleanse(nameBytes->data(), nameBytes->size());
    CryptoUtil::Cleanse(cipherBytes->data(), cipherBytes->size());
    m.ok = true;
}

// Null when the key material could not be derived.
const KeyMaterial* Ready() {
    KeyMaterial& m = Material();
    if (!m.derived) Derive(m);
    return m.ok ? &m : nullptr;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

template <typename Int> std::optional<Int> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) return std::string(NAN_TEXT);
    if (std::isinf(value)) return std::string(value > 0 ? INFINITY_TEXT : NEGATIVE_INFINITY_TEXT);
    char buffer[64];
    // Shortest text that reads back to the same float.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text == NAN_TEXT) return std::numeric_limits<float>::quiet_NaN();
    if (text == INFINITY_TEXT) return std::numeric_limits<float>::infinity();
    if (text == NEGATIVE_INFINITY_TEXT) return -std::numeric_limits<float>::infinity();
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    // from_chars also takes "inf" and "nan"; only plain numbers and the three names above are ours.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.'))
        return std::nullopt;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void WarnNotANumber(const std::string& key) {
    engine::Debug::LogWarning("SecurityPlayerPrefs: the value under \"" + key +
                              "\" is not a number of that kind; the default is used");
}

} // namespace

std::string SecurityPlayerPrefs::MakeHash(std::string_view text) {
    return CryptoUtil::Md5Hex(text);
}

std::vector<std::uint8_t> SecurityPlayerPrefs::Encrypt(std::span<const std::uint8_t> bytesToBeEncrypted) {
    const KeyMaterial* m = Ready();
    if (m == nullptr) return {};
    auto out = CryptoUtil::Aes256CbcEncrypt(m->keys, m->iv, bytesToBeEncrypted);
    if (!out) {
        engine::Debug::LogError("SecurityPlayerPrefs: the cipher is unavailable");
        return {};
    }
    return std::move(*out);
}

std::optional<std::vector<std::uint8_t>>
SecurityPlayerPrefs::Decrypt(std::span<const std::uint8_t> bytesToBeDecrypted) {
    const KeyMaterial* m = Ready();
    if (m == nullptr) return std::nullopt;
    return CryptoUtil::Aes256CbcDecrypt(m->keys, m->iv, bytesToBeDecrypted);
}

std::string SecurityPlayerPrefs::Encrypt(const std::string& input) {
    return CryptoUtil::Base64Encode(Encrypt(AsBytes(input)));
}

std::optional<std::string> SecurityPlayerPrefs::Decrypt(const std::string& input) {
    auto cipher = CryptoUtil::Base64Decode(input);
    if (!cipher) return std::nullopt;
    auto plain = Decrypt(std::span<const std::uint8_t>(*cipher));
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::string SecurityPlayerPrefs::StoredName(const std::string& key) {
    const KeyMaterial* m = Ready();
    return MakeHash(key + (m != nullptr ? m->saltForKey : std::string()));
}

void SecurityPlayerPrefs::SetSecurityValue(const std::string& key, const std::string& value) {
    if (Ready() == nullptr) return;
    std::string text = Encrypt(value + MakeHash(value));
    if (text.empty()) {
        // Keep the old entry rather than overwrite it with nothing.
        engine::Debug::LogError("SecurityPlayerPrefs: the value under \"" + key +
                                "\" could not be enciphered");
        return;
    }
    engine::PlayerPrefs::SetString(StoredName(key), text);
}

std::string SecurityPlayerPrefs::GetSecurityValue(const std::string& key) {
    if (Ready() == nullptr) return {};
    const std::string stored = engine::PlayerPrefs::GetString(StoredName(key), "");
    if (stored.empty()) return {};
    auto plain = Decrypt(stored);
    if (plain && plain->size() >= hashLen) {
        const std::size_t split = plain->size() - hashLen;
        std::string value = plain->substr(0, split);
        if (MakeHash(value) == std::string_view(*plain).substr(split)) return value;
    }
    engine::Debug::LogWarning("SecurityPlayerPrefs: the value under \"" + key +
                              "\" is damaged or was written with other settings; it reads as absent");
    return {};
}

void SecurityPlayerPrefs::SetInt(const std::string& key, int value) {
    SetSecurityValue(key, std::to_string(value));
}

void SecurityPlayerPrefs::SetLong(const std::string& key, std::int64_t value) {
    SetSecurityValue(key, std::to_string(value));
}

void SecurityPlayerPrefs::SetFloat(const std::string& key, float value) {
    SetSecurityValue(key, FormatFloat(value));
}

void SecurityPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SetSecurityValue(key, value);
}

int SecurityPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const std::string text = GetSecurityValue(key);
    if (text.empty()) return defaultValue;
    if (auto value = ParseInteger<int>(text)) return *value;
    WarnNotANumber(key);
    return defaultValue;
}

std::int64_t SecurityPlayerPrefs::GetLong(const std::string& key, std::int64_t defaultValue) {
    const std::string text = GetSecurityValue(key);
    if (text.empty()) return defaultValue;
    if (auto value = ParseInteger<std::int64_t>(text)) return *value;
    WarnNotANumber(key);
    return defaultValue;
}

float SecurityPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const std::string text = GetSecurityValue(key);
    if (text.empty()) return defaultValue;
    if (auto value = ParseFloat(text)) return *value;
    WarnNotANumber(key);
    return defaultValue;
}

std::string SecurityPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    std::string text = GetSecurityValue(key);
    return text.empty() ? defaultValue : text;
}

bool SecurityPlayerPrefs::HasKey(const std::string& key) {
    return !GetSecurityValue(key).empty();
}

void SecurityPlayerPrefs::DeleteKey(const std::string& key) {
    // Without key material the stored name is unknown; deleting a guess could hit another entry.
    if (Ready() == nullptr) return;
    engine::PlayerPrefs::DeleteKey(StoredName(key));
}

void SecurityPlayerPrefs::DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
}

bool SecurityPlayerPrefs::Save() {
    return engine::PlayerPrefs::Save();
}

void SecurityPlayerPrefs::ReloadSettings() {
    Derive(Material());
}

} // namespace Zarvo
