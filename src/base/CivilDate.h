// Gregorian dates, days and local moments as std::chrono values: a day is a sys_days (days
// since 1970-01-01, proleptic Gregorian, any year an int holds), a count of days a
// std::chrono::days, and a moment a local_time in milliseconds (China Standard Time, the
// program's one clock). Day arithmetic after Howard Hinnant's civil algorithms, which also read
// impossible dates (month 13, day 0) arithmetically, as the boxes may hand them over.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qinghe {

using Days = std::chrono::days;         // a count of days
using SysDays = std::chrono::sys_days;  // a day
using Moment = std::chrono::local_time<std::chrono::milliseconds>;

constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// 0 for a month outside 1..12.
constexpr int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

constexpr bool IsValidCivil(int year, int month, int day) {
    return day >= 1 && day <= DaysInMonth(year, month);
}

struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    // A date the Gregorian calendar has.
    constexpr bool ok() const { return IsValidCivil(year, month, day); }
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The day of a Gregorian date (1970-01-01 is the epoch) and back.
constexpr SysDays DaysFromCivil(int year, int month, int day) {
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;                                             // [0, 399]
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // [0, 365]
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                     // [0, 146096]
    return SysDays{Days{era * 146097 + doe - 719468}};
}
constexpr SysDays DaysFromCivil(const CivilDate& d) {
    return DaysFromCivil(d.year, d.month, d.day);
}
constexpr CivilDate CivilFromDays(SysDays day) {
    const int z = static_cast<int>(day.time_since_epoch().count()) + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;                                       // [0, 146096]
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const int mp = (5 * doy + 2) / 153;                                     // [0, 11]
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// The same days as the standard library's calendar, at the epoch and at known dates.
static_assert(DaysFromCivil(1970, 1, 1) == SysDays{});
static_assert(DaysFromCivil(2024, 2, 10) ==
              SysDays{std::chrono::year{2024} / std::chrono::February / 10});
static_assert(DaysFromCivil(1900, 1, 31) ==
              SysDays{std::chrono::year{1900} / std::chrono::January / 31});
static_assert(CivilFromDays(SysDays{Days{-25567}}) == CivilDate{1900, 1, 1});
static_assert(CivilFromDays(DaysFromCivil(2100, 12, 31) + Days{1}) == CivilDate{2101, 1, 1});
static_assert(DaysFromCivil(2000, 3, 1) - DaysFromCivil(2000, 2, 28) == Days{2});  // 2000-02-29
static_assert(!CivilDate{1900, 2, 29}.ok() && CivilDate{2000, 2, 29}.ok());

// Ordinal of a date in its year, 1 January = 1.
int DayOfYear(const CivilDate& d);

// Day of the week, 0 Sunday … 6 Saturday.
int Weekday(const CivilDate& d);

// "YYYY-MM-DD".
std::string DateText(const CivilDate& d);

// The program's one date form: year, month and day joined by "-" ("2020-1-5",
// "2020-01-05"; years 1-9999, blanks around the text ignored). Any other text or an
// impossible date throws ConversionError "'<text>' is not a valid date".
CivilDate ParseDate(std::string_view text);

Moment MomentOf(const CivilDate& d, int hour = 0, int minute = 0, int second = 0);
// The day of a moment, its time of day dropped.
constexpr SysDays DayOf(Moment m) {
    return SysDays{std::chrono::floor<Days>(m.time_since_epoch())};
}
Moment RoundedToSecond(Moment m);  // to the nearest whole second, halves up
constexpr CivilDate DateOf(Moment m) {
    return CivilFromDays(DayOf(m));
}
int SecondOfDay(Moment m);  // [0, 86399]

// "YYYY-MM-DD HH:MM:SS" (milliseconds dropped) and back; nothing for a text of another shape
// or an impossible date or time.
std::string MomentText(Moment m);
std::optional<Moment> ParseMoment(std::string_view text);

}  // namespace qinghe
