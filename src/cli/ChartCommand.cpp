// qinghe-cli chart: the chart report of a birth, or the chart as one JSON object. The date is
// read as the chart page reads its boxes (year-month-day, Gregorian or with --lunar the lunar
// month and day), the time as the page's hour item and minute text. "Now" for the age line is
// the clock's year unless --now fixes it.
#include <cstdio>
#include <memory>

#include "chart/BirthChart.h"
#include "chart/BirthMoment.h"
#include "chart/ChartReport.h"
#include "cli/Commands.h"

namespace qinghe::cli {
namespace {

std::string ChartJson(const BirthChart& c, const CivilDate& date) {
    nlohmann::ordered_json j;
    j["date"] = DateText(date);
    for (const GanZhi& g : {c.YearPillar, c.MonthPillar, c.DayPillar, c.HourPillar})
        j["pillars"].push_back(g.Text());
    // The flags as the chart has always written them: -1 before the 节, 1 backward.
    j["bornBeforeJie"] = c.BornBeforeJie ? -1 : 0;
    j["backward"] = c.Backward ? 1 : 0;
    j["luckStartAge"] = c.LuckStartAge;
    j["luckPillars"] = nlohmann::ordered_json::array();
    for (const GanZhi& g : c.Luck) j["luckPillars"].push_back(g.Text());
    j["conception"] = c.Conception.Text();
    j["hiddenStems"] = c.HiddenStems;
    return JsonLine(j);
}

}  // namespace

Runner DeclareChart(CLI::App& app) {
    struct Values {
        BirthOptions birth;
        std::string surname, given;
    };
    auto v = std::make_shared<Values>();
    v->birth.Declare(app);
    app.add_option("--surname", v->surname, "a surname for the report's name line");
    app.add_option("--given", v->given, "a given name for the report's name line");
    return [v] {
        const BirthMoment moment = v->birth.WithDayStart(ReadBirthMoment(v->birth.Input()));
        if (v->birth.json) {
            std::fputs(ChartJson(BirthChartFromTables(moment), moment.date).c_str(), stdout);
            return 0;
        }
        for (const std::string& line :
             ChartReportLines(v->surname, v->given, moment, v->birth.Year()))
            std::printf("%s\n", line.c_str());
        return 0;
    };
}

}  // namespace qinghe::cli
