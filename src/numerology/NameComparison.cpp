#include "numerology/NameComparison.h"

#include <algorithm>
#include <cmath>

#include "base/Utf8.h"
#include "numerology/CharacterLookup.h"
#include "numerology/Meanings.h"
#include "numerology/NameAppeal.h"
#include "numerology/NameBearers.h"
#include "numerology/NameNumerology.h"
#include "numerology/NameReport.h"
#include "numerology/NameSound.h"
#include "numerology/ZodiacAdvice.h"

namespace qinghe {

namespace {

// A cell a spreadsheet reads back as the text it is: quoted when it holds a comma, a quote or a
// line end, and never taken for a formula (=1+1, @SUM, -A1, a leading tab): such a cell starts
// with an apostrophe, which the spreadsheet shows as text and does not run.
std::string CsvCell(const std::string& text) {
    const std::string cell =
        !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos
            ? "'" + text
            : text;
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The header and a line a name, cells written by `cell` and joined by `separator`.
std::string Table(const std::vector<ComparedName>& names, std::string_view separator,
                  std::string_view end, std::string (*cell)(const std::string&)) {
    std::string text;
    const auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            text.append(i ? separator : "").append(cell(cells[i]));
        text.append(end);
    };
    std::vector<std::string> header = ComparisonColumns();
    header.emplace_back("吸引力");
    line(header);
    for (const ComparedName& n : names) {
        std::vector<std::string> cells = ComparisonCells(n);
        cells.push_back(std::to_string(static_cast<int>(std::lround(n.appeal))));
        line(cells);
    }
    return text;
}

}  // namespace

std::optional<ComparedName> CompareFullName(std::string_view fullName, std::string_view favoured,
                                            bool boy, int animal) {
    const std::optional<SplitName> split = SplitFullName(fullName);
    if (!split) return std::nullopt;
    return CompareName(split->surname, split->given, favoured, boy, animal);
}

ComparedName CompareName(std::string_view surname, std::string_view given,
                         std::string_view favoured, bool boy, int animal) {
    ComparedName n;
    n.surname = Trim(surname);
    n.given = Trim(given);
    for (const std::string& c : Utf8Chars(n.surname + n.given)) {
        n.pinyin.append(n.pinyin.empty() ? "" : " ").append(PinyinOf(c));
        n.strokes.append(n.strokes.empty() ? "" : ",").append(std::to_string(StrokeCount(c)));
    }
    n.sound = NameSoundCell(SoundOfName(n.surname, n.given));
    n.appeal = NameAppeal(*LoadAppealTables(), n.surname, n.given, boy);
    const NameNumbers numbers = NameNumbersOf(n.surname, n.given);  // as the report has them
    n.grids = numbers.grids;
    n.talents = numbers.config;
    n.score = numbers.score;
    std::vector<std::string> meanings;
    for (const std::string& c : Utf8Chars(n.given)) {
        const std::string element = CharElement(c);
        std::optional<bool> fits;
        if (!favoured.empty())
            fits = !element.empty() && favoured.find(element) != std::string_view::npos;
        n.elements.push_back({element, fits});
        const std::optional<CharacterMeaning> m = MeaningOf(c);
        meanings.push_back(Concat({c, "：", m ? m->meaning : std::string("（未收释义）")}));
        std::string themes;
        if (m)
            for (const std::string& t : m->themes)
                themes.append(themes.empty() ? "" : "、").append(t);
        n.themes += Concat({meanings.size() == 1 ? "" : "／", themes});
    }
    for (const std::string& m : meanings) n.meaning.append(n.meaning.empty() ? "" : "　").append(m);
    if (const std::optional<NameSource> s = SourceOf(n.given)) n.source = s->Text();
    if (animal >= 0) n.zodiac = ZodiacCell(*LoadZodiacTables(), animal, n.given);
    n.bearers = BearersCell(EstimateBearers(n.surname, n.given, boy));
    return n;
}

const std::vector<std::string>& ComparisonColumns() {
    static const std::vector<std::string> columns = {
        "名字", "拼音", "音律",       "笔画",       "天格", "人格", "地格", "总格", "外格", "三才",
        "评分", "推荐", "第一字五行", "第二字五行", "生肖", "重名", "主题", "寓意", "出处"};
    return columns;
}

std::size_t ComparisonColumn(std::string_view name) {
    const std::vector<std::string>& columns = ComparisonColumns();
    return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) -
                                    columns.begin());
}

std::vector<std::string> ComparisonCells(const ComparedName& n) {
    std::vector<std::string> cells = {n.surname + n.given,
                                      n.pinyin,
                                      n.sound,
                                      n.strokes,
                                      std::to_string(n.grids.Heaven),
                                      std::to_string(n.grids.Person),
                                      std::to_string(n.grids.Earth),
                                      std::to_string(n.grids.Total),
                                      std::to_string(n.grids.Outer),
                                      n.talents,
                                      n.score,
                                      AppealMark(n.appeal)};
    for (std::size_t i = 0; i < 2; ++i) {
        if (i >= n.elements.size()) {
            cells.emplace_back();
            continue;
        }
        const ComparedName::Element& e = n.elements[i];
        cells.push_back(e.favoured ? Concat({e.element, " ", *e.favoured ? "合" : "不合"})
                                   : e.element);
    }
    cells.push_back(n.zodiac);
    cells.push_back(n.bearers);
    cells.push_back(n.themes);
    cells.push_back(n.meaning);
    cells.push_back(n.source);
    return cells;
}

std::string ComparisonTsv(const std::vector<ComparedName>& names) {
    return Table(names, "\t", "\n", [](const std::string& cell) { return cell; });
}

std::string ComparisonCsv(const std::vector<ComparedName>& names) {
    return Concat({"\xEF\xBB\xBF", Table(names, ",", "\r\n", CsvCell)});
}

}  // namespace qinghe
