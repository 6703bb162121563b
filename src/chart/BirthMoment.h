// A birth as the chart, the reports and generation take it (BirthMoment), the texts of a
// page's birth boxes it is read from (BirthInput), and the one function that reads them:
// at the window or CLI edge, once, raising the program's messages and conversion errors.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/CivilDate.h"
#include "base/Sex.h"
#include "calendar/Sexagenary.h"
#include "chart/TrueSolarTime.h"

namespace qinghe {

// What one page's birth boxes hold: the sex chosen, and the texts the user chose or typed
// (UTF-8) for the rest.
struct BirthInput {
    Sex sex = Sex::Male;   // the sex box
    int calendarKind = 0;  // 0 公历 (Gregorian), 1 农历 (lunar)
    std::string year, month, day;
    bool leapMonth = false;  // a lunar month is the leap month (闰) of that number
    std::string hourText;    // "丑 1": branch character, blank, hour number
    std::string minute;
    DayStart dayStart = DayStart::Midnight;  // the 子-hour rule chosen
    // The birthplace: a place's name, or (with no name) a longitude typed in degrees east and
    // the time zone of its clocks; all empty for none.
    std::string place, longitude, zone;
    // 用神 and 喜神 set by hand, each an element character (木 火 土 金 水); empty for the
    // analysis's own.
    std::string yong, xi;

    // The hour number of hourText; throws ConversionError when it has another form.
    int hour() const;
};

enum class CalendarKind { Gregorian, Lunar };

struct BirthMoment {
    CalendarKind calendar = CalendarKind::Gregorian;  // the calendar the date was given in
    CivilDate date;             // Gregorian; a lunar date is converted, 1900-01-31 to 2100-12-31
    int hour = 0;               // of the hour item, 0..99; the chart refuses a day's hour past 23
    std::optional<int> minute;  // none when the box holds no number; the chart refuses 60 on
    std::string minuteText;     // as typed: the reports' birth lines show "05分" for "05"
    Sex sex = Sex::Male;
    DayStart dayStart = DayStart::Midnight;  // the page's 子-hour rule
    std::optional<BirthPlace> place;         // none: the clock time is taken as it stands
    int yong = -1, xi = -1;  // 用神 and 喜神 set by hand (0 木 ... 4 水), -1 for none

    // The minute, for the calculations that need it; throws ConversionError ("'x' is not a
    // valid integer value") when the box held no number. The name window's report shows the
    // minute only, so a text there is no error.
    int Minute() const;
};

// Reads the boxes, checking in this order: an empty year, month, day or hour box is refused
// ("请选择出生年!" ...); a Gregorian date is read by ParseDate (ConversionError); a lunar date
// is refused when its year lies outside 1900-2100 or it falls after 2100-12-31 (the range's
// message), when its year has no leap month of that number ("农历2021年没有闰五月……"), and when
// its day does not exist ("农历日期不存在，请检查输入!"); a Gregorian date outside the lunar
// calendar's range is refused; then the hour item is read (ConversionError); then the
// birthplace (BirthPlaceNamed, BirthPlaceAt: InputRefused); then 用神 and 喜神 set by hand,
// which must be element characters ("用神须是木、火、土、金、水之一……"). The leap tick of a
// Gregorian date is not read. Throws InputRefused and ConversionError with the texts the user sees.
BirthMoment ReadBirthMoment(const BirthInput& input);

// The number after the branch character and the blank of an hour item: "子 0" gives 0,
// "丑 1" gives 1, "子 23" gives 23. The branch only orients the user and is not checked;
// the number must be one or two decimal digits closing the text. Any other text throws
// ConversionError ("出生时辰“x”不是有效的钟点（如“巳 9”）").
int HourOfHourText(std::string_view hourText);

// A box's text as a whole number: blanks around it ignored, at most nine decimal digits;
// anything else throws ConversionError naming the box, `what` ("出生年“x”不是有效的数字",
// "出生年不能为空").
int IntegerOfBoxText(std::string_view text, std::string_view what = {});

// A minute of the clock, 0..59; otherwise ConversionError ("出生分钟“99”须在0到59之间").
void CheckMinute(int minute);

// An element set by hand as a box holds it: "木" ... "水" give 0 ... 4, an empty text -1; any
// other text throws InputRefused ("用神须是木、火、土、金、水之一，不是“风”。", `what` first).
int ElementSetByHand(std::string_view text, const char* what);

// The message refusing a leap month its lunar year does not have: "农历2021年没有闰五月，请
// 检查月份或取消闰月。"
std::string NoLeapMonthText(int year, int month);

// The twenty-four hour items of every hour box, "子 0" to "子 23": each hour of the day
// with the branch of the double hour it lies in (子 spans 23 to 1).
inline constexpr const char* kHourItems[24] = {
    "子 0",  "丑 1",  "丑 2",  "寅 3",  "寅 4",  "卯 5",  "卯 6",  "辰 7",
    "辰 8",  "巳 9",  "巳 10", "午 11", "午 12", "未 13", "未 14", "申 15",
    "申 16", "酉 17", "酉 18", "戌 19", "戌 20", "亥 21", "亥 22", "子 23"};

}  // namespace qinghe
