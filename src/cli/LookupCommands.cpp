// The look-up commands of qinghe-cli: SQL on a reference file, strokes, the lunar calendar, the
// solar terms, the calendar window's days, the almanac, the poem tree and the articles.
#include <climits>
#include <cstdio>
#include <memory>
#include <optional>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/Utf8.h"
#include "calendar/Almanac.h"
#include "calendar/BoyOrGirl.h"
#include "calendar/DateCn.h"
#include "calendar/GoodDays.h"
#include "calendar/LunarCalendar.h"
#include "calendar/SolarAstronomy.h"
#include "calendar/SolarTerms.h"
#include "chart/Places.h"
#include "cli/Commands.h"
#include "generation/PoetryGeneration.h"
#include "numerology/CharacterLookup.h"
#include "refdata/Articles.h"
#include "refdata/ReferenceDb.h"

namespace qinghe::cli {

// Declares two required positionals and returns the runner that executes after parsing. The runner
// passes FILE and SQL to StreamQuery, prints the column names as the first line, then prints each
// row with its fields turned to text by FieldText, tab-separated.
Runner DeclareQuery(CLI::App& app) {
    struct Values {
        std::string file, sql;
    };
    // CLI11 writes parsed values into the bound fields, so they live on the heap and the returned
    // lambda shares ownership; locals here would be gone by the time parsing fills them.
    auto v = std::make_shared<Values>();
    app.add_option("FILE", v->file, "a reference file of the program's folder, or a path")
        ->required();
    app.add_option("SQL", v->sql, "one SELECT in the Jet dialect")->required();
    return [v] {
        // Printed as SQLite steps the rows, never held; a result past the limits ends with a
        // refusal after the rows printed.
        constexpr long long kRowLimit = 1'000'000, kByteLimit = 256ll << 20;
        // rows counts only data rows, but bytes also counts the header line, because both go
        // through print.
        long long rows = 0, bytes = 0;
        bool cut = false;
        // Joins the cells with a tab before every cell but the first and counts the line plus its
        // newline. For example, {"x","yz"} prints "x\tyz" and adds 5 bytes.
        const auto print = [&](const std::vector<std::string>& cells) {
            std::string line;
            for (std::size_t c = 0; c < cells.size(); ++c)
                line += Concat({c ? "\t" : "", cells[c]});
            std::printf("%s\n", line.c_str());
            bytes += static_cast<long long>(line.size()) + 1;
        };
        StreamQuery(
            v->file, v->sql, [&](std::vector<std::string>&& names) { print(names); },
            [&](std::vector<FieldValue>&& row) {
                // The limits are checked before a row is printed, so at most kRowLimit rows
                // appear. A result of exactly kRowLimit rows never reaches this branch and is not
                // cut. The byte total can pass kByteLimit by at most one line. Returning false
                // stops the stream.
                if (rows == kRowLimit || bytes >= kByteLimit) {
                    cut = true;
                    return false;
                }
                std::vector<std::string> cells;
                for (const FieldValue& value : row) cells.push_back(FieldText(value));
                print(cells);
                ++rows;
                return true;
            });
        // The refusal is raised only after the stream ends, so the rows already written stay on
        // stdout and the message reports how many there were.
        if (cut)
            throw InputRefused(
                Concat({"查询结果超过 ", std::to_string(kRowLimit), " 行或 ", SizeText(kByteLimit),
                        "，只列出了前 ", std::to_string(rows), " 行。"}));
        return 0;
    };
}

// Prints one tab-separated line per UTF-8 character: the character, its stroke count, pinyin,
// element and traditional form.
Runner DeclareStrokes(CLI::App& app) {
    auto text = std::make_shared<std::string>();
    app.add_option("CHARS", *text, "the characters to look up")->required();
    return [text] {
        for (const std::string& c : Utf8Chars(*text)) {
            // Whitespace characters trim to empty, so spaces between the characters give no line.
            if (Trim(c).empty()) continue;
            std::printf("%s\t%d\t%s\t%s\t%s\n", c.c_str(), StrokeCount(c), PinyinOf(c).c_str(),
                        CharElement(c).c_str(), TraditionalOf(c).c_str());
        }
        return 0;
    };
}

// Prints each day from FROM to TO inclusive as the Gregorian date, then lunar year, month, day and
// 1 or 0 for a leap month.
Runner DeclareLunar(CLI::App& app) {
    struct Values {
        std::string from, to;
    };
    auto v = std::make_shared<Values>();
    app.add_option("FROM", v->from, "the first day, YYYY-MM-DD")->required();
    app.add_option("TO", v->to, "the last day (default: FROM)");
    return [v] {
        const SysDays from = DaysFromCivil(ParseDate(v->from));
        const SysDays to = v->to.empty() ? from : DaysFromCivil(ParseDate(v->to));
        // When TO is omitted it equals FROM, so the range is one day. Only an explicit earlier TO
        // is refused.
        if (to < from) throw Usage{"TO 早于 FROM"};
        // Both ends are included. For example, 2024-01-01 to 2024-01-03 gives three lines.
        for (SysDays day = from; day <= to; day += Days{1}) {
            const LunarDate d = SolarToLunar(day);
            std::printf("%s\t%d\t%d\t%d\t%d\n", DateText(CivilFromDays(day)).c_str(), d.Year,
                        d.Month, d.Day, d.IsLeap ? 1 : 0);
        }
        return 0;
    };
}

// Converts one lunar date to its Gregorian date. The CLI checks each field's range only; whether
// the combination exists is checked when the runner runs.
Runner DeclareSolar(CLI::App& app) {
    auto d = std::make_shared<LunarDate>();
    app.add_option("YEAR", d->Year, "the lunar year")
        ->required()
        ->check(WholeNumber(kFirstLunarYear, kLastLunarYear));
    app.add_option("MONTH", d->Month, "the lunar month")->required()->check(WholeNumber(1, 12));
    app.add_option("DAY", d->Day, "the day of the lunar month")
        ->required()
        ->check(WholeNumber(1, 30));
    app.add_flag("--leap", d->IsLeap, "the leap month after MONTH");
    return [d] {
        // Each field can pass its own check and still name no date, for example day 30 of a 29-day
        // month, or --leap in a year whose leap month is another month.
        if (!IsValidLunarDate(*d)) {
            const std::string year = "农历" + std::to_string(d->Year) + "年";
            const std::string month = LunarMonthName(d->Month, d->IsLeap);
            // If --leap was given and the year's leap month is not MONTH, the whole month is
            // missing, so the message names the month. Otherwise the month exists and the message
            // names the missing day.
            throw InputRefused(d->IsLeap && LunarLeapMonth(d->Year) != d->Month
                                   ? year + "没有" + month + "。"
                                   : year + month + "没有" + LunarDayName(d->Day) + "。");
        }
        // LunarToSolar's result is dereferenced only after IsValidLunarDate has accepted the date.
        std::printf("%s\n", DateText(*LunarToSolar(*d)).c_str());
        return 0;
    };
}

// Prints the 24 solar terms of YEAR, numbered 0 to 23, each with its name and its exact moment
// rounded to the second.
Runner DeclareTerms(CLI::App& app) {
    auto year = std::make_shared<int>();
    app.add_option("YEAR", *year, "the year")->required()->check(WholeNumber(1000, 3000));
    return [year] {
        for (int n = 0; n < 24; ++n) {
            const Moment m = RoundedToSecond(astro::ExactSolarTermMoment(*year, n));
            std::printf("%d\t%s\t%s\n", n, std::string(SolarTermName(n)).c_str(),
                        MomentText(m).c_str());
        }
        return 0;
    };
}

// The calendar window's annotations of each day of a month: date, lunar code, the text under
// the day number, the year's animal, the star sign and the solar term.
Runner DeclareCalendar(CLI::App& app) {
    struct Values {
        int year = 0, month = 0;
    };
    auto v = std::make_shared<Values>();
    const std::string covered = "须是" + std::to_string(kCalendarFirstYear) + "-01到" +
                                std::to_string(kCalendarLastYear) + "-12之间的年-月";
    // The option callback splits the text at the first dash and hands the two parts to std::stoi.
    // CLI11 runs the check below before this callback, so only text the check accepted reaches the
    // split.
    app.add_option_function<std::string>(
           "YYYY-MM",
           [v](const std::string& text) {
               const std::size_t dash = text.find('-');
               v->year = std::stoi(text.substr(0, dash));
               v->month = std::stoi(text.substr(dash + 1));
           },
           "the month")
        ->required()
        ->check(CLI::Validator(
            [covered](std::string& text) -> std::string {
                // A text with no dash is refused outright. Otherwise the year and the month are
                // each checked with WholeNumber, where an empty return means the part passed. For
                // example, "2024-13" fails on the month and gets the covered-range message.
                const std::size_t dash = text.find('-');
                std::string year = text.substr(0, dash), month;
                if (dash != std::string::npos) month = text.substr(dash + 1);
                if (dash == std::string::npos ||
                    !WholeNumber(kCalendarFirstYear, kCalendarLastYear)(year).empty() ||
                    !WholeNumber(1, 12)(month).empty())
                    return covered + NotText(text);
                return {};
            },
            "YYYY-MM"));
    return [v] {
        // DaysInMonth bounds the loop, so a February prints 28 or 29 lines.
        for (int day = 1; day <= DaysInMonth(v->year, v->month); ++day) {
            const CivilDate d{v->year, v->month, day};
            std::printf("%s\t%d\t%s\t%s\t%s\t%s\n", DateText(d).c_str(), CalendarLunarCode(d),
                        CalendarCellOf(d).text.c_str(), CalendarAnimalText(d).c_str(),
                        CalendarZodiacSign(d).c_str(), CalendarSolarTerm(d).c_str());
        }
        return 0;
    };
}

// The almanac window's entry of a day: the overview line, the nine entry lines, then the
// day's spirit and officer.
Runner DeclareAlmanac(CLI::App& app) {
    auto date = std::make_shared<std::string>();
    app.add_option("YYYY-MM-DD", *date, "the day")->required()->check(DateForm("YYYY-MM-DD"));
    return [date] {
        // DateForm has already ensured two dashes, so a and b are found. The three parts go to
        // AlmanacOf as text.
        const std::size_t a = date->find('-'), b = date->find('-', a + 1);
        const auto entry =
            AlmanacOf(date->substr(0, a), date->substr(a + 1, b - a - 1), date->substr(b + 1));
        // An empty result means the almanac holds no entry for that day.
        if (!entry) throw InputRefused("没有该日的黄历数据!");
        std::printf("%s\n", entry->overview.c_str());
        for (const std::string& line : entry->lines) std::printf("%s\n", line.c_str());
        // Only entries with a ruling line print one, so the output has either one or two lines
        // beyond the entry lines.
        if (!entry->ruling.empty()) std::printf("%s\n", entry->ruling.c_str());
        return 0;
    };
}

namespace {

// A day the form check let through (three parts between dashes) that is no date: refused.
CivilDate DayOfText(const std::string& text) {
    // DateForm accepts text such as "2023-02-30" that has the right shape but names no day.
    // ParseDate then throws, and the error is turned into a refusal that quotes the text.
    try {
        return ParseDate(text);
    } catch (const ConversionError&) {
        throw InputRefused("“" + text + "”不是有效的日期。");
    }
}

}  // namespace

// The good days for an event over a range, or over the ranges of a baby's 满月, 百日 and 周岁:
// one day a line.
Runner DeclareDays(CLI::App& app) {
    struct Values {
        std::string from, to, birth, event;
        std::vector<std::string> zodiac;
    };
    auto v = std::make_shared<Values>();
    // The option pointers are kept so that --birth can exclude both positionals.
    auto* from =
        app.add_option("FROM", v->from, "the first day, YYYY-MM-DD")->check(DateForm("YYYY-MM-DD"));
    auto* to =
        app.add_option("TO", v->to, "the last day, YYYY-MM-DD")->check(DateForm("YYYY-MM-DD"));
    app.add_option("--birth", v->birth, "the baby's birthday: search around 满月, 百日 and 周岁")
        ->check(DateForm("YYYY-MM-DD"))
        ->excludes(from)
        ->excludes(to);
    app.add_option("--event", v->event, "what the day is for, as the almanac's 宜 names it")
        ->required();
    app.add_option("--zodiac", v->zodiac, "animals whose clash (冲) leaves a day out: 鼠 … 猪");
    return [v] {
        // Each --zodiac animal becomes its branch number. FindGoodDays leaves out any day that
        // clashes with one of them.
        std::vector<int> protect;
        for (const std::string& z : v->zodiac) protect.push_back(AnimalBranchOfText(z));
        // Prints every good day between first and last and returns whether there was any, so the
        // caller can report an empty range.
        const auto print = [&](const CivilDate& first, const CivilDate& last) {
            const std::vector<GoodDay> days = FindGoodDays(first, last, v->event, protect);
            for (const GoodDay& day : days) std::printf("%s\n", GoodDayLine(day).c_str());
            return !days.empty();
        };
        if (!v->birth.empty()) {
            bool firstRange = true;
            // Each celebration gets a header. A blank line goes before every header but the first.
            for (const Celebration& c : CelebrationsOf(DayOfText(v->birth))) {
                std::printf("%s【%s】%s，前后%d天\n", firstRange ? "" : "\n", c.name.c_str(),
                            DateText(c.day).c_str(), kCelebrationSpread);
                // A range reaching outside the almanac's first or last day is not searched at all;
                // only the note is printed.
                if (DaysFromCivil(c.from) < DaysFromCivil(FirstAlmanacDay()) ||
                    DaysFromCivil(c.to) > DaysFromCivil(LastAlmanacDay()))
                    std::printf("（黄历只有1901年到2100年的日子）\n");
                else if (!print(c.from, c.to))
                    std::printf("（这几天没有合适的日子）\n");
                firstRange = false;
            }
            return 0;
        }
        // FROM and TO are optional positionals because --birth can replace them, so when --birth
        // is absent their presence is checked here.
        if (v->from.empty() || v->to.empty())
            throw InputRefused("请给出开始和结束日期，或 --birth。");
        print(DayOfText(v->from), DayOfText(v->to));
        return 0;
    };
}

// The boy-or-girl table's answer for the mother's lunar age and the lunar month of conception,
// or for her birthday and the day of conception, with the note that it is folk belief.
Runner DeclareBoyOrGirl(CLI::App& app) {
    struct Values {
        int age = 0, month = 0;
        std::string motherBorn, conceived;
    };
    auto v = std::make_shared<Values>();
    // The pointers to AGE and MONTH let --mother-born exclude them.
    auto* age = app.add_option("AGE", v->age, "the mother's lunar age (虚岁), 18 to 45")
                    ->check(WholeNumber(kFirstTableAge, kLastTableAge));
    auto* month = app.add_option("MONTH", v->month, "the lunar month of conception, 1 to 12")
                      ->check(WholeNumber(1, 12));
    auto* born = app.add_option("--mother-born", v->motherBorn, "the mother's birthday")
                     ->check(DateForm("YYYY-MM-DD"))
                     ->excludes(age)
                     ->excludes(month);
    app.add_option("--conceived", v->conceived, "the day of conception")
        ->check(DateForm("YYYY-MM-DD"))
        ->needs(born);
    // Each of the two options needs the other, so the two dates come together or not at all.
    born->needs(app.get_option("--conceived"));
    return [v] {
        if (!v->motherBorn.empty()) {
            // The dates replace AGE and MONTH with the lunar age and month that ConceptionOf
            // derives from them.
            const Conception c = ConceptionOf(DayOfText(v->motherBorn), DayOfText(v->conceived));
            v->age = c.lunarAge;
            v->month = c.lunarMonth;
        } else if (v->age == 0 || v->month == 0) {
            throw InputRefused("请给出母亲虚岁和受孕农历月份，或 --mother-born 与 --conceived。");
        }
        std::printf("%s\n%s\n", BoyOrGirlLine(v->age, v->month).c_str(), kBoyOrGirlFolkNote);
        return 0;
    };
}

// The poem tree for a search text (all poems without one): dynasty, author and title per line.
Runner DeclarePoems(CLI::App& app) {
    auto search = std::make_shared<std::string>();
    app.add_option("SEARCH", *search, "a text the author or the title holds");
    return [search] {
        // The search is trimmed, so a search of only whitespace lists every poem. The same text
        // filters the dynasties, authors and titles.
        const std::string text = Trim(*search);
        for (const PoemDynasty& d : LoadPoemTree(text))
            for (const PoemAuthor& a : d.authors)
                for (const PoemTitle& t : PoemTitles(a.number, text))
                    std::printf("%s\t%s\t%s\n", d.name.c_str(), a.name.c_str(), t.title.c_str());
        return 0;
    };
}

// A knowledge article by its code, or the built-in introduction without one.
Runner DeclareArticle(CLI::App& app) {
    // std::optional tells an omitted CODE, which shows the introduction, apart from an empty CODE
    // that was given.
    auto code = std::make_shared<std::optional<std::string>>();
    app.add_option("CODE", *code, "the article's code (a1, XM001 …)");
    return [code] {
        if (!*code) {
            std::printf("%s\n", IntroductionArticle().c_str());
            return 0;
        }
        // The trimmed code is looked up, but the refusal quotes the code as it was given.
        const auto article = ArticleContent(Trim(**code));
        if (!article) throw InputRefused("no article '" + **code + "'");
        std::printf("%s\n", article->c_str());
        return 0;
    };
}

// The birthplaces whose names hold a search text (all without one): province, city, county
// (empty for the city itself), longitude and latitude in degrees, time zone.
Runner DeclarePlaces(CLI::App& app) {
    auto search = std::make_shared<std::string>();
    app.add_option("SEARCH", *search, "a text the province, city or county holds");
    return [search] {
        // Longitude and latitude print with six decimals; the other fields print as stored.
        for (const Place& p : FindPlaces(*search))
            std::printf("%s\t%s\t%s\t%.6f\t%.6f\t%s\n", p.province.c_str(), p.city.c_str(),
                        p.county.c_str(), p.longitude, p.latitude, p.zone.c_str());
        return 0;
    };
}

}  // namespace qinghe::cli
