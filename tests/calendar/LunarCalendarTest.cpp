// Lunar conversions: the almanac's edge cases, Chinese New Year dates of the Hong Kong
// Observatory's Gregorian-Lunar Calendar Conversion Table, and a day-by-day sweep.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "calendar/LunarCalendar.h"

namespace qinghe {
namespace {

std::string Show(const LunarDate& d) {
    return std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" + std::to_string(d.Day) +
           (d.IsLeap ? " leap" : "");
}

struct SolarLunarCase {
    const char* name;
    CivilDate solar;
    LunarDate lunar;
};

class SolarToLunarCases : public ::testing::TestWithParam<SolarLunarCase> {};

TEST_P(SolarToLunarCases, ConvertsToTheListedLunarDate) {
    const SolarLunarCase& c = GetParam();
    EXPECT_EQ(Show(SolarToLunar(c.solar)), Show(c.lunar)) << DateText(c.solar);
}

INSTANTIATE_TEST_SUITE_P(
    Almanac, SolarToLunarCases,
    ::testing::Values(
        SolarLunarCase{"FirstDayOfTheTable", {1900, 1, 31}, {1900, 1, 1, false}},
        SolarLunarCase{"DayBeforeTheTable", {1900, 1, 30}, {}},
        SolarLunarCase{"DayAfterTheTable", {2101, 1, 1}, {}},
        SolarLunarCase{"LastDayOfTheTable", {2100, 12, 31}, {2100, 12, 1, false}},
        SolarLunarCase{"ImpossibleGregorianDate", {2021, 2, 30}, {}},
        SolarLunarCase{"NewYear2000", {2000, 2, 5}, {2000, 1, 1, false}},
        SolarLunarCase{"EveOfNewYear2000", {2000, 2, 4}, {1999, 12, 29, false}},
        SolarLunarCase{"LeapFourthMonthOf2020", {2020, 5, 23}, {2020, 4, 1, true}},
        SolarLunarCase{"LastDayOfTheLeapMonth2020", {2020, 6, 20}, {2020, 4, 29, true}},
        SolarLunarCase{"FifthMonthAfterTheLeap2020", {2020, 6, 21}, {2020, 5, 1, false}},
        SolarLunarCase{"LeapSecondMonthOf2023", {2023, 3, 22}, {2023, 2, 1, true}},
        SolarLunarCase{"ThirtiethDayOfLeapFourth1906", {1906, 6, 21}, {1906, 4, 30, true}},
        // Chinese New Year dates, Hong Kong Observatory conversion tables (exact day).
        SolarLunarCase{"NewYear1901", {1901, 2, 19}, {1901, 1, 1, false}},
        SolarLunarCase{"NewYear1949", {1949, 1, 29}, {1949, 1, 1, false}},
        SolarLunarCase{"NewYear1984", {1984, 2, 2}, {1984, 1, 1, false}},
        SolarLunarCase{"NewYear2021", {2021, 2, 12}, {2021, 1, 1, false}},
        SolarLunarCase{"NewYear2023", {2023, 1, 22}, {2023, 1, 1, false}},
        SolarLunarCase{"NewYear2024", {2024, 2, 10}, {2024, 1, 1, false}},
        SolarLunarCase{"NewYear2033", {2033, 1, 31}, {2033, 1, 1, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LunarToSolar, FindsTheDaysOfTheAlmanac) {
    EXPECT_EQ(LunarToSolar({2020, 4, 1, true}), (CivilDate{2020, 5, 23}));
    EXPECT_EQ(LunarToSolar({2020, 4, 1, false}), (CivilDate{2020, 4, 23}));
    // The second anchor: the first day of lunar 2000 is 2000-02-05.
    EXPECT_EQ(LunarToSolar({2000, 1, 1, false}), (CivilDate{2000, 2, 5}));
    EXPECT_EQ(LunarToSolar({1906, 4, 30, true}), (CivilDate{1906, 6, 21}));
}

struct InvalidLunarCase {
    const char* name;
    LunarDate lunar;
};

class InvalidLunarDates : public ::testing::TestWithParam<InvalidLunarCase> {};

TEST_P(InvalidLunarDates, HaveNoGregorianDate) {
    const LunarDate& d = GetParam().lunar;
    EXPECT_FALSE(IsValidLunarDate(d));
    EXPECT_EQ(LunarToSolar(d), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Refused, InvalidLunarDates,
    ::testing::Values(InvalidLunarCase{"LeapMonthOf2020HasOnly29Days", {2020, 4, 30, true}},
                      InvalidLunarCase{"TwelfthMonthOf1999HasOnly29Days", {1999, 12, 30, false}},
                      InvalidLunarCase{"YearBeforeTheTable", {1899, 12, 1, false}},
                      InvalidLunarCase{"YearAfterTheTable", {2101, 1, 1, false}},
                      InvalidLunarCase{"LeapFlagOnAnOrdinaryMonth", {2020, 5, 1, true}},
                      InvalidLunarCase{"LeapFlagInAYearWithoutLeap", {2021, 4, 1, true}},
                      InvalidLunarCase{"MonthThirteen", {2020, 13, 1, false}},
                      InvalidLunarCase{"DayThirtyOne", {2020, 1, 31, false}},
                      InvalidLunarCase{"MonthZero", {2020, 0, 1, false}},
                      InvalidLunarCase{"DayZero", {2020, 1, 0, false}},
                      InvalidLunarCase{"NegativeDay", {2020, 1, -5, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LunarYearTable, LeapMonthLengthsComeFromTheNextYearsWord) {
    EXPECT_EQ(LunarLeapMonth(1906), 4);
    EXPECT_EQ(LunarLeapDays(1906), 30);  // 1907's word ends in F
    EXPECT_EQ(LunarLeapMonth(1900), 8);
    EXPECT_EQ(LunarLeapDays(1900), 29);
    EXPECT_EQ(LunarLeapMonth(1907), 0);  // F means no leap month of its own
    EXPECT_EQ(LunarLeapDays(2021), 0);
}

TEST(LunarYearTable, YearLengths) {
    EXPECT_EQ(LunarYearDays(1900), 384);
    EXPECT_EQ(LunarYearDays(2020), 384);
    EXPECT_EQ(LunarYearDays(2021), 354);
    // Every year has 12 or 13 months of 29 or 30 days.
    for (int y = kFirstLunarYear; y <= kLastLunarYear; ++y) {
        const int days = LunarYearDays(y);
        if (LunarLeapMonth(y) == 0)
            EXPECT_TRUE(days >= 353 && days <= 355) << y << ": " << days;
        else
            EXPECT_TRUE(days >= 383 && days <= 385) << y << ": " << days;
    }
}

TEST(LunarYearTable, MonthOneOrLessReadsTheFirstMonthsBit) {
    EXPECT_EQ(LunarMonthDays(2021, 0), LunarMonthDays(2021, 1));
    EXPECT_EQ(LunarMonthDays(2021, -3), LunarMonthDays(2021, 1));
    EXPECT_EQ(LunarMonthDays(1800, 1), 29);  // outside the table: no long months
}

// The table's first and last lunar years convert too: lunar 1900 from its first day, lunar 2100
// up to 2100-12-31 (its twelfth month's first day) and past it, for a caller to refuse.
TEST(LunarToSolar, TheTablesEndYears) {
    EXPECT_EQ(LunarToSolar({1900, 1, 1, false}), (CivilDate{1900, 1, 31}));
    EXPECT_EQ(LunarToSolar({1900, 8, 1, true}), (CivilDate{1900, 9, 24}));
    EXPECT_EQ(LunarToSolar({2100, 12, 1, false}), (CivilDate{2100, 12, 31}));
    EXPECT_EQ(LunarToSolar({2100, 12, 2, false}), (CivilDate{2101, 1, 1}));
}

// Every day 1900-01-31 to 2100-12-31 converts to lunar and back to itself, and successive days
// step through the lunar calendar one day at a time (a new month starts on day 1 after a 29th
// or 30th).
TEST(LunarSweep, EveryDayRoundTripsAndFollowsItsPredecessor) {
    const SysDays first = DaysFromCivil(1900, 1, 31), last = DaysFromCivil(2100, 12, 31);
    LunarDate previous = SolarToLunar(first - Days{1});
    int failures = 0;
    for (SysDays day = first; day <= last && failures < 5; ++day) {
        const LunarDate d = SolarToLunar(day);
        const std::optional<CivilDate> back = LunarToSolar(d);
        if (!back || DaysFromCivil(*back) != day) {
            ADD_FAILURE() << DateText(CivilFromDays(day)) << " -> " << Show(d) << " -> "
                          << (back ? DateText(*back) : "no date");
            ++failures;
        }
        const bool nextDay = d.Year == previous.Year && d.Month == previous.Month &&
                             d.IsLeap == previous.IsLeap && d.Day == previous.Day + 1;
        const bool newMonth = d.Day == 1 && (previous.Day == 29 || previous.Day == 30);
        if (previous.ok() && !nextDay && !newMonth) {
            ADD_FAILURE() << Show(previous) << " then " << Show(d);
            ++failures;
        }
        previous = d;
    }
}

// Every day 1901-2100 has the lunar date that lunar-javascript, an independent calendar that
// computes its months from new moons and solar terms, gives it (data/lunar: one row per lunar
// month with its first Gregorian day and the lunar date of that day). Two months differ by a
// day, 1906's fourth and 1914's tenth, whose new moons lay close to midnight: the table keeps
// the days the almanacs of those years printed (as the widely shared tables do), where
// lunar-javascript computes them afresh with a modern ephemeris in UTC+8.
TEST(LunarSweep, EveryDayAgreesWithLunarJavascript) {
    std::ifstream in(QINGHE_SOURCE_DIR "/data/lunar/lunar-months.tsv");
    ASSERT_TRUE(in) << "data/lunar/lunar-months.tsv";
    std::string line;
    std::getline(in, line);  // the header
    struct Row {
        SysDays firstDay;
        LunarDate lunar;
    };
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string date;
        Row row{};
        int leap = 0;
        fields >> date >> row.lunar.Year >> row.lunar.Month >> leap >> row.lunar.Day;
        row.lunar.IsLeap = leap == 1;
        row.firstDay = DaysFromCivil(ParseDate(date));
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 2475u);
    ASSERT_EQ(rows.front().firstDay, DaysFromCivil(1901, 1, 1));

    const struct {
        CivilDate first, last;
    } almanacMonths[] = {{{1906, 4, 23}, {1906, 5, 22}},     // 四月 begins a day earlier
                         {{1914, 11, 17}, {1914, 12, 16}}};  // 十月 begins a day later
    const auto inAlmanacMonth = [&](SysDays day) {
        for (const auto& m : almanacMonths)
            if (day >= DaysFromCivil(m.first) && day <= DaysFromCivil(m.last)) return true;
        return false;
    };
    const SysDays last = DaysFromCivil(2100, 12, 31);
    int days = 0, differing = 0, failures = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const SysDays end = r + 1 < rows.size() ? rows[r + 1].firstDay : last + Days{1};
        for (SysDays day = rows[r].firstDay; day < end; ++day, ++days) {
            LunarDate expected = rows[r].lunar;
            expected.Day += static_cast<int>((day - rows[r].firstDay).count());
            if (SolarToLunar(day) == expected) continue;
            ++differing;
            if (!inAlmanacMonth(day) && ++failures <= 5)
                ADD_FAILURE() << DateText(CivilFromDays(day)) << ": " << Show(SolarToLunar(day))
                              << ", lunar-javascript " << Show(expected);
        }
    }
    EXPECT_EQ(days, (last - DaysFromCivil(1901, 1, 1)).count() + 1);
    EXPECT_EQ(differing, 60);  // the two months, every day of them
}

struct DayNameCase {
    int day;
    const char* text;
};

class LunarDayNames : public ::testing::TestWithParam<DayNameCase> {};

TEST_P(LunarDayNames, NameTheDay) {
    EXPECT_EQ(LunarDayName(GetParam().day), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(All, LunarDayNames,
                         ::testing::Values(DayNameCase{0, ""}, DayNameCase{1, "初一"},
                                           DayNameCase{10, "初十"}, DayNameCase{11, "十一"},
                                           DayNameCase{19, "十九"}, DayNameCase{20, "二十"},
                                           DayNameCase{21, "廿一"}, DayNameCase{29, "廿九"},
                                           DayNameCase{30, "三十"}, DayNameCase{31, ""},
                                           DayNameCase{-1, ""}));

TEST(LunarMonthName, NamesMonthsAndLeapMonths) {
    EXPECT_EQ(LunarMonthName(1, false), "一月");
    EXPECT_EQ(LunarMonthName(10, false), "十月");
    EXPECT_EQ(LunarMonthName(12, false), "十二月");
    EXPECT_EQ(LunarMonthName(4, true), "闰四月");
    EXPECT_EQ(LunarMonthName(11, true), "闰十一月");
    EXPECT_EQ(LunarMonthName(13, false), "月");
    EXPECT_EQ(LunarMonthName(0, false), "月");
}

TEST(CycleYearText, CountsFromTheJiaziYear1864) {
    EXPECT_EQ(CycleYearText(1984 - 1864), "甲子(鼠年)");
    EXPECT_EQ(CycleYearText(2000 - 1864), "庚辰(龙年)");
    EXPECT_EQ(CycleYearText(2021 - 1864), "辛丑(牛年)");
    EXPECT_EQ(CycleYearText(1900 - 1864), "庚子(鼠年)");
    EXPECT_EQ(CycleYearText(-1), "癸亥(猪年)");  // 1863
}

TEST(LunarDateText, ComposesYearMonthAndDayWithTheLunarYearsAnimal) {
    EXPECT_EQ(LunarDateText({1984, 1, 1, false}), "甲子(鼠年)一月初一");
    EXPECT_EQ(LunarDateText(SolarToLunar({2020, 5, 23})), "庚子(鼠年)闰四月初一");
    EXPECT_EQ(LunarDateText({}), "");
    // 2021-02-03 lies after 立春 but before the lunar new year: still the rat.
    EXPECT_EQ(LunarAnimal(SolarToLunar({2021, 2, 3})), "鼠");
    EXPECT_EQ(LunarAnimal(SolarToLunar({2021, 2, 12})), "牛");
}

}  // namespace
}  // namespace qinghe
