// The chart engine with the 节 data of the reference files the build wrote: the day check,
// worked charts, each pillar's hidden stems and the start of luck to the hour against
// lunar-javascript on 300 births, a sweep of 1,200 births checked for the chart's own rules,
// and the chart as a pure function of its 节 data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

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
    const char* start;  // years, months, days, hours and the 交运 moment
    const char* luck;
    const char* conception;
    const char* hidden;  // year month day hour, "|" between
};

class WorkedChartTest : public ::testing::TestWithParam<WorkedChart> {
  protected:
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

std::string StartText(const LuckStart& s) {
    return std::to_string(s.years) + "y" + std::to_string(s.months) + "m" + std::to_string(s.days) +
           "d" + std::to_string(s.hours) + "h " + MomentText(s.at).substr(0, 16);
}

// Starts of luck as lunar-javascript 1.7.7 gives them (EightChar sect 2, getYun(gender, 2)),
// counted to the exact 节 moments.
TEST_P(WorkedChartTest, MatchesTheAlmanac) {
    const WorkedChart& w = GetParam();
    const BirthChart c = Chart(w.year, w.month, w.day, w.hour, w.minute, w.sex);
    EXPECT_EQ(c.YearPillar.Text() + " " + c.MonthPillar.Text() + " " + c.DayPillar.Text() + " " +
                  c.HourPillar.Text(),
              w.pillars);
    EXPECT_EQ(c.Backward, w.backward);
    EXPECT_EQ(StartText(c.Start), w.start);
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
        // 芒种 1984-06-05 14:09 lies 4 days 2 hours on: 1 year 5 months 10 days.
        WorkedChart{"Boy1984Forward", 1984, 6, 1, 12, 0, Sex::Male, "甲子 己巳 丙寅 甲午", 0,
                    "1y5m10d16h 1985-11-12 04:00",
                    "己巳   庚午   辛未   壬申   癸酉   甲戌   乙亥   丙子   丁丑   戊寅", "庚申",
                    "癸|丙庚戊|甲丙戊|丁己"},
        WorkedChart{"Girl1984Backward", 1984, 6, 1, 12, 0, Sex::Female, "甲子 己巳 丙寅 甲午", 1,
                    "8y11m10d20h 1993-05-12 08:00",
                    "己巳   戊辰   丁卯   丙寅   乙丑   甲子   癸亥   壬戌   辛酉   庚申", "庚申",
                    "癸|丙庚戊|甲丙戊|丁己"},
        // 23:00 is the 子 hour of the next day (己未): 甲子, not 壬子.
        WorkedChart{"Boy2000At23Hours", 2000, 1, 1, 23, 0, Sex::Male, "己卯 丙子 戊午 甲子", 1,
                    "8y4m6d2h 2008-05-08 01:00", "", "丁卯", "乙|癸|丁己|癸"},
        // After the 芒种 moment of its day (2000-06-05 10:58) the next 节 is 小暑, a month on:
        // about ten years, where counting whole days from the next day once gave 1.
        WorkedChart{"AfterTheJieOfTheDay", 2000, 6, 5, 20, 0, Sex::Male, "庚辰 壬午 甲午 甲戌", 0,
                    "10y5m6d2h 2010-11-11 22:00", "", "癸酉", "戊乙癸|丁己|丁己|戊辛丁"},
        // Before it, the 节 of the same day is the next one: a month and a half.
        WorkedChart{"BeforeTheJieOfTheDay", 2000, 6, 5, 8, 0, Sex::Male, "庚辰 辛巳 甲午 戊辰", 0,
                    "0y1m14d20h 2000-07-20 04:00", "", "壬申", "戊乙癸|丙庚戊|丁己|戊乙癸"},
        // Backward to 立冬 at 04:27 the same morning: twenty days, once ten years.
        WorkedChart{"BackwardToTheJieOfTheSameMorning", 2028, 11, 7, 9, 38, Sex::Female,
                    "戊申 癸亥 丙申 癸巳", 1, "0y0m20d22h 2028-11-28 07:38", "", "甲寅",
                    "庚壬戊|壬甲|庚壬戊|丙庚戊"},
        WorkedChart{"Girl1973", 1973, 4, 20, 12, 0, Sex::Female, "癸丑 丙辰 丙戌 甲午", 0,
                    "5y1m28d20h 1978-06-18 08:00", "", "丁未", "己癸辛|戊乙癸|戊辛丁|丁己"},
        // Before 立春 1990 the year is still 己巳, and its hidden stems are 巳's.
        WorkedChart{"BeforeLiChun", 1990, 1, 20, 12, 0, Sex::Male, "己巳 丁丑 乙酉 壬午", 1,
                    "4y10m7d6h 1994-11-27 18:00", "", "戊辰", "丙庚戊|己癸辛|辛|丁己"},
        // The month pillar is still 丑 on 02-02, and so are its hidden stems.
        WorkedChart{"MonthHiddenStemsFollowTheMonthPillar", 1990, 2, 2, 12, 0, Sex::Male,
                    "己巳 丁丑 戊戌 戊午", 1, "9y2m7d6h 1999-04-09 18:00", "", "戊辰",
                    "丙庚戊|己癸辛|戊辛丁|丁己"}),
    [](const auto& info) { return std::string(info.param.name); });

// 立春 2024 at 16:27 China Standard Time opens the year 2024; every day before it lies in 2023.
TEST(LiChunYear, ChangesAtTheMomentOfLiChun) {
    const auto at = [](int month, int day, int hour, int minute) {
        return LiChunYearOf(MomentOf({2024, month, day}, hour, minute));
    };
    EXPECT_EQ(at(1, 1, 0, 0), 2023);
    EXPECT_EQ(at(2, 1, 12, 0), 2023);
    EXPECT_EQ(at(2, 4, 16, 26), 2023);
    EXPECT_EQ(at(2, 4, 16, 28), 2024);
    EXPECT_EQ(at(2, 5, 0, 0), 2024);
    EXPECT_EQ(at(12, 31, 23, 59), 2024);
}

TEST_F(BirthChartTest, AtTheEndOfTheTables) {
    // The first 节 after 2100-12-31, 小寒 2101-01-05, lies past table JQ: it is computed.
    const BirthChart c = Chart(2100, 12, 31, 12, 0, Sex::Male);  // 庚申 year: forward
    EXPECT_EQ(c.HiddenStems[0], "庚壬戊");
    EXPECT_FALSE(c.Backward);
    EXPECT_EQ(c.Start.years, 1);
    EXPECT_EQ(DateOf(c.Start.at).year, 2102);
    EXPECT_EQ(c.YearOfPillar, 2100);
    EXPECT_EQ(c.Start.firstYear, 2102);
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

// Every 节 moment 1899-2101 from table JQ, to find the nearest independently of the engine.
std::vector<Moment> AllJieMoments() {
    std::vector<Moment> moments;
    for (int y = 1899; y <= 2101; ++y)
        if (const auto m = JieMomentsFromTable(y))
            moments.insert(moments.end(), m->begin(), m->end());
    std::sort(moments.begin(), moments.end());
    return moments;
}

int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

TEST_F(BirthChartTest, SweepOfBirthsKeepsTheChartRules) {
    const std::vector<Moment> jie = AllJieMoments();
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

        // The start of luck reads back into the minutes to the nearest 节 the other way: a 节
        // earlier on the birth day counts backward, a later one forward.
        const Moment birth = MomentOf(d, hour, minute);
        const auto next = std::upper_bound(jie.begin(), jie.end(), birth);
        const auto minutesBetween = [](Moment from, Moment to) {
            using std::chrono::floor, std::chrono::minutes;
            return (floor<minutes>(to) - floor<minutes>(from)).count();
        };
        EXPECT_EQ(
            c.Start.years * 4320 + c.Start.months * 360 + c.Start.days * 12 + c.Start.hours / 2,
            c.Backward ? minutesBetween(*(next - 1), birth) : minutesBetween(birth, *next));
        EXPECT_GE(c.LuckStartAge, 1);
        EXPECT_LE(c.LuckStartAge, 10);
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

// Hidden stems, start of luck and 小运 against lunar-javascript 1.7.7 (EightChar sect 2,
// getYun(gender, 2)) on 300 births (tests/chart/data/luck-births.tsv, written by
// scripts/extract-luck-check.mjs): 200 drawn from 1901-2099, 100 one to three hours from a 节
// on its day. Pillars, hidden stems, direction, years and months equal; 交运 within a day (the
// two programs' 节 moments differ by seconds); each 小运 its 虚岁's.
TEST_F(BirthChartTest, LuckAgreesWithLunarJavascript) {
    std::ifstream in(QINGHE_SOURCE_DIR "/tests/chart/data/luck-births.tsv");
    ASSERT_TRUE(in);
    std::string line;
    std::getline(in, line);
    int births = 0;
    while (std::getline(in, line) && !HasFailure()) {
        SCOPED_TRACE(line);
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
        ASSERT_EQ(f.size(), 11u);
        const CivilDate date = ParseDate(f[0].substr(0, 10));
        const int hour = std::stoi(f[0].substr(11, 2)), minute = std::stoi(f[0].substr(14, 2));
        const BirthChart c = Chart(date.year, date.month, date.day, hour, minute,
                                   f[1] == "男" ? Sex::Male : Sex::Female);
        EXPECT_EQ(c.YearPillar.Text() + " " + c.MonthPillar.Text() + " " + c.DayPillar.Text() +
                      " " + c.HourPillar.Text(),
                  f[2]);
        EXPECT_EQ(c.HiddenStems[0] + " " + c.HiddenStems[1] + " " + c.HiddenStems[2] + " " +
                      c.HiddenStems[3],
                  f[3]);
        EXPECT_EQ(c.Backward, f[4] == "0");
        EXPECT_EQ(c.Start.years, std::stoi(f[5]));
        EXPECT_EQ(c.Start.months, std::stoi(f[6]));
        const Moment theirs = MomentOf(ParseDate(f[9].substr(0, 10)), std::stoi(f[9].substr(11, 2)),
                                       std::stoi(f[9].substr(14, 2)));
        EXPECT_LE(std::chrono::abs(c.Start.at - theirs), std::chrono::hours{24})
            << MomentText(c.Start.at);
        std::stringstream small(f[10]);
        for (std::string cell; small >> cell;) {
            const std::size_t colon = cell.find(':');
            EXPECT_EQ(SmallLuckPillar(c, std::stoi(cell.substr(0, colon))), cell.substr(colon + 1))
                << cell;
        }
        ++births;
    }
    EXPECT_EQ(births, 300);
}

// Four pillars typed as books print them: read with their faults named, charted without a
// birth as the birth's own chart is, and found back among the births of 1900-2100.
TEST_F(BirthChartTest, PillarsGivenDirectly) {
    const std::array<GanZhi, 4> p = PillarsOfText(" 甲子 己巳　丙寅甲午 ");
    const BirthChart born = Chart(1984, 6, 1, 12, 0, Sex::Female);
    const BirthChart typed = ChartOfPillars(p, Sex::Female);
    EXPECT_EQ(typed.DayPillar, born.DayPillar);
    EXPECT_EQ(typed.Luck, born.Luck);
    EXPECT_EQ(typed.Conception, born.Conception);
    EXPECT_EQ(typed.HiddenStems, born.HiddenStems);
    EXPECT_FALSE(typed.ok());  // no start of luck without a birth

    const auto refused = [](const char* text) {
        try {
            PillarsOfText(text);
        } catch (const InputRefused& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(refused("甲丑 己巳 丙寅 甲午"), "年柱“甲丑”不是六十甲子之一。");
    EXPECT_EQ(refused("甲子 丁巳 丙寅 甲午"), "甲年的巳月是己巳，不是丁巳（五虎遁）。");
    EXPECT_EQ(refused("甲子 己巳 丙寅 丙午"), "丙日的午时是甲午，不是丙午（五鼠遁）。");
    EXPECT_EQ(refused("甲子 己巳 丙寅 甲子"), "丙日的子时是戊子，不是甲子（五鼠遁）。");
    EXPECT_TRUE(refused("甲子 己巳 丙寅").starts_with("四柱须是"));
    EXPECT_TRUE(refused("甲子 己巳 丙寅 甲午 x").starts_with("四柱须是"));

    // 四柱反查: the 午 hour of 1984-06-01 and of the same pillars sixty years on.
    const std::vector<Moment> found = MomentsOfPillars(p);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(MomentText(found[0]), "1984-06-01 11:00:00");
    EXPECT_EQ(MomentText(found[1]), "2044-05-17 11:00:00");
    for (const Moment& m : found) {
        const CivilDate d = DateOf(m);
        const BirthChart c = Chart(d.year, d.month, d.day, 11, 0, Sex::Male);
        EXPECT_EQ(
            c.YearPillar.Text() + c.MonthPillar.Text() + c.DayPillar.Text() + c.HourPillar.Text(),
            "甲子己巳丙寅甲午");
    }
    // A 子 hour is found at midnight.
    const std::vector<Moment> zi = MomentsOfPillars(PillarsOfText("甲子 丙子 甲子 甲子"));
    ASSERT_FALSE(zi.empty());
    for (const Moment& m : zi) EXPECT_EQ(MomentText(m).substr(11), "00:00:00");
}

TEST(HiddenStems, OfEveryBranchMainStemFirst) {
    // 本气, then 中气 and 余气, as 《渊海子平》 lists them.
    const char* const expected[12][2] = {{"子", "癸"},   {"丑", "己癸辛"}, {"寅", "甲丙戊"},
                                         {"卯", "乙"},   {"辰", "戊乙癸"}, {"巳", "丙庚戊"},
                                         {"午", "丁己"}, {"未", "己丁乙"}, {"申", "庚壬戊"},
                                         {"酉", "辛"},   {"戌", "戊辛丁"}, {"亥", "壬甲"}};
    for (const auto& e : expected) EXPECT_EQ(HiddenStemsOf(e[0]), e[1]) << e[0];
    EXPECT_EQ(HiddenStemsOf("甲"), "");
}

}  // namespace
}  // namespace qinghe
