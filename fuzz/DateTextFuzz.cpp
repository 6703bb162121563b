// Fuzz target for the date and moment texts: ParseDate gives a date that exists and writes
// back to a text it reads again as the same date, or raises ConversionError naming the text;
// ParseMoment gives a moment that writes back to a text it reads as the same, or nothing. Anything
// else (another exception, a crash, undefined behaviour) is a finding.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/CivilDate.h"
#include "base/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const qinghe::CivilDate d = qinghe::ParseDate(text);
        if (!d.ok()) std::abort();
        const qinghe::CivilDate again = qinghe::ParseDate(qinghe::DateText(d));
        if (again.year != d.year || again.month != d.month || again.day != d.day) std::abort();
    } catch (const qinghe::ConversionError&) {
    }
    if (const std::optional<qinghe::Moment> m = qinghe::ParseMoment(text)) {
        if (qinghe::ParseMoment(qinghe::MomentText(*m)) != m) std::abort();
    }
    return 0;
}
