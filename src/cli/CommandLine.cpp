/*
 * Reads and runs qinghe-cli's command line. ReadCommandLine finds the named command in the table
 * that Commands returns, lets the command declare its options on a fresh CLI11 app, and parses the
 * remaining arguments into it. It returns either the command's runner or the text and exit status
 * to print. RunCommandLine prints that text, or refuses a command that reads reference files while
 * they cannot be read, or runs the runner. Help and CLI11's English refusals are reworded, and
 * columns are padded by display width.
 */
#include "cli/CommandLine.h"

#include <cstdio>
#include <stdexcept>

#include "base/Utf8.h"
#include "base/Version.h"
#include "cli/Commands.h"
#include "refdata/ReferenceDb.h"
#include "refdata/Schema.h"

namespace qinghe::cli {
namespace {

// Three forms joined by " | ": a birth given by options, a saved birth named by --baby, or four
// pillars typed directly.
constexpr std::string_view kChartSynopsis =
    "chart --date D --time HH:MM --sex 男/女 [--lunar [--leap]] [--json | --pdf FILE] [--now YEAR] "
    "[--day-starts 0/23] [--place P | --longitude DEG [--tz ZONE]] [--surname S] [--given G] | "
    "chart --baby NAME [--json | --pdf FILE] [--now YEAR] [--surname S] [--given G] | "
    "chart --pillars \"年 月 日 时\" --sex 男/女 [--json | --dates]";
constexpr std::string_view kNameSynopsis =
    "name SURNAME GIVEN --date D --time HH:MM --sex 男/女 [--lunar] [--window] "
    "[--json | --pdf FILE] [--now YEAR] [--day-starts 0/23] [--place P | --longitude DEG "
    "[--tz ZONE]] | name SURNAME GIVEN --baby NAME [--window] [--json | --pdf FILE] [--now YEAR]";

std::string Help() {
    // The full help lists commands in the order of the Commands table and ends with the --version
    // line.
    std::string text = "usage: qinghe-cli COMMAND [ARGS]\n\ncommands:\n";
    // The synopses padded to 44 columns of display width, as a terminal shows them; a longer
    // one has its summary on the next line.
    const auto add = [&](std::string_view left, std::string_view right) {
        // Each line is two spaces, the synopsis, then padding, so every summary starts at column
        // 47. A synopsis 20 wide gets 25 spaces (2+20+25=47). One 44 wide gets a single space. One
        // 45 wide or wider moves the summary to the next line after 47 spaces.
        const int width = DisplayWidth(left);
        const std::string pad = width <= 44 ? std::string(static_cast<std::size_t>(45 - width), ' ')
                                            : "\n" + std::string(47, ' ');
        text += Concat({"  ", left, pad, right, "\n"});
    };
    for (const Command& c : Commands()) add(c.synopsis, c.summary);
    add("--version", "the version and the folder of the reference files in use");
    text +=
        "\n`qinghe-cli COMMAND --help` describes a command's arguments.\n"
        "FILE is a reference file of the program's folder (such as Tgcode.dll) or a path.\n"
        "The reference files are read from $QINGHE_DATA_DIR when it is set, else from the\n"
        "executable's folder when they are there, else from ../share/qinghe beside it.\n";
    return text;
}

// CLI11's help with the left column padded by display width (a Chinese choice takes two
// columns a character), the choices shown without CLI11's type name before them.
class HelpFormatter : public CLI::Formatter {
  public:
    std::string make_option(const CLI::Option* opt, bool positional) const override {
        // Strips CLI11's type name but keeps the space before it, so "--sex TEXT:{男,女}" becomes
        // "--sex {男,女}". Only the first occurrence of each of the two type names is removed.
        std::string left = "  " + make_option_name(opt, positional) + make_option_opts(opt);
        for (const std::string_view type : {" TEXT:", " INT:"})
            if (const std::size_t at = left.find(type); at != std::string::npos)
                left.erase(at + 1, type.size() - 1);
        // Uses the same padding scheme as Help, but against CLI11's column width. A left column
        // that reaches the width puts the description on the next line.
        const int width = DisplayWidth(left), column = static_cast<int>(column_width_);
        const std::string pad = width < column ? std::string(column - width, ' ')
                                               : "\n" + std::string(column_width_, ' ');
        return left + pad + make_option_desc(opt) + "\n";
    }
};

// Gives a command name and message line, then the command's synopsis. Both parse errors and a
// runner's Usage end up in this shape with exit 2.
std::string UsageMessage(const Command& c, const std::string& message) {
    return Concat({"qinghe-cli ", c.name, ": ", Printable(message), "\nusage: qinghe-cli ",
                   c.synopsis, "\n"});
}

// CLI11's refusals, which it words in English, in the program's words; the option and argument
// names stay as typed. A check of our own (a validator's text) is already Chinese.
std::string ParseErrorInChinese(const CLI::ParseError& e) {
    const std::string what = e.what();
    // `after` yields the text following the first mark, or an empty string when the mark is
    // absent. `before` yields the text up to the first mark, or the whole text when it is absent.
    const auto after = [&what](std::string_view mark) {
        const std::size_t at = what.find(mark);
        return at == std::string::npos ? std::string() : what.substr(at + mark.size());
    };
    const auto before = [&what](std::string_view mark) { return what.substr(0, what.find(mark)); };
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
        // "--date: 1 required TEXT missing", "--sex: At Most 1 required but received 2"
        const std::string option = before(":");
        if (what.ends_with(" missing")) return option + " 缺少值";
        if (what.find(": At Most ") != std::string::npos) return option + " 只能给一次";
        return option + " 的值的个数不对";
    }
    if (dynamic_cast<const CLI::RequiredError*>(&e) != nullptr) {
        if (what.find("subcommand") != std::string::npos) return "缺少子命令";
        // A RequiredError matching neither wording falls through the other casts to the final
        // return of CLI11's own text.
        if (what.ends_with(" is required")) return "缺少 " + before(" is required");
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr &&
        what.find(": ") != std::string::npos) {
        // In the order typed: CLI11 read the arguments last first.
        std::vector<std::string> extras;
        // Splits on single spaces and inserts each piece at the front, which reverses the order.
        // For "…: c b", "c" goes in first and "b" then goes before it, giving "b c". This undoes
        // the reversal made before parsing.
        for (std::string rest = after(": "); !rest.empty();) {
            const std::size_t space = rest.find(' ');
            extras.insert(extras.begin(), rest.substr(0, space));
            rest = space == std::string::npos ? std::string() : rest.substr(space + 1);
        }
        std::string said;
        for (const std::string& extra : extras) said += (said.empty() ? "" : " ") + extra;
        return "多余的参数：" + said;
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&e) != nullptr &&
        what.find(" excludes ") != std::string::npos)
        return before(" excludes ") + " 不能与 " + after(" excludes ") + " 同时使用";
    if (dynamic_cast<const CLI::RequiresError*>(&e) != nullptr &&
        what.find(" requires ") != std::string::npos)
        return before(" requires ") + " 须与 " + after(" requires ") + " 一同使用";
    if (dynamic_cast<const CLI::ConversionError*>(&e) != nullptr &&
        what.find(" = ") != std::string::npos) {
        // "Could not convert: --no-filter = maybe"
        const std::string option = after(": ");
        return option.substr(0, option.find(" = ")) + " 的值“" + after(" = ") + "”无法识别";
    }
    // Any other error keeps CLI11's text as it is, including the Chinese text of the program's own
    // validators.
    return what;
}

}  // namespace

const std::vector<Command>& Commands() {
    // Built once on the first call. The Command pointer that ReadCommandLine stores points into
    // this static table and stays valid for the program's life. The fourth field marks commands
    // that RunCommandLine refuses while reference files are unreadable.
    static const std::vector<Command> commands = {
        {"query", "query FILE \"SQL\"",
         "rows of a Jet-dialect SQL text on one reference file (tab-separated, header first)",
         false, DeclareQuery},
        {"strokes", "strokes CHARS",
         "per character: Kangxi strokes, pinyin, five element, traditional form", true,
         DeclareStrokes},
        {"lunar", "lunar FROM [TO]",
         "lunar date of each day: YYYY-MM-DD, lunar year, month, day, leap (0/1)", false,
         DeclareLunar},
        {"solar", "solar YEAR MONTH DAY [--leap]", "Gregorian date of a lunar date", false,
         DeclareSolar},
        {"generate",
         "generate SURNAME [--sex 男/女] [--form 双字名/单字名] [--mode classic/list/idiom/poetry] "
         "[--combo TEXT] [--fixed CHAR --position 第二字/第三字] [--min-score N] "
         "[--elements TEXT | --date D --time HH:MM [--lunar] [--day-starts 0/23] "
         "[--place P | --longitude DEG [--tz ZONE]]] [--limit N] [--page N --seed N] "
         "[--baby NAME] [--poem-file F] [--no-filter] [--zodiac Z] [--order appeal/score]",
         "generated names, one per line, in the order the window shows them; list and idiom "
         "modes: the rows of one page of the grid, tab-separated",
         true, DeclareGenerate},
        {"almanac", "almanac YYYY-MM-DD",
         "the almanac window's overview line and entry lines of a day", true, DeclareAlmanac},
        {"days",
         "days FROM TO --event E [--zodiac Z…] | days --birth YYYY-MM-DD --event E [--zodiac Z…]",
         "the days that suit an event and clash with none of the animals: date, weekday, lunar "
         "date, 黄道/黑道 spirit, officer (建除), clash; with --birth around 满月, 百日 and 周岁",
         true, DeclareDays},
        {"boy-or-girl", "boy-or-girl AGE MONTH | boy-or-girl --mother-born D --conceived D",
         "the folk boy-or-girl table's answer for the mother's lunar age and the lunar month of "
         "conception (folk belief, no science)",
         false, DeclareBoyOrGirl},
        {"calendar", "calendar YYYY-MM",
         "per day of a month: date, lunar code, the text the calendar window shows, animal, star "
         "sign, solar term",
         false, DeclareCalendar},
        {"poems", "poems [SEARCH]",
         "the poem tree for a search text (all poems without one): dynasty, author, title", true,
         DeclarePoems},
        {"article", "article [CODE]",
         "the knowledge article of a code (a1, XM001 …), or the introduction without one", true,
         DeclareArticle},
        {"places", "places [SEARCH]",
         "the birthplaces whose names hold a text (all without one): province, city, county, "
         "longitude, latitude, time zone",
         true, DeclarePlaces},
        {"terms", "terms YEAR", "the 24 solar-term moments of a year (China Standard Time)", false,
         DeclareTerms},
        {"chart", kChartSynopsis, "the chart report of a birth, or the chart as JSON", true,
         DeclareChart},
        {"name", kNameSynopsis, "the name report of the name page or window, or JSON", true,
         DeclareName},
        {"meaning", "meaning NAME…", "per full name, each given character's reading and meaning",
         true, DeclareMeaning},
        {"score",
         "score FILE|--kept --date D --time HH:MM --sex 男/女 [--lunar] [--day-starts 0/23] "
         "[--place P | --longitude DEG [--tz ZONE]] [--csv] | score FILE|--kept --baby NAME "
         "[--csv]",
         "the names of a file side by side: reading, strokes, grids, talents, score, elements "
         "against the birth chart, meaning and source",
         true, DeclareScore},
        {"kept",
         "kept list [--page naming/poetry] [--baby NAME] | kept add NAME… [--page P] "
         "[--score N] [--source TEXT] [--baby NAME] | kept remove NAME… [--baby NAME]",
         "the shortlist (已选名字) the naming and poetry pages share, one for each saved birth",
         false, DeclareKept},
        {"baby",
         "baby list | baby save NAME --date D --time HH:MM --sex 男/女 [options] "
         "[--surname S] | baby rename NAME NEW | baby remove NAME",
         "the saved births (宝宝档案) the windows switch between, and --baby NAME reads", true,
         DeclareBaby},
    };
    return commands;
}

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // No arguments at all is a usage error: the help goes to stderr with status 2. By contrast,
    // --help prints it to stdout with status 0.
    if (args.empty()) {
        line.err = Help();
        line.status = 2;
        return line;
    }
    const std::string& name = args[0];
    // A bare "help" is the general help; "help COMMAND" falls through to the command's own help
    // below.
    if (name == "--help" || name == "-h" || (name == "help" && args.size() == 1)) {
        line.out = Help();
        return line;
    }
    if (name == "--version") {
        line.out =
            Concat({"qinghe-cli ", ProgramVersion(), "\nreference files: ", ProgramFolder(), "\n"});
        return line;
    }
    // `help COMMAND` is `COMMAND --help`.
    const bool help = name == "help";
    if (help && args.size() > 2) {
        line.err = "qinghe-cli help: help 只接受一个命令\nusage: qinghe-cli help COMMAND\n";
        line.status = 2;
        return line;
    }
    // For "help COMMAND" the command is parsed with just "--help", so CLI11 throws CallForHelp and
    // the command's help is printed.
    const std::string_view commandName = help ? args[1] : name;
    const std::vector<std::string> rest =
        help ? std::vector<std::string>{"--help"}
             : std::vector<std::string>(args.begin() + 1, args.end());
    for (const Command& c : Commands()) {
        if (c.name != commandName) continue;
        line.command = &c;
        // A new app is made for each reading. The declare function binds options to values that
        // the returned runner captures, so the runner is used after this app is gone.
        CLI::App app(std::string(c.summary), Concat({"qinghe-cli ", c.name}));
        app.formatter(std::make_shared<HelpFormatter>());
        Runner run = c.declare(app);
        try {
            // CLI11 takes the arguments last first.
            app.parse(std::vector<std::string>(rest.rbegin(), rest.rend()));
            // The runner is kept only when parsing succeeded. Otherwise run stays empty and
            // RunCommandLine just prints out and err.
            line.run = std::move(run);
        } catch (const CLI::CallForHelp&) {
            // Help asked for is printed on stdout with status 0, not treated as an error.
            line.out = app.help();
        } catch (const CLI::ParseError& e) {
            line.err = UsageMessage(c, ParseErrorInChinese(e));
            line.status = 2;
        }
        return line;
    }
    // An unknown command is named, followed by the full help, with status 2.
    line.err =
        Concat({"qinghe-cli: 没有“", Printable(std::string(commandName)), "”这个命令\n\n", Help()});
    line.status = 2;
    return line;
}

int RunCommandLine(const std::vector<std::string>& args) {
    const CommandLine line = ReadCommandLine(args);
    // Nothing to run: out and err are both printed (for the cases above, at most one is
    // non-empty), and the status is returned as ReadCommandLine set it.
    if (!line.run) {
        std::fputs(line.out.c_str(), stdout);
        std::fputs(line.err.c_str(), stderr);
        return line.status;
    }
    if (line.command->readsReferenceFiles) {
        // Checked before the runner starts, so a command flagged as reading reference files never
        // produces a partial answer. It exits 1 with the message instead.
        if (const std::string unreadable = UnreadableReferenceFilesMessage(); !unreadable.empty()) {
            std::fprintf(stderr, "%s\n", unreadable.c_str());
            return 1;
        }
    }
    try {
        return line.run();
    } catch (const Usage& u) {
        // A Usage thrown while running, such as options that do not go together, gets the same
        // message and synopsis as a parse error, and exit 2.
        std::fputs(UsageMessage(*line.command, u.message).c_str(), stderr);
        return 2;
    } catch (const std::runtime_error& e) {
        // Refused input, unreadable data and engine errors; a logic error is a fault of the
        // program and is not turned into a message.
        std::fprintf(stderr, "%s\n", Printable(e.what()).c_str());
        return 1;
    }
}

}  // namespace qinghe::cli
