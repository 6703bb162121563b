/*
 * Formats the notes a report writes about a birth moment, from a chart and its casting moments:
 * the clock the birth was read on, the animal by lunar new year or by 立春, the 子-hour rule line,
 * and one hint line a boundary. ChartNoteLines puts the rule line ahead of BoundaryLines.
 * BoundaryLine reads the chart's TrueSolar and ChinaClock to decide which clock to name each
 * edge's moment in. No state is kept; each function only formats what it is handed.
 */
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
    // Seconds are dropped, not rounded: 08:44:59 shows "08点44分".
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

std::vector<std::string> BirthTimeLines(const CastingMoments& at,
                                        const std::optional<BirthPlace>& place) {
    // With a birthplace, only the true solar line is written, and any summer hour appears inside
    // it, so the China-clock lines below are not added.
    if (place && at.correction) return {TrueSolarLine(*at.correction, *place)};
    std::vector<std::string> lines;
    // daylightSaving is counted in seconds, so dividing by 3600 gives whole hours: 3600 s shows
    // "减1小时".
    if (at.chinaClock && at.chinaClock->daylightSaving.count() != 0)
        lines.push_back(Concat(
            {"夏令时：钟表时间为夏令时，已按北京时间（减",
             std::to_string(at.chinaClock->daylightSaving.count() / 3600), "小时）排盘",
             at.chinaClock->repeated ? "；夏令时结束时此钟点出现两次，按第一次（夏令时）计" : ""}));
    lines.emplace_back("未填出生地：按北京时间排盘，未作真太阳时校正");
    return lines;
}

std::string AnimalText(const LunarDate& lunar, Moment chinaStandard) {
    const std::string byNewYear = LunarAnimal(lunar);
    const std::string byLiChun = LunarAnimal({LiChunYearOf(chinaStandard), 1, 1, false});
    // The lunar year's animal stands alone when the year LiChunYearOf gives has the same animal,
    // or when it has none (empty text).
    if (byNewYear == byLiChun || byLiChun.empty()) return byNewYear;
    return Concat({byNewYear, "（按农历新年；按立春为", byLiChun, "）"});
}

std::string BoundaryLine(const ChartBoundary& b, const BirthChart& c) {
    // When summer time was taken off, the edges are compared on China Standard Time rather than
    // the clock the user typed, so the line names them "北京时间".
    const bool daylightTakenOff = c.ChinaClock && c.ChinaClock->daylightSaving.count() != 0;
    // away is the birth less the edge, so zero counts as born at or after it.
    const bool after = b.away.count() >= 0;
    std::string what, when, side;
    switch (b.kind) {
        case BoundaryKind::Jie:
            what = SolarTermName(b.term);
            when =
                Concat({c.TrueSolar || daylightTakenOff ? "北京时间" : "", MomentLongText(b.at)});
            side = "交节";
            break;
        case BoundaryKind::Hour:
        case BoundaryKind::Day:
            what =
                b.kind == BoundaryKind::Day ? "换日时刻" : BranchText(b.after[3].Branch) + "时起点";
            when = Concat({c.TrueSolar        ? "真太阳时"
                           : daylightTakenOff ? "北京时间"
                                              : "",
                           TimeText(b.at)});
            side = b.kind == BoundaryKind::Day ? "换日" : "交时";
            break;
    }
    // Minutes are truncated, so a birth under 60 seconds from the edge on either side gives n = 0
    // and shows "不足1分钟".
    const long long n = std::llabs(b.away.count()) / 60;
    std::string line = Concat(
        {"提示：出生于", what, "（", when, "）", after ? "后" : "前",
         n == 0 ? std::string("不足1") : std::to_string(n), "分钟。", side, "前八字为",
         PillarsText(b.before), "，", side, "后为", PillarsText(b.after), "，本盘取",
         b.kind == BoundaryKind::Jie ? (after ? "节后" : "节前") : side + (after ? "后" : "前"),
         "。"});
    // At 立春 the year stem turns from yin to yang or back, and the luck's direction with it.
    if (b.kind == BoundaryKind::Jie && b.before[0].Stem % 2 != b.after[0].Stem % 2) {
        // c.Backward belongs to the side the birth fell on, and the other side runs the opposite
        // way: for a birth after the 节, the side before runs !Backward.
        const bool beforeBackward = after ? !c.Backward : c.Backward;
        line += Concat({"交节前后年干阴阳不同，大运节前", beforeBackward ? "逆行" : "顺行",
                        "，节后", beforeBackward ? "顺行" : "逆行", "。"});
    }
    // The clock's face on the other side: summer time decided the month.
    const bool faceAfter =
        b.away.count() + (daylightTakenOff ? c.ChinaClock->daylightSaving.count() : 0) >= 0;
    if (b.kind == BoundaryKind::Jie && faceAfter != after)
        line += Concat({"若所填钟点未用夏令时，则出生在交节", faceAfter ? "后" : "前", "。"});
    if (b.uncertainty.count() > 0) {
        // Rounds up to whole minutes: 61 s shows 2.
        const long long minutes = (b.uncertainty.count() + 59) / 60;
        line += Concat({"2030年后地球自转尚无实测，此节气时刻可能前后相差约",
                        std::to_string(minutes), "分钟。"});
    }
    return line;
}

std::vector<std::string> BoundaryLines(const BirthChart& c) {
    std::vector<std::string> lines;
    for (const ChartBoundary& b : c.Boundaries) lines.push_back(BoundaryLine(b, c));
    return lines;
}

std::vector<std::string> ChartNoteLines(const BirthChart& c, DayStart rule) {
    std::vector<std::string> lines = BoundaryLines(c);
    // The rule line goes first, ahead of the boundary lines.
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
    // Reached only for a value outside the three kinds.
    return "";
}

}  // namespace qinghe
