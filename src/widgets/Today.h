// The windows' clock: the day they take as today (the birth boxes' year, the day the calendar
// and almanac windows open on). The machine's clock gives it unless a day is fixed: by the
// environment variable QINGHE_TODAY=YYYY-MM-DD, read at the first call, or by FixToday. Tests
// and screenshots fix it so that they show the same whatever the date.
#pragma once

#include <QDate>
#include <iosfwd>

namespace qinghe {

QDate Today();

// Fixes the day Today gives; an invalid date returns to the clock.
void FixToday(QDate day);

// The day a value of QINGHE_TODAY fixes: a date from 1900-01-01 to 2100-12-31, in the
// program's date form. An invalid date for no value or an empty one, and, after a message on
// `errors`, for any other value.
QDate FixedDayOf(const char* value, std::ostream& errors);

}  // namespace qinghe
