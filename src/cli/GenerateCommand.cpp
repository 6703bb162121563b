// qinghe-cli generate: names as the naming and poetry pages make them. Classic mode prints
// names one per line in the order the memo shows them; list and idiom modes print the rows of
// one page of the grid (nine tab-separated cells, and in idiom mode the idiom the name comes
// from), pages 1 to N in turn; poetry mode prints the poetry page's list. By appeal (the default)
// every mode gives the best score first and within it the most appealing names; with --order score
// classic mode walks its bands, list and idiom modes draw pages with the generator seeded by
// --seed, and poetry mode lists the lowest score first.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "calendar/Sexagenary.h"
#include "chart/DayMaster.h"
#include "cli/Commands.h"
#include "generation/ClassicGeneration.h"
#include "generation/ListGeneration.h"
#include "generation/PoetryGeneration.h"
#include "numerology/CharacterLookup.h"

namespace qinghe::cli {
namespace {

struct GenerateValues {
    std::string surname;
    std::string sex = "男", form = "双字名", mode = "classic";
    std::string fixed, position = "第二字", elements, order = "appeal";
    std::optional<std::string> combo, poemFile;
    std::optional<int> minScore, limit;
    int page = 1, seed = 1;
    bool noFilter = false;
    std::optional<std::string> zodiac;  // leave out the characters the animal's rules shun
    BirthOptions birth;                 // with --date: the favoured elements of the birth's chart
};

// A surname the generators can use, or the reason it cannot be, refused with exit 1.
void CheckSurname(const std::string& surname, bool strokesNeeded) {
    if (const std::string why = SurnameRefusal(surname, strokesNeeded); !why.empty())
        throw InputRefused(why);
}

// The options every mode shares: sex, the given-name form and (but for poetry) a fixed
// character, which must have its strokes in the dictionary.
template <typename Settings>
void ReadNameForm(const GenerateValues& v, Settings& s) {
    s.boy = v.sex == "男";
    s.twoCharGiven = v.form == "双字名";
    if constexpr (requires { s.fixedChar; }) {
        s.fixedChar = v.fixed;
        s.fixedFirst = v.position == "第二字";
        if (!s.fixedChar.empty() && StrokeCount(s.fixedChar) == 0)
            throw InputRefused("字库里没有“" + s.fixedChar + "”的笔画，无法按笔画起名!");
    }
}

constexpr const char* kNoNames =
    "没有符合要求的名字，请放宽限制条件(如：最低分数、固定文字、更换模式等)。";

int GenerateList(const GenerateValues& v, bool idiom) {
    ListSettings s;
    s.mode = idiom ? ListMode::Idiom : ListMode::List;
    s.surname = v.surname;
    CheckSurname(s.surname, /*strokesNeeded=*/false);
    ReadNameForm(v, s);
    // As the page: a fixed character unticks the minimum score, --min-score sets it.
    s.scoreFloorFromBox = s.fixedChar.empty() || v.minScore;
    if (v.minScore) s.minScore = *v.minScore;
    if (v.combo && Trim(*v.combo) != kAutomaticCombo)
        s.chosen = ParseStrokeCombo(Trim(*v.combo), s.twoCharGiven);
    if (!v.elements.empty()) {
        std::string favoured = v.elements;
        s.elements = PrepareListElements(favoured, s.surname, s.fixedChar);
    }
    s.filterNames = !v.noFilter;
    s.shunZodiac = v.zodiac ? AnimalNumber(*v.zodiac) : -1;
    s.byAppeal = v.order == "appeal";

    auto result = RunListGeneration(s);
    if (!result) throw InputRefused(SurnameRefusal(s.surname, false));
    if (result->Run().ResultCount == 0) throw InputRefused(kNoNames);
    const ListRun& run = result->Run();
    const int pages = (run.ResultCount + run.GridPageSize - 1) / run.GridPageSize;
    if (v.page > pages)
        throw InputRefused("只有 " + std::to_string(pages) + " 页名字，没有第 " +
                           std::to_string(v.page) + " 页。");
    std::mt19937 random(static_cast<std::mt19937::result_type>(v.seed));
    std::vector<GridRow> rows;
    for (int p = 1; p <= v.page; ++p) rows = result->NextPage(random);
    for (const GridRow& row : rows) {
        std::string line;
        for (const std::string& cell : row.cells) line += (line.empty() ? "" : "\t") + cell;
        if (idiom) line += "\t" + row.idiom;  // the idiom the name comes from
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

// Names from the characters of a text, as the poetry page lists them: "李白云(82分)", lowest
// score first.
int GeneratePoetry(const GenerateValues& v) {
    PoetrySettings s;
    s.text = TextFileOf(*v.poemFile, "诗词文件", kPoemFileLimit);
    s.surname = Trim(v.surname);
    if (s.surname.empty()) throw InputRefused("姓不能为空!");
    if (Trim(s.text).empty()) throw InputRefused("没有选择诗词，请查看已选诗词!");
    ReadNameForm(v, s);
    if (!v.elements.empty()) {
        std::string favoured = v.elements;
        s.elements = PrepareElements(favoured, s.surname);
    }
    s.filterNames = !v.noFilter;
    s.byAppeal = v.order == "appeal";
    const int limit = v.limit.value_or(-1);
    if (limit == 0) return 0;
    std::atomic<bool> flag{true};
    int printed = 0;
    const int found = RunPoetryGeneration(s, flag, [&](const GeneratedName& n) {
        std::printf("%s\n", n.Text().c_str());
        if (++printed == limit) flag = false;
    });
    if (found == 0) {
        const std::string ruledOut = PoemWordsRuledOut(s);
        throw InputRefused(!ruledOut.empty() ? ruledOut : std::string(kFewPoemNames));
    }
    return 0;
}

int GenerateClassic(const GenerateValues& v) {
    ClassicSettings s;
    s.surname = Trim(v.surname);
    if (s.surname.empty()) throw Usage{"SURNAME 不能为空"};
    CheckSurname(s.surname, /*strokesNeeded=*/true);
    ReadNameForm(v, s);
    ComboOptions combo{s.surname, s.twoCharGiven, s.fixedChar, s.fixedFirst, 70};
    if (v.minScore) combo.minScore = *v.minScore;
    int nameKind = 0;
    s.combos = LoadStrokeCombos(combo, nameKind).value_or(std::vector<StrokeCombo>{});
    if (v.combo && Trim(*v.combo) != kAutomaticCombo) {
        s.automatic = false;
        s.chosen = ParseStrokeCombo(Trim(*v.combo), s.twoCharGiven);
        if (!s.chosen)
            throw InputRefused("笔画组合“" + Trim(*v.combo) +
                               "”无法识别，应写作组合列表里的样子，如 11|10-14(95分)。");
    }
    s.copyHighScores = false;
    s.filterNames = !v.noFilter;
    s.shunZodiac = v.zodiac ? AnimalNumber(*v.zodiac) : -1;
    s.byAppeal = v.order == "appeal";
    if (!v.elements.empty()) {
        std::string favoured = v.elements;
        s.elements = PrepareElements(favoured, s.surname);
    }
    const int limit = v.limit.value_or(-1);
    std::atomic<bool> flag{limit != 0};
    int printed = 0;
    ClassicSink sink;
    sink.name = [&](const GeneratedName& name) {
        if (!flag.load()) return;
        std::printf("%s%s\n", name.Text().c_str(), name.starred ? "★" : "");
        if (++printed == limit) flag = false;
    };
    RunClassicGeneration(s, flag, sink);
    if (printed == 0 && limit != 0) throw InputRefused(kNoNames);
    return 0;
}

}  // namespace

Runner DeclareGenerate(CLI::App& app) {
    auto v = std::make_shared<GenerateValues>();
    app.add_option("SURNAME", v->surname, "the surname")->required();
    app.add_option("--sex", v->sex, "the child's sex (default 男)")->check(OneOf({"男", "女"}));
    app.add_option("--form", v->form, "one or two given characters (default 双字名)")
        ->check(OneOf({"双字名", "单字名"}));
    app.add_option("--mode", v->mode, "the kind of run (default classic)")
        ->check(OneOf({"classic", "list", "idiom", "poetry"}));
    app.add_option("--combo", v->combo,
                   "a stroke combination as the list shows it, such as 11|10-14(95分)");
    app.add_option("--fixed", v->fixed, "a given-name character every name keeps")
        ->transform(OneCharacter());
    app.add_option("--position", v->position, "where the fixed character stands (default 第二字)")
        ->check(OneOf({"第二字", "第三字"}));
    app.add_option("--min-score", v->minScore, "the lowest score of a combination (default 70)")
        ->check(WholeNumber(0, 100));
    CLI::Option* dateOption = v->birth.DeclareMoment(app, false);
    app.get_option("--sex")->excludes(app.get_option("--baby"));
    app.add_option("--elements", v->elements, "the favoured five elements, such as 木火")
        ->check(FiveElements())
        ->excludes(dateOption)
        ->excludes(app.get_option("--baby"));
    app.add_option("--limit", v->limit, "at most this many names (default: all)")
        ->check(WholeNumber(0, INT_MAX));
    app.add_option("--page", v->page, "list and idiom modes: the page of the grid (default 1)")
        ->check(WholeNumber(1, INT_MAX));
    app.add_option("--seed", v->seed, "list and idiom modes: the generator's seed (default 1)")
        ->check(WholeNumber(INT_MIN, INT_MAX));
    app.add_option("--poem-file", v->poemFile, "poetry mode: a UTF-8 text of the chosen poems");
    app.add_flag("--no-filter", v->noFilter, "keep names the name filter would drop");
    app.add_option("--zodiac", v->zodiac,
                   "leave out the characters the zodiac's folk rules (生肖姓名学) call bad for "
                   "this animal, 鼠 … 猪")
        ->check(OneOf({"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"}));
    app.add_option("--order", v->order,
                   "appeal: within each score the names parents would choose first (default); "
                   "score: the score's order alone, as the query gives it")
        ->check(OneOf({"appeal", "score"}));
    // An option the mode does not read is refused rather than ignored.
    app.parse_complete_callback([&app, v] {
        struct ModeOption {
            const char* name;
            std::vector<std::string> modes;
        };
        const std::vector<std::string> named = {"classic", "list", "idiom"};
        for (const ModeOption& o :
             {ModeOption{"--combo", named}, ModeOption{"--fixed", named},
              ModeOption{"--position", named}, ModeOption{"--min-score", named},
              ModeOption{"--zodiac", named}, ModeOption{"--page", {"list", "idiom"}},
              ModeOption{"--seed", {"list", "idiom"}}, ModeOption{"--limit", {"classic", "poetry"}},
              ModeOption{"--poem-file", {"poetry"}}}) {
            if (app.count(o.name) == 0 ||
                std::find(o.modes.begin(), o.modes.end(), v->mode) != o.modes.end())
                continue;
            throw CLI::ValidationError(o.name,
                                       "只用于 --mode " + SaidList(o.modes) + NotText(v->mode));
        }
        if (v->mode == "poetry" && !v->poemFile)
            throw CLI::ValidationError("--mode poetry", "须给 --poem-file F");
    });
    return [v] {
        if (!v->birth.baby.empty()) {
            v->birth.Resolve();
            v->sex = v->birth.sex;
        }
        if (!v->birth.date.empty() || v->birth.babyBirth) {
            // As the pages' 五行喜用: the elements the chart of the birth favours.
            v->birth.sex = v->sex;
            v->elements = FavouredElementsOfBirth(v->birth.Input());
        }
        if (v->mode == "poetry") return GeneratePoetry(*v);
        if (v->mode == "classic") return GenerateClassic(*v);
        return GenerateList(*v, v->mode == "idiom");
    };
}

}  // namespace qinghe::cli
