#pragma once
// Small wrappers over libcrypto's EVP interfaces: MD5, PBKDF2-HMAC-SHA1, AES-256-CBC with PKCS#7
// padding and Base64 text. Each call uses a fresh cipher or digest context; the fetched algorithms are
// kept for the whole run.
//
//   Md5Hex(text)                         32 lower-case hex digits of the MD5 digest
//   Pbkdf2HmacSha1(pass, salt, n, len)   derived bytes, nothing on failure (any salt length)
//   Aes256CbcEncrypt(key, iv, plain)     cipher text (always a whole number of 16-byte blocks)
//   Aes256CbcDecrypt(key, iv, cipher)    plain text, nothing for a bad length or bad padding
//   Base64Encode(bytes)                  standard alphabet with '=' padding, no line breaks
//   Base64Decode(text)                   bytes, nothing for text that is not strict Base64
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class CryptoUtil {
public:
    static constexpr std::size_t AES_KEY_BYTES = 32;
    static constexpr std::size_t AES_BLOCK_BYTES = 16;

    using Bytes = std::vector<std::uint8_t>;
    using AesKey = std::array<std::uint8_t, AES_KEY_BYTES>;
    using AesIv = std::array<std::uint8_t, AES_BLOCK_BYTES>;

    static std::string Md5Hex(std::string_view text);

    static std::optional<Bytes> Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                                               int iterations, std::size_t length);

    static std::optional<Bytes> Aes256CbcEncrypt(const AesKey& key, const AesIv& iv,
                                                 std::span<const std::uint8_t> plain);
    static std::optional<Bytes> Aes256CbcDecrypt(const AesKey& key, const AesIv& iv,
                                                 std::span<const std::uint8_t> cipher);

    static std::string Base64Encode(std::span<const std::uint8_t> bytes);
    static std::optional<Bytes> Base64Decode(std::string_view text);

    // Overwrites memory that held key material.
    static void Cleanse(void* data, std::size_t size);
};

} // namespace Zarvo
