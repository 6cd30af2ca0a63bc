// Saved records read from their text, as the stores read them. Any text may be refused, but a record that
// reads must write a text that reads back to the same record: a save the next run cannot read loses it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/JsonTextModule.h"
#include "core/data/PlayerSecret.h"
#include "engine/Log.h"
#include "services/ServiceData.h"

namespace {

template <class T> void ReadWriteRead(const Zarvo::JsonTextModule& json, std::string_view text) {
    const std::optional<T> record = json.FromJson<T>(text);
    if (!record) return;
    const std::string saved = json.ToJson(*record);
    std::string error;
    const std::optional<T> again = json.FromJson<T>(saved, &error);
    if (!again) {
        std::fprintf(stderr, "a written record does not read back (%s):\n%s\n", error.c_str(), saved.c_str());
        std::abort();
    }
    if (json.ToJson(*again) != saved) {
        std::fprintf(stderr, "a record read back writes another text:\n%s\n%s\n", saved.c_str(),
                     json.ToJson(*again).c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetStderrEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Zarvo::JsonTextModule json;
    ReadWriteRead<Zarvo::PlayerSecret>(json, text);
    ReadWriteRead<Zarvo::ServiceData>(json, text);
    return 0;
}
