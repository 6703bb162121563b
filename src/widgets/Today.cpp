#include "widgets/Today.h"

#include <cstdlib>
#include <iostream>

#include "base/CivilDate.h"
#include "base/Errors.h"
#include "calendar/LunarCalendar.h"

namespace qinghe {

namespace {

QDate& FixedDay() {
    static QDate day = FixedDayOf(std::getenv("QINGHE_TODAY"), std::cerr);
    return day;
}

}  // namespace

QDate Today() {
    const QDate fixed = FixedDay();
    return fixed.isValid() ? fixed : QDate::currentDate();
}

void FixToday(QDate day) {
    FixedDay() = day;
}

QDate FixedDayOf(const char* value, std::ostream& errors) {
    if (value == nullptr || *value == '\0') return {};
    try {
        const CivilDate d = ParseDate(value);
        if (d.year >= kFirstLunarYear && d.year <= kLastLunarYear) return {d.year, d.month, d.day};
    } catch (const ConversionError&) {
    }
    errors << "QINGHE_TODAY=" << value << " is not a day from " << kFirstLunarYear << "-01-01 to "
           << kLastLunarYear << "-12-31 (YYYY-MM-DD); today is the clock's\n";
    return {};
}

}  // namespace qinghe
