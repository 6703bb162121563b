// The almanac days of table huangdao (TalBirth.dll): the entries of lunar-javascript's rows
// (data/almanac/almanac.tsv.xz), with the lunar date and the day's year, month and day pillars
// from the program's own calendar. The pillars are those of the day's end, so a day on
// which a 节 falls belongs to the new month, as almanacs print it; the 节 moments are those of
// table JQ, which the builder writes first. Table shiyi counts the days each event of the 宜
// entries suits, for the good-days search's list of events.
#include <map>
#include <sstream>

#include "NameTables.h"
#include "SourceFiles.h"
#include "base/CivilDate.h"
#include "calendar/LunarCalendar.h"
#include "calendar/Sexagenary.h"
#include "calendar/SolarTerms.h"

namespace qinghe::refdata {

void FillAlmanacTable(BuildDb& db, const std::string& dataDir) {
    const Tsv t = ReadTsv(dataDir + "/almanac/almanac.tsv.xz");
    Inserter insert(db, "huangdao", 11);
    const std::size_t gn = t.Column("gn");
    std::map<std::string, long long> suits;
    for (const auto& r : t.rows) {
        const CivilDate date = ParseDate(r[gn]);
        const std::string lunar = "农历" + LunarDateText(SolarToLunar(date));
        const std::optional<JieMoments> jie = JieMomentsFromTable(date.year);
        const FourPillars p = PillarsOf(
            date, 23, 59, jie, !jie && IsBeforeJieMoment(date.year, MomentOf(date, 23, 59)));
        const std::string pillars =
            p.Year.Text() + "年 " + p.Month.Text() + "月 " + p.Day.Text() + "日";
        insert.Row(DateText(date), lunar, pillars, r[t.Column("tszf")], r[t.Column("wuhang")],
                   r[t.Column("cong")], r[t.Column("pzbj")], r[t.Column("jsyq")], r[t.Column("yi")],
                   r[t.Column("xsyq")], r[t.Column("ji")]);
        std::istringstream events(r[t.Column("yi")]);
        // "馀事勿取" (nothing else) and "无" (nothing) are no events.
        for (std::string event; events >> event;)
            if (event != "馀事勿取" && event != "无") ++suits[event];
    }
    Inserter insertEvent(db, "shiyi", 2);
    for (const auto& [event, days] : suits) insertEvent.Row(event, days);
}

}  // namespace qinghe::refdata
