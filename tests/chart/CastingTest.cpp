// A chart cast at a birthplace and the notes on its moment: the day and hour pillars follow the
// sun there, the year and month the 节 on China Standard Time; boundaries of each kind within
// half an hour, and none at half an hour; the report lines that say so.
#include <gtest/gtest.h>

#include "calendar/SolarAstronomy.h"
#include "chart/BirthChart.h"
#include "chart/BirthNotes.h"
#include "chart/ChartReport.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

class CastingTest : public ::testing::Test {
  protected:
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

const BirthPlace kUrumqi{"乌鲁木齐市", 87.6, "Asia/Shanghai"};

BirthMoment Birth(CivilDate date, int hour, int minute, std::optional<BirthPlace> place = {},
                  DayStart rule = DayStart::Midnight) {
    BirthMoment m;
    m.date = date;
    m.hour = hour;
    m.minute = minute;
    m.minuteText = std::to_string(minute);
    m.dayStart = rule;
    m.place = std::move(place);
    return m;
}

std::string Pillars(const BirthChart& c) {
    return c.YearPillar.Text() + " " + c.MonthPillar.Text() + " " + c.DayPillar.Text() + " " +
           c.HourPillar.Text();
}

std::string Pillars(const std::array<GanZhi, 4>& p) {
    return p[0].Text() + " " + p[1].Text() + " " + p[2].Text() + " " + p[3].Text();
}

TEST_F(CastingTest, UrumqiTakesItsHourFromTheSun) {
    const BirthChart at = BirthChartFromTables(Birth({1990, 7, 15}, 12, 0, kUrumqi));
    const BirthChart clock = BirthChartFromTables(Birth({1990, 7, 15}, 12, 0));
    EXPECT_EQ(Pillars(clock), "庚午 癸未 辛巳 甲午");
    EXPECT_EQ(Pillars(at), "庚午 癸未 辛巳 壬辰");  // 08:44 true solar time: the 辰 hour
    EXPECT_EQ(at.LuckStartAge, clock.LuckStartAge);
    ASSERT_TRUE(at.TrueSolar);
    EXPECT_EQ(TrueSolarLine(*at.TrueSolar, kUrumqi),
              "真太阳时：1990年07月15日08点44分（乌鲁木齐市 东经87.6° 夏令时-1时 "
              "经度-2时09分36秒 均时差-5分52秒）");
    EXPECT_FALSE(clock.TrueSolar);
}

// 1995-03-10 01:00 in 乌鲁木齐 is 22:4x of the 9th by the sun: the day before and the 亥 hour,
// while the month stays the one the clock time in China lies in.
TEST_F(CastingTest, TheSunCanTakeTheBirthBackADay) {
    const BirthChart at = BirthChartFromTables(Birth({1995, 3, 10}, 1, 0, kUrumqi));
    const BirthChart dayBefore = BirthChartFromTables(Birth({1995, 3, 9}, 22, 40));
    const BirthChart clock = BirthChartFromTables(Birth({1995, 3, 10}, 1, 0));
    EXPECT_EQ(at.DayPillar, dayBefore.DayPillar);
    EXPECT_EQ(at.HourPillar, dayBefore.HourPillar);
    EXPECT_EQ(at.YearPillar, clock.YearPillar);
    EXPECT_EQ(at.MonthPillar, clock.MonthPillar);
    EXPECT_NE(at.DayPillar, clock.DayPillar);
}

// 立春 2024 at 16:27 China Standard Time. Born in 乌鲁木齐 at 16:40 by the clock, 14:3x by the
// sun: the year is already 甲辰, though a clock showing 14:30 in China would still be 癸卯.
TEST_F(CastingTest, YearAndMonthFollowTheJieInChinaStandardTime) {
    const BirthChart at = BirthChartFromTables(Birth({2024, 2, 4}, 16, 40, kUrumqi));
    EXPECT_EQ(Pillars(at).substr(0, 13), "甲辰 丙寅");
    EXPECT_EQ(at.HourPillar.Text(), "己未");
    EXPECT_EQ(Pillars(BirthChartFromTables(Birth({2024, 2, 4}, 14, 30))).substr(0, 13),
              "癸卯 乙丑");
}

TEST_F(CastingTest, BoundariesOfEachKind) {
    // 节: 17 minutes before 立春; the year and month change.
    BirthChart c = BirthChartFromTables(Birth({2024, 2, 4}, 16, 10));
    ASSERT_EQ(c.Boundaries.size(), 1u);
    ChartBoundary b = c.Boundaries[0];
    EXPECT_EQ(b.kind, BoundaryKind::Jie);
    EXPECT_EQ(b.term, 2);
    EXPECT_EQ(b.away.count() / 60, -17);
    EXPECT_EQ(Pillars(b.before), Pillars(c));
    EXPECT_EQ(Pillars(b.after), "甲辰 丙寅 戊戌 庚申");
    // A boy: 癸 (yin) before 立春 runs backward, 甲 (yang) after it forward.
    EXPECT_EQ(BoundaryLine(b, c),
              "提示：出生于立春（2024年02月04日16点27分）前17分钟。交节前八字为癸卯 乙丑 戊戌 "
              "庚申，交节后为甲辰 丙寅 戊戌 庚申，本盘取节前。交节前后年干阴阳不同，大运节前逆行，"
              "节后顺行。");

    // The edge of a double hour, ten minutes after it.
    c = BirthChartFromTables(Birth({1984, 6, 1}, 13, 10));
    ASSERT_EQ(c.Boundaries.size(), 1u);
    b = c.Boundaries[0];
    EXPECT_EQ(b.kind, BoundaryKind::Hour);
    EXPECT_EQ(MomentText(b.at), "1984-06-01 13:00:00");
    EXPECT_EQ(b.away, std::chrono::minutes{10});
    EXPECT_EQ(Pillars(b.before), "甲子 己巳 丙寅 甲午");
    EXPECT_EQ(Pillars(b.after), Pillars(c));
    EXPECT_EQ(BoundaryLine(b, c),
              "提示：出生于未时起点（13点00分）后10分钟。交时前八字为甲子 己巳 丙寅 甲午，"
              "交时后为甲子 己巳 丙寅 乙未，本盘取交时后。");

    // The day: at midnight by default, at 23:00 with 子时换日; then midnight changes nothing.
    c = BirthChartFromTables(Birth({2024, 2, 4}, 23, 40));
    ASSERT_EQ(c.Boundaries.size(), 1u);
    EXPECT_EQ(c.Boundaries[0].kind, BoundaryKind::Day);
    EXPECT_EQ(MomentText(c.Boundaries[0].at), "2024-02-05 00:00:00");
    EXPECT_EQ(c.Boundaries[0].before[3], c.Boundaries[0].after[3]);  // the same 子 hour
    c = BirthChartFromTables(Birth({2024, 2, 4}, 23, 10, {}, DayStart::Hour23));
    ASSERT_EQ(c.Boundaries.size(), 1u);
    EXPECT_EQ(c.Boundaries[0].kind, BoundaryKind::Day);
    EXPECT_EQ(MomentText(c.Boundaries[0].at), "2024-02-04 23:00:00");
    EXPECT_TRUE(
        BirthChartFromTables(Birth({2024, 2, 5}, 0, 10, {}, DayStart::Hour23)).Boundaries.empty());
}

// After 2030 the 节 moments rest on a guess of the Earth's rotation: by 2095 the held Delta T and
// Espenak and Meeus's extrapolation are two minutes apart, so a birth 31 minutes before 立春
// (22:08) is noticed, with the uncertainty said; in 2025 the same distance is clear.
TEST_F(CastingTest, AfterTwoThousandThirtyTheJieMayLieSomeMinutesEitherWay) {
    const BirthChart late = BirthChartFromTables(Birth({2095, 2, 3}, 21, 37));
    ASSERT_EQ(late.Boundaries.size(), 1u);
    EXPECT_GT(late.Boundaries[0].uncertainty, std::chrono::minutes{1});
    EXPECT_LT(late.Boundaries[0].uncertainty, std::chrono::minutes{3});
    EXPECT_TRUE(BoundaryLine(late.Boundaries[0], late)
                    .ends_with("2030年后地球自转尚无实测，此节气时刻可能前后相差约3分钟。"));
    EXPECT_TRUE(BirthChartFromTables(Birth({2025, 2, 3}, 21, 39)).Boundaries.empty());
    EXPECT_EQ(astro::DeltaTUncertaintySeconds(2030.5), 0.0);
}

TEST_F(CastingTest, HalfAnHourAwayIsClear) {
    EXPECT_TRUE(BirthChartFromTables(Birth({1984, 6, 1}, 12, 0)).Boundaries.empty());
    EXPECT_TRUE(BirthChartFromTables(Birth({1984, 6, 1}, 12, 30)).Boundaries.empty());
    EXPECT_TRUE(BirthChartFromTables(Birth({1984, 6, 1}, 13, 30)).Boundaries.empty());
    EXPECT_EQ(BirthChartFromTables(Birth({1984, 6, 1}, 12, 31)).Boundaries.size(), 1u);
    EXPECT_EQ(BirthChartFromTables(Birth({1984, 6, 1}, 13, 29)).Boundaries.size(), 1u);
    // With a birthplace the edges are those of true solar time: 12:00 in 乌鲁木齐 is near none
    // by the clock but 16 minutes from 09:00 by the sun.
    const BirthChart at = BirthChartFromTables(Birth({1990, 7, 15}, 12, 0, kUrumqi));
    ASSERT_EQ(at.Boundaries.size(), 1u);
    EXPECT_TRUE(BoundaryLine(at.Boundaries[0], at)
                    .starts_with("提示：出生于巳时起点（真太阳时09点00分）前15分钟"));
}

TEST_F(CastingTest, TheReportsSayWhatTheyCastFrom) {
    const std::vector<std::string> r =
        ChartReportLines("", "", Birth({2024, 2, 4}, 23, 40, kUrumqi), 2026);
    EXPECT_EQ(r[6], "您出生公历：2024年02月04日23点40分");
    EXPECT_TRUE(r[7].starts_with("真太阳时：2024年02月04日21点16分（乌鲁木齐市 东经87.6° 经度"));
    EXPECT_TRUE(r[8].starts_with("农历："));
    // 21:16 by the sun: no 子-hour line, but the 亥 hour began 16 minutes before.
    EXPECT_TRUE(r[11].starts_with("提示：出生于亥时起点（真太阳时21点00分）后16分钟"));
    EXPECT_TRUE(r[12].starts_with("<--"));

    const std::vector<std::string> late =
        ChartReportLines("", "", Birth({2024, 2, 4}, 23, 40), 2026);
    EXPECT_EQ(late[7], "未填出生地：按北京时间排盘，未作真太阳时校正");
    EXPECT_EQ(late[11], "子时：23点后出生，按零点换日，日柱仍取当日，时柱取次日子时");
    EXPECT_TRUE(late[12].starts_with("提示：出生于换日时刻（00点00分）前20分钟"));
    const std::vector<std::string> rule = ChartNoteLines(
        BirthChartFromTables(Birth({2024, 2, 4}, 23, 40, {}, DayStart::Hour23)), DayStart::Hour23);
    EXPECT_EQ(rule.front(), "子时：23点后出生，按子时换日，日柱取次日");
}

// Without a birthplace a time is China's clock, which kept a summer hour in 1986-1991:
// 1990-08-08 03:10 on the clock is 02:10 Beijing time, 35 minutes before 立秋 (02:45), so the
// month is still 癸未 and the hour 丁丑 (checked with lunar-javascript at 02:10).
TEST_F(CastingTest, ChinasSummerHourIsTakenOffWithoutABirthplace) {
    const BirthChart c = BirthChartFromTables(Birth({1990, 8, 8}, 3, 10));
    EXPECT_EQ(Pillars(c), "庚午 癸未 乙巳 丁丑");
    ASSERT_TRUE(c.ChinaClock);
    EXPECT_EQ(c.ChinaClock->daylightSaving, std::chrono::hours{1});
    // 35 minutes is further than the half hour notices reach, but on the clock's face the birth
    // lies 24 minutes after 立秋: a time written down without the summer hour would change the
    // month, and the notice says so.
    ASSERT_EQ(c.Boundaries.size(), 1u);
    EXPECT_EQ(
        BoundaryLine(c.Boundaries[0], c),
        "提示：出生于立秋（北京时间1990年08月08日02点45分）前35分钟。交节前八字为庚午 癸未 "
        "乙巳 丁丑，交节后为庚午 甲申 乙巳 丁丑，本盘取节前。若所填钟点未用夏令时，则出生在交节"
        "后。");

    const std::vector<std::string> r = ChartReportLines("", "", Birth({1990, 8, 8}, 3, 10), 2026);
    EXPECT_EQ(r[6], "您出生公历：1990年08月08日3点10分");
    EXPECT_EQ(r[7], "夏令时：钟表时间为夏令时，已按北京时间（减1小时）排盘");
    EXPECT_EQ(r[8], "未填出生地：按北京时间排盘，未作真太阳时校正");
    // Outside the summers the clock is standard time, and only the second line is written.
    const std::vector<std::string> winter =
        ChartReportLines("", "", Birth({1990, 1, 8}, 3, 10), 2026);
    EXPECT_EQ(winter[7], "未填出生地：按北京时间排盘，未作真太阳时校正");
    EXPECT_TRUE(winter[8].starts_with("农历："));

    // The time-zone database's summers of the 1940s were Shanghai's, not the country's: a time
    // without a birthplace is standard time then.
    const BirthChart wartime = BirthChartFromTables(Birth({1942, 5, 10}, 17, 18));
    EXPECT_EQ(wartime.HourPillar.Text(), "辛酉");
    EXPECT_EQ(ChartReportLines("", "", Birth({1942, 5, 10}, 17, 18), 2026)[7],
              "未填出生地：按北京时间排盘，未作真太阳时校正");

    // The hour the clocks skipped each spring is refused; the hour they showed twice each autumn
    // is taken the first time, on summer time, and said.
    EXPECT_THROW(BirthChartFromTables(Birth({1986, 5, 4}, 2, 30)), InputRefused);
    const std::vector<std::string> twice =
        ChartReportLines("", "", Birth({1991, 9, 15}, 1, 30), 2026);
    EXPECT_EQ(twice[7],
              "夏令时：钟表时间为夏令时，已按北京时间（减1小时）排盘；夏令时结束时此钟点出现两次，"
              "按第一次（夏令时）计");
}

TEST_F(CastingTest, ClockTimesDaylightSavingSkippedAreRefused) {
    EXPECT_THROW(BirthChartFromTables(Birth({1986, 5, 4}, 2, 30, kUrumqi)), InputRefused);
    const BirthChart c = BirthChartFromTables(Birth({1991, 9, 15}, 1, 30, kUrumqi));
    ASSERT_TRUE(c.TrueSolar);
    EXPECT_TRUE(c.TrueSolar->clockRepeated);
    EXPECT_NE(TrueSolarLine(*c.TrueSolar, kUrumqi).find("按第一次（夏令时）计"), std::string::npos);
}

}  // namespace
}  // namespace qinghe
