// The tolerant CSV reader never rejects a text: every input must read, with and without its first line,
// and no row may be wider than line 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/util/GoogleSheetToCSV.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto rows = _ZarvoModules::GoogleSheetToCSV::ParseCSV(text, false);
    if (rows.empty()) std::abort();
    for (const auto& row : rows)
        if (row.size() > rows.front().size()) std::abort();
    const auto rest = _ZarvoModules::GoogleSheetToCSV::ParseCSV(text, true);
    if (rest.size() + 1 != rows.size()) std::abort();
    return 0;
}
