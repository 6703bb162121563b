// Days as sys_days and the date and moment texts: a sweep over four centuries checked against
// the standard library's calendar, the Gregorian leap rules, and texts that must be refused.
#include <gtest/gtest.h>

#include "base/CivilDate.h"
#include "refdata/ReferenceDb.h"

namespace qinghe {
namespace {

TEST(DayNumber, EveryDayOfFourCenturiesRoundTripsAndFollowsTheDayBefore) {
    // 1600-01-01 .. 2400-12-31 covers both kinds of century year.
    CivilDate previous = CivilFromDays(DaysFromCivil(1599, 12, 31));
    for (SysDays d = DaysFromCivil(1600, 1, 1); d <= DaysFromCivil(2400, 12, 31); ++d) {
        const CivilDate c = CivilFromDays(d);
        ASSERT_EQ(DaysFromCivil(c), d);
        const std::chrono::year_month_day ymd{d};
        ASSERT_EQ(c,
                  (CivilDate{static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                             static_cast<int>(unsigned(ymd.day()))}));
        ASSERT_EQ(Weekday(c), static_cast<int>(std::chrono::weekday{d}.c_encoding()));
        const bool nextDay =
            c.year == previous.year && c.month == previous.month && c.day == previous.day + 1;
        const bool nextMonth =
            c.day == 1 && previous.day == DaysInMonth(previous.year, previous.month);
        ASSERT_TRUE(nextDay || nextMonth) << DateText(previous) << " then " << DateText(c);
        previous = c;
    }
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), SysDays{});
    EXPECT_EQ(DateText(CivilFromDays(SysDays{Days{-1}})), "1969-12-31");
}

TEST(DayNumber, GregorianLeapYears) {
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2021, 13), 0);
    EXPECT_EQ(DayOfYear({2000, 12, 31}), 366);
    EXPECT_EQ(DayOfYear({2021, 3, 1}), 60);
}

TEST(Moment, TextsToTheSecondAndBack) {
    using std::chrono::milliseconds;
    std::optional<Moment> m = ParseMoment("2021-02-03 22:58:47");
    ASSERT_TRUE(m);
    EXPECT_EQ(MomentText(*m), "2021-02-03 22:58:47");
    EXPECT_EQ(DateOf(*m), (CivilDate{2021, 2, 3}));
    m = ParseMoment("1900-01-06 02:04:04");  // before 1970
    ASSERT_TRUE(m);
    EXPECT_EQ(MomentText(*m), "1900-01-06 02:04:04");
    EXPECT_EQ(SecondOfDay(*m), 2 * 3600 + 4 * 60 + 4);
    EXPECT_EQ(MomentText(RoundedToSecond(*m - milliseconds{500})), "1900-01-06 02:04:04");
    EXPECT_EQ(MomentText(RoundedToSecond(*m - milliseconds{501})), "1900-01-06 02:04:03");
    EXPECT_FALSE(ParseMoment("2021-02-03 24:00:00"));
    EXPECT_FALSE(ParseMoment("2021-02-30 10:00:00"));
    EXPECT_FALSE(ParseMoment("2021-02-03 10:00"));
    EXPECT_FALSE(ParseMoment("2021-02-03T10:00:00"));
}

}  // namespace
}  // namespace qinghe
