// The enciphered store's read of what the device store holds: the input as a stored entry, as the
// deciphered content of one, and as a value the store itself wrote. A damaged entry reads as absent or as
// the default; what the store wrote reads back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/util/SecurityPlayerPrefs.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using Zarvo::SecurityPlayerPrefs;

namespace {

const std::string KEY = "PlayerData";

void ReadEveryKind() {
    SecurityPlayerPrefs::GetSecurityValue(KEY);
    SecurityPlayerPrefs::GetInt(KEY, 7);
    SecurityPlayerPrefs::GetLong(KEY, 7);
    SecurityPlayerPrefs::GetFloat(KEY, 7.0f);
    SecurityPlayerPrefs::GetString(KEY, "default");
    SecurityPlayerPrefs::HasKey(KEY);
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

template <class T> T FromBytes(const std::uint8_t* data) {
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetStderrEcho(false);
    engine::PlayerPrefs::OpenInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string stored = SecurityPlayerPrefs::StoredName(KEY);

    // The entry as found in the device store.
    SecurityPlayerPrefs::Decrypt(text);
    engine::PlayerPrefs::SetString(stored, text);
    ReadEveryKind();

    // Enciphered content without a matching digest (another program, another version).
    engine::PlayerPrefs::SetString(stored, SecurityPlayerPrefs::Encrypt(text));
    ReadEveryKind();

    // A value written by the store reads back as written.
    SecurityPlayerPrefs::SetString(KEY, text);
    if (!text.empty() && SecurityPlayerPrefs::GetString(KEY, "") != text)
        Fail("a stored text reads back changed");
    ReadEveryKind();

    if (size >= sizeof(std::int64_t)) {
        const auto whole = FromBytes<std::int64_t>(data);
        SecurityPlayerPrefs::SetLong(KEY, whole);
        if (SecurityPlayerPrefs::GetLong(KEY, 0) != whole) Fail("a stored long reads back changed");
        SecurityPlayerPrefs::SetInt(KEY, static_cast<int>(whole));
        if (SecurityPlayerPrefs::GetInt(KEY, 0) != static_cast<int>(whole))
            Fail("a stored int reads back changed");
        const auto number = FromBytes<float>(data);
        SecurityPlayerPrefs::SetFloat(KEY, number);
        const float back = SecurityPlayerPrefs::GetFloat(KEY, 0.0f);
        if (std::isnan(number) ? !std::isnan(back) : back != number)
            Fail("a stored float reads back changed");
    }
    engine::PlayerPrefs::DeleteAll();
    return 0;
}
