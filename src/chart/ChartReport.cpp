// The report reads the boxes once, computes the chart after its personal lines and writes the
// tables in columns seven cells wide (a pair of four cells and three blanks). The years of life
// are years from 立春 to 立春, the first being that of the year pillar; a column of luck holds
// the ten years from the one 交运 falls in, and ages are 虚岁 counted in those years.
#include "chart/ChartReport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "base/Utf8.h"
#include "calendar/LunarCalendar.h"
#include "chart/BirthNotes.h"
#include "chart/ChartReadings.h"
#include "chart/DayMaster.h"
#include "refdata/ReferenceDb.h"

namespace qinghe {
namespace {

constexpr const char* kBlanks3 = "   ";
constexpr const char* kBlanks6 = "      ";

const std::string kFrame = "<" + std::string(81, '=') + ">";
const std::string kChartSeparator =
    "<" + std::string(23, '-') + "批八字内容分隔线" + std::string(29, '-') + ">";
const std::string kClosing =
    "<" + std::string(23, '-') + "以上内容只作参考" + std::string(29, '-') + ">";

int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

std::string TwoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

std::string YearPairText(int year) {
    const std::vector<std::string> chars = Utf8Chars(CycleYearText(year - 1864));
    return chars.size() >= 2 ? chars[0] + chars[1] : std::string();
}

std::string SmallLuckPillar(const BirthChart& c, int m) {
    const int step = c.Backward ? -m : m;
    return GanZhi{Mod(c.HourPillar.Stem + step, 10), Mod(c.HourPillar.Branch + step, 12)}.Text();
}

std::string LuckPillarsText(const BirthChart& c) {
    std::string text;
    for (const GanZhi& g : c.Luck) text += (text.empty() ? "" : kBlanks3) + g.Text();
    return text;
}

std::string LuckNayinLine(const BirthChart& c) {
    std::string line = "纳音：";
    for (const GanZhi& g : c.Luck) line += NayinOf(g.Text()) + " ";
    return line;
}

std::string LuckTenGodLine(const BirthChart& c) {
    const std::string dayStem = StemText(c.DayPillar.Stem);
    std::string line = "十神：";
    for (const GanZhi& g : c.Luck) line += TenGodOf(dayStem + StemText(g.Stem)) + kBlanks3;
    return line;
}

std::string AgeLabel(int m) {
    return Concat({m <= 9 ? "0" : "", std::to_string(m), "岁"});
}

namespace {

// Years of life before the luck starts: the first column of the tables below the luck pillars.
int YearsBeforeLuck(const BirthChart& c) {
    return c.Start.firstYear - c.YearOfPillar;
}

// The 虚岁 of a year of life: 1 in the year of the year pillar.
int AgeIn(const BirthChart& c, int year) {
    return year - c.YearOfPillar + 1;
}

// The year of row i (from 0) in column k of the tables: column 0 the years before the luck, k in
// 1..9 the ten years of the k-th luck pillar. Nothing where the column has no such row.
std::optional<int> TableYear(const BirthChart& c, int k, int i) {
    if (k == 0) return i < YearsBeforeLuck(c) ? std::optional(c.YearOfPillar + i) : std::nullopt;
    return i < 10 ? std::optional(c.Start.firstYear + 10 * (k - 1) + i) : std::nullopt;
}

// Cells seven display columns wide after a six-column prefix, without blanks at the end.
std::string Columns(std::string line, const std::vector<std::string>& cells) {
    for (std::size_t k = 0; k < cells.size(); ++k) {
        line += cells[k];
        if (k + 1 < cells.size())
            line +=
                std::string(static_cast<std::size_t>(std::max(1, 7 - DisplayWidth(cells[k]))), ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

std::string LuckStartLine(const BirthChart& c) {
    const CivilDate d = DateOf(c.Start.at);
    return Concat({"起运：", std::to_string(c.Start.years), "年", std::to_string(c.Start.months),
                   "个月", std::to_string(c.Start.days), "天（", std::to_string(d.year), "年",
                   std::to_string(d.month), "月", std::to_string(d.day), "日交运）"});
}

std::string LuckAgesLine(const BirthChart& c) {
    const int before = YearsBeforeLuck(c);
    std::vector<std::string> cells{before == 0   ? std::string()
                                   : before == 1 ? std::string("1岁")
                                                 : "1-" + std::to_string(before) + "岁"};
    for (int k = 1; k <= 9; ++k)
        cells.push_back(std::to_string(AgeIn(c, *TableYear(c, k, 0))) + "岁");
    return Columns("虚岁：", cells);
}

std::string LuckYearsLine(const BirthChart& c) {
    std::vector<std::string> cells;
    for (int k = 0; k <= 9; ++k) {
        const std::optional<int> year = TableYear(c, k, 0);
        cells.push_back(year ? std::to_string(*year) : std::string());
    }
    return Columns("始于：", cells);
}

namespace {

// The count of the elements and the day master's block.
std::vector<std::string> ElementLines(const BirthChart& c, const std::string& elements) {
    std::vector<std::string> lines{"八字五行个数：" + CountElements(elements)};
    for (std::string& line : DayMasterLines(AnalyseDayMaster(c))) lines.push_back(std::move(line));
    return lines;
}

// The lines of the pillars themselves, from 乾造 or 坤造 to the luck pillars, with the start of
// luck after the conception pillar where there is one; returns the element text of the eight
// characters.
std::string WritePillarLines(const BirthChart& c, Sex sex, const std::string& startLine,
                             std::vector<std::string>& lines) {
    const std::string ys = StemText(c.YearPillar.Stem), yb = BranchText(c.YearPillar.Branch),
                      ms = StemText(c.MonthPillar.Stem), mb = BranchText(c.MonthPillar.Branch),
                      ds = StemText(c.DayPillar.Stem), db = BranchText(c.DayPillar.Branch),
                      hs = StemText(c.HourPillar.Stem), hb = BranchText(c.HourPillar.Branch);
    const auto tg = [&](const std::string& stem) { return TenGodOf(ds + stem); };

    // 乾造 and 坤造 name the male and female chart; the sex decides the luck's direction.
    lines.push_back(Concat({sex == Sex::Male ? "乾造（男命）" : "坤造（女命）", "，大运",
                            c.Backward ? "逆行" : "顺行"}));
    const std::string conception = c.Conception.Text();
    lines.push_back("胎元：" + conception + "(" + NayinOf(conception) + ")");
    if (!startLine.empty()) lines.push_back(startLine);
    lines.push_back("十神：" + tg(ys) + kBlanks3 + tg(ms) + kBlanks3 + "日元" + kBlanks3 + tg(hs));
    lines.push_back("八字：" + ys + yb + kBlanks3 + ms + mb + kBlanks3 + ds + db + kBlanks3 + hs +
                    hb);

    // Hidden stems: the k-th stem of each pillar, an entry being the stem and its ten god.
    std::vector<std::string> hidden[4];
    for (std::size_t p = 0; p < 4; ++p) hidden[p] = Utf8Chars(c.HiddenStems[p]);
    std::string first = "遁藏：";
    for (std::size_t p = 0; p < 4; ++p) {
        const std::string stem = hidden[p].empty() ? std::string() : hidden[p][0];
        first += (p ? " " : "") + stem + (stem.empty() ? std::string() : tg(stem));
    }
    lines.push_back(first);
    for (std::size_t k = 1; k <= 2; ++k) {
        std::string line = kBlanks6;
        for (std::size_t p = 0; p < 4; ++p)
            line += hidden[p].size() > k ? hidden[p][k] + tg(hidden[p][k]) + " " : "       ";
        lines.push_back(line);
    }

    const std::string elements = PillarElementText(ys, yb, ms, mb, ds, db, hs, hb);
    lines.push_back("五行：" + elements);
    lines.push_back("纳音：" + NayinOf(ys + yb) + " " + NayinOf(ms + mb) + " " + NayinOf(ds + db) +
                    " " + NayinOf(hs + hb));
    lines.push_back(LuckNayinLine(c));
    lines.push_back(LuckTenGodLine(c));
    lines.push_back("大运：" + LuckPillarsText(c));
    return elements;
}

}  // namespace

BirthChart WriteChartReport(std::string_view surname, std::string_view givenName,
                            const BirthMoment& birth, int nowYear,
                            std::vector<std::string>& lines) {
    const std::string fullName = Trim(surname) + Trim(givenName);
    const CivilDate g = birth.date;
    const LunarDate lunar = SolarToLunar(g);
    const int ly = lunar.Year, lm = lunar.Month, ld = lunar.Day;
    const std::string y = std::to_string(g.year);

    lines.push_back(kFrame);
    lines.push_back("友情提示：");
    lines.push_back("首先非常感谢你的支持和使用，祝您万事如意，天天快乐！");
    lines.push_back(kFrame);
    lines.push_back("姓名：" + fullName);
    lines.push_back("年龄：" + std::to_string(nowYear - g.year) + "岁");
    const std::string h = std::to_string(birth.hour);
    lines.push_back("您出生公历：" + y + "年" + TwoDigits(g.month) + "月" + TwoDigits(g.day) +
                    "日" + h + "点" + birth.minuteText + "分");
    const CastingMoments at = CastingMomentsOf(birth);
    for (std::string& line : BirthTimeLines(at, birth.place)) lines.push_back(std::move(line));
    lines.push_back("农历：" + LunarDateText(lunar));
    lines.push_back("属相：" + AnimalText(lunar, at.jieSide));
    lines.push_back("星座：" + WesternSign(g));
    const BirthChart c = BirthChartFromTables(birth, at);
    for (std::string& line : ChartNoteLines(c, birth.dayStart)) lines.push_back(std::move(line));
    lines.push_back(kChartSeparator);

    const std::string elements = WritePillarLines(c, birth.sex, LuckStartLine(c), lines);
    lines.push_back(LuckAgesLine(c));
    lines.push_back(LuckYearsLine(c));
    lines.emplace_back();

    // Years of life and, below, small luck: column 0 the years before the luck starts, column
    // k the ten years of the k-th luck pillar; each 小运 pair above its 虚岁.
    const int rows = std::max(10, YearsBeforeLuck(c));
    const auto row = [&](int i, const std::function<std::string(int)>& cell) {
        std::vector<std::string> cells;
        for (int k = 0; k <= 9; ++k) {
            const std::optional<int> year = TableYear(c, k, i);
            cells.push_back(year ? cell(*year) : std::string());
        }
        return cells;
    };
    for (int i = 0; i < rows; ++i)
        lines.push_back(Columns(i == 0 ? "流年：" : kBlanks6, row(i, YearPairText)));
    lines.emplace_back();
    for (int i = 0; i < rows; ++i) {
        lines.push_back(Columns(i == 0 ? "小运：" : kBlanks6,
                                row(i, [&](int y) { return SmallLuckPillar(c, AgeIn(c, y)); })));
        lines.push_back(Columns(kBlanks6, row(i, [&](int y) { return AgeLabel(AgeIn(c, y)); })));
    }

    for (std::string& line : ElementLines(c, elements)) lines.push_back(std::move(line));
    lines.push_back(kChartSeparator);
    lines.push_back("袁天罡称骨算命：");
    // Born before the 节 of the birth day, the bone weight takes the month before.
    const std::string boneMonth =
        !c.BornBeforeJie ? std::to_string(lm) : (lm == 1 ? "12" : std::to_string(lm - 1));
    for (BoneWeightPart part :
         {BoneWeightPart::Weight, BoneWeightPart::Poem, BoneWeightPart::Comment})
        lines.push_back(BoneWeight(std::to_string(ly), boneMonth, std::to_string(ld), h, part));
    lines.push_back(kChartSeparator);
    lines.emplace_back();
    lines.push_back(kClosing);
    return c;
}

std::string PrintedReportTitle(std::string_view kind, std::string_view surname,
                               std::string_view givenName, const BirthMoment& birth) {
    std::string title = std::string(kind).append("：");
    std::string name = Trim(surname);
    name.append(Trim(givenName));
    if (!name.empty()) return title.append(name);
    const CivilDate g = birth.date;
    return title.append(std::to_string(g.year))
        .append("年")
        .append(TwoDigits(g.month))
        .append("月")
        .append(TwoDigits(g.day))
        .append("日")
        .append(std::to_string(birth.hour))
        .append("点")
        .append(birth.minuteText)
        .append(birth.sex == Sex::Male ? "分出生（男）" : "分出生（女）");
}

std::vector<std::string> PrintedBirthLines(std::string_view surname, std::string_view givenName,
                                           const BirthMoment& birth) {
    const std::string name = Trim(surname) + Trim(givenName);
    const CivilDate g = birth.date;
    std::vector<std::string> lines{
        Concat({birth.sex == Sex::Male ? "乾造" : "坤造", name.empty() ? "" : "　", name}),
        Concat({"公历", std::to_string(g.year), "年", TwoDigits(g.month), "月", TwoDigits(g.day),
                "日", std::to_string(birth.hour), "点", birth.minuteText, "分出生"})};
    if (birth.place) lines.push_back("出生地：" + birth.place->name);
    return lines;
}

std::vector<std::string> PillarsReportLines(const BirthChart& c, Sex sex) {
    std::vector<std::string> lines{
        kFrame,
        Concat({"按四柱排盘：", c.YearPillar.Text(), " ", c.MonthPillar.Text(), " ",
                c.DayPillar.Text(), " ", c.HourPillar.Text(),
                "（无出生时刻，不计起运、流年与小运）"}),
        kFrame};
    const std::string elements = WritePillarLines(c, sex, std::string(), lines);
    for (std::string& line : ElementLines(c, elements)) lines.push_back(std::move(line));
    lines.push_back(kClosing);
    return lines;
}

std::vector<std::string> ChartReportLines(std::string_view surname, std::string_view givenName,
                                          const BirthMoment& birth, int nowYear) {
    std::vector<std::string> lines;
    WriteChartReport(surname, givenName, birth, nowYear, lines);
    return lines;
}

}  // namespace qinghe
