// Date texts and moments; the day conversions (in the header, constexpr) are Howard Hinnant's
// days_from_civil / civil_from_days (public domain algorithms).
#include "base/CivilDate.h"

#include <charconv>
#include <cstdio>

#include "base/Errors.h"

namespace qinghe {

// The day count from 1 January of the same year, plus one: for 2024-03-01 the gap is 31 + 29 = 60
// days, giving 61.
int DayOfYear(const CivilDate& d) {
    return static_cast<int>((DaysFromCivil(d) - DaysFromCivil(d.year, 1, 1)).count()) + 1;
}

int Weekday(const CivilDate& d) {
    // std::chrono::weekday built from the day count, and its C encoding puts Sunday at 0, so
    // 1970-01-01 gives 4 (Thursday).
    return static_cast<int>(std::chrono::weekday(DaysFromCivil(d)).c_encoding());
}

std::string DateText(const CivilDate& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

namespace {

// Reads an unsigned decimal field of up to `maxDigits` digits at `pos`.
bool ReadField(std::string_view text, std::size_t& pos, int maxDigits, int& out) {
    const std::size_t start = pos;
    // Stops after `maxDigits` digits, so in "20201-1-1" the year reads as 2020 and the following
    // Expect fails on the fifth digit; no sign is accepted.
    while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits) &&
           text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    if (pos == start) return false;
    // At most four digits always fit an int, so the from_chars result is not checked.
    std::from_chars(text.data() + start, text.data() + pos, out);
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

CivilDate ParseDate(std::string_view text) {
    // Blanks around the whole text are ignored, as the date boxes may pad it.
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    std::size_t pos = 0;
    int y = 0, m = 0, d = 0;
    // Each step runs only if the one before succeeded; `pos == t.size()` refuses trailing text, `y
    // >= 1` refuses year 0, and IsValidCivil refuses month 13 because DaysInMonth gives 0 for it.
    const bool ok = ReadField(t, pos, 4, y) && Expect(t, pos, '-') && ReadField(t, pos, 2, m) &&
                    Expect(t, pos, '-') && ReadField(t, pos, 2, d) && pos == t.size() && y >= 1 &&
                    IsValidCivil(y, m, d);
    if (!ok) throw ConversionError("“" + std::string(t) + "”不是有效的日期");
    return {y, m, d};
}

Moment MomentOf(const CivilDate& d, int hour, int minute, int second) {
    using namespace std::chrono;
    // The day count becomes a millisecond duration from the epoch, and the time of day is added to
    // it without range checks.
    return Moment{DaysFromCivil(d).time_since_epoch()} + hours{hour} + minutes{minute} +
           seconds{second};
}

Moment RoundedToSecond(Moment m) {
    using namespace std::chrono;
    // Adding half a second before flooring rounds halves up: 1.500 s gives 2 s and 1.499 s gives 1
    // s; floor also works for moments before the epoch.
    return Moment{floor<seconds>(m.time_since_epoch() + milliseconds{500})};
}

int SecondOfDay(Moment m) {
    using namespace std::chrono;
    // The moment minus the start of its own day, floored so that milliseconds are dropped.
    return static_cast<int>(
        floor<seconds>(m.time_since_epoch() - DayOf(m).time_since_epoch()).count());
}

std::string MomentText(Moment m) {
    const int s = SecondOfDay(m);
    char buf[48];
    // A second of day of 3725 prints as 01:02:05.
    std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d", DateText(DateOf(m)).c_str(), s / 3600,
                  s / 60 % 60, s % 60);
    return buf;
}

std::optional<Moment> ParseMoment(std::string_view text) {
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const bool ok =
        ReadField(text, pos, 4, y) && Expect(text, pos, '-') && ReadField(text, pos, 2, mo) &&
        Expect(text, pos, '-') && ReadField(text, pos, 2, d) && Expect(text, pos, ' ') &&
        ReadField(text, pos, 2, h) && Expect(text, pos, ':') && ReadField(text, pos, 2, mi) &&
        Expect(text, pos, ':') && ReadField(text, pos, 2, s) && pos == text.size();
    // ReadField reads only digits, so the fields are never negative and only the upper bounds need
    // checking; unlike ParseDate, no blanks are trimmed.
    if (!ok || !IsValidCivil(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return MomentOf({y, mo, d}, h, mi, s);
}

}  // namespace qinghe
