// The four-pillar chart of one birth: pillars, conception pillar (胎元), direction and start of
// the ten-year luck pillars (大运), and the hidden stems (遁藏). Rules of the almanac tradition:
// each branch's hidden stems 本气 first as 《渊海子平》 lists them, and the start of luck counted
// to the minute at three days a year, as lunar-javascript's Yun does with sect 2.
// The chart is a pure function of the birth and of the 节 moments around it (JieData); the
// moments come from table JQ of Tgcode.dll through JieDataFromTable, at the caller's edge.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/CivilDate.h"
#include "base/Errors.h"
#include "base/Sex.h"
#include "calendar/Sexagenary.h"
#include "calendar/SolarTerms.h"
#include "chart/BirthMoment.h"
#include "chart/TrueSolarTime.h"
#include "refdata/ReferenceDb.h"

namespace qinghe {

// A boundary near the moment a chart is cast from, where the pillars change: a 节 (the month,
// at 立春 the year too), the edge of a double hour (the odd hours), or the day's change (23:00
// or midnight by the 子-hour rule). Only edges whose two sides differ count.
enum class BoundaryKind { Jie, Hour, Day };

struct ChartBoundary {
    BoundaryKind kind = BoundaryKind::Hour;
    int term = -1;  // a 节's term number (2 立春 ... 22 大雪, 0 小寒)
    Moment at;      // a 节 in China Standard Time; an edge of the day in the time the day and
                    // hour pillars are taken from (true solar time with a birthplace)
    std::chrono::seconds away{};  // the birth less the edge
    // How far a 节 after 2030 may be off, the Earth's rotation being guessed (0 before).
    std::chrono::seconds uncertainty{};
    std::array<GanZhi, 4> before{};  // the four pillars just before the edge
    std::array<GanZhi, 4> after{};   // and from it on
};

// When the luck pillars begin (起运): the time from the birth to the 节 it counts to, read at
// three days a year (one day four months, two hours ten days, one minute two hours).
struct LuckStart {
    int years = 0, months = 0, days = 0, hours = 0;  // months [0, 11], days [0, 29], hours even
    Moment at;  // 交运: the birth (China Standard Time) moved on by the four, as a calendar does
    int firstYear = 0;  // the year whose 立春 opens the year of life 交运 falls in
};

struct BirthChart {
    GanZhi YearPillar, MonthPillar, DayPillar, HourPillar;
    bool BornBeforeJie = false;  // the birth lies before the 节 of its own day
    GanZhi Conception;           // 胎元: the month pillar's next stem and its branch + 3
    bool Backward = false;       // the luck pillars run backward (逆) rather than forward (顺)
    int LuckStartAge = 0;        // [1, 10]: the years of LuckStart rounded up, as it was once shown
    LuckStart Start;             // the start of luck to the hour
    int YearOfPillar = 0;  // the year whose 立春 opens the year pillar: the first year of life
    std::array<GanZhi, 10> Luck{};           // the luck pillars, the first being the month pillar
    std::array<std::string, 4> HiddenStems;  // year, month, day, hour
    std::optional<SolarTimeCorrection> TrueSolar;  // with a birthplace: the corrections applied
    std::optional<ClockReading> ChinaClock;        // without one: China's clocks, as read
    std::vector<ChartBoundary> Boundaries;         // within 30 minutes of the birth, in order
    bool BornAfter23 = false;  // the day and hour pillars come from a moment in 23:00-23:59
    int YongByHand = -1, XiByHand = -1;  // 用神 and 喜神 the user set (0 木 ... 4 水), or -1
    bool ok() const { return LuckStartAge >= 1 && LuckStartAge <= 10; }
};

// What the chart takes from the calendar tables: the twelve 节 moments of the birth's year and
// of the years before and after it (nothing for a year the tables do not cover: the chart then
// counts with the mean year), and whether the birth lies before a 节 of its own day.
struct JieData {
    std::optional<JieMoments> before, of, after;  // year - 1, year, year + 1
    bool beforeJieOfDay = false;
};

// The 节 table cannot be read. Unlike a readings table, whose failure ends a report quietly with
// the lines written so far, it leaves no chart to show: the windows say so.
class JieTableError : public ReferenceDbError {
  public:
    using ReferenceDbError::ReferenceDbError;
};

// The 节 data of a birth moment from table JQ (Tgcode.dll). Throws JieTableError, naming the
// file, when the file or the table cannot be read or a year lists only some of its 节.
JieData JieDataFromTable(const CivilDate& date, int hour, int minute);

// The hidden stems of a branch character, 本气 first, then 中气 and 余气 ("寅" gives "甲丙戊");
// empty text for another text.
std::string HiddenStemsOf(std::string_view branch);

// True for the yin stems 乙 丁 己 辛 癸.
bool IsYinStem(int stem);

// The start of luck of a birth at `birth` (China Standard Time): counted to the first 节 after
// it (forward) or from the last 节 at or before it (backward), in whole minutes of the clock.
// The 节 are those of `jie`; a year it lacks (past the tables' ends) is computed.
LuckStart LuckStartOf(Moment birth, bool backward, const JieData& jie);

// The year whose 立春 opens the year of life a moment lies in: its own year from 立春 on, the
// year before until then.
int LiChunYearOf(Moment m);

// The two moments a chart is cast from. The year and month pillars and the luck start follow
// the 节, whose moments are China Standard Time; the day and hour pillars follow the sun at the
// birthplace. Without a birthplace both are China Standard Time: the clock time, less the
// summer hour of 1986-1991 where China's clocks kept it.
struct CastingMoments {
    Moment jieSide;  // the birth on China Standard Time
    Moment dayHour;  // the birth in true solar time at the birthplace
    std::optional<SolarTimeCorrection> correction;  // with a birthplace
    std::optional<ClockReading> chinaClock;         // without one
};

// The casting moments of a birth. Checks the date, hour and minute as BirthChartOf does; throws
// InputRefused as TrueSolarTime does, with or without a birthplace (China's clocks skipped an
// hour each spring of 1986-1991).
CastingMoments CastingMomentsOf(const BirthMoment& m);

// The 节 data around a casting moment from table JQ; throws as JieDataFromTable does.
JieData JieDataAround(const CastingMoments& at);

// The chart of a Gregorian birth on China Standard Time. Throws InputRefused
// ("请检查输入数据是否出错！") for a day the month does not have in February, April, June,
// September or November, and ConversionError for any other impossible date or an hour or minute out
// of range. Reads no file.
BirthChart BirthChartOf(int year, int month, int day, int hour, int minute, Sex sex,
                        const JieData& jie, DayStart dayStart = DayStart::Midnight);
// The chart cast from two moments; `jie` must be the 节 data around at.jieSide. Finds the
// boundaries within 30 minutes.
BirthChart BirthChartOf(const CastingMoments& at, Sex sex, const JieData& jie,
                        DayStart dayStart = DayStart::Midnight);

// The chart of a birth with its 节 data read from the tables (JieDataAround); throws as
// CastingMomentsOf and JieDataFromTable do.
BirthChart BirthChartFromTables(const BirthMoment& moment);
// The same for a report that has the casting moments already (`at` = CastingMomentsOf(moment)).
BirthChart BirthChartFromTables(const BirthMoment& moment, const CastingMoments& at);

// Four pillars as practitioners write them, year month day hour ("壬辰 壬寅 甲寅 庚午", blanks
// between). Throws InputRefused naming the fault: not four pairs, a pair not of the sixty (甲丑),
// a month stem the year stem cannot have (五虎遁), an hour stem the day stem cannot have (五鼠遁).
std::array<GanZhi, 4> PillarsOfText(std::string_view text);

// The chart of four pillars given without a birth: the conception pillar, the direction and
// the luck pillars from the month pillar, each pillar's hidden stems; no start of luck (its
// Start and LuckStartAge stay zero, ok() false), no boundaries.
BirthChart ChartOfPillars(const std::array<GanZhi, 4>& pillars, Sex sex);

// The births of 1900-01-31 to 2100-12-31 that have these pillars (四柱反查), as the China
// Standard Time moment each of their double hours begins (the 子 hour at midnight), earliest
// first. Throws JieTableError as JieDataFromTable does.
std::vector<Moment> MomentsOfPillars(const std::array<GanZhi, 4>& pillars);

}  // namespace qinghe
