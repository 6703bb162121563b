// Classic-mode generation over tables `zh` and `word` of Redoviv.dll.
#include "generation/ClassicGeneration.h"

#include <algorithm>

#include "base/Utf8.h"
#include "numerology/CharacterLookup.h"
#include "numerology/NameAppeal.h"
#include "refdata/ReferenceDb.h"
#include "refdata/SqlText.h"

namespace qinghe {

namespace {

// SQL lines are joined by CR LF, so each condition appended below starts on a line of its own
// within the one query text.
constexpr std::string_view kLineBreak = "\r\n";

// The inside of a quoted SQL text: inner quotes doubled (the template holds the quotes).
std::string Inner(std::string_view text) {
    // SqlQuote returns the text in single quotes with the quotes inside it doubled; cutting the
    // first and last character leaves what goes between quotes a template already holds, e.g. O'x
    // becomes 'O''x' and then O''x.
    const std::string quoted = SqlQuote(text);
    return quoted.substr(1, quoted.size() - 2);
}

// Copies the first `count` UTF-8 characters: DecodeUtf8 moves `i` past one whole character, whose
// bytes are appended, so a multi-byte character is never split; a shorter text comes back whole.
std::string FirstChars(std::string_view text, std::size_t count) {
    std::string out;
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size() && n < count; ++n) {
        const std::size_t start = i;
        DecodeUtf8(text, i);
        out.append(text.substr(start, i - start));
    }
    return out;
}

// "张伟明(85分)" as the name and its score. The suffix is the run's own, so it always reads.
GeneratedName GeneratedNameOf(const std::string& mz) {
    // Traced for "张伟明(85分)": the last '(' is at byte 9, "分)" is four bytes, so the score is the 2
    // bytes from byte 10, "85", and the name is the 9 bytes before the parenthesis.
    const std::size_t paren = mz.rfind('(');
    const std::string_view closing = "分)";
    const bool closed = mz.size() >= closing.size() &&
                        mz.compare(mz.size() - closing.size(), closing.size(), closing) == 0;
    const auto score = paren == std::string::npos || !closed
                           ? std::nullopt
                           : ParseInt(std::string_view(mz).substr(
                                 paren + 1, mz.size() - paren - 1 - closing.size()));
    if (!score) throw ConversionError("'" + mz + "' is not a generated name");
    return {mz.substr(0, paren), *score};
}

}  // namespace

// 张 with a two-character given name gives 10 + 2 = 12; 欧阳 with one gives 20 + 1 = 21. Any surname
// not exactly one character long, an empty one included, counts as two.
int NameKindOf(std::string_view surname, bool twoCharGiven) {
    return (Utf8Length(surname) == 1 ? 10 : 20) + (twoCharGiven ? 2 : 1);
}

std::string StrokeComboQuery(const ComboOptions& o, int& nameKind) {
    int p1 = 0, p2 = 0;
    // The fixed character's strokes pin the position it takes: p1 for the first given character,
    // p2 for the second.
    if (!o.fixedChar.empty()) (o.fixedFirst ? p1 : p2) = StrokeCount(o.fixedChar);
    nameKind = NameKindOf(o.surname, o.twoCharGiven);
    const std::vector<std::string> chars = Utf8Chars(o.surname);
    // With a fixed character 80 rows, else 20 for two-character given names and 40 for
    // one-character ones.
    const int top = p1 > 0 || p2 > 0 ? 80 : o.twoCharGiven ? 20 : 40;
    const std::string head = "select top " + std::to_string(top) +
                             " bh11,bh12,bh21,bh22,zf from zh where bh21 < 25 and bh22 < 25 and ";
    std::string sql;
    // A one-character surname is matched on bh11 alone; a longer one on the strokes of its first
    // two characters in bh11 and bh12.
    if (nameKind < 20) {
        sql = head + Fill(" lx = %d and bh11 = %d ",
                          {std::to_string(nameKind), std::to_string(StrokeCount(o.surname))});
    } else {
        sql = head + Fill("lx = %d and bh11 = %d and bh12 = %d ",
                          {std::to_string(nameKind), std::to_string(StrokeCount(chars[0])),
                           std::to_string(StrokeCount(chars[1]))});
    }
    if (p1 > 0) sql += std::string(kLineBreak) + " and bh21 = " + std::to_string(p1) + " ";
    if (p2 > 0) sql += std::string(kLineBreak) + " and bh22 = " + std::to_string(p2) + " ";
    // The minimum score, when set, keeps only combinations whose zf reaches it.
    if (o.minScore)
        sql += std::string(kLineBreak) + " and zf >= " + std::to_string(*o.minScore) + " ";
    sql += std::string(kLineBreak) + " order by jxjx asc,zf asc";
    return sql;
}

std::string StrokeCombo::Text() const {
    // For x1 7, name kind 12, bh21 10, bh22 6, zf 85: "7" then "|10", then "-6" because the kind
    // ends in 2, then "(85分)", giving 7|10-6(85分).
    std::string s = std::to_string(x1);
    if (nameKind >= 20) s += Concat({"-", std::to_string(x2)});
    s += Concat({"|", std::to_string(bh21)});
    if (nameKind % 10 == 2) s += Concat({"-", std::to_string(bh22)});
    return Concat({s, "(", std::to_string(zf), "分)"});
}

// The surname's strokes are worked out once into `c`; each row only overwrites the given-name
// strokes and the score before a copy is kept. An engine or conversion error yields none rather
// than the rows read so far.
std::optional<std::vector<StrokeCombo>> LoadStrokeCombos(const ComboOptions& o, int& nameKind) {
    const std::string sql = StrokeComboQuery(o, nameKind);
    const std::vector<std::string> chars = Utf8Chars(o.surname);
    StrokeCombo c;
    c.nameKind = nameKind;
    c.x1 = StrokeCount(nameKind < 20 ? o.surname : chars[0]);
    c.x2 = nameKind < 20 ? 0 : StrokeCount(chars[1]);
    std::vector<StrokeCombo> combos;
    try {
        for (RefQuery q(kRedoviv, sql); !q.Eof(); q.Next()) {
            c.bh21 = static_cast<int>(q.AsInteger("bh21"));
            c.bh22 = static_cast<int>(q.AsInteger("bh22"));
            c.zf = static_cast<int>(q.AsInteger("zf"));
            combos.push_back(c);
        }
    } catch (const ReferenceDbError&) {
        return std::nullopt;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
    return combos;
}

std::string ComboStrokes::Suffix() const {
    return Concat({"(", std::to_string(score), "分)"});
}

std::optional<ComboStrokes> StrokesOf(const StrokeCombo& combo, bool twoCharGiven) {
    // An entry of the other form does not read: 7|10(85分) has no second count, and
    // 7|10-6(85分) no single one.
    if ((combo.nameKind % 10 == 2) != twoCharGiven) return std::nullopt;
    // A one-character run keeps s2 at 0, which HasSecondSubquery and ClassicSelect read as no
    // second character.
    return ComboStrokes{combo.bh21, twoCharGiven ? combo.bh22 : 0, combo.zf};
}

// Traced for "7|10-6(85分)": the part after '|' is "10-6(85分)", the score part "(85分)" gives 85,
// the text before '-' gives 10, and since the character two after '-' is '(' one digit is read, 6;
// in "10-16(85分)" it is '6', so two digits give 16. The surname's strokes before '|' are not read.
std::optional<ComboStrokes> ParseStrokeCombo(std::string_view entry, bool twoCharGiven) {
    const std::size_t bar = entry.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::string given = Trim(FirstChars(entry.substr(bar + 1), 30));
    const std::size_t paren = given.find('(');
    if (paren == std::string::npos) return std::nullopt;
    ComboStrokes c;
    // The score closes the entry: "(85分)".
    const std::string suffix = Trim(FirstChars(std::string_view(given).substr(paren), 16));
    const std::string_view closing = "分)";
    // At least one character must stand between "(" and "分)", and the text must end with "分)".
    if (suffix.size() <= 1 + closing.size() ||
        suffix.compare(suffix.size() - closing.size(), closing.size(), closing) != 0)
        return std::nullopt;
    const auto score =
        ParseInt(std::string_view(suffix).substr(1, suffix.size() - 1 - closing.size()));
    if (!score || *score < 0) return std::nullopt;
    c.score = *score;
    if (!twoCharGiven) {
        const auto s1 = ParseInt(std::string_view(given).substr(0, paren));
        if (!s1) return std::nullopt;
        c.s1 = *s1;
        return c;
    }
    const std::size_t dash = given.find('-');
    if (dash == std::string::npos || dash > paren) return std::nullopt;
    const auto s1 = ParseInt(std::string_view(given).substr(0, dash));
    // One digit when the second character after "-" is "(", else two.
    const std::size_t digits = dash + 2 < given.size() && given[dash + 2] == '(' ? 1 : 2;
    const auto s2 = ParseInt(std::string_view(given).substr(dash + 1, digits));
    if (!s1 || !s2) return std::nullopt;
    c.s1 = *s1;
    c.s2 = *s2;
    return c;
}

std::string SexClause(bool boy, bool singleOrFixed) {
    // The first form also admits xb '0' for boys; for girls both forms admit '0' and '1'.
    if (singleOrFixed)
        return boy ? " and (xb = '男' or nan = 1 or xb = '0' or xb = '1') "
                   : " and (xb = '女' or nv = 1 or xb = '0' or xb = '1') ";
    return boy ? " and (xb = '男' or nan = 1 or xb = '1') "
               : " and (xb = '女' or nv = 1 or xb = '1' or xb = '0') ";
}

ClassicSettings AutomaticSettings(const std::string& surname, bool boy, bool twoCharGiven) {
    ClassicSettings s;
    s.surname = surname;
    s.boy = boy;
    s.twoCharGiven = twoCharGiven;
    int kind = 0;
    // The page's defaults: no fixed character, the minimum score 70; an engine error leaves the
    // list empty, and the name kind is not needed here.
    s.combos = LoadStrokeCombos(ComboOptions{surname, twoCharGiven, "", true, 70}, kind)
                   .value_or(std::vector<StrokeCombo>{});
    return s;
}

bool HasSecondSubquery(const ClassicSettings& s, const ComboStrokes& combo) {
    // With a fixed character in the second position, subquery b is that character even when the
    // combination has no second stroke count.
    return s.twoCharGiven && ((!s.fixedChar.empty() && !s.fixedFirst) || combo.s2 > 0);
}

// Every occurrence of the element of each of the first two surname characters is removed from
// `favoured`, then the first two characters left become e1 and e2; a character with no element is
// skipped.
ElementChoice PrepareElements(std::string& favoured, std::string_view surname) {
    const std::vector<std::string> chars = Utf8Chars(Trim(surname));
    for (std::size_t i = 0; i < chars.size() && i < 2; ++i) {
        const std::string element = CharElement(chars[i]);
        if (element.empty()) continue;
        for (std::size_t at; (at = favoured.find(element)) != std::string::npos;)
            favoured.erase(at, element.size());
    }
    favoured = Trim(favoured);
    const std::vector<std::string> left = Utf8Chars(favoured);
    ElementChoice e;
    if (!left.empty()) e.e1 = left[0];
    if (left.size() > 1) e.e2 = left[1];
    return e;
}

std::string ClassicSelect(const ClassicSettings& s, const ComboStrokes& combo, bool automatic) {
    const bool fixed = !s.fixedChar.empty();
    const std::string sex = SexClause(s.boy, !s.twoCharGiven || fixed);
    // The fixed character goes into a template that already holds the quotes, so only its inner
    // text is filled in; ownRow uses the fully quoted form.
    const std::string fixedChar = Inner(s.fixedChar);
    // The fixed character brings its own row's suitability and element, not the first
    // row the table happens to yield.
    const std::string ownRow = "and zi = " + SqlQuote(s.fixedChar) + " ";

    std::string a;
    // A fixed first character is selected as a constant with constant px and id, on its own row of
    // `word`; other positions draw characters of `word` with the sex condition and, when given,
    // the first stroke count.
    if (fixed && s.fixedFirst) {
        a = Fill(automatic
                     ? "select top 1 '%s' as zi,11 as px, 100 as id,nan,nv,wuhang from word "
                       "where 1 = 1  "
                     : "select top 1 '%s' as zi, 120 as px, 131 as id,nan,nv,wuhang from word "
                       "where 1 = 1 ",
                 {fixedChar}) +
            ownRow;
    } else {
        a = std::string(automatic
                            ? "select zi,px + 1000 as px,id,nan,nv,wuhang from word where 1 = 1 "
                              "and Aflag is null  "
                            : "select zi,px + 551 as px,id,nan,nv,wuhang from word where 1 = 1 "
                              "and Aflag is null ") +
            sex;
        if (combo.s1 > 0) a += " and bh = " + std::to_string(combo.s1);
    }

    std::string b;
    // Subquery b exists only for pairs: the fixed second character as a constant, or characters
    // for boys with nan = 1 (girls nv = 1) and the second stroke count.
    if (HasSecondSubquery(s, combo)) {
        if (fixed && !s.fixedFirst) {
            b = Fill(automatic ? "select top 1 '%s' as zi,12 as px, 100 as id,nan,nv,wuhang from "
                                 "word where 1 = 1  "
                               : "select top 1 '%s' as zi, 119 as px, 111 as id,nan,nv,wuhang from "
                                 "word where 1 = 1 ",
                     {fixedChar}) +
                ownRow;
        } else {
            b = std::string(automatic
                                ? "select zi,px + 5001 as px,id,nan,nv,wuhang from word where "
                                  "1 = 1 and Aflag is null  "
                                : "select zi,px + 5000 as px,id,nan,nv,wuhang from word where "
                                  "1 = 1 and Aflag is null ") +
                sex + (s.boy ? " and nan = 1 " : " and nv = 1 ") +
                " and bh = " + std::to_string(combo.s2);
        }
    }

    // The select list builds mz as surname + a.zi [+ b.zi] + the score suffix, px as the rank to
    // order by, `you` as the sum of sex suitability (1 for a single character) and the elements of
    // each character.
    std::string list;
    if (!b.empty()) {
        if (automatic)
            list = s.boy ? " + a.zi + b.zi + '%s' as mz,(a.px + b.px) as px,a.nan + b.nan as "
                           "you,a.wuhang as wuhang1,b.wuhang as wuhang2 from ("
                         : " + a.zi + b.zi + '%s' as mz,(a.px + b.px) as px,a.nv + b.nv as "
                           "you,a.wuhang as wuhang1,b.wuhang as wuhang2 from (";
        else
            list = s.boy ? " + a.zi + b.zi + '%s' as mz,(a.px + b.px + a.id) as px,a.nan + b.nan "
                           "as you,a.wuhang as wuhang1,b.wuhang as wuhang2  from ("
                         : " + a.zi + b.zi + '%s'  as mz,(a.px + b.px + a.id) as px,a.nv + b.nv "
                           "as you,a.wuhang as wuhang1,b.wuhang as wuhang2  from (";
    } else {
        list = automatic
                   ? " + a.zi + '%s' as mz,(a.px+ a.id) as px,1 as you,a.wuhang as wuhang1 from ("
                   : " + a.zi + '%s'  as mz,(a.px + a.id) as px,1 as you,a.wuhang as wuhang1 "
                     "from (";
    }
    // The text ends open: the caller puts "select mz from (" before it and ClassicTail's ") p …"
    // after it, which closes the outer table.
    std::string sql =
        "select " + SqlQuote(Trim(s.surname)) + Fill(list, {Inner(combo.Suffix())}) + a;
    sql += b.empty() ? ") a " : ") a , (" + b + ") b";
    return sql;
}

std::string ClassicTail(bool pair, const ElementChoice& e) {
    const std::string e1 = Inner(e.e1), e2 = Inner(e.e2);
    // For pairs both elements must appear in either order, or one element in either position, or
    // without elements at least one character suitable for the sex (you > 0); a single character
    // must have e1 or e2 as its element.
    if (pair) {
        if (!e.e1.empty() && !e.e2.empty())
            return Fill(
                ") p where (wuhang1 = '%s' and wuhang2 = '%s') or (wuhang1 = '%s' and "
                "wuhang2 = '%s')  order by px",
                {e1, e2, e2, e1});
        if (!e.e1.empty())
            return Fill(") p where wuhang1 = '%s' or wuhang2 = '%s' order by px", {e1, e1});
        return ") p where you > 0 order by px";
    }
    if (!e.e1.empty() && !e.e2.empty())
        return Fill(") p where wuhang1 = '%s' or wuhang1 = '%s'  order by px", {e1, e2});
    if (!e.e1.empty()) return Fill(") p where wuhang1 = '%s' order by px", {e1});
    return ") p order by px";
}

void ForEachBanded(int rowCount, const BandOrder& bandOrder, const std::function<bool()>& keepGoing,
                   const std::function<void(int)>& emit) {
    // For 20 rows, d is 2: with kAutomaticBands the first step emits 11, 17, 1, 3, 15, 5, 13, 7,
    // 9, the second 12, 18, 2, 4, 16, 6, 14, 8, 10, then 19 and 20 in order. Below nine rows d is
    // 0 and every row comes in order.
    const int d = rowCount / 9;
    for (int e = 1; e <= d; ++e) {
        if (!keepGoing()) return;
        for (const int k : bandOrder) emit(e + (k - 1) * d);
    }
    for (int row = 9 * d + 1; row <= rowCount; ++row) {
        if (!keepGoing()) return;
        emit(row);
    }
}

std::string PadClassicName(const std::string& name) {
    const int cells = DisplayWidth(name);
    // Only texts of 10 to 15 cells are padded, to 16: a text of 12 cells gets four blanks; shorter
    // and longer ones come back unchanged.
    return cells >= 10 && cells <= 15
               ? name + std::string(static_cast<std::size_t>(16 - cells), ' ')
               : name;
}

// Settings and sink are kept by reference, so both must outlive the emitter; the zodiac tables
// load only when an animal is to be shunned.
ClassicEmitter::ClassicEmitter(const ClassicSettings& settings, const ClassicSink& sink,
                               std::shared_ptr<const NameFilterTables> filter)
    : m_settings(settings), m_sink(sink), m_filter(std::move(filter)) {
    if (settings.shunZodiac >= 0) m_zodiac = LoadZodiacTables();
}

std::string GeneratedName::Text() const {
    return name + "(" + std::to_string(score) + "分)";
}

void ClassicEmitter::Emit(const GeneratedName& generated) {
    // The checks run only on a name that begins with the trimmed surname and has a given name
    // after it; `chosen` tells them which given position the user fixed (−1 none, 0 first, 1
    // second). A dropped name reaches no sink.
    if (m_filter || m_zodiac) {
        const std::string surname = Trim(m_settings.surname);
        const std::string& name = generated.name;
        if (name.compare(0, surname.size(), surname) == 0 && name.size() > surname.size()) {
            const std::string given = name.substr(surname.size());
            const int chosen = m_settings.fixedChar.empty() ? -1 : m_settings.fixedFirst ? 0 : 1;
            if (m_filter &&
                CheckName(*m_filter, surname, given, m_settings.boy, chosen) != NameFault::None)
                return;
            if (m_zodiac && !ZodiacShunned(*m_zodiac, m_settings.shunZodiac, given, chosen).empty())
                return;
        }
    }
    if (m_sink.name) m_sink.name(generated);
    if (m_settings.copyHighScores) {
        // Full marks always count; below them the threshold must be a number.
        bool high = generated.score == 100;
        if (!high) {
            if (!m_settings.highScore)
                throw ConversionError("the high-score threshold is no number");
            high = generated.score >= *m_settings.highScore;
        }
        if (high && m_sink.highScore) m_sink.highScore(generated);
    }
    m_row += PadClassicName(generated.Text() + (generated.starred ? "★" : ""));
    // Each sixth name completes a row, which Finish hands to the row sink and clears.
    if (++m_count == 6) Finish();
}

void ClassicEmitter::Finish() {
    // Only a row holding names reaches the sink; the count and text reset either way, so calling
    // it twice sends nothing the second time.
    if (m_count > 0 && m_sink.row) m_sink.row(m_row);
    m_row.clear();
    m_count = 0;
}

int RunClassicGeneration(const ClassicSettings& s, const std::atomic<bool>& flag,
                         const ClassicSink& sink) {
    int emitted = 0;
    // Counting through the wrapper means only names the emitter lets past the filters are returned
    // as emitted.
    ClassicSink counting = sink;
    counting.name = [&](const GeneratedName& name) {
        ++emitted;
        if (sink.name) sink.name(name);
    };
    std::shared_ptr<const NameFilterTables> filter;
    try {
        if (s.filterNames) filter = LoadNameFilterTables();
    } catch (const ReferenceDbError&) {
        return 0;  // as any failed query: the run ends quietly
    }
    ClassicEmitter emitter(s, counting, filter);
    const auto keepGoing = [&] { return flag.load(); };
    const std::string surname = Trim(s.surname);
    // The rows' mz is the surname, the given name and the score suffix of its combination
    // ("张伟明(85分)"): split once, here, into the name and its score.
    std::shared_ptr<const AppealTables> appeal;
    try {
        if (s.byAppeal) appeal = LoadAppealTables();
    } catch (const ReferenceDbError&) {
        return 0;
    }
    std::vector<GeneratedName> pending;  // by appeal: the names of the band being gathered
    std::vector<AppealKey> keys;
    // Without appeal, rows go straight to the emitter in banded order (MoveTo is zero-based, rows
    // are 1-based); with appeal every row is read into `pending` with its key (score band, appeal
    // value, given name), to be shown by flush.
    const auto run = [&](const std::string& sql, const BandOrder& bands) {
        RefQuery q(kRedoviv, sql, &flag);  // a stop cuts a long query short
        if (!appeal) {
            ForEachBanded(q.RecordCount(), bands, keepGoing, [&](int row) {
                q.MoveTo(row - 1);
                emitter.Emit(GeneratedNameOf(Trim(q.AsText("mz"))));
            });
            return;
        }
        for (int row = 0; row < q.RecordCount() && flag.load(); ++row) {
            q.MoveTo(row);
            pending.push_back(GeneratedNameOf(Trim(q.AsText("mz"))));
            GeneratedName& name = pending.back();
            // The surname's length is clamped so a name shorter than it yields an empty given
            // name.
            std::string given = name.name.substr(std::min(surname.size(), name.name.size()));
            const double value = NameAppeal(*appeal, surname, given, s.boy);
            name.starred = value >= kStarredAppeal;
            keys.push_back({name.score / 5, value, std::move(given)});
        }
    };
    // By appeal, the names of a band gathered from all its queries are shown at once.
    const auto flush = [&] {
        // AppealOrder gives indices into `pending`, which is parallel to `keys`; both are cleared
        // so the next band starts empty.
        for (const std::size_t i : AppealOrder(keys)) {
            if (!flag.load()) break;
            emitter.Emit(pending[i]);
        }
        pending.clear();
        keys.clear();
    };
    try {
        if (!s.automatic) {
            // A manual run needs a chosen combination that reads; its single query is flushed at
            // once, a no-op when nothing was gathered.
            if (!s.chosen) return emitted;  // an entry that does not read: nothing to run
            run(Fill("select mz from (\r\n%s\r\n%s",
                     {ClassicSelect(s, *s.chosen, false),
                      ClassicTail(HasSecondSubquery(s, *s.chosen), s.elements)}),
                kChosenBands);
            flush();
        } else {
            // By appeal the combinations go by bands of five points, best first, a query never
            // holding two bands; by score as they are listed.
            std::vector<StrokeCombo> combos = s.combos;
            // The stable sort orders combinations by five-point band, best first, keeping their
            // list order within a band.
            if (appeal)
                std::stable_sort(
                    combos.begin(), combos.end(),
                    [](const StrokeCombo& a, const StrokeCombo& b) { return a.zf / 5 > b.zf / 5; });
            for (std::size_t first = 0; first < combos.size();) {
                if (!flag.load()) break;
                std::string unionText;
                bool pair = false;
                std::size_t i = first;
                // A batch takes up to eight combinations, joined by union; by appeal it also stops
                // where the band changes, so one query never mixes bands.
                for (; i < combos.size() && i < first + 8 &&
                       (!appeal || combos[i].zf / 5 == combos[first].zf / 5);
                     ++i) {
                    const auto combo = StrokesOf(combos[i], s.twoCharGiven);
                    // A listed combination made for the other form ends the run through the
                    // ConversionError catch below.
                    if (!combo) throw ConversionError("'" + combos[i].Text() + "' does not read");
                    // The whole batch shares one tail, whose pair form is taken from the batch's
                    // last combination.
                    pair = HasSecondSubquery(s, *combo);
                    if (i > first) unionText += "\r\n union \r\n";
                    unionText += ClassicSelect(s, *combo, true);
                }
                run(Fill("select mz from (\r\n%s\r\n%s",
                         {unionText, ClassicTail(pair, s.elements)}),
                    kAutomaticBands);
                // The gathered names are shown when their band ends or the list does; without
                // appeal nothing is pending and this does nothing.
                if (i == combos.size() || combos[i].zf / 5 != combos[first].zf / 5) flush();
                first = i;
            }
        }
    } catch (const ReferenceDbError&) {
        // A failed query or conversion ends the run quietly; what was shown stays.
    } catch (const ConversionError&) {
    }
    // Runs after a stop or a caught failure too, so the last partial row is still shown.
    emitter.Finish();
    return emitted;
}

}  // namespace qinghe
