// Fuzz target for the name filter on the build's reference files: any surname and given name
// (split at the first tab; the first byte picks the sex and the fixed place) give a verdict,
// never a crash, whatever the bytes: broken UTF-8, controls, characters outside the tables.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "generation/NameFilter.h"
#include "refdata/ReferenceDb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto tables = [] {
        qinghe::SetProgramFolder(QINGHE_BIN_DIR);
        return qinghe::LoadNameFilterTables();
    }();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t tab = text.find('\t');
    const std::string_view surname = text.substr(0, tab);
    const std::string_view given = tab == std::string_view::npos ? "" : text.substr(tab + 1);
    const int chosen = (data[0] >> 1) % 3 - 1;  // -1, 0 or 1
    const qinghe::NameFault fault = qinghe::CheckName(*tables, surname, given, data[0] & 1, chosen);
    (void)fault;
    return 0;
}
