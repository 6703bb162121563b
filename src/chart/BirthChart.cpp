// Steps of the chart: date check, pillars by the exact 节 moments, conception pillar, direction
// by the year stem and sex, start of luck by the days to the nearest 节 (three days a year),
// luck pillars stepping from the month pillar, and the hidden stems of four branches. Only
// JieDataFromTable reads a file.
#include "chart/BirthChart.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/Utf8.h"
#include "calendar/LunarCalendar.h"
#include "calendar/SolarTerms.h"

namespace qinghe {
namespace {

int Mod(int a, int n) {
    return ((a % n) + n) % n;
}

// The 节 days of the years around a birth, from the true moments; nothing when the data lacks
// one of the years.
std::optional<std::vector<SysDays>> JieDaysAround(const JieData& jie) {
    std::vector<SysDays> days;
    for (const std::optional<JieMoments>* year : {&jie.before, &jie.of, &jie.after}) {
        if (!*year) return std::nullopt;
        for (const Moment& m : **year) days.push_back(DayOf(m));
    }
    std::sort(days.begin(), days.end());
    return days;
}

// The mean-year search: the first day one to 32 days away whose mean-year term is a 节.
Days DaysToMeanJie(SysDays birthDay, bool backward) {
    for (Days j{1}; j <= Days{32}; ++j)
        if (IsJieTerm(Trim(SolarTermOfDate(CivilFromDays(backward ? birthDay - j : birthDay + j)))))
            return j;
    return Days{32};
}

void CheckDayOfMonth(int year, int month, int day) {
    const bool refused = (month == 2 && day > (IsLeapYear(year) ? 29 : 28)) ||
                         ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30);
    if (refused) throw InputRefused("请检查输入数据是否出错！");
    if (!IsValidCivil(year, month, day))
        throw ConversionError("'" + std::to_string(year) + "-" + std::to_string(month) + "-" +
                              std::to_string(day) + "' is not a valid date");
}

}  // namespace

std::string HiddenStemsOf(std::string_view branch) {
    static constexpr struct {
        const char* branch;
        const char* stems;
    } kHidden[] = {{"子", "癸"},     {"丑", "癸辛己"}, {"寅", "甲丙戊"}, {"卯", "乙"},
                   {"辰", "乙戊癸"}, {"巳", "庚丙戊"}, {"午", "己丁"},   {"未", "乙己丁"},
                   {"申", "戊庚壬"}, {"酉", "辛"},     {"戌", "辛丁戊"}, {"亥", "壬甲"}};
    for (const auto& h : kHidden)
        if (branch == h.branch) return h.stems;
    return {};
}

bool IsYinStem(int stem) {
    // 甲 = 1 ... 癸 = 0: the yin stems 乙 丁 己 辛 癸 have even numbers.
    return Mod(stem, 2) == 0;
}

Days DaysToJie(const CivilDate& birth, bool backward, const JieData& jie) {
    const SysDays b = DaysFromCivil(birth);
    if (const std::optional<std::vector<SysDays>> days = JieDaysAround(jie)) {
        if (backward) {
            const auto it = std::lower_bound(days->begin(), days->end(), b);
            if (it != days->begin() && b - *(it - 1) <= Days{32}) return b - *(it - 1);
        } else {
            const auto it = std::upper_bound(days->begin(), days->end(), b);
            if (it != days->end() && *it - b <= Days{32}) return *it - b;
        }
    }
    return DaysToMeanJie(b, backward);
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
        throw ConversionError("'" + std::to_string(hour) + "' is not a valid hour");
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
// differ, earliest first.
std::vector<ChartBoundary> BoundariesNear(const CastingMoments& at, const JieData& jie,
                                          DayStart dayStart) {
    std::vector<ChartBoundary> found;
    const auto add = [&](BoundaryKind kind, int term, Moment edge, Moment birth,
                         const std::array<GanZhi, 4>& before, const std::array<GanZhi, 4>& after) {
        if (before == after) return;
        found.push_back({kind, term, edge,
                         std::chrono::duration_cast<std::chrono::seconds>(birth - edge), before,
                         after});
    };
    if (jie.of) {
        for (const std::optional<JieMoments>* year : {&jie.before, &jie.of, &jie.after}) {
            if (!*year) continue;
            for (std::size_t i = 0; i < 12; ++i) {
                const Moment edge = (**year)[i];
                if (at.jieSide <= edge - kNear || at.jieSide >= edge + kNear) continue;
                add(BoundaryKind::Jie, static_cast<int>(2 * i), edge, at.jieSide,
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
            Pillars(before), Pillars(after));
    }
    std::sort(found.begin(), found.end(),
              [](const ChartBoundary& a, const ChartBoundary& b) { return a.at < b.at; });
    return found;
}

}  // namespace

CastingMoments CastingMomentsOf(const BirthMoment& m) {
    CheckBirth(m.date.year, m.date.month, m.date.day, m.hour, m.Minute());
    const Moment clock = MomentOf(m.date, m.hour, m.Minute());
    if (!m.place) return {clock, clock, std::nullopt};
    const SolarTimeCorrection c = TrueSolarTime(clock, *m.place);
    return {c.chinaStandard, c.trueSolar, c};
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

    // Three days to the 节 make one year; 31 or 32 days would give 11, kept at the last age 10.
    const int j = static_cast<int>(DaysToJie(date, c.Backward, jie).count());
    c.LuckStartAge = std::min((j + 2) / 3, 10);
    for (int i = 0; i < 10; ++i) {
        const int step = c.Backward ? -i : i;
        c.Luck[static_cast<std::size_t>(i)] =
            GanZhi{Mod(p.Month.Stem + step, 10), Mod(p.Month.Branch + step, 12)};
    }

    // Year: the lunar year of the first 节 after the birth, whatever the direction; 1924 is 子.
    const CivilDate nextJie = CivilFromDays(DaysFromCivil(date) + DaysToJie(date, false, jie));
    const LunarDate lunar = SolarToLunar(nextJie);
    // Past the lunar table's ends the 节 is 小寒 of early January, still in the lunar year before.
    const int lunarYear = lunar.ok() ? lunar.Year : nextJie.year - (nextJie.month == 1 ? 1 : 0);
    c.HiddenStems[0] = HiddenStemsOf(BranchText(Mod(lunarYear - 1924 + 1, 12)));
    // Month: by the Gregorian month number, January 丑 ... December 子.
    c.HiddenStems[1] = HiddenStemsOf(BranchText(Mod(date.month + 1, 12)));
    c.HiddenStems[2] = HiddenStemsOf(BranchText(p.Day.Branch));
    c.HiddenStems[3] = HiddenStemsOf(BranchText(p.Hour.Branch));
    c.TrueSolar = at.correction;
    c.Boundaries = BoundariesNear(at, jie, dayStart);
    c.BornAfter23 = HourOf(at.dayHour) == 23;
    return c;
}

BirthChart BirthChartOf(int year, int month, int day, int hour, int minute, Sex sex,
                        const JieData& jie, DayStart dayStart) {
    CheckBirth(year, month, day, hour, minute);
    const Moment clock = MomentOf({year, month, day}, hour, minute);
    return BirthChartOf(CastingMoments{clock, clock, std::nullopt}, sex, jie, dayStart);
}

BirthChart BirthChartFromTables(const BirthMoment& m) {
    const CastingMoments at = CastingMomentsOf(m);
    return BirthChartOf(at, m.sex, JieDataAround(at), m.dayStart);
}

}  // namespace qinghe
