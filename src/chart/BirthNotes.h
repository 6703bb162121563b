// The notes a report writes about the birth moment itself: the true solar time it was read at,
// the 子-hour rule for a birth after 23:00, and the boundaries the chart hinges on.
#pragma once

#include <string>
#include <vector>

#include "chart/BirthChart.h"

namespace qinghe {

// "真太阳时：1990年07月15日08点44分（乌鲁木齐市 东经87.6° 夏令时-1时 经度-2时09分36秒 均时差
// -5分54秒）", and a clause when the clocks showed the time twice.
std::string TrueSolarLine(const SolarTimeCorrection& c, const BirthPlace& place);

// "子时：……" naming the rule the day pillar followed; empty text unless the day and hour pillars
// were taken from a moment between 23:00 and midnight.
std::string DayStartLine(const BirthChart& c, DayStart rule);

// "提示：出生于立春（2024年02月04日16点27分）前12分钟，……": one boundary as the reports and the
// pages show it.
std::string BoundaryLine(const ChartBoundary& b, bool corrected);

// One BoundaryLine a boundary of the chart, as the pages' notices show them.
std::vector<std::string> BoundaryLines(const BirthChart& c);

// The lines above for a chart: the rule's line, then one line a boundary.
std::vector<std::string> ChartNoteLines(const BirthChart& c, DayStart rule);

// "YYYY年MM月DD日HH点MM分".
std::string MomentLongText(Moment m);

// "jie", "hour" or "day".
const char* BoundaryKindName(BoundaryKind k);

}  // namespace qinghe
