// qinghe-cli: the reports, look-ups and generators of the program from a terminal.
// UTF-8 with LF line ends on stdout; exit 0 on success, 1 with the message on stderr when
// an input is refused, 2 on usage errors.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "base/Version.h"
#include "calendar/Almanac.h"
#include "calendar/DateCn.h"
#include "calendar/LunarCalendar.h"
#include "calendar/SolarAstronomy.h"
#include "calendar/SolarTerms.h"
#include "cli/ChartCommand.h"
#include "cli/NameCommand.h"
#include "generation/ClassicGeneration.h"
#include "generation/ListGeneration.h"
#include "generation/PoetryGeneration.h"
#include "numerology/CharacterLookup.h"
#include "refdata/Articles.h"
#include "refdata/ReferenceDb.h"
#include "refdata/Schema.h"

namespace {

using Args = std::vector<std::string>;

struct UsageError {
    std::string message;
};

struct Command {
    std::string_view name;
    std::string_view synopsis;
    std::string_view summary;
    std::function<int(const Args&)> run;
    // Refused with the window's message while a reference file is missing or damaged, rather
    // than answering from what is left (0 strokes, a chart from the mean year).
    bool readsReferenceFiles = false;
};

int Query(const Args& args) {
    if (args.size() != 2) throw UsageError{"query needs FILE and SQL"};
    qinghe::RefQuery q(args[0], args[1]);
    std::string line;
    for (int c = 0; c < q.FieldCount(); ++c)
        line += qinghe::Concat({c ? "\t" : "", q.FieldName(c)});
    std::printf("%s\n", line.c_str());
    for (q.First(); !q.Eof(); q.Next()) {
        line.clear();
        for (int c = 0; c < q.FieldCount(); ++c)
            line += qinghe::Concat({c ? "\t" : "", q.AsText(c)});
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

int Strokes(const Args& args) {
    if (args.size() != 1) throw UsageError{"strokes needs one text of characters"};
    for (const std::string& c : qinghe::Utf8Chars(args[0])) {
        if (qinghe::Trim(c).empty()) continue;
        std::printf("%s\t%d\t%s\t%s\t%s\n", c.c_str(), qinghe::StrokeCount(c),
                    qinghe::PinyinOf(c).c_str(), qinghe::CharElement(c).c_str(),
                    qinghe::TraditionalOf(c).c_str());
    }
    return 0;
}

int IntegerArg(const std::string& text, const char* what) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError{std::string(what) + " must be a whole number: '" + text + "'"};
    return value;
}

// A surname the generators can use, or the reason it cannot be, refused with exit 1.
void CheckSurname(const std::string& surname, bool strokesNeeded) {
    if (const std::string why = qinghe::SurnameRefusal(surname, strokesNeeded); !why.empty())
        throw qinghe::InputRefused(why);
}

// Scores run from 0 to 100.
int MinScoreArg(const std::string& text) {
    const int min = IntegerArg(text, "--min-score");
    if (min < 0 || min > 100) throw UsageError{"--min-score is a score from 0 to 100"};
    return min;
}

int Lunar(const Args& args) {
    if (args.empty() || args.size() > 2) throw UsageError{"lunar needs FROM and optionally TO"};
    const int from = qinghe::DaysFromCivil(qinghe::ParseDate(args[0]));
    const int to = args.size() == 2 ? qinghe::DaysFromCivil(qinghe::ParseDate(args[1])) : from;
    if (to < from) throw UsageError{"TO lies before FROM"};
    for (int day = from; day <= to; ++day) {
        const qinghe::LunarDate d = qinghe::SolarToLunarDays(day);
        std::printf("%s\t%d\t%d\t%d\t%d\n", qinghe::DateText(qinghe::CivilFromDays(day)).c_str(),
                    d.Year, d.Month, d.Day, d.IsLeap ? 1 : 0);
    }
    return 0;
}

int Solar(const Args& args) {
    if (args.size() < 3 || args.size() > 4 || (args.size() == 4 && args[3] != "--leap"))
        throw UsageError{"solar needs YEAR MONTH DAY and optionally --leap"};
    const qinghe::LunarDate d{IntegerArg(args[0], "YEAR"), IntegerArg(args[1], "MONTH"),
                              IntegerArg(args[2], "DAY"), args.size() == 4};
    if (!qinghe::IsValidLunarDate(d))
        throw qinghe::InputRefused("lunar date " + args[0] + "-" + args[1] + "-" + args[2] +
                                   (d.IsLeap ? " (leap month)" : "") +
                                   " does not exist (lunar years 1901-2099)");
    std::printf("%s\n", qinghe::DateText(qinghe::LunarToSolar(d)).c_str());
    return 0;
}

int Terms(const Args& args) {
    if (args.size() != 1) throw UsageError{"terms needs YEAR"};
    const int year = IntegerArg(args[0], "YEAR");
    if (year < 1000 || year > 3000)
        throw qinghe::InputRefused("solar terms are computed for the years 1000-3000");
    for (int n = 0; n < 24; ++n) {
        const qinghe::Moment m =
            qinghe::RoundedToSecond(qinghe::astro::ExactSolarTermMoment(year, n));
        std::printf("%d\t%s\t%s\n", n, std::string(qinghe::SolarTermName(n)).c_str(),
                    qinghe::MomentText(m).c_str());
    }
    return 0;
}

// --name value options and --flag switches after the positional arguments.
struct Options {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> named;
    std::vector<std::string> flags;
    const std::string* Get(std::string_view name) const {
        for (const auto& [k, v] : named)
            if (k == name) return &v;
        return nullptr;
    }
    bool Has(std::string_view flag) const {
        return std::find(flags.begin(), flags.end(), flag) != flags.end();
    }
};

Options ParseOptions(const Args& args, std::initializer_list<std::string_view> known,
                     std::initializer_list<std::string_view> switches = {}) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) != 0) {
            o.positional.push_back(args[i]);
            continue;
        }
        if (std::find(switches.begin(), switches.end(), args[i]) != switches.end()) {
            o.flags.push_back(args[i]);
            continue;
        }
        if (std::find(known.begin(), known.end(), args[i]) == known.end())
            throw UsageError{"unknown option " + args[i]};
        if (i + 1 >= args.size()) throw UsageError{args[i] + " needs a value"};
        o.named.emplace_back(args[i], args[i + 1]);
        ++i;
    }
    return o;
}

// The options every mode shares: sex, the given-name form and (but for poetry) a fixed
// character.
template <typename Settings>
void ReadNameForm(const Options& o, Settings& s) {
    const std::string* sex = o.Get("--sex");
    if (sex && *sex != "男" && *sex != "女") throw UsageError{"--sex is 男 or 女"};
    s.boy = !sex || *sex == "男";
    const std::string* form = o.Get("--form");
    if (form && *form != "双字名" && *form != "单字名")
        throw UsageError{"--form is 双字名 or 单字名"};
    s.twoCharGiven = !form || *form == "双字名";
    if constexpr (requires { s.fixedChar; }) {
        if (const std::string* fixed = o.Get("--fixed")) s.fixedChar = qinghe::Trim(*fixed);
        if (const std::string* position = o.Get("--position")) {
            if (*position != "第二字" && *position != "第三字")
                throw UsageError{"--position is 第二字 or 第三字"};
            s.fixedFirst = *position == "第二字";
        }
    }
}

// One page of a list or idiom run, as the grid shows it: the nine columns tab-separated.
// The page is drawn with the generator seeded by --seed (default 1), pages 1 to N in turn.
int GenerateList(const Options& o, bool idiom) {
    qinghe::ListSettings s;
    s.mode = idiom ? qinghe::ListMode::Idiom : qinghe::ListMode::List;
    s.surnameText = o.positional[0];
    CheckSurname(s.surnameText, /*strokesNeeded=*/false);
    ReadNameForm(o, s);
    // As the page: a fixed character unticks the minimum score, --min-score sets it.
    s.scoreFloorFromBox = s.fixedChar.empty() || o.Get("--min-score");
    if (const std::string* min = o.Get("--min-score")) {
        MinScoreArg(*min);
        s.minScoreText = *min;
    }
    if (const std::string* chosen = o.Get("--combo");
        chosen && qinghe::Trim(*chosen) != qinghe::kAutomaticCombo)
        s.chosen = qinghe::ParseStrokeCombo(qinghe::Trim(*chosen), s.twoCharGiven);
    if (const std::string* elements = o.Get("--elements")) {
        std::string favoured = *elements;
        s.elements =
            qinghe::PrepareListElements(favoured, qinghe::Trim(s.surnameText), s.fixedChar);
    }
    s.filterNames = !o.Has("--no-filter");
    if (idiom) s.idioms = qinghe::LoadIdiomList();
    const int page = o.Get("--page") ? IntegerArg(*o.Get("--page"), "--page") : 1;
    const int seed = o.Get("--seed") ? IntegerArg(*o.Get("--seed"), "--seed") : 1;
    if (page < 1) throw UsageError{"--page counts from 1"};

    auto result = qinghe::RunListGeneration(s);
    if (!result) throw qinghe::InputRefused(qinghe::SurnameRefusal(s.surnameText, false));
    if (result->Run().ResultCount == 0) {
        std::fprintf(stderr,
                     "没有符合要求的名字，请放宽限制条件(如：最低分数、固定文字、更换模式等)。\n");
        return 1;
    }
    const qinghe::ListRun& run = result->Run();
    const int pages = (run.ResultCount + run.GridPageSize - 1) / run.GridPageSize;
    if (page > pages)
        throw qinghe::InputRefused("只有 " + std::to_string(pages) + " 页名字，没有第 " +
                                   std::to_string(page) + " 页。");
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::vector<qinghe::GridRow> rows;
    for (int p = 1; p <= page; ++p) rows = result->NextPage(random);
    for (const qinghe::GridRow& row : rows) {
        std::string line;
        for (const std::string& cell : row.cells) line += (line.empty() ? "" : "\t") + cell;
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

// --limit N: at most N names (0: none); all without it (-1).
int LimitArg(const Options& o) {
    const std::string* text = o.Get("--limit");
    if (!text) return -1;
    const int limit = IntegerArg(*text, "--limit");
    if (limit < 0) throw UsageError{"--limit counts names from 0"};
    return limit;
}

// The text of a poem file: UTF-8 text, refused with a message when it is a folder, cannot be
// read, or holds NUL bytes or bytes that are not UTF-8 (a binary file).
std::string PoemFileText(const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw qinghe::InputRefused("诗词文件 " + file + " 是一个文件夹，请选择文本文件。");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw qinghe::InputRefused("无法读取诗词文件 " + file + "。");
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    bool utf8 = text.find('\0') == std::string::npos;
    for (std::size_t i = 0; utf8 && i < text.size();) {
        const std::size_t at = i;
        utf8 = qinghe::DecodeUtf8(text, i) != 0xFFFD || text.compare(at, 3, "\uFFFD") == 0;
    }
    if (!utf8) throw qinghe::InputRefused("诗词文件 " + file + " 不是 UTF-8 文本。");
    return text;
}

// Names from the characters of a text, as the poetry page lists them: "李白云(82分)", lowest
// score first.
int GeneratePoetry(const Options& o) {
    const std::string* file = o.Get("--poem-file");
    if (!file) throw UsageError{"--mode poetry needs --poem-file F"};
    const std::string text = PoemFileText(*file);
    qinghe::PoetrySettings s;
    s.surname = qinghe::Trim(o.positional[0]);
    if (s.surname.empty()) {
        std::fprintf(stderr, "姓不能为空!\n");
        return 1;
    }
    s.text = text;
    if (qinghe::Trim(s.text).empty()) {
        std::fprintf(stderr, "没有选择诗词，请查看已选诗词!\n");
        return 1;
    }
    ReadNameForm(o, s);
    if (const std::string* elements = o.Get("--elements")) {
        std::string favoured = *elements;
        s.elements = qinghe::PrepareElements(favoured, s.surname);
    }
    s.filterNames = !o.Has("--no-filter");
    const int limit = LimitArg(o);
    if (limit == 0) return 0;
    std::atomic<bool> flag{true};
    int printed = 0;
    const int found = qinghe::RunPoetryGeneration(s, flag, [&](const qinghe::GeneratedName& n) {
        std::printf("%s\n", n.Text().c_str());
        if (++printed == limit) flag = false;
    });
    if (found == 0 && limit != 0) {
        std::fprintf(stderr,
                     "提示：起名要符合多个条件，请添加更多诗词或文字内容方可起出更多名字！\n");
        return 1;
    }
    return 0;
}

// The poem tree for a search text (all poems without one): dynasty, author and title per line.
int Poems(const Args& args) {
    if (args.size() > 1) throw UsageError{"poems takes at most one SEARCH text"};
    const std::string search = args.empty() ? std::string() : qinghe::Trim(args[0]);
    for (const qinghe::PoemDynasty& d : qinghe::LoadPoemTree(search))
        for (const qinghe::PoemAuthor& a : d.authors)
            for (const qinghe::PoemTitle& t : qinghe::PoemTitles(a.number, search))
                std::printf("%s\t%s\t%s\n", d.name.c_str(), a.name.c_str(), t.title.c_str());
    return 0;
}

int Generate(const Args& args) {
    const Options o =
        ParseOptions(args,
                     {"--sex", "--form", "--mode", "--combo", "--fixed", "--position",
                      "--min-score", "--elements", "--limit", "--page", "--seed", "--poem-file"},
                     {"--no-filter"});
    if (o.positional.size() != 1) throw UsageError{"generate needs SURNAME"};
    const std::string* mode = o.Get("--mode");
    if (mode && *mode != "classic" && *mode != "list" && *mode != "idiom" && *mode != "poetry")
        throw UsageError{"--mode is classic, list, idiom or poetry"};
    if (mode && *mode == "poetry") return GeneratePoetry(o);
    if (o.Get("--poem-file")) throw UsageError{"--poem-file is for --mode poetry"};
    if (mode && *mode != "classic") return GenerateList(o, *mode == "idiom");
    qinghe::ClassicSettings s;
    s.surname = qinghe::Trim(o.positional[0]);
    if (s.surname.empty()) throw UsageError{"SURNAME is empty"};
    CheckSurname(s.surname, /*strokesNeeded=*/true);
    ReadNameForm(o, s);
    qinghe::ComboOptions combo{s.surname, s.twoCharGiven, s.fixedChar, s.fixedFirst, 70};
    if (const std::string* min = o.Get("--min-score")) combo.minScore = MinScoreArg(*min);
    int nameKind = 0;
    s.combos =
        qinghe::LoadStrokeCombos(combo, nameKind).value_or(std::vector<qinghe::StrokeCombo>{});
    if (const std::string* chosen = o.Get("--combo");
        chosen && qinghe::Trim(*chosen) != qinghe::kAutomaticCombo) {
        s.automatic = false;
        s.chosen = qinghe::ParseStrokeCombo(qinghe::Trim(*chosen), s.twoCharGiven);
        if (!s.chosen)
            throw qinghe::InputRefused("笔画组合“" + qinghe::Trim(*chosen) +
                                       "”无法识别，应写作组合列表里的样子，如 11|10-14(95分)。");
    }
    s.copyHighScores = false;
    s.filterNames = !o.Has("--no-filter");
    if (const std::string* elements = o.Get("--elements")) {
        std::string favoured = *elements;
        s.elements = qinghe::PrepareElements(favoured, s.surname);
    }
    const int limit = LimitArg(o);
    std::atomic<bool> flag{limit != 0};
    int printed = 0;
    qinghe::ClassicSink sink;
    sink.name = [&](const qinghe::GeneratedName& name) {
        if (!flag.load()) return;
        std::printf("%s\n", name.Text().c_str());
        if (++printed == limit) flag = false;
    };
    qinghe::RunClassicGeneration(s, flag, sink);
    return 0;
}

// The calendar window's annotations of each day of a month: date, lunar code, the text under
// the day number, the year's animal, the star sign and the solar term.
int Calendar(const Args& args) {
    if (args.size() != 1) throw UsageError{"calendar needs YYYY-MM"};
    const std::string& text = args[0];
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) throw UsageError{"calendar needs YYYY-MM"};
    const int year = IntegerArg(text.substr(0, dash), "YYYY");
    const int month = IntegerArg(text.substr(dash + 1), "MM");
    if (month < 1 || month > 12 || year < qinghe::kCalendarFirstYear ||
        year > qinghe::kCalendarLastYear)
        throw UsageError{"the calendar covers the months 1901-01 to 2050-12"};
    for (int day = 1; day <= qinghe::DaysInMonth(year, month); ++day) {
        const qinghe::CivilDate d{year, month, day};
        std::printf("%s\t%d\t%s\t%s\t%s\t%s\n", qinghe::DateText(d).c_str(),
                    qinghe::CalendarLunarCode(d), qinghe::CalendarCellOf(d).text.c_str(),
                    qinghe::CalendarAnimalText(d).c_str(), qinghe::CalendarZodiacSign(d).c_str(),
                    qinghe::CalendarSolarTerm(d).c_str());
    }
    return 0;
}

// The almanac window's entry of a day: the overview line, then the nine entry lines.
int Almanac(const Args& args) {
    if (args.size() != 1) throw UsageError{"almanac needs YYYY-MM-DD"};
    const std::string& date = args[0];
    const std::size_t a = date.find('-'), b = date.find('-', a == std::string::npos ? 0 : a + 1);
    if (a == std::string::npos || b == std::string::npos)
        throw UsageError{"almanac needs YYYY-MM-DD"};
    const auto entry =
        qinghe::AlmanacOf(date.substr(0, a), date.substr(a + 1, b - a - 1), date.substr(b + 1));
    if (!entry) {
        std::fprintf(stderr, "没有该日的黄历数据!\n");
        return 1;
    }
    std::printf("%s\n", entry->overview.c_str());
    for (const std::string& line : entry->lines) std::printf("%s\n", line.c_str());
    return 0;
}

// A knowledge article by its code, or the built-in introduction without one.
int Article(const Args& args) {
    if (args.size() > 1) throw UsageError{"article takes at most one CODE"};
    if (args.empty()) {
        std::printf("%s\n", qinghe::IntroductionArticle().c_str());
        return 0;
    }
    const auto article = qinghe::ArticleContent(qinghe::Trim(args[0]));
    if (!article) throw qinghe::InputRefused("no article '" + args[0] + "'");
    std::printf("%s\n", article->c_str());
    return 0;
}

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"query", "query FILE \"SQL\"",
         "rows of a Jet-dialect SQL text on one reference file (tab-separated, header first)",
         Query},
        {"strokes", "strokes CHARS",
         "per character: Kangxi strokes, pinyin, five element, traditional form", Strokes, true},
        {"lunar", "lunar FROM [TO]",
         "lunar date of each day: YYYY-MM-DD, lunar year, month, day, leap (0/1)", Lunar},
        {"solar", "solar YEAR MONTH DAY [--leap]", "Gregorian date of a lunar date", Solar},
        {"generate",
         "generate SURNAME [--sex 男/女] [--form 双字名/单字名] [--mode classic/list/idiom/poetry] "
         "[--combo TEXT] [--fixed CHAR --position 第二字/第三字] [--min-score N] "
         "[--elements TEXT] [--limit N] [--page N --seed N] [--poem-file F] [--no-filter]",
         "generated names, one per line, in the order the window shows them; list and idiom "
         "modes: the rows of one page of the grid, tab-separated",
         Generate, true},
        {"almanac", "almanac YYYY-MM-DD",
         "the almanac window's overview line and entry lines of a day", Almanac, true},
        {"calendar", "calendar YYYY-MM",
         "per day of a month: date, lunar code, the text the calendar window shows, animal, star "
         "sign, solar term",
         Calendar},
        {"poems", "poems [SEARCH]",
         "the poem tree for a search text (all poems without one): dynasty, author, title", Poems,
         true},
        {"article", "article [CODE]",
         "the knowledge article of a code (a1, XM001 …), or the introduction without one", Article,
         true},
        {"terms", "terms YEAR", "the 24 solar-term moments of a year (China Standard Time)", Terms},
        {"chart", qinghe::cli::kChartSynopsis, "the chart report of a birth, or the chart as JSON",
         qinghe::cli::ChartCommand, true},
        {"name", qinghe::cli::kNameSynopsis, "the name report of the name page or window, or JSON",
         qinghe::cli::NameCommand, true},
    };
    return commands;
}

void PrintHelp(std::FILE* out) {
    std::fprintf(out, "usage: qinghe-cli COMMAND [ARGS]\n\ncommands:\n");
    for (const Command& c : Commands())
        std::fprintf(out, "  %-44s %s\n", std::string(c.synopsis).c_str(),
                     std::string(c.summary).c_str());
    std::fprintf(out, "  %-44s %s\n", "--version",
                 "the version and the folder of the reference files in use");
    std::fprintf(out,
                 "\nFILE is a reference file of the program's folder (such as Tgcode.dll) or a "
                 "path.\nThe reference files are read from $QINGHE_DATA_DIR when it is set, else "
                 "from the\nexecutable's folder when they are there, else from ../share/qinghe "
                 "beside it.\n");
}

int Run(int argc, char** argv) {
    if (argc < 2) {
        PrintHelp(stderr);
        return 2;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(stdout);
        return 0;
    }
    if (name == "--version") {
        std::printf("qinghe-cli %s\nreference files: %s\n",
                    std::string(qinghe::ProgramVersion()).c_str(), qinghe::ProgramFolder().c_str());
        return 0;
    }
    for (const Command& c : Commands()) {
        if (c.name != name) continue;
        if (c.readsReferenceFiles) {
            if (const std::string unreadable = qinghe::UnreadableReferenceFilesMessage();
                !unreadable.empty()) {
                std::fprintf(stderr, "%s\n", unreadable.c_str());
                return 1;
            }
        }
        try {
            return c.run(Args(argv + 2, argv + argc));
        } catch (const UsageError& e) {
            std::fprintf(stderr, "qinghe-cli %s: %s\nusage: qinghe-cli %s\n",
                         std::string(name).c_str(), qinghe::Printable(e.message).c_str(),
                         std::string(c.synopsis).c_str());
            return 2;
        } catch (const std::runtime_error& e) {
            // Refused input, unreadable data and engine errors; a logic error is a fault of
            // the program and is not turned into a message.
            std::fprintf(stderr, "%s\n", qinghe::Printable(e.what()).c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "qinghe-cli: unknown command '%s'\n\n",
                 qinghe::Printable(argv[1]).c_str());
    PrintHelp(stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
    // Output that could not be written (a full disk, a closed pipe) is a failure, not a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "qinghe-cli: cannot write the output: %s\n", std::strerror(errno));
        return status == 0 ? 1 : status;
    }
    return status;
}
