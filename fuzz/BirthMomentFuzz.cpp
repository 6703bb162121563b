// Fuzz target for the birth boxes as a page reads them (ReadBirthMoment): the input is split
// at tabs into sex, calendar (0 or 1 from the first byte's low bit, the leap tick from the
// next), year, month, day, hour item and minute. A birth is read into a Gregorian date that exists
// within the calendar's range and an hour item's number, or refused with ConversionError or
// InputRefused.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/CivilDate.h"
#include "base/Errors.h"
#include "calendar/LunarCalendar.h"
#include "chart/BirthMoment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::string> fields(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == '\t')
            fields.emplace_back();
        else
            fields.back() += static_cast<char>(data[i]);
    }
    fields.resize(6);
    qinghe::BirthInput in;
    in.calendarKind = data[0] & 1;
    in.leapMonth = (data[0] & 2) != 0;
    in.sex = qinghe::SexOfText(fields[0]).value_or(qinghe::Sex::Female);
    in.year = fields[1];
    in.month = fields[2];
    in.day = fields[3];
    in.hourText = fields[4];
    in.minute = fields[5];
    try {
        const qinghe::BirthMoment m = qinghe::ReadBirthMoment(in);
        if (!qinghe::IsValidCivil(m.date.year, m.date.month, m.date.day)) std::abort();
        if (!qinghe::SolarToLunar(m.date).ok()) std::abort();  // within the calendar's range
        if (m.hour < 0 || m.hour > 99) std::abort();
        try {
            const int minute = m.Minute();
            qinghe::CheckMinute(minute);
        } catch (const qinghe::ConversionError&) {
        }
    } catch (const qinghe::ConversionError&) {
    } catch (const qinghe::InputRefused&) {
    }
    return 0;
}
