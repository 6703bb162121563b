// The chart engine with the 节 data of the reference files the build wrote: the day check,
// worked charts of the almanac tradition, the mended start of luck (true 节 dates, 31-32 days
// giving age 10), the hidden stems, a sweep of 1,200 births checked for the chart's own rules,
// and the chart as a pure function of its 节 data.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "calendar/LunarCalendar.h"
#include "calendar/SolarAstronomy.h"
#include "calendar/SolarTerms.h"
#include "chart/BirthChart.h"
#include "chart/ChartReadings.h"
#include "chart/ChartReport.h"
#include "refdata/ReferenceDb.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

// The chart of a birth with the 节 data of table JQ.
BirthChart Chart(int year, int month, int day, int hour, int minute, Sex sex) {
    return BirthChartOf(year, month, day, hour, minute, sex,
                        JieDataFromTable({year, month, day}, hour, minute));
}

class BirthChartTest : public ::testing::Test {
  protected:
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

struct DayCheck {
    const char* name;
    int year, month, day;
    bool accepted;
};

class DayCheckTest : public ::testing::TestWithParam<DayCheck> {
  protected:
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

TEST_P(DayCheckTest, RefusesDaysTheMonthDoesNotHave) {
    const DayCheck& c = GetParam();
    try {
        Chart(c.year, c.month, c.day, 12, 0, Sex::Male);
        EXPECT_TRUE(c.accepted);
    } catch (const InputRefused& e) {
        EXPECT_FALSE(c.accepted);
        EXPECT_STREQ(e.what(), "请检查输入数据是否出错！");
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, DayCheckTest,
                         ::testing::Values(DayCheck{"Feb29OfCommonYear", 2001, 2, 29, false},
                                           DayCheck{"Feb30OfLeapYear", 2000, 2, 30, false},
                                           DayCheck{"Feb29OfLeapYear", 2000, 2, 29, true},
                                           DayCheck{"Feb29Of1900", 1900, 2, 29, false},
                                           DayCheck{"April31", 2001, 4, 31, false},
                                           DayCheck{"November31", 2001, 11, 31, false},
                                           DayCheck{"January31", 2001, 1, 31, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BirthChartTest, OtherImpossibleDatesAreConversionErrors) {
    EXPECT_THROW(Chart(2001, 1, 32, 12, 0, Sex::Male), ConversionError);
    EXPECT_THROW(Chart(2001, 13, 1, 12, 0, Sex::Male), ConversionError);
    EXPECT_THROW(Chart(2001, 1, 1, 24, 0, Sex::Male), ConversionError);
    EXPECT_THROW(Chart(2001, 1, 1, 12, 60, Sex::Male), ConversionError);
}

struct WorkedChart {
    const char* name;
    int year, month, day, hour, minute;
    Sex sex;
    const char* pillars;  // year month day hour
    bool backward;
    int startAge;
    const char* luck;
    const char* conception;
    const char* hidden;  // year month day hour, "|" between
};

class WorkedChartTest : public ::testing::TestWithParam<WorkedChart> {
  protected:
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

// Start ages by the rule "three days to the 节 make one year", counted to the 节 dates of the
// almanac (Hong Kong Observatory tables: 芒种 1984-06-05, 立夏 1984-05-05, 大雪 1999-12-07,
// 小暑 2000-07-07, 立夏 1973-05-05). Hidden stems: 子 癸, 丑 癸辛己, 寅 甲丙戊, 巳 庚丙戊, 午 己丁.
TEST_P(WorkedChartTest, MatchesTheAlmanac) {
    const WorkedChart& w = GetParam();
    const BirthChart c = Chart(w.year, w.month, w.day, w.hour, w.minute, w.sex);
    EXPECT_EQ(c.YearPillar.Text() + " " + c.MonthPillar.Text() + " " + c.DayPillar.Text() + " " +
                  c.HourPillar.Text(),
              w.pillars);
    EXPECT_EQ(c.Backward, w.backward);
    EXPECT_EQ(c.LuckStartAge, w.startAge);
    if (*w.luck) {
        EXPECT_EQ(LuckPillarsText(c), w.luck);
    }
    EXPECT_EQ(c.Conception.Text(), w.conception);
    EXPECT_EQ(
        c.HiddenStems[0] + "|" + c.HiddenStems[1] + "|" + c.HiddenStems[2] + "|" + c.HiddenStems[3],
        w.hidden);
}

INSTANTIATE_TEST_SUITE_P(
    Births, WorkedChartTest,
    ::testing::Values(
        WorkedChart{"Boy1984Forward", 1984, 6, 1, 12, 0, Sex::Male, "甲子 己巳 丙寅 甲午", 0, 2,
                    "己巳   庚午   辛未   壬申   癸酉   甲戌   乙亥   丙子   丁丑   戊寅", "庚申",
                    "癸|己丁|甲丙戊|己丁"},
        WorkedChart{"Girl1984Backward", 1984, 6, 1, 12, 0, Sex::Female, "甲子 己巳 丙寅 甲午", 1, 9,
                    "己巳   戊辰   丁卯   丙寅   乙丑   甲子   癸亥   壬戌   辛酉   庚申", "庚申",
                    "癸|己丁|甲丙戊|己丁"},
        // 23:00 is the 子 hour of the next day (己未): 甲子, not 壬子.
        WorkedChart{"Boy2000At23Hours", 2000, 1, 1, 23, 0, Sex::Male, "己卯 丙子 戊午 甲子", 1, 9,
                    "", "丁卯", "乙|癸辛己|己丁|癸"},
        // Born on 芒种 day: the next 节 counted is 小暑, 32 days on: age 10 rather than 1.
        WorkedChart{"ThirtyTwoDaysGiveAgeTen", 2000, 6, 5, 20, 0, Sex::Male, "庚辰 壬午 甲午 甲戌",
                    0, 10, "", "癸酉", "乙戊癸|己丁|己丁|辛丁戊"},
        // 立夏 1973 fell on 05-05 (23:46); the mean-year formula puts it on 05-06, 16 days on
        // (age 6). The true date gives 15 days, age 5.
        WorkedChart{"TrueJieDate1973", 1973, 4, 20, 12, 0, Sex::Female, "癸丑 丙辰 丙戌 甲午", 0, 5,
                    "", "丁未", "癸辛己|乙戊癸|辛丁戊|己丁"},
        // Before 立春 1990 the year pillar is still 己巳, but the first 节 after the birth
        // (立春 1990-02-04) lies in lunar year 1990, 午. 小寒 1990-01-05 lies 15 days back.
        WorkedChart{"YearHiddenStemsFollowTheNextJie", 1990, 1, 20, 12, 0, Sex::Male,
                    "己巳 丁丑 乙酉 壬午", 1, 5, "", "戊辰", "己丁|癸辛己|辛|己丁"},
        // The month pillar is still 丑 on 02-02, the month hidden stems are February's 寅; 小寒
        // 1990-01-05 lies 28 days back.
        WorkedChart{"MonthHiddenStemsFollowTheCivilMonth", 1990, 2, 2, 12, 0, Sex::Male,
                    "己巳 丁丑 戊戌 戊午", 1, 10, "", "戊辰", "己丁|甲丙戊|辛丁戊|己丁"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BirthChartTest, YearHiddenStemsAtTheEndOfTheLunarTable) {
    // The first 节 after 2100-12-31 is 小寒 2101-01-05, still in lunar year 2100 (申).
    EXPECT_EQ(Chart(2100, 12, 31, 12, 0, Sex::Male).HiddenStems[0], "戊庚壬");
}

TEST_F(BirthChartTest, LuckLinesLayOutTheTenPairs) {
    const BirthChart c = Chart(1984, 6, 1, 12, 0, Sex::Male);
    // 纳音 of 己巳 … 戊寅 and the ten gods of their stems seen from the day stem 丙.
    EXPECT_EQ(LuckNayinLine(c),
              "纳音：大林木 路旁土 路旁土 剑锋金 剑锋金 山头火 山头火 涧下水 涧下水 城头土 ");
    EXPECT_EQ(LuckTenGodLine(c),
              "十神：伤官   偏财   正财   七杀   正官   偏印   正印   比肩   劫财   食神   ");
    EXPECT_FALSE(c.BornBeforeJie);
}

TEST_F(BirthChartTest, BornBeforeJieOnlyBeforeTheMomentOfTheDay) {
    // 惊蛰 1980 at 18:16 China Standard Time.
    EXPECT_TRUE(Chart(1980, 3, 5, 10, 0, Sex::Male).BornBeforeJie);
    EXPECT_FALSE(Chart(1980, 3, 5, 20, 0, Sex::Male).BornBeforeJie);
    EXPECT_FALSE(Chart(1980, 3, 4, 10, 0, Sex::Male).BornBeforeJie);
}

// The chart reads no file: its 节 data decides. The exact moments of the program's astronomy
// place 2024-02-04 15:00 before 立春 (16:27), in 癸卯 and 乙丑; without moments for the year the
// chart counts with the mean year and the fixed ranges, which give 甲辰 and 丙寅.
TEST(PureChart, TheJieDataDecides) {
    const auto exact = [](int year) {
        JieMoments m{};
        for (int i = 0; i < 12; ++i)
            m[static_cast<std::size_t>(i)] =
                RoundedToSecond(astro::ExactSolarTermMoment(year, 2 * i));
        return m;
    };
    JieData jie{exact(2023), exact(2024), exact(2025), /*beforeJieOfDay=*/true};
    BirthChart c = BirthChartOf(2024, 2, 4, 15, 0, Sex::Male, jie);
    EXPECT_EQ(c.YearPillar.Text() + c.MonthPillar.Text(), "癸卯乙丑");
    EXPECT_TRUE(c.BornBeforeJie);
    c = BirthChartOf(2024, 2, 4, 15, 0, Sex::Male, JieData{});
    EXPECT_EQ(c.YearPillar.Text() + c.MonthPillar.Text(), "甲辰丙寅");
}

// Reading the 节 data from a folder without Tgcode.dll is an error naming the file, never a
// chart from the mean year.
TEST(PureChart, AMissingTgcodeIsNamed) {
    test::FixtureFolder fixture;
    std::remove(fixture.File(kTgcode).c_str());
    test::ScopedProgramFolder files(fixture.path());
    CloseReferenceConnections();
    BirthInput in;
    in.year = "2024";
    in.month = "2";
    in.day = "4";
    in.hourText = "申 15";
    in.minute = "0";
    try {
        BirthChartFromTables(ReadBirthMoment(in));
        FAIL() << "no error";
    } catch (const ReferenceDbError& e) {
        EXPECT_NE(std::string(e.what()).find("Tgcode.dll"), std::string::npos) << e.what();
    }
    CloseReferenceConnections();
}

// Every 节 day 1899-2101 from table JQ, to count days independently of the engine's search.
std::set<SysDays> AllJieDays() {
    std::set<SysDays> days;
    for (int y = 1899; y <= 2101; ++y)
        if (const auto m = JieMomentsFromTable(y))
            for (const Moment& t : *m) days.insert(DayOf(t));
    return days;
}

int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

TEST_F(BirthChartTest, SweepOfBirthsKeepsTheChartRules) {
    const std::set<SysDays> jie = AllJieDays();
    ASSERT_GT(jie.size(), 2000u);
    int births = 0;
    // Every 59th day from 1901 to 2094 (so the day pillars vary too) at hours cycling through
    // the day: 1,200 births.
    for (SysDays day = DaysFromCivil(1901, 1, 1); births < 1200; day += Days{59}, ++births) {
        const CivilDate d = CivilFromDays(day);
        const int hour = births % 24, minute = (births * 7) % 60;
        const Sex sex = births % 2 ? Sex::Male : Sex::Female;
        SCOPED_TRACE(DateText(d) + " " + std::to_string(hour) + ":" + std::to_string(minute) + " " +
                     std::string(SexText(sex)));
        const BirthChart c = Chart(d.year, d.month, d.day, hour, minute, sex);

        EXPECT_EQ(c.Luck[0], c.MonthPillar);
        const int step = c.Backward ? -1 : 1;
        for (std::size_t i = 1; i < 10; ++i) {
            EXPECT_EQ(c.Luck[i].Stem, Mod(c.Luck[i - 1].Stem + step, 10));
            EXPECT_EQ(c.Luck[i].Branch, Mod(c.Luck[i - 1].Branch + step, 12));
        }
        const GanZhi conception{Mod(c.MonthPillar.Stem + 1, 10), Mod(c.MonthPillar.Branch + 3, 12)};
        EXPECT_EQ(c.Conception, conception);
        const bool yinYear = c.YearPillar.Stem % 2 == 0;
        EXPECT_EQ(c.Backward, (sex == Sex::Male) == yinYear);

        // Days to the nearest 节 the other side of the birth day, three to a year, at most 10.
        int j = 1;
        while (!jie.contains(c.Backward ? day - Days{j} : day + Days{j})) ++j;
        EXPECT_LE(j, 32);
        EXPECT_EQ(c.LuckStartAge, std::min((j + 2) / 3, 10));
        EXPECT_GE(c.LuckStartAge, 1);

        EXPECT_EQ(c.HiddenStems[2], HiddenStemsOf(BranchText(c.DayPillar.Branch)));
        EXPECT_EQ(c.HiddenStems[3], HiddenStemsOf(BranchText(c.HourPillar.Branch)));
        if (HasFailure()) break;
    }
    EXPECT_EQ(births, 1200);
}

// The 子-hour rules against lunar-javascript's EightChar on 500 births between 23:00 and
// midnight (tests/chart/data, scripts/extract-zi-hour-check.mjs): "子时换日" (the day pillar
// changes at 23:00) is its sect 1, today's rule (at midnight) its sect 2.
TEST_F(BirthChartTest, ZiHourRulesAgreeWithLunarJavascript) {
    std::ifstream in(QINGHE_SOURCE_DIR "/tests/chart/data/zi-hour-births.tsv");
    ASSERT_TRUE(in);
    std::string line;
    std::getline(in, line);
    int births = 0, failures = 0;
    while (std::getline(in, line) && failures < 5) {
        const std::size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        const CivilDate date = ParseDate(line.substr(0, 10));
        const int minute = std::stoi(line.substr(14, 2));
        const JieData jie = JieDataFromTable(date, 23, minute);
        const auto text = [&](DayStart rule) {
            const BirthChart c =
                BirthChartOf(date.year, date.month, date.day, 23, minute, Sex::Male, jie, rule);
            return c.YearPillar.Text() + " " + c.MonthPillar.Text() + " " + c.DayPillar.Text() +
                   " " + c.HourPillar.Text();
        };
        const std::string sect1 = line.substr(tab1 + 1, tab2 - tab1 - 1),
                          sect2 = line.substr(tab2 + 1);
        if (text(DayStart::Hour23) != sect1 || text(DayStart::Midnight) != sect2) {
            ADD_FAILURE() << line << ": " << text(DayStart::Hour23) << " / "
                          << text(DayStart::Midnight);
            ++failures;
        }
        ++births;
    }
    EXPECT_EQ(births, 500);
}

TEST(HiddenStems, OfEveryBranch) {
    // The traditional table of the stems hidden in each branch.
    const char* const expected[12][2] = {{"子", "癸"},   {"丑", "癸辛己"}, {"寅", "甲丙戊"},
                                         {"卯", "乙"},   {"辰", "乙戊癸"}, {"巳", "庚丙戊"},
                                         {"午", "己丁"}, {"未", "乙己丁"}, {"申", "戊庚壬"},
                                         {"酉", "辛"},   {"戌", "辛丁戊"}, {"亥", "壬甲"}};
    for (const auto& e : expected) EXPECT_EQ(HiddenStemsOf(e[0]), e[1]) << e[0];
    EXPECT_EQ(HiddenStemsOf("甲"), "");
}

}  // namespace
}  // namespace qinghe
