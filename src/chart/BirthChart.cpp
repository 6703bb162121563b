// Steps of the chart: date check, pillars by the exact 节 moments, conception pillar, direction
// by the year stem and sex, start of luck by the minutes to the nearest 节 (three days a year),
// luck pillars stepping from the month pillar, and each pillar's hidden stems. Only
// JieDataFromTable reads a file.
#include "chart/BirthChart.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/Utf8.h"
#include "calendar/SolarAstronomy.h"
#include "calendar/SolarTerms.h"

namespace qinghe {
namespace {

int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

// The 节 moments of the three years around a birth, in order: the tables' where they hold the
// year, else computed as the tables are.
std::vector<Moment> JieMomentsAround(int year, const JieData& jie) {
    std::vector<Moment> moments;
    const std::optional<JieMoments>* years[] = {&jie.before, &jie.of, &jie.after};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 12; ++i)
            moments.push_back(*years[k] ? (**years[k])[static_cast<std::size_t>(i)]
                                        : astro::ExactSolarTermMoment(year - 1 + k, 2 * i));
    std::sort(moments.begin(), moments.end());
    return moments;
}

// A calendar's step of whole years or months: the day kept, or the month's last day where the
// month is shorter (29 February to 28 February).
Moment AddMonths(Moment m, int months) {
    const CivilDate d = DateOf(m);
    const int total = d.year * 12 + (d.month - 1) + months;
    const int year = total / 12, month = total % 12 + 1;
    const int day = std::min(d.day, DaysInMonth(year, month));
    return MomentOf({year, month, day}, 0, 0) + std::chrono::seconds{SecondOfDay(m)};
}

void CheckDayOfMonth(int year, int month, int day) {
    const bool refused = (month == 2 && day > (IsLeapYear(year) ? 29 : 28)) ||
                         ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30);
    if (refused) throw InputRefused("请检查输入数据是否出错！");
    if (!IsValidCivil(year, month, day))
        throw ConversionError("“" + std::to_string(year) + "-" + std::to_string(month) + "-" +
                              std::to_string(day) + "”不是有效的日期");
}

}  // namespace

std::string HiddenStemsOf(std::string_view branch) {
    static constexpr struct {
        const char* branch;
        const char* stems;
    } kHidden[] = {{"子", "癸"},     {"丑", "己癸辛"}, {"寅", "甲丙戊"}, {"卯", "乙"},
                   {"辰", "戊乙癸"}, {"巳", "丙庚戊"}, {"午", "丁己"},   {"未", "己丁乙"},
                   {"申", "庚壬戊"}, {"酉", "辛"},     {"戌", "戊辛丁"}, {"亥", "壬甲"}};
    for (const auto& h : kHidden)
        if (branch == h.branch) return h.stems;
    return {};
}

bool IsYinStem(int stem) {
    // 甲 = 1 ... 癸 = 0: the yin stems 乙 丁 己 辛 癸 have even numbers.
    return Mod(stem, 2) == 0;
}

LuckStart LuckStartOf(Moment birth, bool backward, const JieData& jie) {
    const std::vector<Moment> moments = JieMomentsAround(DateOf(birth).year, jie);
    // Forward to the first 节 after the birth; backward to the last at or before it, so that a
    // birth in the very minute of a 节 starts its luck at once.
    const auto next = std::upper_bound(moments.begin(), moments.end(), birth);
    const Moment from = backward ? *(next - 1) : birth;
    const Moment to = backward ? birth : *next;
    using std::chrono::minutes;
    int m = static_cast<int>(
        (std::chrono::floor<minutes>(to) - std::chrono::floor<minutes>(from)).count());
    LuckStart s;
    s.years = m / 4320;  // three days
    m %= 4320;
    s.months = m / 360;  // six hours
    m %= 360;
    s.days = m / 12;  // twelve minutes
    s.hours = m % 12 * 2;
    s.at = AddMonths(birth, s.years * 12 + s.months) + std::chrono::days{s.days} +
           std::chrono::hours{s.hours};
    s.firstYear = LiChunYearOf(s.at);
    return s;
}

int LiChunYearOf(Moment m) {
    const CivilDate d = DateOf(m);
    // 立春 falls on 3, 4 or 5 February: only days near them need its moment, which is costly.
    if (d.month == 1 || (d.month == 2 && d.day < 2)) return d.year - 1;
    if (d.month > 2 || d.day > 6) return d.year;
    return m < astro::ExactSolarTermMoment(d.year, 2) ? d.year - 1 : d.year;
}

JieData JieDataFromTable(const CivilDate& date, int hour, int minute) {
    try {
        JieData jie;
        jie.before = JieMomentsFromTable(date.year - 1);
        jie.of = JieMomentsFromTable(date.year);
        jie.after = JieMomentsFromTable(date.year + 1);
        jie.beforeJieOfDay = IsBeforeJieMoment(date.year, MomentOf(date, hour, minute));
        return jie;
    } catch (const ReferenceDbError& e) {
        throw JieTableError(e.what());
    }
}

namespace {

void CheckBirth(int year, int month, int day, int hour, int minute) {
    CheckDayOfMonth(year, month, day);
    if (hour < 0 || hour > 23)
        throw ConversionError("出生时辰的钟点“" + std::to_string(hour) + "”须在0到23之间");
    CheckMinute(minute);
}

int HourOf(Moment m) {
    return SecondOfDay(m) / 3600;
}
int MinuteOf(Moment m) {
    return SecondOfDay(m) / 60 % 60;
}

// The pillars of the two moments: year and month from the 节 side, day and hour from the other.
FourPillars PillarsAt(Moment jieSide, Moment dayHour, const JieData& jie, DayStart dayStart) {
    FourPillars p = PillarsOf(jieSide, jie.of, !jie.of && jie.beforeJieOfDay, dayStart);
    if (dayHour != jieSide) {
        const FourPillars d = PillarsOf(dayHour, std::nullopt, false, dayStart);
        p.Day = d.Day;
        p.Hour = d.Hour;
    }
    return p;
}

std::array<GanZhi, 4> Pillars(const FourPillars& p) {
    return {p.Year, p.Month, p.Day, p.Hour};
}

// Nearer than half an hour: a birth recorded at the half hour is clear of the hour's edges.
constexpr std::chrono::minutes kNear{30};
constexpr std::chrono::seconds kJustBefore{1};

// The 节, hour edges and day changes within 30 minutes of the casting moments whose two sides
// differ, earliest first. A 节 after 2030 counts from further by its uncertainty, and one near
// the face of a clock on summer time counts too.
std::vector<ChartBoundary> BoundariesNear(const CastingMoments& at, const JieData& jie,
                                          DayStart dayStart) {
    std::vector<ChartBoundary> found;
    const auto add = [&](BoundaryKind kind, int term, Moment edge, Moment birth,
                         std::chrono::seconds uncertainty, const std::array<GanZhi, 4>& before,
                         const std::array<GanZhi, 4>& after) {
        if (before == after) return;
        found.push_back({kind, term, edge,
                         std::chrono::duration_cast<std::chrono::seconds>(birth - edge),
                         uncertainty, before, after});
    };
    if (jie.of) {
        for (const std::optional<JieMoments>* year : {&jie.before, &jie.of, &jie.after}) {
            if (!*year) continue;
            for (std::size_t i = 0; i < 12; ++i) {
                const Moment edge = (**year)[i];
                // After 2030 the 节 itself may lie some minutes either way: the notice reaches
                // that much further.
                const CivilDate day = DateOf(edge);
                const std::chrono::seconds uncertain{std::llround(
                    astro::DeltaTUncertaintySeconds(day.year + (day.month - 0.5) / 12.0))};
                const auto near = [&](Moment birth) {
                    return birth > edge - kNear - uncertain && birth < edge + kNear + uncertain;
                };
                // A time read on China's summer clock is near a 节 also when its face is: had it
                // been written down on standard time, the month would be the other one.
                const bool faceNear =
                    at.chinaClock && near(at.jieSide + at.chinaClock->daylightSaving);
                if (!near(at.jieSide) && !faceNear) continue;
                add(BoundaryKind::Jie, static_cast<int>(2 * i), edge, at.jieSide, uncertain,
                    Pillars(PillarsAt(edge - kJustBefore, at.dayHour, jie, dayStart)),
                    Pillars(PillarsAt(edge, at.dayHour, jie, dayStart)));
            }
        }
    }
    // Every hour on the hour within the half hour either side; only the odd hours and midnight
    // can change a pillar, and the comparison keeps those that do.
    const Moment first =
        std::chrono::floor<std::chrono::hours>(at.dayHour - kNear) + std::chrono::hours{1};
    for (Moment edge = first; edge < at.dayHour + kNear; edge += std::chrono::hours{1}) {
        const FourPillars before = PillarsAt(at.jieSide, edge - kJustBefore, jie, dayStart);
        const FourPillars after = PillarsAt(at.jieSide, edge, jie, dayStart);
        const bool dayChanges = before.Day != after.Day;
        add(dayChanges ? BoundaryKind::Day : BoundaryKind::Hour, -1, edge, at.dayHour,
            std::chrono::seconds{}, Pillars(before), Pillars(after));
    }
    std::sort(found.begin(), found.end(),
              [](const ChartBoundary& a, const ChartBoundary& b) { return a.at < b.at; });
    return found;
}

}  // namespace

CastingMoments CastingMomentsOf(const BirthMoment& m) {
    CheckBirth(m.date.year, m.date.month, m.date.day, m.hour, m.Minute());
    const Moment clock = MomentOf(m.date, m.hour, m.Minute());
    if (!m.place) {
        // A time without a place is China's clock time. The whole country kept summer time in
        // 1986-1991 only; the time-zone database's earlier summers (1919, 1940-1949) are
        // Shanghai's, and its local mean time before 1901 no clock a birth was read from.
        const bool nationwideSummers = m.date.year >= 1986 && m.date.year <= 1991;
        const ClockReading china =
            nationwideSummers ? ReadClock(clock, "Asia/Shanghai") : ClockReading{};
        const Moment standard = clock - china.daylightSaving;
        return {standard, standard, std::nullopt, china};
    }
    const SolarTimeCorrection c = TrueSolarTime(clock, *m.place);
    return {c.chinaStandard, c.trueSolar, c, std::nullopt};
}

JieData JieDataAround(const CastingMoments& at) {
    return JieDataFromTable(DateOf(at.jieSide), HourOf(at.jieSide), MinuteOf(at.jieSide));
}

BirthChart BirthChartOf(const CastingMoments& at, Sex sex, const JieData& jie, DayStart dayStart) {
    const CivilDate date = DateOf(at.jieSide);
    BirthChart c;
    c.BornBeforeJie = jie.beforeJieOfDay;
    const FourPillars p = PillarsAt(at.jieSide, at.dayHour, jie, dayStart);
    c.YearPillar = p.Year;
    c.MonthPillar = p.Month;
    c.DayPillar = p.Day;
    c.HourPillar = p.Hour;
    c.Conception = GanZhi{Mod(p.Month.Stem + 1, 10), Mod(p.Month.Branch + 3, 12)};
    c.Backward = (sex == Sex::Male) == IsYinStem(p.Year.Stem);

    c.Start = LuckStartOf(at.jieSide, c.Backward, jie);
    const bool partYear = c.Start.months > 0 || c.Start.days > 0 || c.Start.hours > 0;
    c.LuckStartAge = std::clamp(c.Start.years + (partYear ? 1 : 0), 1, 10);
    c.YearOfPillar = p.Year == GanZhi{Mod(date.year - 3, 10), Mod(date.year - 3, 12)}
                         ? date.year
                         : date.year - 1;
    for (int i = 0; i < 10; ++i) {
        const int step = c.Backward ? -i : i;
        c.Luck[static_cast<std::size_t>(i)] =
            GanZhi{Mod(p.Month.Stem + step, 10), Mod(p.Month.Branch + step, 12)};
    }

    // Each pillar's own branch. They were once taken by the lunar year of the next 节 and the
    // Gregorian month number, which put 午's stems under a 巳 month pillar.
    const GanZhi* pillars[] = {&p.Year, &p.Month, &p.Day, &p.Hour};
    for (std::size_t i = 0; i < 4; ++i)
        c.HiddenStems[i] = HiddenStemsOf(BranchText(pillars[i]->Branch));
    c.TrueSolar = at.correction;
    c.ChinaClock = at.chinaClock;
    c.Boundaries = BoundariesNear(at, jie, dayStart);
    c.BornAfter23 = HourOf(at.dayHour) == 23;
    return c;
}

BirthChart BirthChartOf(int year, int month, int day, int hour, int minute, Sex sex,
                        const JieData& jie, DayStart dayStart) {
    CheckBirth(year, month, day, hour, minute);
    const Moment clock = MomentOf({year, month, day}, hour, minute);
    return BirthChartOf(CastingMoments{clock, clock, std::nullopt, std::nullopt}, sex, jie,
                        dayStart);
}

namespace {

// The hour a double hour begins: 子 at midnight (its other half, 23:00, belongs to the next
// day's stem), 丑 at 1:00 ... 亥 at 21:00.
int StartHourOf(int branch) {
    return branch == 1 ? 0 : Mod(2 * (branch - 1) - 1, 24);
}

// A day whose pillar is `day`, counted from 2000-01-07, a 甲子 day.
SysDays ADayOf(const GanZhi& day) {
    return DaysFromCivil(2000, 1, 7) + Days{Mod(CycleIndex(day), 60)};
}

}  // namespace

std::array<GanZhi, 4> PillarsOfText(std::string_view text) {
    std::vector<std::string> chars;
    for (const std::string& c : Utf8Chars(text))
        if (c != " " && c != "\t" && c != "　") chars.push_back(c);
    if (chars.size() != 8)
        throw InputRefused(Concat(
            {"四柱须是年、月、日、时四组干支，如“壬辰 壬寅 甲寅 庚午”，不是“", Trim(text), "”。"}));
    static constexpr const char* kNames[4] = {"年柱", "月柱", "日柱", "时柱"};
    std::array<GanZhi, 4> p{};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& stem = chars[2 * i];
        const std::string& branch = chars[2 * i + 1];
        const int s = StemNumber(stem), b = BranchNumber(branch);
        if (s < 0 || b < 0 || Mod(s, 2) != Mod(b, 2))
            throw InputRefused(Concat({kNames[i], "“", stem, branch, "”不是六十甲子之一。"}));
        p[i] = GanZhi{s, b};
    }
    if (p[1].Stem != MonthStem(p[0].Stem, p[1].Branch))
        throw InputRefused(
            Concat({StemText(p[0].Stem), "年的", BranchText(p[1].Branch), "月是",
                    StemText(MonthStem(p[0].Stem, p[1].Branch)), BranchText(p[1].Branch), "，不是",
                    p[1].Text(), "（五虎遁）。"}));
    const GanZhi hour = HourPillar(CivilFromDays(ADayOf(p[2])), StartHourOf(p[3].Branch));
    if (hour.Stem != p[3].Stem)
        throw InputRefused(Concat({StemText(p[2].Stem), "日的", BranchText(p[3].Branch), "时是",
                                   hour.Text(), "，不是", p[3].Text(), "（五鼠遁）。"}));
    return p;
}

BirthChart ChartOfPillars(const std::array<GanZhi, 4>& pillars, Sex sex) {
    BirthChart c;
    c.YearPillar = pillars[0];
    c.MonthPillar = pillars[1];
    c.DayPillar = pillars[2];
    c.HourPillar = pillars[3];
    c.Conception = GanZhi{Mod(c.MonthPillar.Stem + 1, 10), Mod(c.MonthPillar.Branch + 3, 12)};
    c.Backward = (sex == Sex::Male) == IsYinStem(c.YearPillar.Stem);
    for (int i = 0; i < 10; ++i) {
        const int step = c.Backward ? -i : i;
        c.Luck[static_cast<std::size_t>(i)] =
            GanZhi{Mod(c.MonthPillar.Stem + step, 10), Mod(c.MonthPillar.Branch + step, 12)};
    }
    for (std::size_t i = 0; i < 4; ++i)
        c.HiddenStems[i] = HiddenStemsOf(BranchText(pillars[i].Branch));
    return c;
}

std::vector<Moment> MomentsOfPillars(const std::array<GanZhi, 4>& pillars) {
    std::vector<Moment> found;
    const int hour = StartHourOf(pillars[3].Branch);
    const SysDays first = DaysFromCivil(1900, 1, 31), last = DaysFromCivil(2100, 12, 31);
    // Step through the days of the day pillar.
    SysDays day = ADayOf(pillars[2]);
    day -= Days{60 * ((day - first).count() / 60 + 1)};
    for (; day <= last; day += Days{60}) {
        if (day < first) continue;
        const CivilDate d = CivilFromDays(day);
        // The year pillar turns at 立春: only the year of that pillar and the one after can hold
        // it, which spares the tables most days.
        const int yearsSince = Mod(d.year - 1984 - CycleIndex(pillars[0]), 60);  // 1984 甲子
        if (yearsSince > 1) continue;
        const BirthChart c =
            BirthChartOf(d.year, d.month, d.day, hour, 0, Sex::Male, JieDataFromTable(d, hour, 0));
        if (c.YearPillar == pillars[0] && c.MonthPillar == pillars[1] && c.HourPillar == pillars[3])
            found.push_back(MomentOf(d, hour, 0));
    }
    return found;
}

BirthChart BirthChartFromTables(const BirthMoment& m) {
    return BirthChartFromTables(m, CastingMomentsOf(m));
}

BirthChart BirthChartFromTables(const BirthMoment& m, const CastingMoments& at) {
    BirthChart c = BirthChartOf(at, m.sex, JieDataAround(at), m.dayStart);
    c.YongByHand = m.yong;
    c.XiByHand = m.xi;
    return c;
}

}  // namespace qinghe
