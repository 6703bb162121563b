#include "chart/BirthNotes.h"

#include <cmath>
#include <cstdio>

#include "base/Utf8.h"
#include "calendar/SolarTerms.h"

namespace qinghe {
namespace {

std::string PillarsText(const std::array<GanZhi, 4>& p) {
    return Concat({p[0].Text(), " ", p[1].Text(), " ", p[2].Text(), " ", p[3].Text()});
}

std::string TimeText(Moment m) {
    const int s = SecondOfDay(m);
    char text[32];
    std::snprintf(text, sizeof text, "%02d点%02d分", s / 3600, s / 60 % 60);
    return text;
}

}  // namespace

std::string MomentLongText(Moment m) {
    const CivilDate d = DateOf(m);
    char text[48];
    std::snprintf(text, sizeof text, "%04d年%02d月%02d日", d.year, d.month, d.day);
    return text + TimeText(m);
}

std::string TrueSolarLine(const SolarTimeCorrection& c, const BirthPlace& place) {
    char degrees[32];
    std::snprintf(degrees, sizeof degrees, "%s%.1f°", place.longitude < 0 ? "西经" : "东经",
                  std::fabs(place.longitude));
    std::string line = Concat({"真太阳时：", MomentLongText(c.trueSolar), "（", place.name,
                               place.name.empty() ? "" : " ", degrees});
    // Daylight saving is whole hours: "夏令时-1时".
    if (c.daylightSaving.count() != 0)
        line += Concat({" 夏令时-", std::to_string(c.daylightSaving.count() / 3600), "时"});
    line += Concat(
        {" 经度", CorrectionText(c.longitude), " 均时差", CorrectionText(c.equationOfTime), "）"});
    if (c.clockRepeated) line += "；夏令时结束时此钟点出现两次，按第一次（夏令时）计";
    return line;
}

std::string DayStartLine(const BirthChart& c, DayStart rule) {
    if (!c.BornAfter23) return {};
    return rule == DayStart::Hour23 ? "子时：23点后出生，按子时换日，日柱取次日"
                                    : "子时：23点后出生，按零点换日，日柱仍取当日，时柱取次日子时";
}

std::string BoundaryLine(const ChartBoundary& b, bool corrected) {
    std::string what, when;
    switch (b.kind) {
        case BoundaryKind::Jie:
            what = SolarTermName(b.term);
            when = Concat({corrected ? "北京时间" : "", MomentLongText(b.at)});
            break;
        case BoundaryKind::Hour:
        case BoundaryKind::Day:
            what =
                b.kind == BoundaryKind::Day ? "换日时刻" : BranchText(b.after[3].Branch) + "时起点";
            when = Concat({corrected ? "真太阳时" : "", TimeText(b.at)});
            break;
    }
    const long long n = std::llabs(b.away.count()) / 60;
    const bool after = b.away.count() >= 0;
    return Concat({"提示：出生于", what, "（", when, "）", after ? "后" : "前",
                   n == 0 ? std::string("不足1") : std::to_string(n), "分钟，此前八字为",
                   PillarsText(b.before), "，此后为", PillarsText(b.after), "。"});
}

std::vector<std::string> BoundaryLines(const BirthChart& c) {
    std::vector<std::string> lines;
    for (const ChartBoundary& b : c.Boundaries)
        lines.push_back(BoundaryLine(b, c.TrueSolar.has_value()));
    return lines;
}

std::vector<std::string> ChartNoteLines(const BirthChart& c, DayStart rule) {
    std::vector<std::string> lines = BoundaryLines(c);
    if (std::string line = DayStartLine(c, rule); !line.empty())
        lines.insert(lines.begin(), std::move(line));
    return lines;
}

const char* BoundaryKindName(BoundaryKind k) {
    switch (k) {
        case BoundaryKind::Jie:
            return "jie";
        case BoundaryKind::Hour:
            return "hour";
        case BoundaryKind::Day:
            return "day";
    }
    return "";
}

}  // namespace qinghe
