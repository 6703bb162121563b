// qinghe-cli chart: the chart report of a birth, or the chart as one JSON object. The date is
// read as the chart page reads its boxes (year-month-day, Gregorian or with --lunar the lunar
// month and day), the time as the page's hour item and minute text. "Now" for the age line is
// the clock's year unless --now fixes it. With --pdf the report and its chart picture go to an
// A4 PDF file instead.
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "base/Utf8.h"
#include "chart/BirthChart.h"
#include "chart/BirthMoment.h"
#include "chart/BirthNotes.h"
#include "chart/ChartFigure.h"
#include "chart/ChartReport.h"
#include "chart/DayMaster.h"
#include "cli/Commands.h"

namespace qinghe::cli {
namespace {

// The day master's analysis, as the chart and the pillars given directly write it.
void AddDayMaster(nlohmann::ordered_json& j, const BirthChart& c) {
    const DayMasterAnalysis a = AnalyseDayMaster(c);
    j["dayMaster"] = {{"stem", StemText(a.stem)},
                      {"element", kGeneratingOrder[static_cast<std::size_t>(a.element)]},
                      {"strength", StrengthKey(a.strength)},
                      {"structure", a.structure.empty() ? nlohmann::ordered_json()
                                                        : nlohmann::ordered_json(a.structure)},
                      {"score", std::round(a.score * 10) / 10}};
    j["favoured"] = Utf8Chars(a.Favoured());
    j["unfavoured"] = Utf8Chars(a.Unfavoured());
    j["reasons"] = a.reasons;
    j["method"] = kDayMasterMethod;
}

std::string PillarsJson(const std::array<GanZhi, 4>& pillars, Sex sex) {
    const BirthChart c = ChartOfPillars(pillars, sex);
    nlohmann::ordered_json j;
    j["sex"] = sex == Sex::Male ? "男" : "女";
    for (const GanZhi& g : pillars) j["pillars"].push_back(g.Text());
    j["backward"] = c.Backward ? 1 : 0;
    j["luckPillars"] = nlohmann::ordered_json::array();
    for (const GanZhi& g : c.Luck) j["luckPillars"].push_back(g.Text());
    j["conception"] = c.Conception.Text();
    j["hiddenStems"] = c.HiddenStems;
    AddDayMaster(j, c);
    return JsonLine(j);
}

std::string ChartJson(const BirthChart& c, const BirthMoment& birth) {
    nlohmann::ordered_json j;
    j["date"] = DateText(birth.date);
    j["sex"] = birth.sex == Sex::Male ? "男" : "女";
    for (const GanZhi& g : {c.YearPillar, c.MonthPillar, c.DayPillar, c.HourPillar})
        j["pillars"].push_back(g.Text());
    // The flags as the chart has always written them: -1 before the 节, 1 backward.
    j["bornBeforeJie"] = c.BornBeforeJie ? -1 : 0;
    j["backward"] = c.Backward ? 1 : 0;
    j["luckStartAge"] = c.LuckStartAge;
    j["luckStart"] = {{"years", c.Start.years},
                      {"months", c.Start.months},
                      {"days", c.Start.days},
                      {"hours", c.Start.hours},
                      {"date", DateText(DateOf(c.Start.at))}};
    j["luckPillars"] = nlohmann::ordered_json::array();
    for (const GanZhi& g : c.Luck) j["luckPillars"].push_back(g.Text());
    j["conception"] = c.Conception.Text();
    j["hiddenStems"] = c.HiddenStems;
    for (int age = 1; age <= 10; ++age) j["xiaoYun"].push_back(SmallLuckPillar(c, age));
    AddDayMaster(j, c);
    // With a birthplace, and near a boundary: what the report's notes say.
    if (birth.place) {
        if (!birth.place->name.empty()) j["place"] = birth.place->name;
        j["longitude"] = birth.place->longitude;
        j["trueSolarTime"] = MomentText(c.TrueSolar->trueSolar);
    }
    for (const ChartBoundary& b : c.Boundaries) {
        nlohmann::ordered_json e;
        e["kind"] = BoundaryKindName(b.kind);
        if (b.kind == BoundaryKind::Jie) e["term"] = SolarTermName(b.term);
        e["moment"] = MomentText(b.at);
        e["minutesAway"] = b.away.count() / 60;
        for (const GanZhi& g : b.before) e["before"].push_back(g.Text());
        for (const GanZhi& g : b.after) e["after"].push_back(g.Text());
        j["boundaries"].push_back(e);
    }
    return JsonLine(j);
}

}  // namespace

Runner DeclareChart(CLI::App& app) {
    struct Values {
        BirthOptions birth;
        std::string surname, given;
        std::optional<std::string> pillars;
        bool dates = false;
    };
    auto v = std::make_shared<Values>();
    v->birth.Declare(app);
    app.add_option("--surname", v->surname, "a surname for the report's name line");
    app.add_option("--given", v->given, "a given name for the report's name line");
    // Four pillars typed as books print them, instead of a birth.
    CLI::Option* date = app.get_option("--date");
    CLI::Option* time = app.get_option("--time");
    v->birth.momentRequired = false;  // --date or --pillars, said below
    date->needs(time);
    time->needs(date);
    auto* pillars = app.add_option("--pillars", v->pillars,
                                   "four pillars instead of a birth: \"壬辰 壬寅 甲寅 庚午\"")
                        ->excludes(date)
                        ->excludes(app.get_option("--pdf"))
                        ->excludes(app.get_option("--baby"))
                        ->excludes(app.get_option("--yong"))
                        ->excludes(app.get_option("--xi"));
    app.add_flag("--dates", v->dates,
                 "with --pillars: the births of 1900-2100 that have them, one double hour a line")
        ->needs(pillars);
    return [v] {
        v->birth.Resolve();
        if (v->surname.empty() && v->birth.babyBirth) v->surname = v->birth.babyBirth->surname;
        if (v->pillars) {
            const std::array<GanZhi, 4> p = PillarsOfText(*v->pillars);
            const Sex sex = *SexOfText(v->birth.sex);
            if (v->dates) {
                for (const Moment& m : MomentsOfPillars(p))
                    std::printf("%s\n", MomentText(m).substr(0, 16).c_str());
            } else if (v->birth.json) {
                std::fputs(PillarsJson(p, sex).c_str(), stdout);
            } else {
                for (const std::string& line : PillarsReportLines(ChartOfPillars(p, sex), sex))
                    std::printf("%s\n", line.c_str());
            }
            return 0;
        }
        if (v->birth.date.empty() && !v->birth.babyBirth) throw Usage{"缺少 --date 或 --pillars"};
        const BirthMoment moment = ReadBirthMoment(v->birth.Input());
        if (v->birth.json) {
            std::fputs(ChartJson(BirthChartFromTables(moment), moment).c_str(), stdout);
            return 0;
        }
        if (!v->birth.pdf.empty()) {
            PdfReport pdf{v->birth.pdf,
                          PrintedReportTitle("八字分析", v->surname, v->given, moment),
                          std::nullopt,
                          {},
                          PrintedBirthLines(v->surname, v->given, moment),
                          {}};
            pdf.figure = ChartFigureOf(
                WriteChartReport(v->surname, v->given, moment, v->birth.Year(), pdf.lines));
            WritePdf(pdf);
            return 0;
        }
        for (const std::string& line :
             ChartReportLines(v->surname, v->given, moment, v->birth.Year()))
            std::printf("%s\n", line.c_str());
        return 0;
    };
}

}  // namespace qinghe::cli
