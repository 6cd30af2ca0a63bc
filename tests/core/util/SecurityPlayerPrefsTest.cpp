/*
 * Checks the enciphered preferences layer against the plain device store beneath it: values go in
 * through SecurityPlayerPrefs, and the raw entries are read through engine::PlayerPrefs to see
 * their names and texts. The fixture gives each test an in-memory store, fixed pass phrases and
 * salt from environment variables, and a log subscriber that collects warnings. Settings are
 * process-wide and are not read again by themselves, so a test that changes a variable calls
 * ReloadSettings or PrepareKeys before it expects other keys. TearDown puts the built-in defaults
 * back.
 */
#include "core/util/SecurityPlayerPrefs.h"

#include "core/util/CryptoUtil.h"
#include "core/util/SecureStoreSettings.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace Zarvo {
namespace {

// Expected stored forms were computed outside this code: python3 hashlib (PBKDF2-HMAC-SHA1, MD5) and
// `openssl enc -aes-256-cbc -nosalt -base64`.
constexpr const char* TEST_KEY_NAME_PASS = "00112233445566778899aabbccddeeff";
constexpr const char* TEST_CIPHER_PASS = "ffeeddccbbaa99887766554433221100";
// Sixteen hex digits, that is eight bytes. The malformed salts tested below are shorter, longer or
// not hex.
constexpr const char* TEST_KEY_SALT = "0102030405060708";

// Has no effect on keys already derived. A caller that wants the defaults in force follows it with
// ReloadSettings or PrepareKeys.
void ClearSettingsEnvironment() {
    unsetenv(SecureStoreSettings::KEY_NAME_PASS_VAR);
    unsetenv(SecureStoreSettings::CIPHER_PASS_VAR);
    unsetenv(SecureStoreSettings::KEY_SALT_VAR);
}

// Sets the variables without a reload, so that a test can change the environment while earlier
// keys are still in force. The last argument of setenv makes it overwrite a value that is already
// there.
void UseTestSettingsEnvironmentOnly() {
    setenv(SecureStoreSettings::KEY_NAME_PASS_VAR, TEST_KEY_NAME_PASS, 1);
    setenv(SecureStoreSettings::CIPHER_PASS_VAR, TEST_CIPHER_PASS, 1);
    setenv(SecureStoreSettings::KEY_SALT_VAR, TEST_KEY_SALT, 1);
}

// The order matters: the reload is what reads the variables.
void UseTestSettings() {
    UseTestSettingsEnvironmentOnly();
    SecurityPlayerPrefs::ReloadSettings();
}

// An in-memory device store under the test settings; every log line is kept.
class SecurityPlayerPrefsTest : public ::testing::Test {
protected:
    // The store is switched to memory first, so DeleteAll empties that one and not a store on
    // disk. The subscription comes last, so nothing logged by the reload is collected and
    // m_Warnings starts empty in each test.
    void SetUp() override {
        engine::PlayerPrefs::OpenInMemory();
        engine::PlayerPrefs::DeleteAll();
        UseTestSettings();
        engine::Debug::SetStderrEcho(false); // the expected warnings are checked through the subscriber
        m_LogId = engine::Debug::Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Warning) m_Warnings.push_back(message);
                m_AllLog += message + "\n";
            });
    }
    // Unsubscribing comes first because the callback writes to members of this fixture. The
    // variables are cleared before the reload, otherwise the test keys would stay in force for
    // later tests in the same process.
    void TearDown() override {
        engine::Debug::Unsubscribe(m_LogId);
        engine::Debug::SetStderrEcho(true);
        engine::PlayerPrefs::Close();
        ClearSettingsEnvironment();
        SecurityPlayerPrefs::ReloadSettings();
    }

    // The log never shows a secret or a stored value.
    void ExpectLogHolds(const std::vector<std::string>& secrets) const {
        // Passes when none of the strings occurs anywhere in the collected log, whatever the level
        // of the line. A failure prints the string that was found.
        for (const auto& s : secrets)
            EXPECT_EQ(m_AllLog.find(s), std::string::npos) << s;
    }

    int m_LogId = 0;
    std::vector<std::string> m_Warnings;
    // Messages of every level since SetUp. Tests clear m_Warnings between steps but leave this
    // alone, so a check at the end of a test covers the whole of it.
    std::string m_AllLog;
};

// The enciphered text is the value followed by its 32-character hex digest. "hello" makes 5 + 32 =
// 37 bytes, padded to 48, which is 64 base64 characters; the empty value is the digest alone, 32
// bytes, and also pads to 48. The same input gives the same text each time, which is what lets
// fixed vectors be compared.
TEST_F(SecurityPlayerPrefsTest, StoredFormMatchesIndependentVectors) {
    struct Case {
        std::string key;
        std::string value;
        std::string name;
        std::string text;
    };
    const Case cases[] = {
        {"PlayerData", "hello", "d11a706687d759462e53ae900f695f41",
         "lqm23uor/KeqQH9Q2sxE9f79D1vlMLUMMd3S9bai9R2JMbo7/xc8lo848MTLOejG"},
        {"level", "42", "34c63624ac11de1acad39dd8cd776b29",
         "YKMVYZJaOS+9aUfJRBlVHcddp3uGIIImQ52rUwpqKga1qa6q1Fqn00hzSqr8yPOQ"},
        {"PlayerData", "{\"gold\":10}", "d11a706687d759462e53ae900f695f41",
         "vbLR/57F1fNzjfc1wwYCYuLErzxCF7WhszlMYgVsxx5Z4TQlDDSda8nL3uF9dvkl"},
        {"level", "", "34c63624ac11de1acad39dd8cd776b29",
         "UYRjeBcKBTHhb0CzyYa5TO96JOz2nQVOCjc/EVDYE6Ml1sZM9fFQgAXWPyBJmOHL"},
    };
    // Keys repeat across the cases: a key must give the same name whatever its value, and each
    // write replaces the text of the one before.
    for (const auto& c : cases) {
        EXPECT_EQ(SecurityPlayerPrefs::StoredName(c.key), c.name);
        SecurityPlayerPrefs::SetString(c.key, c.value);
        // Read from the device store directly, so that matching errors in SetString and GetString
        // cannot cancel each other out.
        EXPECT_EQ(engine::PlayerPrefs::GetString(c.name, "<none>"), c.text) << c.key << "=" << c.value;
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(c.key)); // the plain name is never stored
        EXPECT_EQ(SecurityPlayerPrefs::GetString(c.key, "<default>"),
                  c.value.empty() ? "<default>" : c.value);
    }
    // SetInt stores the decimal text, so it enciphers like the string "42".
    SecurityPlayerPrefs::SetInt("level", 42);
    EXPECT_EQ(engine::PlayerPrefs::GetString("34c63624ac11de1acad39dd8cd776b29", ""),
              "YKMVYZJaOS+9aUfJRBlVHcddp3uGIIImQ52rUwpqKga1qa6q1Fqn00hzSqr8yPOQ");
}

TEST_F(SecurityPlayerPrefsTest, PrimitivesMatchIndependentVectors) {
    EXPECT_EQ(SecurityPlayerPrefs::MakeHash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SecurityPlayerPrefs::MakeHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Exactly one block of plain text enciphers to two blocks (a whole padding block).
    const std::string block = "0123456789abcdef";
    EXPECT_EQ(SecurityPlayerPrefs::Encrypt(block), "EyYHE+U94TsXs0Pt7QkcgUcxFeZ56ZwtMVFV7iLXinc=");
    // An empty text still gets a whole block of padding: 16 bytes, 24 base64 characters.
    EXPECT_EQ(SecurityPlayerPrefs::Encrypt(std::string()), "vNgWUT4Eb6s0k/3x649ZRQ==");
    EXPECT_EQ(SecurityPlayerPrefs::Decrypt("EyYHE+U94TsXs0Pt7QkcgUcxFeZ56ZwtMVFV7iLXinc="), block);
    // This is the first cipher block of the vector above without its padding block. It deciphers
    // to text ending in "f", byte 102, which is no valid padding length for 16-byte blocks, so the
    // result is no value rather than a shortened text.
    EXPECT_FALSE(SecurityPlayerPrefs::Decrypt("EyYHE+U94TsXs0Pt7QkcgQ==").has_value());
    EXPECT_FALSE(SecurityPlayerPrefs::Decrypt("not base64!").has_value());
}

// The built-in defaults must never drift: every save made with them would read as absent.
TEST_F(SecurityPlayerPrefsTest, DefaultSettingsKeepTheirStoredForm) {
    // SetUp has put the test keys in force, so the defaults show only after the variables are
    // cleared and the settings read again.
    ClearSettingsEnvironment();
    SecurityPlayerPrefs::ReloadSettings();
    EXPECT_EQ(SecurityPlayerPrefs::StoredName("PlayerData"), "f1302cd42607db2b97d6d996a214b47b");
    SecurityPlayerPrefs::SetString("PlayerData", "hello");
    EXPECT_EQ(engine::PlayerPrefs::GetString("f1302cd42607db2b97d6d996a214b47b", ""),
              "kPiHRZp5eI7IujStmB3SDDO720p0lok/yVgzyhsqSViRl1xvLA3yXW2rqeZHDiHe");
    EXPECT_EQ(SecurityPlayerPrefs::Encrypt("0123456789abcdef"),
              "xdiMDZ/kg70G9Qoo0KWYs5PE1KhD88fH9f5SfatlgX0=");

    // The settings defaults are those same values.
    const auto d = SecureStoreSettings::Defaults();
    EXPECT_EQ(d.keyNamePass, "1eabafc29b44f5d15819650e548bb188");
    EXPECT_EQ(d.cipherPass, "36d42eaced414a632314b1ef4d6f2e78");
}

// Keys derived on the worker are the keys of the settings as they stood when it was asked for: a change
// after that, or a reload before the first use, must not mix two settings.
TEST_F(SecurityPlayerPrefsTest, KeysDerivedAsideAreThoseOfTheSettingsReadWhenAsked) {
    // There is no ReloadSettings here: PrepareKeys itself has to pick up the cleared environment,
    // although the test keys from SetUp are in force.
    ClearSettingsEnvironment();
    SecurityPlayerPrefs::PrepareKeys();
    UseTestSettingsEnvironmentOnly();
    // Used without AwaitKeys, so the name must be right whether or not the worker has finished.
    // The environment already holds the test settings, yet the result is still that of the
    // defaults.
    EXPECT_EQ(SecurityPlayerPrefs::StoredName("PlayerData"), "f1302cd42607db2b97d6d996a214b47b");
    EXPECT_EQ(SecurityPlayerPrefs::Encrypt("0123456789abcdef"),
              "xdiMDZ/kg70G9Qoo0KWYs5PE1KhD88fH9f5SfatlgX0=");

    SecurityPlayerPrefs::PrepareKeys();
    // The other direction, with the derivation finished before the variables are cleared. Clearing
    // them afterwards must not change the keys.
    SecurityPlayerPrefs::AwaitKeys();
    ClearSettingsEnvironment();
    EXPECT_EQ(SecurityPlayerPrefs::StoredName("PlayerData"), "d11a706687d759462e53ae900f695f41");
    EXPECT_EQ(SecurityPlayerPrefs::Encrypt("0123456789abcdef"),
              "EyYHE+U94TsXs0Pt7QkcgUcxFeZ56ZwtMVFV7iLXinc=");

    // A reload while the worker is at it wins.
    UseTestSettingsEnvironmentOnly();
    SecurityPlayerPrefs::PrepareKeys();
    ClearSettingsEnvironment();
    // The worker was asked for the test keys, but this reload reads the cleared environment. A
    // late result from the worker must not replace the default keys.
    SecurityPlayerPrefs::ReloadSettings();
    EXPECT_EQ(SecurityPlayerPrefs::StoredName("PlayerData"), "f1302cd42607db2b97d6d996a214b47b");

    // The settings are read, and a bad salt warned about, by the caller.
    m_Warnings.clear();
    setenv(SecureStoreSettings::KEY_SALT_VAR, "0102", 1);
    SecurityPlayerPrefs::PrepareKeys();
    // Checked before AwaitKeys: the warning has to be there when PrepareKeys returns. The count is
    // still one after the wait, so the worker adds none of its own.
    ASSERT_EQ(m_Warnings.size(), 1u);
    EXPECT_NE(m_Warnings[0].find(SecureStoreSettings::KEY_SALT_VAR), std::string::npos);
    SecurityPlayerPrefs::AwaitKeys();
    EXPECT_EQ(m_Warnings.size(), 1u);
}

TEST_F(SecurityPlayerPrefsTest, MalformedSaltFallsBackWithAWarningThatHidesTheValue) {
    // Too short, not hex, and too long: 4, 16 and 18 characters where the test salt has 16. The
    // list is cleared for each, so the count is that of a single reload.
    for (const char* bad : {"0102", "zz02030405060708", "010203040506070809"}) {
        m_Warnings.clear();
        setenv(SecureStoreSettings::KEY_SALT_VAR, bad, 1);
        SecurityPlayerPrefs::ReloadSettings();
        // ASSERT rather than EXPECT, since the next lines index the first warning.
        ASSERT_EQ(m_Warnings.size(), 1u) << bad;
        EXPECT_NE(m_Warnings[0].find(SecureStoreSettings::KEY_SALT_VAR), std::string::npos);
        EXPECT_EQ(m_Warnings[0].find(bad), std::string::npos);
        // Test pass phrases with the built-in salt: a different name from the test vectors.
        EXPECT_NE(SecurityPlayerPrefs::StoredName("PlayerData"), "d11a706687d759462e53ae900f695f41");
    }
    ExpectLogHolds({TEST_KEY_NAME_PASS, TEST_CIPHER_PASS});
}

// This 13-character value is stored as 64 characters: 13 + 32 bytes of digest make 45, padded to
// 48. The cases fail at different stages of reading, from base64 and block length to padding and
// digest. In each one the getters must return the caller's default and leave the raw entry as it
// is.
TEST_F(SecurityPlayerPrefsTest, DamagedValuesReadAsDefaultAndStayUntouched) {
    const std::string key = "PlayerData";
    const std::string value = "{\"gold\":1234}";
    SecurityPlayerPrefs::SetString(key, value);
    const std::string name = SecurityPlayerPrefs::StoredName(key);
    const std::string good = engine::PlayerPrefs::GetString(name, "");
    ASSERT_EQ(SecurityPlayerPrefs::GetString(key, ""), value);

    std::string lastEdited = good;
    // Overwrites characters 32 to 61 and keeps the last two. The text is still valid base64 of the
    // right length, so decoding alone cannot reject it.
    for (std::size_t i = lastEdited.size() - 32; i < lastEdited.size() - 2; ++i)
        lastEdited[i] = 'A';
    std::string oneChar = good;
    // Picks a letter other than the one there, so the edit is real whatever the character was.
    // Character 5 lies in the first of three cipher blocks; in CBC that spoils the first two
    // blocks of plain text and leaves the last one with its padding intact, so only the digest can
    // tell.
    oneChar[5] = oneChar[5] == 'B' ? 'C' : 'B';
    // The cut texts of 60 and 24 characters decode to 45 and 18 bytes, neither a multiple of the
    // 16-byte block, and 63 characters are not whole base64 quads. The last two cases decipher
    // properly and fail only after that: one carries the digest of another text, the other is 5
    // bytes where a digest alone takes 32.
    const struct {
        const char* what;
        std::string stored;
    } cases[] = {
        {"cut by one quad", good.substr(0, good.size() - 4)},
        {"cut by one char", good.substr(0, good.size() - 1)},
        {"cut to 18 bytes", good.substr(0, 24)},
        {"last 32 chars edited", lastEdited},
        {"one char edited", oneChar},
        {"not base64", "%%%% definitely not a stored value"},
        {"plain text", value},
        {"digest of another value",
         SecurityPlayerPrefs::Encrypt("1234" + SecurityPlayerPrefs::MakeHash("9999"))},
        {"shorter than a digest", SecurityPlayerPrefs::Encrypt("short")},
    };
    for (const auto& c : cases) {
        m_Warnings.clear();
        engine::PlayerPrefs::SetString(name, c.stored);
        EXPECT_EQ(SecurityPlayerPrefs::GetString(key, "dflt"), "dflt") << c.what;
        EXPECT_EQ(SecurityPlayerPrefs::GetInt(key, -7), -7) << c.what;
        EXPECT_EQ(SecurityPlayerPrefs::GetLong(key, -8), -8) << c.what;
        EXPECT_EQ(SecurityPlayerPrefs::GetFloat(key, 2.5f), 2.5f) << c.what;
        // HasKey has to agree with the getters: an entry that is there but cannot be read counts
        // as missing.
        EXPECT_FALSE(SecurityPlayerPrefs::HasKey(key)) << c.what;
        // At least one warning from the five reads above; the exact number is left open.
        EXPECT_FALSE(m_Warnings.empty()) << c.what;
        EXPECT_EQ(engine::PlayerPrefs::GetString(name, ""), c.stored) << c.what << ": nothing is repaired";
    }
    // An absent entry, an empty entry and an entry of another kind read as default, without warnings
    // for the absent one.
    m_Warnings.clear();
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("never.written", 3), 3);
    EXPECT_TRUE(m_Warnings.empty());
    engine::PlayerPrefs::SetString(name, "");
    EXPECT_EQ(SecurityPlayerPrefs::GetString(key, "dflt"), "dflt");
    // A plain integer placed under the enciphered name: the caller's default comes back, not 99.
    engine::PlayerPrefs::SetInt(name, 99);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt(key, 5), 5);
    ExpectLogHolds({value, "1234", TEST_KEY_NAME_PASS, TEST_CIPHER_PASS});
}

// Only the cipher pass phrase changes here, and StoredName does not depend on it, so both settings
// look for "gold" under the same name first. 500 belongs to the test settings, 7 and then 8 to the
// other ones. Both must be able to stay in the store side by side, each read only under its own
// settings.
TEST_F(SecurityPlayerPrefsTest, ValuesWrittenWithOtherSettingsReadAsAbsentAndAreKeptUntilSwitchedBack) {
    SecurityPlayerPrefs::SetInt("gold", 500);
    const std::string oldName = SecurityPlayerPrefs::StoredName("gold");
    const std::string stored = engine::PlayerPrefs::GetString(oldName, "");

    // Same key names, another cipher key: the entry is found but does not decipher.
    setenv(SecureStoreSettings::CIPHER_PASS_VAR, "0000000000000000000000000000000a", 1);
    SecurityPlayerPrefs::ReloadSettings();
    EXPECT_EQ(SecurityPlayerPrefs::StoredName("gold"), oldName);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("gold", -1), -1);
    EXPECT_EQ(engine::PlayerPrefs::GetString(oldName, ""), stored);
    // Their own value goes elsewhere: the entry they cannot read is never overwritten or deleted.
    SecurityPlayerPrefs::SetInt("gold", 7);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("gold", -1), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetString(oldName, ""), stored);
    // A second write has to find the place of the first one: 8 replaces 7 there, as the last read
    // of this test confirms, and the entry holding 500 is again left alone.
    SecurityPlayerPrefs::SetInt("gold", 8);
    EXPECT_EQ(engine::PlayerPrefs::GetString(oldName, ""), stored);

    UseTestSettings();
    m_Warnings.clear();
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("gold", -1), 500);
    EXPECT_TRUE(m_Warnings.empty()) << "the other settings' entry is passed over quietly";
    SecurityPlayerPrefs::DeleteKey("gold");
    // False although 8 is still in the store under the other cipher key: presence is judged by the
    // settings in force.
    EXPECT_FALSE(SecurityPlayerPrefs::HasKey("gold"));

    setenv(SecureStoreSettings::CIPHER_PASS_VAR, "0000000000000000000000000000000a", 1);
    SecurityPlayerPrefs::ReloadSettings();
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("gold", -1), 8) << "a delete removes only its own settings' entry";
    UseTestSettings();
}

// The numeric defaults 7 and 99 and the text "dflt" are not among the values written, so a failed
// read cannot pass for a good one.
TEST_F(SecurityPlayerPrefsTest, TypedValuesRoundTrip) {
    for (int v : {0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SecurityPlayerPrefs::SetInt("i", v);
        EXPECT_EQ(SecurityPlayerPrefs::GetInt("i", 7), v);
        // The entry holds decimal text with no mark of its type, so the long getter reads what
        // SetInt wrote.
        EXPECT_EQ(SecurityPlayerPrefs::GetLong("i", 7), v);
    }
    for (std::int64_t v : {std::int64_t{0}, std::int64_t{1} << 40, std::numeric_limits<std::int64_t>::max(),
                           std::numeric_limits<std::int64_t>::min()}) {
        SecurityPlayerPrefs::SetLong("l", v);
        EXPECT_EQ(SecurityPlayerPrefs::GetLong("l", 7), v);
    }
    // Values that decimal text easily spoils: 16777217 is 2^24 + 1, which as a float is already
    // 16777216; 1e-45 gives the smallest subnormal and 1.17549435e-38 the smallest normal float.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -2.5f,
                            1.0f / 3.0f,
                            16777217.0f,
                            1e-45f,
                            1.17549435e-38f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : floats) {
        SecurityPlayerPrefs::SetFloat("f", v);
        const float back = SecurityPlayerPrefs::GetFloat("f", 99.0f);
        EXPECT_EQ(back, v) << SecurityPlayerPrefs::GetString("f", "");
        // -0.0 compares equal to 0.0, so the check above would not notice a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
    // Kept out of the loop because NaN is not equal even to itself.
    SecurityPlayerPrefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(SecurityPlayerPrefs::GetFloat("f", 1.0f)));
    EXPECT_EQ(SecurityPlayerPrefs::GetString("f", ""), "NaN");
    SecurityPlayerPrefs::SetFloat("f", 0.1f);
    EXPECT_EQ(SecurityPlayerPrefs::GetString("f", ""), "0.1"); // shortest text, not 0.100000001

    // The explicit length of 10 keeps the bytes after the NUL, which a plain literal would drop.
    // The text after it has UTF-8 sequences of two, three and four bytes.
    const std::string strings[] = {
        "a",
        "0123456789abcdef", // with its digest: exactly three blocks, a full padding block
        std::string("nul\0inside", 10),
        "Z\xc3\xbcrich \xe2\x86\x92 \xf0\x9f\x9a\x97",
        "{\"name\":\"quote\\\"d\",\"list\":[1,2,3]}",
        std::string(2048, 'x'),
    };
    for (const auto& v : strings) {
        SecurityPlayerPrefs::SetString("s", v);
        EXPECT_EQ(SecurityPlayerPrefs::GetString("s", "dflt"), v);
        EXPECT_TRUE(SecurityPlayerPrefs::HasKey("s"));
    }
}

// Texts go in through SetString and are read by the number getters. Blanks around the number and
// one leading plus are accepted; trailing letters or a second sign are not. "1.5" and "1e3" are
// floats but no ints, so nothing is rounded. The text "inf" is refused, although an infinity
// written by SetFloat reads back.
TEST_F(SecurityPlayerPrefsTest, TextThatIsNotANumberReadsAsDefault) {
    const struct {
        const char* text;
        int intValue;     // INT_MIN: not an int
        float floatValue; // NaN: not a float
    } cases[] = {
        {"12", 12, 12.0f},
        {"+12", 12, 12.0f},
        {" 12 ", 12, 12.0f},
        {"-0", 0, -0.0f},
        {"1.5", std::numeric_limits<int>::min(), 1.5f},
        {"1e3", std::numeric_limits<int>::min(), 1000.0f},
        {"abc", std::numeric_limits<int>::min(), NAN},
        {"12abc", std::numeric_limits<int>::min(), NAN},
        {"+-1", std::numeric_limits<int>::min(), NAN},
        {"2147483648", std::numeric_limits<int>::min(), 2147483648.0f},
        {"inf", std::numeric_limits<int>::min(), NAN},
        {"1e99", std::numeric_limits<int>::min(), NAN},
    };
    for (const auto& c : cases) {
        SecurityPlayerPrefs::SetString("n", c.text);
        const int i = SecurityPlayerPrefs::GetInt("n", -3);
        if (c.intValue == std::numeric_limits<int>::min())
            EXPECT_EQ(i, -3) << c.text;
        else
            EXPECT_EQ(i, c.intValue) << c.text;
        const float f = SecurityPlayerPrefs::GetFloat("n", -3.0f);
        if (std::isnan(c.floatValue))
            EXPECT_EQ(f, -3.0f) << c.text;
        else
            EXPECT_EQ(f, c.floatValue) << c.text;
    }
    // One above the int maximum: GetInt gives its default for this text in the table, while
    // GetLong reads it whole.
    SecurityPlayerPrefs::SetString("n", "2147483648");
    EXPECT_EQ(SecurityPlayerPrefs::GetLong("n", 0), 2147483648LL);
    SecurityPlayerPrefs::SetInt("n", -1);
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("n", 5), -1);
}

TEST_F(SecurityPlayerPrefsTest, EmptyValueIsAbsent) {
    SecurityPlayerPrefs::SetString("e", "");
    EXPECT_FALSE(SecurityPlayerPrefs::HasKey("e"));
    EXPECT_EQ(SecurityPlayerPrefs::GetString("e", "dflt"), "dflt");
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("e", 4), 4);
    // It is still an entry of the device store: it was written, it just holds nothing.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SecurityPlayerPrefs::StoredName("e")));
}

TEST_F(SecurityPlayerPrefsTest, DeleteKeyRemovesOneEntryAndDeleteAllRemovesPlainEntriesToo) {
    SecurityPlayerPrefs::SetInt("a", 1);
    SecurityPlayerPrefs::SetInt("b", 2);
    engine::PlayerPrefs::SetInt("plain", 3);
    SecurityPlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(SecurityPlayerPrefs::HasKey("a"));
    EXPECT_EQ(SecurityPlayerPrefs::GetInt("b", 0), 2);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("plain"));
    // Not confined to enciphered entries: code that keeps plain entries in the same store loses
    // them with this call.
    SecurityPlayerPrefs::DeleteAll();
    EXPECT_FALSE(SecurityPlayerPrefs::HasKey("b"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("plain"));
}

TEST_F(SecurityPlayerPrefsTest, SavedValuesReadBackAfterReopening) {
    // The process id keeps parallel runs apart, and remove_all clears what an earlier run with the
    // same id may have left.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("secure-prefs-test-" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    SecurityPlayerPrefs::SetString("PlayerData", "{\"gold\":10}");
    SecurityPlayerPrefs::SetFloat("volume", 0.75f);
    EXPECT_TRUE(SecurityPlayerPrefs::Save());
    engine::PlayerPrefs::Close();

    ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    EXPECT_EQ(SecurityPlayerPrefs::GetString("PlayerData", ""), "{\"gold\":10}");
    EXPECT_EQ(SecurityPlayerPrefs::GetFloat("volume", 0.0f), 0.75f);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
    // Leaves a store open, as SetUp did, for TearDown to close.
    engine::PlayerPrefs::OpenInMemory();
}

} // namespace
} // namespace Zarvo
