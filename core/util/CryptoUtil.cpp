/*
 * Hashes, derives keys, encrypts and converts Base64 by driving libcrypto, handing failures back
 * as an empty string or nullopt, never as an exception of its own. The cipher, digest and KDF
 * calls borrow algorithms fetched once into a shared static and pair them with a context made for
 * that call, so no message state passes from one call to the next. Both AES directions meet in one
 * helper that differs only by a flag. Base64 needs no context and works directly on whole blocks.
 */
#include "core/util/CryptoUtil.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <climits>
#include <memory>

namespace Zarvo {
namespace {

// These empty deleters let unique_ptr release each libcrypto object with its matching free
// function, so the early returns below need no cleanup code.
struct CipherFree {
    void operator()(EVP_CIPHER* p) const { EVP_CIPHER_free(p); }
};
struct MdFree {
    void operator()(EVP_MD* p) const { EVP_MD_free(p); }
};
struct KdfFree {
    void operator()(EVP_KDF* p) const { EVP_KDF_free(p); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
struct KdfCtxFree {
    void operator()(EVP_KDF_CTX* p) const { EVP_KDF_CTX_free(p); }
};

// Fetching is the costly part of an EVP call; the fetched algorithms are immutable and reusable.
struct Algorithms {
    // A failed fetch leaves a null pointer here for the rest of the run. Nothing is checked at
    // this point, so each user of Algo() has to test its pointer before use.
    std::unique_ptr<EVP_CIPHER, CipherFree> aes{EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr)};
    std::unique_ptr<EVP_MD, MdFree> md5{EVP_MD_fetch(nullptr, "MD5", nullptr)};
    std::unique_ptr<EVP_KDF, KdfFree> pbkdf2{EVP_KDF_fetch(nullptr, "PBKDF2", nullptr)};
};

// The static is built on the first call, and C++ guarantees that concurrent first calls build it
// only once. Later calls just return the reference.
const Algorithms& Algo() {
    static const Algorithms s_Algorithms;
    return s_Algorithms;
}

constexpr char HEX_DIGITS[] = "0123456789abcdef";
constexpr char BASE64_PAD = '=';

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Serves both directions. The output buffer is one block longer than the input because padding
// adds 1 to 16 bytes: 20 bytes encrypt to 32, 16 bytes also to 32, and empty input to 16.
std::optional<CryptoUtil::Bytes> RunCipher(const CryptoUtil::AesKey& key, const CryptoUtil::AesIv& iv,
                                           std::span<const std::uint8_t> input, bool encrypt) {
    const EVP_CIPHER* cipher = Algo().aes.get();
    // Lengths go to libcrypto as int. Leaving room for one block keeps both the input length and
    // the padded output length within INT_MAX.
    if (cipher == nullptr || input.size() > static_cast<std::size_t>(INT_MAX) - CryptoUtil::AES_BLOCK_BYTES)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    if (EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        return std::nullopt;
    CryptoUtil::Bytes out(input.size() + CryptoUtil::AES_BLOCK_BYTES);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Update may hold back a last block, so Final must append its bytes right after those already
    // written. The true length is the sum of the two counts.
    int tail = 0;
    // Decryption fails here for a length that is not whole blocks or for bad PKCS#7 padding.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        // A failed decryption has already put plain text in the buffer, so it is wiped before the
        // vector frees it.
        CryptoUtil::Cleanse(out.data(), out.size());
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
    return out;
}

} // namespace

// An empty result always means failure, since even empty text has a 16-byte digest and gives 32
// digits.
std::string CryptoUtil::Md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const EVP_MD* md = Algo().md5.get();
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (md == nullptr || !ctx || EVP_DigestInit_ex2(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), text.data(), text.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        return {};
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, then low: the byte 0x4d becomes "4d".
        hex.push_back(HEX_DIGITS[digest[i] >> 4]);
        hex.push_back(HEX_DIGITS[digest[i] & 0x0f]);
    }
    return hex;
}

// The length asked for sets the size of the output vector, and the derivation fills all of it or
// the call returns nothing.
std::optional<CryptoUtil::Bytes> CryptoUtil::Pbkdf2HmacSha1(std::string_view password,
                                                            std::span<const std::uint8_t> salt,
                                                            int iterations, std::size_t length) {
    if (iterations < 1 || length == 0 || Algo().pbkdf2 == nullptr) return std::nullopt;
    std::unique_ptr<EVP_KDF_CTX, KdfCtxFree> ctx(EVP_KDF_CTX_new(Algo().pbkdf2.get()));
    if (!ctx) return std::nullopt;
    // A zero-length octet string still needs a valid pointer.
    static const unsigned char s_Empty = 0;
    unsigned int iter = static_cast<unsigned int>(iterations);
    // pkcs5 = 1 lifts the SP 800-132 minimums (16-byte salt), so the classic 8-byte salt is accepted.
    int pkcs5 = 1;
    char digest[] = "SHA1";
    // The parameter constructors take non-const pointers, hence the casts; the password and salt
    // are only read.
    void* passwordData = password.empty() ? const_cast<unsigned char*>(&s_Empty)
                                          : static_cast<void*>(const_cast<char*>(password.data()));
    void* saltData = salt.empty() ? const_cast<unsigned char*>(&s_Empty)
                                  : static_cast<void*>(const_cast<std::uint8_t*>(salt.data()));
    // These entries store pointers, not copies, so iter, pkcs5, digest and the caller's buffers
    // must stay alive until the derivation returns. The end entry closes the list.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, passwordData, password.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, saltData, salt.size()),
        OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iter),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
        OSSL_PARAM_construct_end(),
    };
    Bytes out(length);
    if (EVP_KDF_derive(ctx.get(), out.data(), out.size(), params) != 1) return std::nullopt;
    return out;
}

std::optional<CryptoUtil::Bytes> CryptoUtil::Aes256CbcEncrypt(const AesKey& key, const AesIv& iv,
                                                              std::span<const std::uint8_t> plain) {
    return RunCipher(key, iv, plain, true);
}

std::optional<CryptoUtil::Bytes> CryptoUtil::Aes256CbcDecrypt(const AesKey& key, const AesIv& iv,
                                                              std::span<const std::uint8_t> cipher) {
    return RunCipher(key, iv, cipher, false);
}

std::string CryptoUtil::Base64Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    // Each started group of three bytes takes four characters, plus one for the NUL: 4 bytes need
    // 2 * 4 + 1 = 9. The resize below cuts the NUL off again, leaving 8.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    // EVP_EncodeBlock writes whole quads with padding and a closing NUL, never line breaks.
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    return text;
}

std::optional<CryptoUtil::Bytes> CryptoUtil::Base64Decode(std::string_view text) {
    if (text.empty()) return Bytes{};
    if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    // Only the last two characters can count as padding. A '=' anywhere else, as in "TQ=x" or
    // "a===", falls into the checked range below and is rejected.
    std::size_t padding = 0;
    if (text.back() == BASE64_PAD) ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == BASE64_PAD) ++padding;
    // EVP_DecodeBlock skips blanks and is loose about '='; check the strict form first.
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    // Sized for full groups, then trimmed: "TQ==" decodes to 3 bytes, has padding 2, and leaves
    // the single byte 0x4d.
    Bytes out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0 || static_cast<std::size_t>(n) != out.size()) return std::nullopt;
    // The block decoder counts padding as zero bytes.
    out.resize(out.size() - padding);
    return out;
}

// OPENSSL_cleanse is used because a plain memset on memory about to be freed may be optimised
// away.
void CryptoUtil::Cleanse(void* data, std::size_t size) {
    if (data != nullptr && size > 0) OPENSSL_cleanse(data, size);
}

} // namespace Zarvo
