// The poem queries of the browser and the naming query built from its pieces (the character
// subquery P of the text, the second subquery P2, the combination join and the stroke
// clause), closed by a filter on the favoured elements or on suitability, lowest score first.
#include "generation/PoetryGeneration.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/Sex.h"
#include "base/Utf8.h"
#include "numerology/NameAppeal.h"
#include "numerology/NameNumerology.h"
#include "refdata/ReferenceDb.h"
#include "refdata/SqlText.h"

namespace qinghe {

namespace {

// The four-fold search condition of the tree and title queries.
std::string SearchCondition(std::string_view search) {
    const std::string p = SearchPattern(search);
    return "d_dynasty like " + p + " or d_author like " + p + " or  d_title like " + p +
           " or d_nr like " + p;
}

}  // namespace

std::vector<PoemDynasty> LoadPoemTree(std::string_view search) {
    const bool searching = !search.empty();
    const std::string dynastySql =
        searching ? "Select cd_num,d_dynasty,sum(1) as cs from sg  where " +
                        SearchCondition(search) + "  group by cd_num,d_dynasty order by cd_num asc"
                  : std::string(
                        "Select cd_num,d_dynasty,sum(1) as cs from sg group by "
                        "cd_num,d_dynasty order by cd_num asc");
    std::vector<PoemDynasty> tree;
    for (RefQuery d(kTalBirth, dynastySql); !d.Eof(); d.Next()) {
        PoemDynasty dynasty;
        dynasty.name = Trim(d.AsText("d_dynasty"));
        const std::string number = std::to_string(d.AsInteger("cd_num"));
        const std::string authorSql =
            searching ? "Select au_num,d_author,sum(1) as cs from sg  where cd_num = " + number +
                            " and (" + SearchCondition(search) +
                            ")  group by au_num,d_author order by au_num asc"
                      : "Select au_num,d_author,sum(1) as cs from sg where cd_num = " + number +
                            "  group by au_num,d_author order by au_num asc ";
        for (RefQuery a(kTalBirth, authorSql); !a.Eof(); a.Next())
            dynasty.authors.push_back(
                {static_cast<int>(a.AsInteger("au_num")), Trim(a.AsText("d_author"))});
        tree.push_back(std::move(dynasty));
    }
    return tree;
}

std::vector<PoemTitle> PoemTitles(int authorNumber, std::string_view search) {
    const std::string number = std::to_string(authorNumber);
    const std::string sql =
        search.empty() ? "Select d_num,d_title,d_author from sg where au_num = " + number +
                             "  order by d_num asc "
                       : "Select d_num,d_title,d_author from sg where  au_num = " + number +
                             " and (" + SearchCondition(search) + ")  order by d_num asc ";
    std::vector<PoemTitle> titles;
    for (RefQuery q(kTalBirth, sql); !q.Eof(); q.Next())
        titles.push_back({static_cast<int>(q.AsInteger("d_num")), Trim(q.AsText("d_title"))});
    return titles;
}

std::string PoemText(int number) {
    RefQuery q(kTalBirth, "Select d_num,d_title,d_author,d_nr from sg where d_num = " +
                              std::to_string(number) + "  ");
    return q.Eof() ? std::string() : q.AsText("d_nr");
}

int TextStrokes(std::string_view text) {
    int sum = 0;
    for (const std::string& c : Utf8Chars(text)) {
        RefQuery q(kRedoviv, "select bh from word where zi = " + SqlQuote(c));
        if (!q.Eof()) sum += static_cast<int>(q.AsInteger(0));
    }
    return sum;
}

std::string NameCharactersOf(std::string_view text) {
    std::unordered_set<std::string> pool;
    for (RefQuery q(kRedoviv, "select zi from word where Aflag is null"); !q.Eof(); q.Next())
        pool.insert(q.AsText(0));
    std::string kept;
    for (const std::string& c : Utf8Chars(text))
        if (pool.erase(c) > 0) kept += c;  // erased: each character once
    return kept;
}

namespace {

// The pool's characters for a name of the settings' sex: those of the text (NameCharactersOf),
// or all of them.
std::string PoolCharacters(const PoetrySettings& s, bool ofTheText) {
    const std::string sex = SexClause(s.boy, !s.twoCharGiven);
    if (!ofTheText)
        return "select zi, wuhang, nan, nv, bh from word where 1 = 1 and Aflag is null" + sex;
    return "select zi, wuhang, nan, nv, bh from word where 1 = 1 and Aflag is "
           "null and " +
           SqlQuote(NameCharactersOf(s.text)) + " Like '%'+ zi+ '%'" + sex;
}

// The names of the surname whose given name's first character is one of `first` and second
// one of `second` (queries of table word), with the score of their combination, lowest score
// first.
std::string PairQuery(const PoetrySettings& s, const std::string& p, const std::string& second) {
    const std::vector<std::string> surname = Utf8Chars(s.surname);
    const bool compound = surname.size() > 1;
    const std::string x1 = std::to_string(surname.empty() ? 0 : TextStrokes(surname[0]));
    const std::string x2 = std::to_string(compound ? TextStrokes(surname[1]) : 0);
    const std::string sex = SexClause(s.boy, !s.twoCharGiven);
    const std::string strokes = !compound ? "and c.bh11 = " + x1
                                          : (s.boy ? "and c.bh11 = " + x1 + " and c.bh12 = " + x2
                                                   : "and c.bh11 = " + x1 + "  and c.bh12 = " + x2);
    std::string select = "select " + SqlQuote(s.surname);
    if (!s.twoCharGiven) {
        select += " + a.zi as mz,1 as you,a.wuhang as wuhang1,c.zf  from (" + p;
        select += s.boy ? ") a,zh c where c.lx = " : ") a ,zh c where c.lx = ";
        select += std::string(compound ? "21" : "11") + " and a.bh = c.bh21 " + strokes;
    } else {
        select += s.boy ? " + a.zi + b.zi as mz,a.nan + b.nan as you,"
                        : " + a.zi + b.zi as mz,a.nv + b.nv as you,";
        select += s.boy ? "a.wuhang as wuhang1,b.wuhang as wuhang2,c.zf from ("
                        : "a.wuhang as wuhang1,b.wuhang as wuhang2,c.zf  from (";
        select += p + ") a , (" + second + sex;
        select += s.boy ? ") b ,zh c where a.zi <> b.zi " : ") b,zh c where a.zi <> b.zi ";
        select += compound ? " and c.lx = 22 and " : " and c.lx = 12 and ";
        select += "a.bh = c.bh21 and b.bh = c.bh22 " + strokes;
    }
    const std::string& e1 = s.elements.e1;
    const std::string& e2 = s.elements.e2;
    std::string tail;
    if (e1.empty())
        tail = ") p where you > 0 order by zf ";
    else if (!s.twoCharGiven)
        tail = ") p where " + (e2.empty() ? Fill("wuhang1 = %s order by zf", {SqlQuote(e1)})
                                          : Fill("wuhang1 = %s or wuhang1 = %s order by zf ",
                                                 {SqlQuote(e1), SqlQuote(e2)}));
    else
        tail =
            ") p where " +
            (e2.empty()
                 ? Fill("wuhang1 = %s or wuhang2 = %s order by zf ", {SqlQuote(e1), SqlQuote(e1)})
                 : Fill("(wuhang1 = %s and wuhang2 = %s) or (wuhang1 = %s and wuhang2 = %s) "
                        "order by zf ",
                        {SqlQuote(e1), SqlQuote(e2), SqlQuote(e2), SqlQuote(e1)}));
    return "select mz,zf from (" + select + tail;
}

}  // namespace

std::string PoetryQuery(const PoetrySettings& s) {
    const std::string text = PoolCharacters(s, true);
    return PairQuery(s, text, text);
}

std::string OneCharacterQuery(const PoetrySettings& s, bool textFirst) {
    const std::string text = PoolCharacters(s, true), all = PoolCharacters(s, false);
    return PairQuery(s, textFirst ? text : all, textFirst ? all : text);
}

namespace {

// The characters generation may offer (table word, Aflag empty or 2) with their elements.
std::unordered_map<std::string, std::string> OfferedElements() {
    std::unordered_map<std::string, std::string> chars;
    for (RefQuery q(kRedoviv, "select zi, wuhang from word where Aflag is null or Aflag = 2");
         !q.Eof(); q.Next())
        chars[q.AsText(0)] = q.AsText(1);
    return chars;
}

// The names made of a reviewed word of the poems (table ciyu) that stands in the text as it is
// written, its two characters side by side: 婵娟 of 千里共婵娟, 静姝 of 静女其姝. Each suits the
// sex, has a stroke combination of table zh (its score is the name's) and the favoured
// elements as the query asks them; `ruledOut` gets the words the elements alone kept out, with
// their characters' elements ("清扬（水木）"). Lowest score first, as the query gives its names.
std::vector<GeneratedName> PoemWordNames(const PoetrySettings& s,
                                         std::vector<std::string>* ruledOut = nullptr) {
    std::vector<GeneratedName> names;
    const std::vector<std::string> surname = Utf8Chars(s.surname);
    if (!s.twoCharGiven || surname.empty() || surname.size() > 2) return names;
    // The word and the sex it suits (none: both).
    std::unordered_map<std::string, std::optional<Sex>> words;
    for (RefQuery q(kRedoviv, "select ci, xb from ciyu"); !q.Eof(); q.Next())
        words[q.AsText(0)] = SexOfText(q.AsText(1));
    // Read only when the text holds one of the words, which most texts do not.
    std::optional<std::unordered_map<std::string, std::string>> offered;
    std::unordered_set<std::string> seen;
    std::string previous;
    for (const std::string& c : Utf8Chars(s.text)) {
        const std::string a = std::exchange(previous, c);
        const auto word = words.find(a + c);
        if (word == words.end() || (word->second && (*word->second == Sex::Male) != s.boy))
            continue;
        if (!offered) offered = OfferedElements();
        const auto ia = offered->find(a), ib = offered->find(c);
        if (ia == offered->end() || ib == offered->end()) continue;
        const std::string &x = ia->second, &y = ib->second;
        const std::string& e1 = s.elements.e1;
        const std::string& e2 = s.elements.e2;
        const bool fits = e1.empty()   ? true
                          : e2.empty() ? x == e1 || y == e1
                                       : (x == e1 && y == e2) || (x == e2 && y == e1);
        if (!seen.insert(word->first).second) continue;
        const int score = CombinationScore(surname[0], surname.size() > 1 ? surname[1] : "", a, c);
        if (score == 0) continue;
        if (fits)
            names.push_back({s.surname + word->first, score});
        else if (ruledOut != nullptr)
            ruledOut->push_back(Concat({word->first, "（", x, y, "）"}));
    }
    std::stable_sort(
        names.begin(), names.end(),
        [](const GeneratedName& m, const GeneratedName& n) { return m.score < n.score; });
    return names;
}

// A text whose characters make few names gives more with one of them beside another of the
// pool: for each character of the text, its best names by score (then appeal), beside a pool
// character the text does not hold, at most kPerCharacter of each and kOneCharacterNames in
// all, none of them `known` already or faulted by the filter.
constexpr std::size_t kPerCharacter = 4;
constexpr std::size_t kOneCharacterNames = 24;
// A text that gives this many names of its own characters needs no more.
constexpr std::size_t kFewNames = 48;

std::vector<GeneratedName> OneCharacterNames(const PoetrySettings& s,
                                             const std::unordered_set<std::string>& known,
                                             const std::atomic<bool>& keepGoing) {
    const std::vector<std::string> inText = Utf8Chars(NameCharactersOf(s.text));
    const auto ofText = [&inText](const std::string& c) {
        return std::find(inText.begin(), inText.end(), c) != inText.end();
    };
    const auto filter = s.filterNames ? LoadNameFilterTables() : nullptr;
    const auto appeal = LoadAppealTables();
    struct Candidate {
        GeneratedName name;
        std::string textCharacter;
        double appeal;
    };
    std::vector<Candidate> found;
    for (const bool textFirst : {true, false})
        for (RefQuery q(kRedoviv, OneCharacterQuery(s, textFirst), &keepGoing);
             !q.Eof() && keepGoing; q.Next()) {
            const GeneratedName name{Trim(q.AsText("mz")), static_cast<int>(q.AsInteger("zf"))};
            const std::string given =
                name.name.substr(std::min(s.surname.size(), name.name.size()));
            const std::vector<std::string> c = Utf8Chars(given);
            if (c.size() != 2 || known.count(name.name) || (ofText(c[0]) && ofText(c[1]))) continue;
            if (filter && CheckName(*filter, s.surname, given, s.boy) != NameFault::None) continue;
            found.push_back(
                {name, textFirst ? c[0] : c[1], NameAppeal(*appeal, s.surname, given, s.boy)});
        }
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.name.score != b.name.score ? a.name.score > b.name.score : a.appeal > b.appeal;
    });
    std::vector<GeneratedName> names;
    std::unordered_map<std::string, std::size_t> perCharacter;
    std::unordered_set<std::string> taken;
    for (const Candidate& c : found) {
        if (names.size() == kOneCharacterNames) break;
        if (perCharacter[c.textCharacter] == kPerCharacter || !taken.insert(c.name.name).second)
            continue;
        ++perCharacter[c.textCharacter];
        names.push_back(c.name);
    }
    // Lowest score first, as the query gives its names.
    std::stable_sort(
        names.begin(), names.end(),
        [](const GeneratedName& a, const GeneratedName& b) { return a.score < b.score; });
    return names;
}

}  // namespace

int RunPoetryGeneration(const PoetrySettings& s, const std::atomic<bool>& keepGoing,
                        const std::function<void(const GeneratedName&)>& sink) {
    const auto filter = s.filterNames ? LoadNameFilterTables() : nullptr;
    const auto appeal = s.byAppeal ? LoadAppealTables() : nullptr;
    const std::vector<GeneratedName> words = PoemWordNames(s);
    std::unordered_set<std::string> known;  // offered already: never twice
    for (const GeneratedName& w : words) known.insert(w.name);
    auto word = words.begin();
    int handed = 0;
    // What a name is made of: a reviewed word of the text, two characters of the text, or one
    // character of the text and one other of the pool.
    enum class From { Word, Text, OneCharacter };
    struct Ranked {
        GeneratedName name;
        From from;
        double appeal;
    };
    std::vector<Ranked> ranked;  // by appeal: gathered, then handed over in their order
    const auto givenOf = [&s](const std::string& name) {
        return name.substr(std::min(s.surname.size(), name.size()));
    };
    // A reviewed word settles its own order and sex, and its verse gives it the sense the review
    // of bare pairs found missing; the rest of the filter holds for it too (子衿 is a girl's).
    const auto passes = [&](const std::string& given, From from) {
        const NameFault fault = filter && !given.empty()
                                    ? CheckName(*filter, s.surname, given, s.boy)
                                    : NameFault::None;
        return fault == NameFault::None ||
               (from == From::Word &&
                (fault == NameFault::OtherSex || fault == NameFault::LeadLast ||
                 fault == NameFault::TrailFirst || fault == NameFault::VaguePair));
    };
    const auto hand = [&](const GeneratedName& name, From from) {
        const std::string given = givenOf(name.name);
        if (!passes(given, from)) return;
        if (appeal) {
            ranked.push_back({name, from, NameAppeal(*appeal, s.surname, given, s.boy)});
            return;
        }
        sink(name);
        ++handed;
    };
    for (RefQuery q(kRedoviv, PoetryQuery(s), &keepGoing); !q.Eof() && keepGoing; q.Next()) {
        const GeneratedName name{Trim(q.AsText("mz")), static_cast<int>(q.AsInteger("zf"))};
        // The poem's words go in among the query's names by score, after those of their score.
        for (; word != words.end() && word->score < name.score && keepGoing; ++word)
            hand(*word, From::Word);
        if (known.insert(name.name).second) hand(name, From::Text);
    }
    for (; word != words.end() && keepGoing; ++word) hand(*word, From::Word);
    if (s.twoCharGiven && known.size() < kFewNames && keepGoing)
        for (const GeneratedName& name : OneCharacterNames(s, known, keepGoing))
            hand(name, From::OneCharacter);
    // The poem's reviewed words first, then the names of two of its characters, then those of
    // one; each by score, best first, and within a score by appeal.
    std::vector<AppealKey> keys;
    for (const Ranked& r : ranked)
        keys.push_back({r.from == From::Word   ? 1000 + r.name.score
                        : r.from == From::Text ? r.name.score
                                               : r.name.score - 1000,
                        r.appeal, givenOf(r.name.name)});
    for (const std::size_t i : AppealOrder(keys)) {
        if (!keepGoing) break;
        sink(ranked[i].name);
        ++handed;
    }
    return handed;
}

std::string PoemWordsRuledOut(const PoetrySettings& s) {
    if (s.elements.e1.empty()) return {};
    std::vector<std::string> ruledOut;
    PoemWordNames(s, &ruledOut);
    if (ruledOut.empty()) return {};
    std::string words;
    for (std::size_t i = 0; i < ruledOut.size() && i < 6; ++i)
        words += (i == 0 ? "" : "、") + ruledOut[i];
    if (ruledOut.size() > 6) words += "等";
    const std::string favoured =
        s.elements.e1 + (s.elements.e2.empty() ? "" : "、" + s.elements.e2);
    return Concat(
        {"诗中的名字词", words, "不合五行喜用（", favoured, "），都被排除；取消“五行喜用”可见。"});
}

SourceLineIndex::SourceLineIndex(std::string_view text) {
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        m_lines.push_back(Utf8Chars(text.substr(start, end - start)));
        for (const std::string& c : m_lines.back()) {
            std::vector<std::size_t>& at = m_at[c];
            if (at.empty() || at.back() != m_lines.size() - 1) at.push_back(m_lines.size() - 1);
        }
        start = end + 1;
    }
}

std::vector<std::string> SourceLineIndex::Lines(std::string_view given) const {
    const std::vector<std::string> chars = Utf8Chars(given);
    std::vector<std::size_t> found;
    for (const std::string& c : chars)
        if (const auto it = m_at.find(c); it != m_at.end())
            found.insert(found.end(), it->second.begin(), it->second.end());
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::string> lines;
    for (const std::size_t n : found) {
        std::string marked;
        for (const std::string& c : m_lines[n])
            marked += std::find(chars.begin(), chars.end(), c) != chars.end()
                          ? Concat({"「", c, "」"})
                          : c;
        lines.push_back(Trim(marked));
    }
    return lines;
}

std::vector<std::string> SourceLines(std::string_view text, std::string_view given) {
    return SourceLineIndex(text).Lines(given);
}

}  // namespace qinghe
