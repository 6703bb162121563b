// Reading the birth boxes. The hour item is a branch character, one blank and the hour;
// only the hour is read, so "子 0" and "子 23" stay two different hours.
#include "chart/BirthMoment.h"

#include "base/Errors.h"
#include "base/Utf8.h"
#include "calendar/LunarCalendar.h"
#include "chart/Places.h"

namespace qinghe {

namespace {

// Bytes of the UTF-8 sequence that starts with lead byte c (1 for stray bytes).
std::size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

constexpr const char* kOutOfRange = "出生日期须在1900年1月31日至2100年12月31日之间!";

CivilDate BirthDateOf(const BirthInput& input) {
    if (Trim(input.year).empty()) throw InputRefused("请选择出生年!");
    if (Trim(input.month).empty()) throw InputRefused("请选择出生月!");
    if (Trim(input.day).empty()) throw InputRefused("请选择出生日!");
    if (Trim(input.hourText).empty()) throw InputRefused("请选择出生小时!");
    CivilDate date;
    if (input.calendarKind == 0) {
        date = ParseDate(Trim(input.year) + "-" + Trim(input.month) + "-" + Trim(input.day));
    } else {
        const LunarDate lunar{IntegerOfBoxText(input.year, "出生年"),
                              IntegerOfBoxText(input.month, "出生月"),
                              IntegerOfBoxText(input.day, "出生日"), input.leapMonth};
        // A year the calendar does not hold is out of range, whatever its month and day.
        if (lunar.Year < kFirstLunarYear || lunar.Year > kLastLunarYear)
            throw InputRefused(kOutOfRange);
        if (lunar.IsLeap && lunar.Month >= 1 && lunar.Month <= 12 &&
            LunarLeapMonth(lunar.Year) != lunar.Month)
            throw InputRefused(NoLeapMonthText(lunar.Year, lunar.Month));
        const std::optional<CivilDate> solar = LunarToSolar(lunar);
        if (!solar) throw InputRefused("农历日期不存在，请检查输入!");
        date = *solar;
    }
    // The lunar date, animal and years of life need a date the lunar calendar covers.
    if (!SolarToLunar(date).ok()) throw InputRefused(kOutOfRange);
    return date;
}

}  // namespace

std::string NoLeapMonthText(int year, int month) {
    return "农历" + std::to_string(year) + "年没有" + LunarMonthName(month, true) +
           "，请检查月份或取消闰月。";
}

int ElementSetByHand(std::string_view text, const char* what) {
    static constexpr const char* kElements[5] = {"木", "火", "土", "金", "水"};
    const std::string t = Trim(text);
    if (t.empty()) return -1;
    for (int e = 0; e < 5; ++e)
        if (t == kElements[e]) return e;
    throw InputRefused(Concat({what, "须是木、火、土、金、水之一，不是“", t, "”。"}));
}

int HourOfHourText(std::string_view hourText) {
    std::string_view number;
    if (!hourText.empty()) {
        const std::size_t branch = SequenceLength(static_cast<unsigned char>(hourText[0]));
        if (hourText.size() > branch && hourText[branch] == ' ')
            number = hourText.substr(branch + 1);
    }
    const bool digits = !number.empty() && number.size() <= 2 &&
                        number.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits)
        throw ConversionError(Concat({"出生时辰“", hourText, "”不是有效的钟点（如“巳 9”）"}));
    int hour = 0;
    for (char c : number) hour = hour * 10 + (c - '0');
    return hour;
}

int BirthInput::hour() const {
    return HourOfHourText(hourText);
}

int IntegerOfBoxText(std::string_view text, std::string_view what) {
    const std::string t = Trim(text);
    int value = 0;
    bool digits = !t.empty() && t.size() <= 9;
    for (std::size_t i = 0; digits && i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            digits = false;
        else
            value = value * 10 + (t[i] - '0');
    }
    if (!digits && t.empty())
        throw ConversionError(Concat({what.empty() ? "数字" : what, "不能为空"}));
    if (!digits) throw ConversionError(Concat({what, "“", t, "”不是有效的数字"}));
    return value;
}

void CheckMinute(int minute) {
    if (minute < 0 || minute > 59)
        throw ConversionError("出生分钟“" + std::to_string(minute) + "”须在0到59之间");
}

int BirthMoment::Minute() const {
    // The latter throws the box's error.
    return minute ? *minute : IntegerOfBoxText(minuteText, "出生分钟");
}

BirthMoment ReadBirthMoment(const BirthInput& input) {
    BirthMoment m;
    m.calendar = input.calendarKind == 0 ? CalendarKind::Gregorian : CalendarKind::Lunar;
    m.date = BirthDateOf(input);
    m.hour = input.hour();
    try {
        m.minute = IntegerOfBoxText(input.minute, "出生分钟");
    } catch (const ConversionError&) {
        // Only the calculations that use the minute refuse it (Minute()).
    }
    m.minuteText = input.minute;
    m.sex = input.sex;
    m.dayStart = input.dayStart;
    m.yong = ElementSetByHand(input.yong, "用神");
    m.xi = ElementSetByHand(input.xi, "喜神");
    if (!Trim(input.place).empty())
        m.place = BirthPlaceNamed(input.place);
    else if (!Trim(input.longitude).empty())
        m.place = BirthPlaceAt(input.longitude, input.zone.empty() ? "Asia/Shanghai" : input.zone);
    return m;
}

}  // namespace qinghe
