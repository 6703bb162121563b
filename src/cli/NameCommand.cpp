// qinghe-cli name: the name report of the name page or of the analysis window, or the name's
// grids, configuration and score as one JSON object. The birth is read as the name page reads
// its boxes (year-month-day, Gregorian or with --lunar the lunar month and day; the hour item
// and minute text of HH:MM). A report cut short by a reference-file error prints the lines
// written so far and exits 1 with the error. With --pdf the report and the chart picture of the
// birth go to an A4 PDF file instead.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "base/Utf8.h"
#include "chart/BirthChart.h"
#include "chart/BirthMoment.h"
#include "chart/ChartFigure.h"
#include "chart/ChartReport.h"
#include "chart/DayMaster.h"
#include "cli/Commands.h"
#include "generation/KeptStore.h"
#include "numerology/Meanings.h"
#include "numerology/NameComparison.h"
#include "numerology/NameReport.h"
#include "numerology/ZodiacAdvice.h"
#include "refdata/ReferenceDb.h"

namespace qinghe::cli {
namespace {

std::string NameJson(const std::string& surname, const std::string& given) {
    const NameNumbers n = NameNumbersOf(surname, given);
    nlohmann::ordered_json j;
    j["heaven"] = n.grids.Heaven;
    j["person"] = n.grids.Person;
    j["earth"] = n.grids.Earth;
    j["total"] = n.grids.Total;
    j["outer"] = n.grids.Outer;
    j["config"] = n.config;
    // The score as the report writes it: a whole number stays one.
    double score = 0;
    std::from_chars(n.score.data(), n.score.data() + n.score.size(), score);
    if (score == std::floor(score))
        j["score"] = static_cast<long long>(score);
    else
        j["score"] = score;
    return JsonLine(j);
}

}  // namespace

Runner DeclareName(CLI::App& app) {
    struct Values {
        BirthOptions birth;
        std::string surname, given;
        bool window = false;
    };
    auto v = std::make_shared<Values>();
    app.add_option("SURNAME", v->surname, "the surname")->required();
    app.add_option("GIVEN", v->given, "the given name")->required();
    v->birth.Declare(app);
    app.add_flag("--window", v->window, "the analysis window's report instead of the page's");
    return [v] {
        v->birth.Resolve();
        const BirthMoment moment = ReadNameReportInput(v->surname, v->given, v->birth.Input());
        if (v->birth.json) {
            std::fputs(NameJson(v->surname, v->given).c_str(), stdout);
            return 0;
        }
        const int now = v->birth.Year();
        std::vector<std::string> lines;
        int status = 0;
        std::optional<BirthChart> chart;  // the page's report has one; the window's has none
        try {
            if (v->window)
                WriteNameWindowReport(v->surname, v->given, moment, now, lines);
            else
                chart = WriteNamePageReport(v->surname, v->given, moment, now, lines);
        } catch (const ReferenceDbError& e) {
            std::fprintf(stderr, "报告未能写完：%s\n", e.what());
            status = 1;
        } catch (const NameReportError& e) {
            std::fprintf(stderr, "报告未能写完：%s\n", e.what());
            status = 1;
        }
        if (!v->birth.pdf.empty()) {
            // A report cut short is not written: the error says why.
            if (status == 0)
                WritePdf({v->birth.pdf,
                          PrintedReportTitle("姓名分析", v->surname, v->given, moment),
                          chart ? ChartFigureOf(*chart) : ChartFigureOfBirth(moment), lines,
                          PrintedBirthLines(v->surname, v->given, moment),
                          NameMeaningLines(Trim(v->given))});
            return status;
        }
        for (const std::string& line : lines) std::printf("%s\n", line.c_str());
        return status;
    };
}

// qinghe-cli meaning NAME…: each full name, then per given character the character, its
// reading and its meaning; a blank line between names.
Runner DeclareMeaning(CLI::App& app) {
    auto names = std::make_shared<std::vector<std::string>>();
    app.add_option("NAME", *names, "full names, such as 张浩然 or 欧阳修")
        ->required()
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (!SplitFullName(text)) return "须是两到四个字的全名" + NotText(text);
                const std::string refused = NameTextRefusal(text);
                return refused.empty() ? "" : "须是汉字的全名" + NotText(text) + "：" + refused;
            },
            "NAME"));
    return [names] {
        for (std::size_t i = 0; i < names->size(); ++i) {
            const SplitName name = *SplitFullName((*names)[i]);
            std::printf("%s%s\n", i == 0 ? "" : "\n", (name.surname + name.given).c_str());
            for (const std::string& line : NameMeaningLines(name.given))
                std::printf("%s\n", line.c_str());
        }
        return 0;
    };
}

// qinghe-cli score FILE|--kept --date … --time … --sex …: the names of a file (one full name a
// line) or the shortlist (已选名字, of the saved birth --baby names) side by side, as the
// window's comparison table: tab-separated, or CSV with --csv.
Runner DeclareScore(CLI::App& app) {
    struct Values {
        std::string file;
        BirthOptions birth;
        bool csv = false, kept = false;
    };
    auto v = std::make_shared<Values>();
    CLI::Option* file = app.add_option("FILE", v->file, "a UTF-8 text of full names, one a line");
    app.add_flag("--kept", v->kept,
                 "the shortlist (已选名字) instead of a file: the current birth's, or that of "
                 "--baby")
        ->excludes(file);
    app.parse_complete_callback([&app] {
        if (app.count("FILE") == 0 && app.count("--kept") == 0)
            throw CLI::ValidationError("FILE", "缺少名字文件，或用 --kept");
    });
    v->birth.DeclareMoment(app, true);
    v->birth.sexRequired = true;
    app.add_option("--sex", v->birth.sex, "the child's sex")
        ->excludes(app.get_option("--baby"))
        ->check(OneOf({"男", "女"}));
    app.add_flag("--csv", v->csv, "CSV for a spreadsheet instead of tab-separated lines");
    return [v] {
        v->birth.Resolve();
        std::string text;
        std::map<std::string, std::string> sources;  // the shortlist's poem lines and idioms
        if (v->kept) {
            for (const KeptName& kept : OpenUserDataForTerminal()->Shortlist(v->birth.baby)) {
                text += kept.name + "\n";
                sources[kept.name] = kept.source;
            }
            if (text.empty())
                throw InputRefused(v->birth.baby.empty()
                                       ? std::string("已选名字为空。")
                                       : "宝宝档案“" + v->birth.baby + "”的已选名字为空。");
        } else {
            text = TextFileOf(v->file, "名字文件", kNameFileLimit);
        }
        const std::string favoured = FavouredElementsOfBirth(v->birth.Input());
        const int animal = ZodiacBranchOf(ReadBirthMoment(v->birth.Input()));
        std::vector<ComparedName> names;
        int lineNumber = 0;
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t to = std::min(text.find('\n', from), text.size());
            const std::string line = Trim(std::string_view(text).substr(from, to - from));
            from = to + 1;
            ++lineNumber;
            if (line.empty()) continue;
            if (const std::string refused = NameTextRefusal(line); !refused.empty())
                throw InputRefused(Concat(
                    {"名字文件第", std::to_string(lineNumber), "行“", line, "”：", refused, "。"}));
            std::optional<ComparedName> n =
                CompareFullName(line, favoured, v->birth.sex == "男", animal);
            if (!n)
                throw InputRefused(Concat({"名字文件第", std::to_string(lineNumber), "行“", line,
                                           "”不是两到四个字的姓名。"}));
            if (const auto kept = sources.find(line);
                kept != sources.end() && !kept->second.empty())
                n->source = kept->second;
            names.push_back(std::move(*n));
        }
        if (names.empty()) throw InputRefused("名字文件里没有名字。");
        const std::string table = v->csv ? ComparisonCsv(names) : ComparisonTsv(names);
        std::fwrite(table.data(), 1, table.size(), stdout);
        return 0;
    };
}

}  // namespace qinghe::cli
