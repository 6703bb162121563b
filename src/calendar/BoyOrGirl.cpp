// The boy-or-girl table and the reading of a conception's lunar age and month.
#include "calendar/BoyOrGirl.h"

#include "base/Errors.h"
#include "base/Utf8.h"
#include "calendar/LunarCalendar.h"

namespace qinghe {

const char* const kBoyOrGirlFolkNote =
    "生男生女表（清宫表）是民间流传的说法，没有科学依据：胎儿的性别在受孕时由父亲的染色体决定，"
    "此表猜中的机会约为一半，与掷硬币无异，仅供娱乐。";

namespace {

// Ages 18 to 45, one text per age, the sex of months 1 to 12 in order.
constexpr const char* kTable[kLastTableAge - kFirstTableAge + 1] = {
    "女男女男男男男男男男男男",  // 18
    "男女男女女男男男男男女女",  // 19
    "女男女男男男男男男女男男",  // 20
    "男女女女女女女女女女女女",  // 21
    "女男男女男女女男女女女女",  // 22
    "男男女男男女男女男男男女",  // 23
    "男女男男女男男女女女女女",  // 24
    "女男男女女男女男男男男男",  // 25
    "男女男女女男女男女女女女",  // 26
    "女男女男女女男男男男女男",  // 27
    "男女男女女女男男男男女女",  // 28
    "女男女女男男男男男男男女",  // 29
    "男女女女女女女女女女男男",  // 30
    "男女男女女女女女女女女男",  // 31
    "男女男女女女女女女女女男",  // 32
    "女男女男女女女男女女女男",  // 33
    "男女男女女女女女女女男男",  // 34
    "男男女男女女女男女女男男",  // 35
    "女男男女男女女女男男男男",  // 36
    "男女男男女男女男女男女男",  // 37
    "女男女男男女男女男女男女",  // 38
    "男女男男男女女男女男女女",  // 39
    "女男女男女男男女男女男女",  // 40
    "男女男女男女男男女男女男",  // 41
    "女男女男女男女男男女男女",  // 42
    "男女男女男女男女男男男男",  // 43
    "男男女男男男女男女男女女",  // 44
    "女男男女女女男女男女男男",  // 45
};

constexpr const char* kMonths[12] = {"正月", "二月", "三月", "四月", "五月", "六月",
                                     "七月", "八月", "九月", "十月", "冬月", "腊月"};

}  // namespace

std::string BoyOrGirlOf(int lunarAge, int lunarMonth) {
    if (lunarAge < kFirstTableAge || lunarAge > kLastTableAge)
        throw InputRefused("表中只有母亲虚岁18到45岁，没有" + std::to_string(lunarAge) + "岁。");
    if (lunarMonth < 1 || lunarMonth > 12)
        throw InputRefused("受孕月份须是农历1到12月，不是" + std::to_string(lunarMonth) + "月。");
    // Each row is twelve three-byte characters, so it is split into characters before indexing by
    // month: age 18, month 2 reads the second character of the first row, 男.
    return Utf8Chars(kTable[lunarAge - kFirstTableAge])[static_cast<std::size_t>(lunarMonth - 1)];
}

Conception ConceptionOf(const CivilDate& motherBorn, const CivilDate& conceived) {
    // A conception on the birth day itself is refused too.
    if (DaysFromCivil(conceived) <= DaysFromCivil(motherBorn))
        throw InputRefused("受孕日期须在母亲生日之后。");
    const LunarDate born = SolarToLunar(motherBorn);
    const LunarDate then = SolarToLunar(conceived);
    if (!born.ok() || !then.ok()) throw InputRefused("日期超出农历的范围（1900年到2100年）。");
    Conception c;
    // The birth year counts as age 1: born in lunar year 1990 and conceived in lunar 2017 gives
    // 28.
    c.lunarAge = then.Year - born.Year + 1;
    c.lunarMonth = then.Month;
    // A leap month carries the number of the month before it, so only its second half moves on:
    // day 20 of leap month 4 gives 5, and a leap 12th month wraps to 1 through % 12.
    if (then.IsLeap && then.Day > 15) c.lunarMonth = then.Month % 12 + 1;
    return c;
}

std::string BoyOrGirlLine(int lunarAge, int lunarMonth) {
    // BoyOrGirlOf runs first so its range checks refuse a bad month before kMonths is indexed with
    // lunarMonth - 1.
    const std::string sex = BoyOrGirlOf(lunarAge, lunarMonth);
    return "母亲虚岁" + std::to_string(lunarAge) + "岁，农历" + kMonths[lunarMonth - 1] +
           "受孕：表中为" + sex + "。";
}

}  // namespace qinghe
