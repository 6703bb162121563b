// The result query is built from one of four templates (surname of one or two characters,
// given name of one or two), its clauses each appended after a blank, and closed with ")d ".
// Its rows are held in memory; the name filter, when on, removes the rows it faults before
// they are counted, so pages and counts see only names the filter lets through.
#include "generation/ListGeneration.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "numerology/CharacterLookup.h"
#include "numerology/NameAppeal.h"
#include "numerology/ZodiacAdvice.h"
#include "refdata/ReferenceDb.h"
#include "refdata/SqlText.h"

namespace qinghe {

namespace {

// The four templates, each filled with TopCombos, the surname strokes and ScoreFloor.
constexpr std::string_view kOneOne =
    "select top 100000 zi1 as zi, ft1 as ft, wuhang1 as wuhang, pinyin1 as pinyin, wg, sc, zf, "
    "bh1, NULL AS bh2  from  (select b.zi as zi1, Left(b.ft,1) as ft1, b.wuhang as "
    "wuhang1,b.pinyin as pinyin1,   b.bh as bh1, a.wg, a.sc, a.zf  from   (select top %d "
    "bh21,bh22,zf,wg,sc from zh where lx = 11 and bh11 = %d and zf > %d order by jxjx,zf "
    "desc)a,    word b   where a.bh21 = b.bh and b.aflag is null ";
// Unlike kTwoTwo, this template also yields zi2, the two given characters in reverse order. Both
// two-character templates join word twice: b for the first given character, c for the second.
constexpr std::string_view kOneTwo =
    "select top 100000 zi1 + zi2 as zi, zi2 + zi1 as zi2, ft1 + ft2 as ft,wuhang1 + wuhang2 as "
    "wuhang, pinyin1 +'-'+ pinyin2 as pinyin, wg, sc, zf, bh1, bh2  from  (select b.zi as "
    "zi1,c.zi as zi2, Left(b.ft,1) as ft1,Left(c.ft,1) as ft2,   b.wuhang as wuhang1,c.wuhang "
    "as wuhang2,b.pinyin as pinyin1,    c.pinyin as pinyin2, b.bh as bh1,c.bh as bh2, a.wg, "
    "a.sc, a.zf  from   (select top %d bh21,bh22,zf,wg,sc from zh where lx = 12 and bh11 = %d "
    "and zf > %d order by jxjx,zf desc)a,    word b,word c   where a.bh21 = b.bh and a.bh22 = "
    "c.bh   and b.aflag is null and c.aflag is null ";
// Takes four values, in the order top, first surname strokes, second surname strokes and floor,
// which matches ListQuery's second Fill.
constexpr std::string_view kTwoOne =
    "select top 100000 zi1 as zi, ft1 as ft, wuhang1 as wuhang, pinyin1 as pinyin, wg, sc, zf, "
    "bh1, NULL AS bh2  from  (select b.zi as zi1, Left(b.ft,1) as ft1, b.wuhang as "
    "wuhang1,b.pinyin as pinyin1,   b.bh as bh1, a.wg, a.sc, a.zf  from   (select top %d "
    "bh21,bh22,zf,wg,sc from zh where lx = 21 and bh11 = %d    and bh12 = %d and zf > %d order "
    "by jxjx,zf desc)a,    word b   where a.bh21 = b.bh and b.aflag is null ";
constexpr std::string_view kTwoTwo =
    "select top 100000 zi1 + zi2 as zi, ft1 + ft2 as ft,wuhang1 + wuhang2 as wuhang, pinyin1 "
    "+'-'+ pinyin2 as pinyin, wg, sc, zf, bh1, bh2  from  (select b.zi as zi1,c.zi as zi2, "
    "Left(b.ft,1) as ft1,Left(c.ft,1) as ft2, b.wuhang as wuhang1,c.wuhang as wuhang2,b.pinyin "
    "as pinyin1,    c.pinyin as pinyin2, b.bh as bh1,c.bh as bh2, a.wg, a.sc, a.zf  from   "
    "(select top %d bh21,bh22,zf,wg,sc from zh where lx = 22 and bh11 = %d    and bh12 = %d and "
    "zf > %d order by jxjx,zf desc)a,    word b,word c   where a.bh21 = b.bh and a.bh22 = c.bh   "
    "and b.aflag is null and c.aflag is null ";

// Strokes, first traditional form, pinyin and element of one surname character.
struct SurnameChar {
    // Stays 0 when the character is not in word; GridRowOf then shows 0 strokes.
    int strokes = 0;
    std::string trad, pinyin, element;
};
// Returns the default SurnameChar when word has no row for c, and reads only the first row when
// there are several.
SurnameChar SurnameCharOf(const std::string& c) {
    SurnameChar s;
    RefQuery q(kRedoviv, Fill("select zi, Left(ft,1) as ft, pinyin, bh, wuhang from word where "
                              "zi = %s",
                              {SqlQuote(c)}));
    if (q.Eof()) return s;
    s.strokes = static_cast<int>(q.AsInteger("bh"));
    s.trad = q.AsText("ft");
    s.pinyin = q.AsText("pinyin");
    s.element = q.AsText("wuhang");
    return s;
}

// "qīng-níng、nìng" -> "qīng-níng": of a character's readings the first, the one a name uses.
std::string FirstReadings(const std::string& pinyin) {
    std::string out;
    bool skipping = false;
    for (const std::string& c : Utf8Chars(pinyin)) {
        if (c == "、")
            skipping = true;
        else if (c == "-")
            skipping = false;
        if (!skipping) out += c;
    }
    return out;
}

}  // namespace

ElementChoice PrepareListElements(std::string& favoured, std::string_view surname,
                                  std::string_view fixedChar) {
    ElementChoice e = PrepareElements(favoured, surname);
    const std::string fixed = Trim(fixedChar);
    // A blank fixed character leaves PrepareElements' choice as it was.
    if (fixed.empty()) return e;
    const std::string f = CharElement(fixed);
    if (!e.e1.empty() && !e.e2.empty() && f != e.e1 && f != e.e2) e.e2.clear();
    if (!e.e1.empty() && e.e2.empty() && f != e.e1) e.e1.clear();
    return e;
}

// Example: 60000 results give 2 redraws, 20000 give 3, and exactly 10000 give 5. In a larger
// result, a random draw hits a shown row less often.
int RedrawsFor(int resultCount) {
    if (resultCount > 50000) return 2;
    if (resultCount > 10000) return 3;
    return 5;
}

std::string ListQuery(const ListSettings& s, const ListRun& run, int surnameLength) {
    const std::string top = std::to_string(run.TopCombos);
    const std::string floor = std::to_string(run.ScoreFloor);
    const std::string x1 = std::to_string(run.SurnameStrokes1);
    const std::string x2 = std::to_string(run.SurnameStrokes2);
    std::string sql;
    if (surnameLength == 1)
        sql = Fill(s.twoCharGiven ? kOneTwo : kOneOne, {top, x1, floor});
    else
        sql = Fill(s.twoCharGiven ? kTwoTwo : kTwoOne, {top, x1, x2, floor});

    // Each clause after a blank: "and b.bh = 5" and "and c.bh = 6" must not run together.
    const auto add = [&sql](const std::string& clause) { sql += " " + clause; };
    const std::string& e1 = s.elements.e1;
    const std::string& e2 = s.elements.e2;
    // Without a chosen stroke pair, both values are 0, and the "s1 >= 1" tests below add no stroke
    // clause.
    const int s1 = s.chosen ? s.chosen->s1 : 0;
    const int s2 = s.chosen ? s.chosen->s2 : 0;
    // The whole idiom list is quoted as one SQL literal. Like '%'+b.zi+'%' keeps a character that
    // appears anywhere in it, not only within one idiom.
    const std::string idioms = SqlQuote(run.Idioms);
    if (!s.twoCharGiven) {
        add(s.boy ? " and (b.xb = '男' or b.nan = 1 or b.xb = '0' or b.xb = '1') "
                  : " and (b.xb = '女' or b.nv = 1 or b.xb = '0' or b.xb = '1') ");
        // Only a single favoured element constrains a one-character given name; with two favoured
        // elements it gets no element clause.
        if (!e1.empty() && e2.empty()) add(Fill("and b.wuhang = %s", {SqlQuote(e1)}));
        if (s1 >= 1) add("and b.bh = " + std::to_string(s1));
        if (s.mode == ListMode::Idiom) add("and " + idioms + " Like '%'+ b.zi+ '%'");
    } else {
        // The sum lets either character's flag qualify the pair.
        add(s.boy ? " and (b.nan + c.nan > 0) " : " and (b.nv + c.nv > 0) ");
        // Both elements must be present, in either order of the two characters.
        if (!e1.empty() && !e2.empty())
            add(
                Fill("and ((b.wuhang = %s and c.wuhang = %s) or (b.wuhang = %s and c.wuhang = "
                     "%s))",
                     {SqlQuote(e1), SqlQuote(e2), SqlQuote(e2), SqlQuote(e1)}));
        else if (!e1.empty())
            add(Fill("and (b.wuhang = %s or c.wuhang = %s)", {SqlQuote(e1), SqlQuote(e1)}));
        if (!s.fixedChar.empty())
            add(Fill(s.fixedFirst ? "and b.zi = %s " : "and c.zi = %s ", {SqlQuote(s.fixedChar)}));
        if (s1 >= 1) add("and b.bh = " + std::to_string(s1));
        if (s2 >= 1) add("and c.bh = " + std::to_string(s2));
        if (s.mode == ListMode::Idiom) {
            add("and " + idioms + " Like '%'+ b.zi+ '%'");
            add("and " + idioms + " Like '%'+ c.zi+ '%'");
        }
    }
    // Closes the subquery the templates open and aliases it d.
    return sql + ")d ";
}

// Splits on '\n', trims each line and skips blank ones, so indices in m_byChar always point into
// m_idioms. Each character maps to ascending idiom indices.
IdiomIndex::IdiomIndex(std::string_view list) {
    for (std::size_t from = 0; from < list.size();) {
        // A last line without '\n' ends at list.size(), and from then passes the end.
        const std::size_t to = std::min(list.find('\n', from), list.size());
        const std::string idiom = Trim(list.substr(from, to - from));
        from = to + 1;
        if (idiom.empty()) continue;
        for (const std::string& c : Utf8Chars(idiom)) {
            std::vector<std::size_t>& holding = m_byChar[c];
            // Guards against a duplicate index when a character repeats within one idiom: 人山人海 is
            // listed once under 人.
            if (holding.empty() || holding.back() != m_idioms.size())
                holding.push_back(m_idioms.size());
        }
        m_idioms.push_back(idiom);
    }
}

// Candidates come from the first character's idioms, checked for the remaining characters by byte
// search. The best fit wins, and min_element keeps the earliest idiom in the list on ties. When no
// idiom holds every character, each character's earliest idiom is joined with "／". Any character
// held by no idiom yields "".
std::string IdiomIndex::IdiomsOfName(std::string_view given) const {
    const std::vector<std::string> chars = Utf8Chars(given);
    if (chars.empty()) return {};
    const auto found = m_byChar.find(chars.front());
    if (found == m_byChar.end()) return {};
    // The idioms holding every character, in the list's order.
    std::vector<std::size_t> all;
    for (const std::size_t i : found->second) {
        bool holds = true;
        for (std::size_t k = 1; k < chars.size() && holds; ++k)
            holds = m_idioms[i].find(chars[k]) != std::string::npos;
        if (holds) all.push_back(i);
    }
    const auto inOrder = [&](const std::string& idiom) {
        std::size_t at = 0;
        for (const std::string& c : chars) {
            // Searching from past the previous match makes the characters appear in sequence
            // without overlapping.
            at = idiom.find(c, at);
            if (at == std::string::npos) return false;
            at += c.size();
        }
        return true;
    };
    // 0: the name as it stands, 1: its characters in order, 2: in any order.
    const auto fit = [&](const std::string& idiom) {
        return idiom.find(given) != std::string::npos ? 0 : inOrder(idiom) ? 1 : 2;
    };
    const auto best = std::min_element(all.begin(), all.end(), [&](std::size_t a, std::size_t b) {
        return fit(m_idioms[a]) < fit(m_idioms[b]);
    });
    if (best != all.end()) return m_idioms[*best];
    std::string each;
    for (const std::string& c : chars) {
        const auto holding = m_byChar.find(c);
        if (holding == m_byChar.end()) return {};
        each += (each.empty() ? "" : "／") + m_idioms[holding->second.front()];
    }
    return each;
}

// The counts are derived from the rows here, so any count in the given run is replaced. An idiom
// index is built only when the run loaded the idiom list.
ListResult::ListResult(ListRun run, std::string surname, std::vector<ListRow> rows, bool inOrder)
    : m_run(std::move(run)),
      m_surname(std::move(surname)),
      m_rows(std::move(rows)),
      m_inOrder(inOrder) {
    m_run.ResultCount = static_cast<int>(m_rows.size());
    m_run.Redraws = RedrawsFor(m_run.ResultCount);
    m_run.ShownCount = 0;
    m_shown.assign(m_rows.size(), false);
    if (!m_run.Idioms.empty()) m_idioms.emplace(m_run.Idioms);
}

// Checks run in order and the first failing one returns its message; an empty string accepts the
// surname.
std::string SurnameRefusal(std::string_view surname, bool strokesNeeded) {
    if (Trim(surname).empty()) return "姓不能为空!";
    if (Trim(surname) != surname) return "姓的前后不能有空格!";
    const std::vector<std::string> chars = Utf8Chars(surname);
    if (chars.size() > 2) return "姓只能是一个或两个汉字!";
    for (const std::string& c : chars)  // letters, digits and marks have no strokes to count
        if (std::size_t at = 0; !IsHan(DecodeUtf8(c, at))) return "姓里的“" + c + "”不是汉字!";
    if (strokesNeeded)
        for (const std::string& c : chars)
            if (StrokeCount(c) == 0) return "字库里没有“" + c + "”的笔画，无法按笔画起名!";
    return {};
}

std::optional<ListResult> RunListGeneration(const ListSettings& s) {
    // The surname must be one or two characters: a blank around it makes it neither, and
    // the run ends without a word.
    if (!SurnameRefusal(s.surname, /*strokesNeeded=*/false).empty()) return std::nullopt;
    const std::vector<std::string> typed = Utf8Chars(s.surname);
    ListRun run;
    // Scores lie in 0..100, so a floor outside them selects as its end does (and the smallest
    // int does not overflow).
    run.ScoreFloor = s.scoreFloorFromBox ? std::clamp(s.minScore, 0, 101) - 1 : 60;
    if (s.mode == ListMode::Idiom) run.Idioms = LoadIdiomList();
    // A free two-character given name takes the 50 best combinations; a one-character name or a
    // fixed character takes 500.
    run.TopCombos = !s.twoCharGiven || !s.fixedChar.empty() ? 500 : 50;
    // typed has one or two elements, as guaranteed by the refusal check above.
    const SurnameChar first = SurnameCharOf(typed[0]);
    run.SurnameStrokes1 = first.strokes;
    run.SurnameTrad1 = first.trad;
    run.SurnamePinyin1 = first.pinyin;
    run.SurnameElement1 = first.element;
    if (typed.size() == 2) {
        const SurnameChar second = SurnameCharOf(typed[1]);
        run.SurnameStrokes2 = second.strokes;
        run.SurnameTrad2 = second.trad;
        run.SurnamePinyin2 = second.pinyin;
        run.SurnameElement2 = second.element;
    }

    // The filter, when on, drops its names here: they are neither counted nor drawn.
    const std::string& surname = s.surname;
    const auto filter = s.filterNames ? LoadNameFilterTables() : nullptr;
    const auto zodiac = s.shunZodiac >= 0 ? LoadZodiacTables() : nullptr;
    // -1 means no fixed character, 0 the first given character and 1 the second. It is passed to
    // both checks below.
    const int chosen = s.fixedChar.empty() ? -1 : s.fixedFirst ? 0 : 1;
    std::vector<ListRow> rows;
    for (RefQuery q(kRedoviv, ListQuery(s, run, static_cast<int>(typed.size()))); !q.Eof();
         q.Next()) {
        ListRow row;
        row.zi = q.AsText("zi");
        // Only zi is read before the checks, so a dropped row costs no other column reads.
        if (filter && CheckName(*filter, surname, row.zi, s.boy, chosen) != NameFault::None)
            continue;
        if (zodiac && !ZodiacShunned(*zodiac, s.shunZodiac, row.zi, chosen).empty()) continue;
        row.ft = q.AsText("ft");
        row.wuhang = q.AsText("wuhang");
        row.pinyin = q.AsText("pinyin");
        row.wg = q.AsText("wg");
        row.sc = q.AsText("sc");
        row.zf = static_cast<int>(q.AsInteger("zf"));
        row.bh1 = q.AsText("bh1");
        row.bh2 = q.AsText("bh2");
        rows.push_back(std::move(row));
    }
    if (s.byAppeal) {
        // Bands of five points (95 to 99, 90 to 94 …): the query has no order of score to keep.
        const std::shared_ptr<const AppealTables> appeal = LoadAppealTables();
        std::vector<AppealKey> keys;
        for (ListRow& row : rows) {
            row.appeal = NameAppeal(*appeal, surname, row.zi, s.boy);
            // The band is zf / 5: 97 gives 19 and 94 gives 18.
            keys.push_back({row.zf / 5, row.appeal, row.zi});
        }
        std::vector<ListRow> ordered;
        ordered.reserve(rows.size());
        for (const std::size_t i : AppealOrder(keys)) ordered.push_back(std::move(rows[i]));
        rows = std::move(ordered);
    }
    // A list ordered by appeal is paged in sequence, not drawn at random.
    return ListResult(std::move(run), surname, std::move(rows), s.byAppeal);
}

GridRow ListResult::GridRowOf(const ListRow& row, int number) const {
    GridRow g;
    g.name = m_surname + row.zi;
    g.score = row.zf;
    // Example: surname strokes 7 with bh1 "10" and an empty bh2 give "7,10". A two-character
    // surname inserts its second count.
    std::string strokes = std::to_string(m_run.SurnameStrokes1);
    if (m_run.SurnameStrokes2 > 0) strokes += Concat({",", std::to_string(m_run.SurnameStrokes2)});
    strokes += Concat({",", Trim(row.bh1)});
    if (!Trim(row.bh2).empty()) strokes += Concat({",", Trim(row.bh2)});
    g.cells = {std::to_string(number),
               g.name,
               m_run.SurnameTrad1 + m_run.SurnameTrad2 + row.ft,
               FirstReadings(m_run.SurnamePinyin1 + m_run.SurnamePinyin2 + "-" + row.pinyin),
               m_run.SurnameElement1 + m_run.SurnameElement2 + row.wuhang,
               strokes,
               row.wg,
               row.sc,
               std::to_string(row.zf) + AppealMark(row.appeal)};
    if (m_idioms) g.idiom = m_idioms->IdiomsOfName(row.zi);
    return g;
}

// Three ways to pick a row. An appeal-ordered list takes rows sequentially by ShownCount. A result
// at least a page long draws at random. A smaller result shows rows 0..n-1 in order. ShownCount
// counts every pick, repeats included.
std::vector<GridRow> ListResult::NextPage(std::mt19937& random) {
    std::vector<GridRow> page;
    const int n = std::min(m_run.ResultCount, m_run.GridPageSize);
    // max(0, …) keeps the distribution's bounds ordered for an empty result, where the loop then
    // takes nothing.
    std::uniform_int_distribution<int> draw(0, std::max(0, m_run.ResultCount - 1));
    for (int r = 1; r <= n && !Exhausted(); ++r) {
        int at = r - 1;
        if (m_inOrder)
            at = m_run.ShownCount;
        else if (m_run.ResultCount >= m_run.GridPageSize) {
            // At random over the whole result, drawn again while it was shown already, at
            // most Redraws times: a page spreads over the result, a repeat now and then.
            at = draw(random);
            // The redraws are bounded, so a row already shown can still be picked again.
            for (int again = 0; again < m_run.Redraws && m_shown[static_cast<std::size_t>(at)];
                 ++again)
                at = draw(random);
        }
        page.push_back(GridRowOf(m_rows[static_cast<std::size_t>(at)], r));
        // The row's 1-based position in the whole result, next to its number on the page.
        page.back().resultRow = at + 1;
        m_shown[static_cast<std::size_t>(at)] = true;
        ++m_run.ShownCount;
    }
    return page;
}

std::string LoadIdiomList() {
    std::string text;
    for (RefQuery q(kRedoviv, "select cy from chengyu order by xh"); !q.Eof(); q.Next())
        text += Concat({text.empty() ? "" : "\n", q.AsText(0)});
    return text;
}

std::map<std::string, std::string> LoadIdiomSenses() {
    std::map<std::string, std::string> senses;
    for (RefQuery q(kRedoviv, "select cy, js from chengyu"); !q.Eof(); q.Next())
        senses[q.AsText(0)] = q.AsText(1);
    return senses;
}

// Splits on "／", the separator of IdiomsOfName's fallback. For "A／B", with a sense only for A,
// this gives "A：sense" and "B".
std::vector<std::string> IdiomSenseLines(std::string_view idioms,
                                         const std::map<std::string, std::string>& senses) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < idioms.size();) {
        const std::size_t to = std::min(idioms.find("／", from), idioms.size());
        const std::string idiom(idioms.substr(from, to - from));
        // The last piece ends at size() and stops the loop; otherwise the multi-byte separator's
        // full length is skipped.
        from = to == idioms.size() ? to : to + std::string_view("／").size();
        if (idiom.empty()) continue;
        const auto sense = senses.find(idiom);
        lines.push_back(sense == senses.end() || sense->second.empty()
                            ? idiom
                            : Concat({idiom, "：", sense->second}));
    }
    return lines;
}

std::string ListHighScoreText(const GridRow& row) {
    // Example: name 张浩然 with score 80 gives "张浩然(80)".
    return row.name + "(" + std::to_string(row.score) + ")";
}

bool IsListHighScore(int threshold, const GridRow& row) {
    // The threshold is inclusive: a score of 80 counts at a threshold of 80.
    return row.score >= threshold;
}

}  // namespace qinghe
