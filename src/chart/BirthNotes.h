// The notes a report writes about the birth moment itself: the clock it was read on (true solar
// time at a birthplace, or China's clock and its summer hour), the zodiac animal by either
// new year, the 子-hour rule for a birth after 23:00, and the boundaries the chart hinges on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/LunarCalendar.h"
#include "chart/BirthChart.h"

namespace qinghe {

// "真太阳时：1990年07月15日08点44分（乌鲁木齐市 东经87.6° 夏令时-1时 经度-2时09分36秒 均时差
// -5分54秒）", and a clause when the clocks showed the time twice.
std::string TrueSolarLine(const SolarTimeCorrection& c, const BirthPlace& place);

// The lines on the time a chart was cast from: with a birthplace its TrueSolarLine; without one
// "未填出生地：按北京时间排盘，未作真太阳时校正", after a line on the summer hour taken off
// ("夏令时：钟表时间为夏令时，已按北京时间（减1小时）排盘") when China's clocks kept one.
std::vector<std::string> BirthTimeLines(const CastingMoments& at,
                                        const std::optional<BirthPlace>& place);

// The zodiac animal of a birth: that of its lunar year ("兔"), and when the year pillar's,
// which changes at 立春, is another, both ("兔（按农历新年；按立春为龙）"). `chinaStandard` is
// the birth on China Standard Time.
std::string AnimalText(const LunarDate& lunar, Moment chinaStandard);

// "子时：……" naming the rule the day pillar followed; empty text unless the day and hour pillars
// were taken from a moment between 23:00 and midnight.
std::string DayStartLine(const BirthChart& c, DayStart rule);

// "提示：出生于立春（2024年02月04日16点27分）前12分钟。交节前八字为…，交节后为…，本盘取节前。"
// and, at 立春, how the luck's direction changes with it: one boundary of chart `c` as the
// reports and the pages show it. The moments are named in the time the chart compares them in.
std::string BoundaryLine(const ChartBoundary& b, const BirthChart& c);

// One BoundaryLine a boundary of the chart, as the pages' notices show them.
std::vector<std::string> BoundaryLines(const BirthChart& c);

// The lines above for a chart: the rule's line, then one line a boundary.
std::vector<std::string> ChartNoteLines(const BirthChart& c, DayStart rule);

// "YYYY年MM月DD日HH点MM分".
std::string MomentLongText(Moment m);

// "jie", "hour" or "day".
const char* BoundaryKindName(BoundaryKind k);

}  // namespace qinghe
