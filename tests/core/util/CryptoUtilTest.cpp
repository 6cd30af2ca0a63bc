/*
 * Compares MD5, PBKDF2, Base64 and AES-256-CBC with fixed known results, and then checks that bad
 * input is refused. Small helpers turn text into bytes and bytes into hex, so expected values can
 * be written as literals. Key derivation, decoding and the cipher calls report failure through an
 * empty optional, so the tests assert that a result is there before they use it.
 */
#include "core/util/CryptoUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

// Vectors from RFC 1321, RFC 6070 and RFC 4648, and from python3's hashlib and the openssl tool.

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char* DIGITS = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        // The high half goes first and each byte gives two digits, so 0x3e becomes "3e" and 0x07
        // becomes "07", with its leading zero kept.
        out.push_back(DIGITS[b >> 4]);
        out.push_back(DIGITS[b & 15]);
    }
    return out;
}

// Copies by the string's length and does not stop at a zero byte. Chars above 0x7f become the same
// byte value even where char is signed.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Each byte equals its index, 00 to 1f, so the cipher text below is the same on every run.
CryptoUtil::AesKey Key() {
    CryptoUtil::AesKey key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(i);
    return key;
}

// Sixteen bytes from a0 to af; they differ from the key's bytes, so swapping the two would show.
CryptoUtil::AesIv Iv() {
    CryptoUtil::AesIv iv{};
    for (std::size_t i = 0; i < iv.size(); ++i)
        iv[i] = static_cast<std::uint8_t>(0xa0 + i);
    return iv;
}

TEST(CryptoUtilTest, Md5HexMatchesKnownDigests) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"Z\xc3\xbcrich", "103a821a3a6a0b923c9f74a39662bb51"}, // UTF-8 bytes, not characters
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(CryptoUtil::Md5Hex(text), digest) << text;
}

TEST(CryptoUtilTest, Pbkdf2HmacSha1MatchesRfc6070AndAcceptsShortSalt) {
    struct Case {
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        std::string hex;
    };
    // SHA-1 gives 20 bytes a block, so a length of 25 needs a second block cut to 5 bytes, and 48
    // needs a third cut to 8. The salts are made from C literals, so one with a zero byte would
    // end there.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        // 8-byte salt, 1000 rounds, 48 bytes: the shape the store uses (hashlib.pbkdf2_hmac).
        {"36d42eaced414a632314b1ef4d6f2e78", "\x3e\xe7\xbf\x36\x8d\x2d\x9e\x24", 1000, 48,
         "96afb9b8a520515d8d1b3053d6c8de5a910f53f64fca7837a6006be0fbc9193e8b643a28de809e31198d3e414ae8e883"},
    };
    for (const auto& c : cases) {
        auto out = CryptoUtil::Pbkdf2HmacSha1(c.password, Bytes(c.salt), c.iterations, c.length);
        // Stops the test before the empty optional would be dereferenced on the next line.
        ASSERT_TRUE(out.has_value()) << c.password;
        EXPECT_EQ(Hex(*out), c.hex) << c.password << " x" << c.iterations;
    }
    // Zero rounds are refused with an empty optional, not treated as one round.
    EXPECT_FALSE(CryptoUtil::Pbkdf2HmacSha1("p", Bytes("salt"), 0, 16).has_value());
}

TEST(CryptoUtilTest, Base64RoundTripsRfc4648Vectors) {
    // Lengths 0 to 6 cover each padding: one byte left over gives two equals signs, two give one,
    // three give none. The last case needs its explicit length of 3 to keep the zero byte, and it
    // also brings in the slash digit.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(CryptoUtil::Base64Encode(Bytes(plain)), text);
        auto decoded = CryptoUtil::Base64Decode(text);
        ASSERT_TRUE(decoded.has_value()) << text;
        EXPECT_EQ(*decoded, Bytes(plain)) << text;
    }
}

TEST(CryptoUtilTest, Base64RejectsTextThatIsNotStrictBase64) {
    // The length must be a multiple of four, equals signs may stand only at the end, and neither
    // spaces nor line breaks are skipped. Two encoded texts joined together are refused too,
    // because the first one's padding then sits in the middle.
    for (const char* text :
         {"Zg=", "Zm9", "Z===", "Zm=v", "Zg==Zg==", "Zm9v!A==", " Zm9v", "Zm9v\n", "====", "Zm9vY"}) {
        EXPECT_FALSE(CryptoUtil::Base64Decode(text).has_value()) << text;
    }
}

TEST(CryptoUtilTest, AesCbcPadsAFullBlockAndRejectsDamagedCipherText) {
    // openssl enc -aes-256-cbc -K 000102..1f -iv a0a1..af -nosalt
    const std::string plain16 = "0123456789abcdef";
    auto cipher = CryptoUtil::Aes256CbcEncrypt(Key(), Iv(), Bytes(plain16));
    ASSERT_TRUE(cipher.has_value());
    ASSERT_EQ(cipher->size(), 32u); // exactly one block of text gets a whole block of padding
    EXPECT_EQ(CryptoUtil::Base64Encode(*cipher), "zhzzpOO4exObo8/xCs41tgbZay4YS/Irc9MbpL4U2Mk=");

    auto plain = CryptoUtil::Aes256CbcDecrypt(Key(), Iv(), *cipher);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, Bytes(plain16));

    // Empty text still gives one block, all of it padding. Decrypting it gives an optional that
    // holds an empty vector, which is not the same as a failure.
    auto empty = CryptoUtil::Aes256CbcEncrypt(Key(), Iv(), {});
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size(), 16u);
    EXPECT_TRUE(CryptoUtil::Aes256CbcDecrypt(Key(), Iv(), *empty)->empty());

    // Cut mid-block, cut to the first block (its tail is plain text, not padding), flipped padding.
    std::vector<std::uint8_t> cutByte(cipher->begin(), cipher->end() - 1);
    std::vector<std::uint8_t> firstBlock(cipher->begin(), cipher->begin() + 16);
    std::vector<std::uint8_t> flipped = *cipher;
    // One changed bit in the last cipher byte scrambles the whole last block once decrypted, so
    // its padding no longer fits.
    flipped.back() ^= 0x01;
    // The empty vector belongs here as well: even empty text encrypts to 16 bytes, so no valid
    // cipher text is shorter than that.
    for (const auto& bad : {cutByte, firstBlock, flipped, std::vector<std::uint8_t>{}})
        EXPECT_FALSE(CryptoUtil::Aes256CbcDecrypt(Key(), Iv(), bad).has_value()) << bad.size();
}

} // namespace
} // namespace Zarvo
