#include "core/util/SecurityPlayerPrefs.h"

#include "core/util/CryptoUtil.h"
#include "core/util/SecureStoreSettings.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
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

// What the settings derive to; worked out on any thread, it logs nothing and holds no pass phrase.
struct Derived {
    bool ok = false;
    std::string saltForKey;
    CryptoUtil::AesKey keys{};
    CryptoUtil::AesIv iv{};

    Derived() = default;
    Derived(Derived&&) = default;
    // What was held is cleansed before it is given up.
    Derived& operator=(Derived&& other) {
        if (this != &other) {
            Cleanse();
            ok = other.ok;
            saltForKey = std::move(other.saltForKey);
            keys = other.keys;
            iv = other.iv;
            other.Cleanse();
        }
        return *this;
    }
    ~Derived() { Cleanse(); }

    void Cleanse() {
        CryptoUtil::Cleanse(saltForKey.data(), saltForKey.size());
        CryptoUtil::Cleanse(keys.data(), keys.size());
        CryptoUtil::Cleanse(iv.data(), iv.size());
        saltForKey.clear();
        ok = false;
    }
};

// Cleanses the settings it was given.
Derived Compute(SecureStoreSettings& settings) {
    Derived d;
    auto nameBytes = CryptoUtil::Pbkdf2HmacSha1(settings.keyNamePass, settings.keySalt,
                                                SecurityPlayerPrefs::DERIVE_ITERATIONS, KEY_NAME_SALT_BYTES);
    // One output stream: key first, IV from the bytes after it.
    auto cipherBytes = CryptoUtil::Pbkdf2HmacSha1(settings.cipherPass, settings.keySalt,
                                                  SecurityPlayerPrefs::DERIVE_ITERATIONS,
                                                  CIPHER_KEY_BYTES + CIPHER_IV_BYTES);
    settings.Cleanse();
    if (nameBytes && cipherBytes) {
        d.saltForKey = CryptoUtil::Base64Encode(*nameBytes);
        std::copy_n(cipherBytes->begin(), CIPHER_KEY_BYTES, d.keys.begin());
        std::copy_n(cipherBytes->begin() + CIPHER_KEY_BYTES, CIPHER_IV_BYTES, d.iv.begin());
        d.ok = true;
    }
    if (nameBytes) CryptoUtil::Cleanse(nameBytes->data(), nameBytes->size());
    if (cipherBytes) CryptoUtil::Cleanse(cipherBytes->data(), cipherBytes->size());
    return d;
}

struct CleansingDelete {
    void operator()(SecureStoreSettings* settings) const {
        settings->Cleanse();
        delete settings;
    }
};

// Derived once per run; the pass phrases themselves are not kept.
struct KeyMaterial {
    bool derived = false;
    Derived keys;
    // Begun by PrepareKeys and not yet taken.
    std::future<Derived> pending;

    void Wipe() {
        if (pending.valid()) pending.wait();
        pending = {};
        keys = Derived{};
        derived = false;
    }
    // The only place the outcome is logged, on the thread that uses the store.
    void Take(Derived d) {
        derived = true;
        keys = std::move(d);
        if (!keys.ok)
            engine::Debug::LogError(
                "SecurityPlayerPrefs: key derivation is unavailable; the enciphered store "
                "neither reads nor writes");
    }
};

KeyMaterial& Material() {
    static KeyMaterial s_Material;
    return s_Material;
}

void Derive(KeyMaterial& m) {
    m.Wipe();
    SecureStoreSettings settings = SecureStoreSettings::FromEnvironment();
    m.Take(Compute(settings));
}

// Null when the key material could not be derived.
const Derived* Ready() {
    KeyMaterial& m = Material();
    if (m.pending.valid()) {
        m.Take(m.pending.get());
    } else if (!m.derived) {
        Derive(m);
    }
    return m.keys.ok ? &m.keys : nullptr;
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

// Places a key's entry may take. The first is the key's digest name; the others are used only when
// entries that these settings cannot read (other settings, or damage) sit in the places before, so an
// entry of other settings is never overwritten and switching back finds it again.
constexpr int NAME_SLOTS = 8;

std::string SlotName(const std::string& key, const Derived& m, int slot) {
    std::string text = key + m.saltForKey;
    if (slot > 0) text += "#" + std::to_string(slot);
    return SecurityPlayerPrefs::MakeHash(text);
}

// The value a stored text holds for these settings; nothing when they cannot read it.
std::optional<std::string> ReadStoredText(const std::string& stored) {
    auto plain = SecurityPlayerPrefs::Decrypt(stored);
    if (!plain || plain->size() < SecurityPlayerPrefs::hashLen) return std::nullopt;
    const std::size_t split = plain->size() - SecurityPlayerPrefs::hashLen;
    std::string value = plain->substr(0, split);
    if (SecurityPlayerPrefs::MakeHash(value) != std::string_view(*plain).substr(split)) return std::nullopt;
    return value;
}

// Where a key's entry is for these settings: the first place whose entry they read, else the first
// free place (when there is one) for a write.
struct KeyPlace {
    std::string readable; // name of the entry these settings read; empty when there is none
    std::string value;    // its value
    std::string free;     // first name without an entry; empty when every place is taken
    bool foreign = false; // some place holds an entry these settings cannot read
};

// known: a text these settings made (the one about to be written); an entry equal to it is theirs without
// deciphering it, which keeps rewriting an unchanged record as cheap as writing it.
KeyPlace FindPlace(const std::string& key, const Derived& m, const std::string* known = nullptr) {
    KeyPlace place;
    for (int slot = 0; slot < NAME_SLOTS; ++slot) {
        std::string name = SlotName(key, m, slot);
        const std::string stored = engine::PlayerPrefs::GetString(name, "");
        if (stored.empty()) {
            // An empty text holds nothing that could be lost.
            if (place.free.empty()) place.free = name;
            continue;
        }
        if (known && stored == *known) {
            place.readable = std::move(name);
            return place;
        }
        if (auto value = ReadStoredText(stored)) {
            place.readable = std::move(name);
            place.value = std::move(*value);
            return place;
        }
        place.foreign = true;
    }
    return place;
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
    const Derived* m = Ready();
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
    const Derived* m = Ready();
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
    const Derived* m = Ready();
    return MakeHash(key + (m != nullptr ? m->saltForKey : std::string()));
}

void SecurityPlayerPrefs::SetSecurityValue(const std::string& key, const std::string& value) {
    const Derived* m = Ready();
    if (m == nullptr) return;
    std::string text = Encrypt(value + MakeHash(value));
    if (text.empty()) {
        // Keep the old entry rather than overwrite it with nothing.
        engine::Debug::LogError("SecurityPlayerPrefs: the value under \"" + key +
                                "\" could not be enciphered");
        return;
    }
    const KeyPlace place = FindPlace(key, *m, &text);
    const std::string& name = place.readable.empty() ? place.free : place.readable;
    if (name.empty()) {
        engine::Debug::LogError("SecurityPlayerPrefs: every place for \"" + key +
                                "\" holds a value these settings cannot read; the new value is not stored");
        return;
    }
    engine::PlayerPrefs::SetString(name, text);
}

std::string SecurityPlayerPrefs::GetSecurityValue(const std::string& key) {
    const Derived* m = Ready();
    if (m == nullptr) return {};
    KeyPlace place = FindPlace(key, *m);
    if (place.readable.empty() && place.foreign)
        engine::Debug::LogWarning("SecurityPlayerPrefs: the value under \"" + key +
                                  "\" is damaged or was written with other settings; it reads as absent");
    return std::move(place.value);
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
    const Derived* m = Ready();
    if (m == nullptr) return;
    // Only the entry these settings read: entries of other settings stay.
    const KeyPlace place = FindPlace(key, *m);
    if (!place.readable.empty()) engine::PlayerPrefs::DeleteKey(place.readable);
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

void SecurityPlayerPrefs::PrepareKeys() {
    KeyMaterial& m = Material();
    m.Wipe();
    // The settings are read (and a bad one warned about) here; only the costly rounds run aside. They
    // stay in one place, cleansed however the work ends.
    std::unique_ptr<SecureStoreSettings, CleansingDelete> settings(
        new SecureStoreSettings(SecureStoreSettings::FromEnvironment()));
    try {
        m.pending = std::async(std::launch::async, [held = std::move(settings)] { return Compute(*held); });
    } catch (const std::system_error&) {
        // No thread to spare: the first use derives them as it always could.
    }
}

void SecurityPlayerPrefs::AwaitKeys() {
    KeyMaterial& m = Material();
    if (m.pending.valid()) m.pending.wait();
}

} // namespace Zarvo
