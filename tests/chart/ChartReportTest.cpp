// The chart report on the built reference files: the worked example line by line, the checks
// and their messages, column starts measured in display cells, no year and ten years before
// the luck, a birth before 立春 and the lunar new year, a lunar and a leap-month input, a
// backward chart's small luck and the bone-weight month of a birth before its 节.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Utf8.h"
#include "calendar/LunarCalendar.h"
#include "chart/ChartReadings.h"
#include "chart/ChartReport.h"
#include "chart/DayMaster.h"
#include "chart/DayMasterBlock.h"
#include "refdata/ReferenceDb.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

// A report without the notes on the birth moment (the clock it was read on, the 子-hour rule,
// boundaries nearby) and the day-master block, which vary from birth to birth: the fixed layout
// the tables are checked on.
std::vector<std::string> WithoutNotes(std::vector<std::string> r) {
    test::TakeDayMasterBlock(r);
    std::erase_if(r, [](const std::string& line) {
        for (const char* note : {"提示：", "子时：", "未填出生地：", "夏令时：", "真太阳时："})
            if (line.starts_with(note)) return true;
        return false;
    });
    return r;
}

BirthInput Input(const std::string& date, int hour, const std::string& minute,
                 const std::string& sex, int calendarKind = 0) {
    BirthInput in;
    in.sex = *SexOfText(sex);
    in.calendarKind = calendarKind;
    const std::size_t a = date.find('-'), b = date.find('-', a + 1);
    in.year = date.substr(0, a);
    in.month = date.substr(a + 1, b - a - 1);
    in.day = date.substr(b + 1);
    in.hourText = kHourItems[hour];
    in.minute = minute;
    return in;
}

std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

class ChartReportTest : public ::testing::Test {
  protected:
    static std::vector<std::string> Report(const BirthInput& in, int now = 2026) {
        return ChartReportLines("张", "三", ReadBirthMoment(in), now);
    }
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

// The worked example of the report: a boy born 1984-06-01 at 12:00. 芒种 at 14:09 on 06-05 is
// 4 days 2 hours 9 minutes on: 1 year 5 months 10 days, 交运 1985-11-12 (lunar-javascript's Yun
// gives the same). The years of life from 立春 1984 (甲子, 虚岁 1), the luck from 1985 (乙丑).
TEST_F(ChartReportTest, WorkedExampleLineByLine) {
    std::vector<std::string> r = Report(Input("1984-6-1", 12, "00", "男"));
    // The day-master block stands after the element count; the rest as the layout has it.
    const std::vector<std::string> block = test::TakeDayMasterBlock(r);
    EXPECT_EQ(block, DayMasterLines(AnalyseDayMaster(BirthChartFromTables(
                         ReadBirthMoment(Input("1984-6-1", 12, "00", "男"))))));
    ASSERT_EQ(r.size(), 68u);
    const std::string frame = "<" + std::string(81, '=') + ">";
    const std::string sep =
        "<" + std::string(23, '-') + "批八字内容分隔线" + std::string(29, '-') + ">";
    EXPECT_EQ(r[0], frame);
    EXPECT_EQ(r[1], "友情提示：");
    EXPECT_EQ(r[2], "首先非常感谢你的支持和使用，祝您万事如意，天天快乐！");
    EXPECT_EQ(r[3], frame);
    EXPECT_EQ(r[4], "姓名：张三");
    EXPECT_EQ(r[5], "年龄：42岁");
    EXPECT_EQ(r[6], "您出生公历：1984年06月01日12点00分");
    EXPECT_EQ(r[7], "未填出生地：按北京时间排盘，未作真太阳时校正");
    EXPECT_EQ(r[8], "农历：甲子(鼠年)五月初二");  // 1984-06-01 is lunar 5-2 (HKO calendar)
    EXPECT_EQ(r[9], "属相：鼠");
    EXPECT_EQ(r[10], "星座：双子座");
    EXPECT_EQ(r[11], sep);
    EXPECT_EQ(r[12], "乾造（男命），大运顺行");
    EXPECT_EQ(r[13], "胎元：庚申(石榴木)");
    EXPECT_EQ(r[14], "起运：1年5个月10天（1985年11月12日交运）");
    EXPECT_EQ(r[15], "十神：偏印   伤官   日元   偏印");
    EXPECT_EQ(r[16], "八字：甲子   己巳   丙寅   甲午");
    // Each pillar's own branch, 本气 first: 子 癸, 巳 丙庚戊, 寅 甲丙戊, 午 丁己.
    EXPECT_EQ(r[17], "遁藏：癸正官 丙比肩 甲偏印 丁劫财");
    EXPECT_EQ(r[18], Blanks(13) + "庚偏财 丙比肩 己伤官 ");
    EXPECT_EQ(r[19], Blanks(13) + "戊食神 戊食神" + Blanks(8));
    EXPECT_EQ(r[20], "五行：木水   土火   火木   木火");
    EXPECT_EQ(r[21], "纳音：海中金 大林木 炉中火 沙中金");
    EXPECT_EQ(r[24], "大运：己巳   庚午   辛未   壬申   癸酉   甲戌   乙亥   丙子   丁丑   戊寅");
    EXPECT_EQ(r[25], "虚岁：1岁    2岁    12岁   22岁   32岁   42岁   52岁   62岁   72岁   82岁");
    EXPECT_EQ(r[26], "始于：1984   1985   1995   2005   2015   2025   2035   2045   2055   2065");
    EXPECT_EQ(r[27], "");
    EXPECT_EQ(r[28], "流年：甲子   乙丑   乙亥   乙酉   乙未   乙巳   乙卯   乙丑   乙亥   乙酉");
    EXPECT_EQ(r[29], Blanks(13) + "丙寅   丙子   丙戌   丙申   丙午   丙辰   丙寅   丙子   丙戌");
    EXPECT_EQ(r[37], Blanks(13) + "甲戌   甲申   甲午   甲辰   甲寅   甲子   甲戌   甲申   甲午");
    EXPECT_EQ(r[38], "");
    // 小运 of 虚岁 1 is the pair after the hour pillar 甲午.
    EXPECT_EQ(r[39], "小运：乙未   丙申   丙午   丙辰   丙寅   丙子   丙戌   丙申   丙午   丙辰");
    EXPECT_EQ(r[40],
              Blanks(6) + "01岁   02岁   12岁   22岁   32岁   42岁   52岁   62岁   72岁   82岁");
    EXPECT_EQ(r[41], Blanks(13) + "丁酉   丁未   丁巳   丁卯   丁丑   丁亥   丁酉   丁未   丁巳");
    EXPECT_EQ(r[42], Blanks(13) + "03岁   13岁   23岁   33岁   43岁   53岁   63岁   73岁   83岁");
    EXPECT_EQ(r[59], "八字五行个数：金:占0个, 木:占3个, 水:占1个, 火:占3个, 土:占1个");
    EXPECT_EQ(r[60], sep);
    EXPECT_EQ(r[61], "袁天罡称骨算命：");
    // Lunar 1984 甲子 1.2 + fifth month 0.5 + second day 1.0 + 午 hour 1.0 = 3.7 两.
    EXPECT_EQ(r[62], "你的骨重为：3两7钱");
    EXPECT_EQ(r[63], "骨重诗评：此命般般事不成，弟兄少力自孤行，虽然祖业须微有，来得明时去不明。");
    EXPECT_EQ(r[64].rfind("骨重解评：", 0), 0u);
    EXPECT_EQ(r[65], sep);
    EXPECT_EQ(r[66], "");
    EXPECT_EQ(r[67], "<" + std::string(23, '-') + "以上内容只作参考" + std::string(29, '-') + ">");
    EXPECT_EQ(DisplayWidth(r[0]), 83);
    EXPECT_EQ(DisplayWidth(sep), 70);
}

// The display cell at which each run of non-blank text begins: "ab   cd" gives {0, 5}.
std::vector<int> ColumnStarts(std::string_view line) {
    std::vector<int> starts;
    int cell = 0;
    bool inBlank = true;
    for (const std::string& c : Utf8Chars(line)) {
        const bool blank = c == " ";
        if (!blank && inBlank) starts.push_back(cell);
        inBlank = blank;
        cell += DisplayWidth(c);
    }
    return starts;
}

TEST(ColumnStarts, InDisplayCells) {
    EXPECT_EQ(ColumnStarts("大运：己巳   庚午"), (std::vector<int>{0, 13}));
    EXPECT_EQ(ColumnStarts("      01岁   03岁 "), (std::vector<int>{6, 13}));
}

// Column starts in display cells, with a line's six-cell label counted as blanks: every
// column of the pillar, luck and table lines begins at 6 + 7k.
std::vector<int> Columns(const std::string& line) {
    static const char* const kLabels[] = {"遁藏：", "五行：", "纳音：", "十神：", "大运：",
                                          "虚岁：", "始于：", "流年：", "小运：", "八字："};
    for (const char* label : kLabels)
        if (line.rfind(label, 0) == 0) return ColumnStarts(Blanks(6) + line.substr(9));
    return ColumnStarts(line);
}

std::vector<int> Grid(int first, int last) {
    std::vector<int> cells;
    for (int k = first; k <= last; ++k) cells.push_back(6 + 7 * k);
    return cells;
}

struct LayoutCase {
    const char* name;
    const char* date;
    int hour;
    const char* sex;
    int yearsBeforeLuck;
};

class ReportLayoutTest : public ::testing::TestWithParam<LayoutCase> {
  protected:
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

// The tables below the luck pillars: column 0 holds the years of life before the luck starts,
// one a row, and each luck column its ten years, every cell seven display cells from the last.
TEST_P(ReportLayoutTest, ColumnsLineUpInDisplayCells) {
    const LayoutCase& c = GetParam();
    const std::vector<std::string> r = WithoutNotes(
        ChartReportLines("", "", ReadBirthMoment(Input(c.date, c.hour, "0", c.sex)), 2026));
    ASSERT_EQ(r.size(), 67u);
    const int n = c.yearsBeforeLuck;

    EXPECT_EQ(Columns(r[15]), Grid(0, 3));  // 八字
    EXPECT_EQ(Columns(r[16]), Grid(0, 3));  // first hidden stems
    for (int line : {17, 18}) {             // second and third hidden stems: some of the four
        for (int cell : Columns(r[line])) {
            EXPECT_EQ((cell - 6) % 7, 0) << "line " << line + 1 << " cell " << cell;
            EXPECT_LE(cell, 27);
        }
        EXPECT_EQ(DisplayWidth(r[line]), 34) << "line " << line + 1;
    }
    EXPECT_EQ(Columns(r[19]), Grid(0, 3));  // 五行
    for (int line : {21, 22, 23}) EXPECT_EQ(Columns(r[line]), Grid(0, 9)) << "line " << line + 1;
    const std::vector<int> grid = n > 0 ? Grid(0, 9) : Grid(1, 9);
    EXPECT_EQ(Columns(r[24]), grid);  // 虚岁
    EXPECT_EQ(Columns(r[25]), grid);  // 始于

    for (int i = 0; i < 10; ++i) {
        const std::vector<int> expected = i < n ? Grid(0, 9) : Grid(1, 9);
        EXPECT_EQ(Columns(r[static_cast<std::size_t>(27 + i)]), expected) << "流年 row " << i;
        EXPECT_EQ(Columns(r[static_cast<std::size_t>(38 + 2 * i)]), expected) << "小运 row " << i;
        EXPECT_EQ(Columns(r[static_cast<std::size_t>(39 + 2 * i)]), expected) << "age row " << i;
    }
    EXPECT_TRUE(r[58].starts_with("八字五行个数："));
}

INSTANTIATE_TEST_SUITE_P(
    Births, ReportLayoutTest,
    ::testing::Values(LayoutCase{"ForwardOneYearBefore", "1984-6-1", 12, "男", 1},
                      LayoutCase{"BackwardNineYearsBefore", "1984-6-1", 12, "女", 9},
                      // 立春 1984 a day and a half back: 交运 in August, the first year of life.
                      LayoutCase{"NoYearBefore", "1984-2-6", 12, "女", 0},
                      // After 芒种 2000-06-05 10:58 the next 节 is a month on: ten years.
                      LayoutCase{"TenYearsBefore", "2000-6-5", 20, "男", 10},
                      LayoutCase{"LeapYearFebruary", "2000-2-29", 0, "女", 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartReportTest, NoYearBeforeTheLuck) {
    const std::vector<std::string> r = WithoutNotes(Report(Input("1984-2-6", 12, "0", "女")));
    EXPECT_EQ(r[13], "起运：0年6个月3天（1984年8月10日交运）");
    EXPECT_EQ(r[24], "虚岁：       1岁    11岁   21岁   31岁   41岁   51岁   61岁   71岁   81岁");
    EXPECT_EQ(r[25], "始于：       1984   1994   2004   2014   2024   2034   2044   2054   2064");
    EXPECT_EQ(r[27].rfind("流年：       甲子   甲戌", 0), 0u);
    EXPECT_EQ(r[38].rfind("小运：       辛巳   辛未", 0), 0u);  // 壬午 stepped back
}

TEST_F(ChartReportTest, TenYearsBeforeTheLuck) {
    const std::vector<std::string> r = WithoutNotes(Report(Input("2000-6-5", 20, "0", "男")));
    EXPECT_EQ(r[13], "起运：10年5个月6天（2010年11月11日交运）");
    EXPECT_EQ(r[24], "虚岁：1-10岁 11岁   21岁   31岁   41岁   51岁   61岁   71岁   81岁   91岁");
    EXPECT_EQ(r[25], "始于：2000   2010   2020   2030   2040   2050   2060   2070   2080   2090");
    EXPECT_EQ(r[27].rfind("流年：庚辰   庚寅", 0), 0u);
    EXPECT_EQ(r[36].rfind(Blanks(6) + "己丑   己亥", 0), 0u);
    EXPECT_EQ(r[57].rfind(Blanks(6) + "10岁   20岁", 0), 0u);
}

// 2024-01-20 is lunar 2023-12-10 and before 立春: the year pillar and the first year of life
// are 癸卯 (2023). A boy of a yin year runs backward; 交运 2028-10-16 falls in 2028 (戊申), whose
// 流年 head the first luck column.
TEST_F(ChartReportTest, BeforeLiChunAndTheLunarNewYear) {
    const std::vector<std::string> r = WithoutNotes(Report(Input("2024-1-20", 10, "0", "男")));
    EXPECT_EQ(r[7], "农历：癸卯(兔年)十二月初十");
    EXPECT_EQ(r[8], "属相：兔");
    EXPECT_EQ(r[13], "起运：4年8个月25天（2028年10月16日交运）");
    EXPECT_EQ(r[24].rfind("虚岁：1-5岁  6岁    16岁", 0), 0u);
    EXPECT_EQ(r[25].rfind("始于：2023   2028   2038", 0), 0u);
    EXPECT_EQ(r[27].rfind("流年：癸卯   戊申   戊午", 0), 0u);
    // Between 立春 and the lunar new year the two animals differ, and both are said.
    const std::vector<std::string> dragon = WithoutNotes(Report(Input("2024-2-5", 12, "0", "男")));
    EXPECT_EQ(dragon[8], "属相：兔（按农历新年；按立春为龙）");
}

TEST_F(ChartReportTest, BackwardSmallLuckStepsBackFromTheHourPillar) {
    // The girl of 1984-06-01 12:00 runs backward: 甲午, 癸巳, 壬辰, …
    const std::vector<std::string> r = WithoutNotes(Report(Input("1984-6-1", 12, "0", "女")));
    EXPECT_EQ(r[38].rfind("小运：癸巳   ", 0), 0u);
    EXPECT_EQ(r[40].rfind(Blanks(6) + "壬辰   ", 0), 0u);
    EXPECT_EQ(r[42].rfind(Blanks(6) + "辛卯   ", 0), 0u);
    const BirthChart c = BirthChartFromTables(ReadBirthMoment(Input("1984-6-1", 12, "0", "女")));
    // Every pair stands above the age it belongs to (the columns line up, see the layout test).
    const auto words = [](const std::string& line) {
        std::vector<std::string> w;
        for (std::size_t at = 0; (at = line.find_first_not_of(' ', at)) != std::string::npos;) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            w.push_back(line.substr(at, end - at));
            at = end;
        }
        return w;
    };
    for (std::size_t i = 0; i < 10; ++i) {
        std::vector<std::string> pairs = words(r[38 + 2 * i]);
        const std::vector<std::string> ages = words(r[39 + 2 * i]);
        if (i == 0) pairs[0] = pairs[0].substr(std::string("小运：").size());
        ASSERT_EQ(pairs.size(), ages.size());
        for (std::size_t k = 0; k < ages.size(); ++k)
            EXPECT_EQ(pairs[k], SmallLuckPillar(c, std::stoi(ages[k]))) << ages[k];
    }
    EXPECT_EQ(SmallLuckPillar(c, 0), "甲午");
    EXPECT_EQ(SmallLuckPillar(c, 1), "癸巳");
    EXPECT_EQ(SmallLuckPillar(c, 13), "辛巳");
}

struct BoneMonthCase {
    const char* name;
    const char* date;
    int hour;
    const char* month;  // the bone-weight month key expected
    int lunarDay;
};

class BoneMonthTest : public ::testing::TestWithParam<BoneMonthCase> {
  protected:
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

// 惊蛰 1980-03-05 18:16 falls on lunar 1-19; 立秋 1984-08-07 16:17 on lunar 7-11.
TEST_P(BoneMonthTest, BirthBeforeItsJieTakesTheMonthBefore) {
    const BoneMonthCase& c = GetParam();
    const std::vector<std::string> r = WithoutNotes(
        ChartReportLines("", "", ReadBirthMoment(Input(c.date, c.hour, "0", "男")), 2026));
    const std::string year = c.date[0] == '1' && c.date[3] == '0' ? "1980" : "1984";
    EXPECT_EQ(r[61], BoneWeight(year, c.month, std::to_string(c.lunarDay), std::to_string(c.hour),
                                BoneWeightPart::Weight));
}

INSTANTIATE_TEST_SUITE_P(
    Births, BoneMonthTest,
    ::testing::Values(BoneMonthCase{"FirstMonthBeforeJie", "1980-3-5", 10, "12", 19},
                      BoneMonthCase{"FirstMonthAfterJie", "1980-3-5", 20, "1", 19},
                      BoneMonthCase{"SeventhMonthBeforeJie", "1984-8-7", 10, "6", 11},
                      BoneMonthCase{"SeventhMonthAfterJie", "1984-8-7", 17, "7", 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartReportTest, LunarInputPrintsItsGregorianDate) {
    // Lunar 1984-04-03 is 1984-05-03.
    const std::vector<std::string> r = WithoutNotes(Report(Input("1984-4-3", 12, "05", "男", 1)));
    EXPECT_EQ(r[6], "您出生公历：1984年05月03日12点05分");
    EXPECT_EQ(r[7], "农历：甲子(鼠年)四月初三");
    // 闰四月十五 of 2020 is 2020-06-06, a month after the ordinary 四月十五 (2020-05-07).
    BirthInput leap = Input("2020-4-15", 10, "0", "女", 1);
    leap.leapMonth = true;
    const std::vector<std::string> l = WithoutNotes(Report(leap));
    EXPECT_EQ(l[6], "您出生公历：2020年06月06日10点0分");
    EXPECT_EQ(l[7], "农历：庚子(鼠年)闰四月十五");
    EXPECT_EQ(l[15], "八字：庚子   壬午   庚辰   辛巳");
    leap.leapMonth = false;
    EXPECT_EQ(WithoutNotes(Report(leap))[6], "您出生公历：2020年05月07日10点0分");
}

TEST_F(ChartReportTest, AgeCountsCalendarYearsAndMayBeNegative) {
    EXPECT_EQ(Report(Input("1984-12-31", 12, "0", "男"), 1985)[5], "年龄：1岁");
    EXPECT_EQ(Report(Input("2030-1-1", 12, "0", "男"), 2026)[5], "年龄：-4岁");
}

struct RefusedCase {
    const char* name;
    BirthInput input;
    const char* message;
};

class RefusedInputTest : public ::testing::TestWithParam<RefusedCase> {
  protected:
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

TEST_P(RefusedInputTest, NoLineIsWritten) {
    std::vector<std::string> lines;
    try {
        WriteChartReport("张", "三", ReadBirthMoment(GetParam().input), 2026, lines);
        ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    EXPECT_TRUE(lines.empty());
}

BirthInput With(BirthInput in, std::string BirthInput::*field, const std::string& value) {
    in.*field = value;
    return in;
}

BirthInput Leap(BirthInput in) {
    in.leapMonth = true;
    return in;
}

const BirthInput kGood = Input("1984-6-1", 12, "0", "男");

INSTANTIATE_TEST_SUITE_P(
    Inputs, RefusedInputTest,
    ::testing::Values(
        RefusedCase{"EmptyYear", With(kGood, &BirthInput::year, " "), "请选择出生年!"},
        RefusedCase{"EmptyMonth", With(kGood, &BirthInput::month, ""), "请选择出生月!"},
        RefusedCase{"EmptyDay", With(kGood, &BirthInput::day, ""), "请选择出生日!"},
        RefusedCase{"EmptyHour", With(kGood, &BirthInput::hourText, ""), "请选择出生小时!"},
        RefusedCase{"YearCheckedFirst",
                    With(With(kGood, &BirthInput::year, ""), &BirthInput::hourText, ""),
                    "请选择出生年!"},
        RefusedCase{"ImpossibleGregorian", Input("2001-2-30", 12, "0", "男"),
                    "“2001-2-30”不是有效的日期"},
        RefusedCase{"NotANumber", With(kGood, &BirthInput::year, "198x"),
                    "“198x-6-1”不是有效的日期"},
        // Lunar 2020 has a first month of 29 days.
        RefusedCase{"MissingLunarDay", Input("2020-1-30", 12, "0", "男", 1),
                    "农历日期不存在，请检查输入!"},
        RefusedCase{"LunarMonth13", Input("2020-13-1", 12, "0", "男", 1),
                    "农历日期不存在，请检查输入!"},
        RefusedCase{"BeforeTheLunarCalendar", Input("1899-6-1", 12, "0", "男"),
                    "出生日期须在1900年1月31日至2100年12月31日之间!"},
        // Lunar 2100 runs past the end of 2100: its twelfth month's second day is 2101-01-01.
        RefusedCase{"LunarPastTheEnd", Input("2100-12-2", 12, "0", "男", 1),
                    "出生日期须在1900年1月31日至2100年12月31日之间!"},
        RefusedCase{"LunarYearPastTheEnd", Input("2101-1-1", 12, "0", "男", 1),
                    "出生日期须在1900年1月31日至2100年12月31日之间!"},
        RefusedCase{"LunarYearBeforeTheStart", Input("1899-12-1", 12, "0", "男", 1),
                    "出生日期须在1900年1月31日至2100年12月31日之间!"},
        RefusedCase{"LeapMonthTheYearLacks", Leap(Input("2021-5-1", 12, "0", "男", 1)),
                    "农历2021年没有闰五月，请检查月份或取消闰月。"},
        // 2020's leap month is the fourth, of 29 days.
        RefusedCase{"LeapMonthOfAnotherNumber", Leap(Input("2020-5-1", 12, "0", "男", 1)),
                    "农历2020年没有闰五月，请检查月份或取消闰月。"},
        RefusedCase{"UnknownFavouredElement",
                    [] {
                        BirthInput in = Input("1984-6-1", 12, "0", "男");
                        in.yong = "风";
                        return in;
                    }(),
                    "用神须是木、火、土、金、水之一，不是“风”。"},
        RefusedCase{"LeapMonthDayThirty", Leap(Input("2020-4-30", 12, "0", "男", 1)),
                    "农历日期不存在，请检查输入!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartReportTest, UnreadableHourIsRefusedBeforeAnyLine) {
    EXPECT_THROW(ReadBirthMoment(With(kGood, &BirthInput::hourText, "12")), ConversionError);
}

TEST_F(ChartReportTest, MinuteIsPrintedAsTyped) {
    EXPECT_EQ(Report(Input("1984-6-1", 0, "05", "男"))[6], "您出生公历：1984年06月01日0点05分");
    EXPECT_EQ(Report(Input("1984-6-1", 23, "7", "男"))[6], "您出生公历：1984年06月01日23点7分");
}

TEST_F(ChartReportTest, ReportReturnsTheChartItShows) {
    std::vector<std::string> lines;
    const BirthChart c = WriteChartReport(
        "张", "三", ReadBirthMoment(Input("1984-6-1", 12, "0", "女")), 2026, lines);
    EXPECT_TRUE(c.Backward);
    EXPECT_EQ(c.LuckStartAge, 9);  // 8 years 11 months, rounded up
    EXPECT_NE(std::find(lines.begin(), lines.end(), LuckStartLine(c)), lines.end());
}

// Without dream.dll the bone weight cannot be read: the report stops after line 62, with the
// lines written so far kept, and the error is an engine error (which the window swallows).
TEST(ChartReportWithoutBoneWeights, StopsAtTheBoneWeight) {
    test::FixtureFolder fixture;
    const std::string saved = ProgramFolder();
    std::filesystem::copy_file(saved + "../bin/" + std::string(kTgcode), fixture.File(kTgcode),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(fixture.File(kDream));
    SetProgramFolder(fixture.path());
    CloseReferenceConnections();
    std::vector<std::string> lines;
    EXPECT_THROW(WriteChartReport("张", "三", ReadBirthMoment(kGood), 2026, lines),
                 ReferenceDbError);
    test::TakeDayMasterBlock(lines);
    EXPECT_EQ(lines.size(), 62u);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "袁天罡称骨算命：");
    CloseReferenceConnections();
    SetProgramFolder(saved);
}

TEST(ChartReportParts, YearPairsAndAgeLabels) {
    EXPECT_EQ(YearPairText(1984), "甲子");
    EXPECT_EQ(YearPairText(1989), "己巳");
    EXPECT_EQ(YearPairText(2043), "癸亥");
    EXPECT_EQ(AgeLabel(0), "00岁");
    EXPECT_EQ(AgeLabel(9), "09岁");
    EXPECT_EQ(AgeLabel(10), "10岁");
}

}  // namespace
}  // namespace qinghe
