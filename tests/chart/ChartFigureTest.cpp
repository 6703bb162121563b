// The chart picture's figures against the chart report of the same birth: the ten gods, the
// eight characters, the hidden stems with their ten gods, the 纳音 and the element counts say
// what the report's lines say; the roles are the day-master analysis's; and a printed title.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Utf8.h"
#include "chart/ChartFigure.h"
#include "chart/ChartReport.h"
#include "chart/DayMaster.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

BirthMoment Birth(int year, int month, int day, int hour, Sex sex) {
    BirthInput in;
    in.sex = sex;
    in.year = std::to_string(year);
    in.month = std::to_string(month);
    in.day = std::to_string(day);
    in.hourText = kHourItems[hour];
    in.minute = "0";
    return ReadBirthMoment(in);
}

// The report line that starts with `label`, without it and its blanks.
std::string Line(const std::vector<std::string>& report, const std::string& label, int nth = 0) {
    for (const std::string& line : report)
        if (line.starts_with(label) && nth-- == 0) {
            std::string rest = line.substr(label.size());
            std::erase(rest, ' ');
            return rest;
        }
    return "?";
}

struct FigureCase {
    int year, month, day, hour;
    const char* counts;  // 金 木 水 火 土 as the report counts them
};

class ChartFigureTest : public ::testing::TestWithParam<FigureCase> {
  protected:
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

TEST_P(ChartFigureTest, SaysWhatTheReportSays) {
    const FigureCase& c = GetParam();
    const BirthMoment birth = Birth(c.year, c.month, c.day, c.hour, Sex::Female);
    std::vector<std::string> report;
    const BirthChart chart = WriteChartReport("", "", birth, 2026, report);
    const ChartFigure f = ChartFigureOf(chart);

    std::string gods, pillars, nayin, hidden;
    for (const FigurePillar& p : f.pillars) {
        gods += p.stem.tenGod;
        pillars += p.stem.text + p.branch.text;
        nayin += p.nayin;
        if (!p.hidden.empty()) hidden += p.hidden[0].text + p.hidden[0].tenGod;
        EXPECT_TRUE(p.branch.tenGod.empty());
        EXPECT_LE(p.hidden.size(), 3u);
    }
    EXPECT_EQ(gods, Line(report, "十神："));
    EXPECT_EQ(pillars, Line(report, "八字："));
    EXPECT_EQ(nayin, Line(report, "纳音："));
    EXPECT_EQ(hidden, Line(report, "遁藏："));
    EXPECT_EQ(f.pillars[ChartFigure::kDayPillar].stem.tenGod, "日元");

    std::string elements;
    for (const FigurePillar& p : f.pillars) {
        ASSERT_GE(p.stem.element, 0);
        ASSERT_GE(p.branch.element, 0);
        elements +=
            std::string(kFigureElements[p.stem.element]) + kFigureElements[p.branch.element];
    }
    EXPECT_EQ(elements, Line(report, "五行："));
    std::string counts;
    for (int e = 0; e < 5; ++e)
        counts += std::string(e ? ", " : "") + kFigureElements[e] + ":占" +
                  std::to_string(f.counts[e]) + "个";
    const std::string label = "八字五行个数：";
    std::string reported;
    for (const std::string& line : report)
        if (line.starts_with(label)) reported = line.substr(label.size());
    EXPECT_EQ(counts, reported);
    std::string digits;
    for (int n : f.counts) digits += std::to_string(n);
    EXPECT_EQ(digits, c.counts);

    // Each element under its role: the 用神 marked 用, the 喜神 喜, the 忌神 忌.
    const DayMasterAnalysis a = AnalyseDayMaster(chart);
    const auto role = [&](int generating) {
        return f.role[static_cast<std::size_t>(
            FigureElementIndex(kGeneratingOrder[static_cast<std::size_t>(generating)]))];
    };
    EXPECT_EQ(role(a.yong[0]), "用");
    for (int e : a.xi) EXPECT_EQ(role(e), "喜");
    for (int e : a.ji) EXPECT_EQ(role(e), "忌");
}

// All five present; 木 missing with 金 five times; 金 missing; a backward luck.
INSTANTIATE_TEST_SUITE_P(Births, ChartFigureTest,
                         ::testing::Values(FigureCase{1976, 11, 20, 4, "11222"},
                                           FigureCase{1992, 10, 12, 16, "50111"},
                                           FigureCase{1984, 6, 1, 12, "03131"},
                                           FigureCase{2024, 2, 10, 12, "13022"}));

TEST(PrintedReportTitle, NameOrBirth) {
    BirthMoment b;
    b.date = {1990, 7, 15};
    b.hour = 10;
    b.minuteText = "05";
    b.sex = Sex::Female;
    EXPECT_EQ(PrintedReportTitle("八字分析", " 张 ", " 浩然 ", b), "八字分析：张浩然");
    EXPECT_EQ(PrintedReportTitle("八字分析", " ", "", b),
              "八字分析：1990年07月15日10点05分出生（女）");
}

TEST(ChartFigureOfBirth, NoneWhenTheBirthCannotBeCharted) {
    test::ScopedProgramFolder files{QINGHE_BIN_DIR};
    BirthMoment b = Birth(1990, 7, 15, 10, Sex::Male);
    EXPECT_TRUE(ChartFigureOfBirth(b).has_value());
    b.minute.reset();  // the name window takes a minute that is no number as text
    b.minuteText = "半";
    EXPECT_FALSE(ChartFigureOfBirth(b).has_value());
}

}  // namespace
}  // namespace qinghe
