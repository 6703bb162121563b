// The bazi analysis report of the chart page: lines of fixed layout (personal data, the eight
// characters with ten gods, hidden stems, elements and 纳音, luck pillars with their start, the
// tables of years of life and small luck, element count, bone weight), columns counted in
// display cells, seven to a column.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/CivilDate.h"
#include "chart/BirthChart.h"

namespace qinghe {

// The report lines for a person born at `birth`, ages counted to `nowYear`; returns the chart
// the report shows. Lines are appended to `lines` as they are written, so that after an
// exception the lines written so far remain. Throws InputRefused and ConversionError as
// BirthChartOf does, and ReferenceDbError when the 节 or bone-weight tables cannot be read.
BirthChart WriteChartReport(std::string_view surname, std::string_view givenName,
                            const BirthMoment& birth, int nowYear, std::vector<std::string>& lines);
std::vector<std::string> ChartReportLines(std::string_view surname, std::string_view givenName,
                                          const BirthMoment& birth, int nowYear);

// The report of four pillars given without a birth: the pillars' lines, the luck pillars
// without ages or years, the element count and the day master's block.
// `chart` is ChartOfPillars's, with 用神 and 喜神 set by hand where the user set them.
std::vector<std::string> PillarsReportLines(const BirthChart& chart, Sex sex);

// The title a report carries on paper: `kind` ("八字分析", "姓名分析"), "：" and the full name
// as the report writes it (each part trimmed), or without one the birth as the report gives it
// ("八字分析：1990年07月15日10点30分出生（男）").
std::string PrintedReportTitle(std::string_view kind, std::string_view surname,
                               std::string_view givenName, const BirthMoment& birth);

// The birth as a report on paper sets it under its title: "坤造　林书仪" (乾造 for a boy, the
// name when there is one), "公历2025年03月08日9点05分出生", and "出生地：浙江杭州市" when the
// birthplace was given.
std::vector<std::string> PrintedBirthLines(std::string_view surname, std::string_view givenName,
                                           const BirthMoment& birth);

// Parts of the report, each a pure function of its arguments.
std::string YearPairText(int year);  // 1984 gives 甲子
// The 小运 pair of 虚岁 m: the hour pillar stepped m places the way the luck runs.
std::string SmallLuckPillar(const BirthChart& c, int m);
std::string LuckPillarsText(const BirthChart& c);  // the ten luck pairs three blanks apart
// "纳音：" and each luck pair's 纳音 followed by one blank.
std::string LuckNayinLine(const BirthChart& c);
// "十神：" and each luck pair's ten god, seen from the day stem, followed by three blanks.
std::string LuckTenGodLine(const BirthChart& c);
std::string AgeLabel(int m);  // 0 gives 00岁, 10 gives 10岁
// "起运：1年5个月10天（1985年11月12日交运）".
std::string LuckStartLine(const BirthChart& c);
// The 虚岁 each luck column begins at ("虚岁：1-2岁  3岁    13岁 …"), the first column being the
// years of life before the luck starts; and the years they begin in ("始于：1984   1986 …").
std::string LuckAgesLine(const BirthChart& c);
std::string LuckYearsLine(const BirthChart& c);

}  // namespace qinghe
