#include "numerology/Meanings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "base/Utf8.h"
#include "numerology/CharacterLookup.h"
#include "refdata/ReferenceDb.h"
#include "refdata/SqlText.h"

namespace qinghe {

namespace {

// The compound surnames of the Hundred Family Surnames still borne today.
constexpr std::array<std::string_view, 40> kCompoundSurnames = {
    "欧阳", "司马", "诸葛", "上官", "慕容", "东方", "皇甫", "尉迟", "公孙", "令狐",
    "夏侯", "长孙", "宇文", "司徒", "端木", "独孤", "南宫", "西门", "轩辕", "呼延",
    "澹台", "公冶", "太史", "申屠", "闻人", "赫连", "万俟", "钟离", "宗政", "濮阳",
    "淳于", "单于", "仲孙", "叔孙", "司空", "亓官", "左丘", "东郭", "百里", "第五"};

// One sentence of a poem (up to 。！？；), its characters and the clauses they fall in.
struct Sentence {
    std::size_t poem = 0;
    std::vector<std::string> chars;  // punctuation included
};

struct Poem {
    std::string title, author, dynasty;
};

// The poem collection cut into sentences, and for each character the sentences holding it.
struct SentenceIndex {
    std::vector<Poem> poems;
    std::vector<Sentence> sentences;
    std::unordered_map<std::string, std::vector<std::size_t>> at;
};

bool IsPunctuation(const std::string& c) {
    return std::string_view("，。！？；：、").find(c) != std::string_view::npos && c.size() == 3;
}

bool EndsSentence(const std::string& c) {
    return c == "。" || c == "！" || c == "？" || c == "；";
}

SentenceIndex ReadSentences() {
    SentenceIndex index;
    for (RefQuery q(kTalBirth, "select d_title, d_author, d_dynasty, d_nr from sg order by d_num");
         !q.Eof(); q.Next()) {
        index.poems.push_back({q.AsText(0), q.AsText(1), q.AsText(2)});
        const std::string text = q.AsText(3);  // lines end with '\n'
        Sentence current{index.poems.size() - 1, {}};
        const auto close = [&] {
            if (current.chars.empty()) return;
            const std::size_t n = index.sentences.size();
            for (const std::string& c : current.chars) {
                std::vector<std::size_t>& list = index.at[c];
                if (list.empty() || list.back() != n) list.push_back(n);
            }
            index.sentences.push_back(std::move(current));
            current = Sentence{index.poems.size() - 1, {}};
        };
        for (const std::string& c : Utf8Chars(text)) {
            if (c == "\n" || c == "\r" || c == " ") {
                close();
                continue;
            }
            current.chars.push_back(c);
            if (EndsSentence(c)) close();
        }
        close();
    }
    return index;
}

// The sentence index of the current program folder, read at the first use there; shared, so
// that a caller keeps it while another thread reads another folder's.
std::shared_ptr<const SentenceIndex> Sentences() {
    static std::mutex mutex;
    static std::string folder;
    static std::shared_ptr<const SentenceIndex> index;
    const std::lock_guard lock(mutex);
    if (!index || folder != ProgramFolder()) {
        index = std::make_shared<const SentenceIndex>(ReadSentences());
        folder = ProgramFolder();
    }
    return index;
}

// How well a sentence holds a and b: 0 side by side as a word, 1 side by side the other way,
// 2 in one clause, 3 in one sentence; 4 when it does not hold both.
int Closeness(const Sentence& s, const std::string& a, const std::string& b) {
    int best = 4;
    int clause = 0;
    std::vector<int> clauseOfA, clauseOfB;
    for (std::size_t i = 0; i < s.chars.size(); ++i) {
        const std::string& c = s.chars[i];
        if (IsPunctuation(c)) {
            ++clause;
            continue;
        }
        if (c == a) clauseOfA.push_back(clause);
        if (c == b) clauseOfB.push_back(clause);
        if (i + 1 < s.chars.size()) {
            if (c == a && s.chars[i + 1] == b) best = std::min(best, 0);
            if (c == b && s.chars[i + 1] == a) best = std::min(best, 1);
        }
    }
    if (clauseOfA.empty() || clauseOfB.empty()) return 4;
    for (const int x : clauseOfA)
        if (std::find(clauseOfB.begin(), clauseOfB.end(), x) != clauseOfB.end())
            best = std::min(best, 2);
    return std::min(best, 3);
}

// A line of regular verse: clauses all of four, five or seven characters, as 诗经's
// "青青子衿，悠悠我心" and the Tang poets' couplets are, the lines people know by heart.
bool IsRegularVerse(const Sentence& s) {
    std::vector<int> lengths{0};
    for (const std::string& c : s.chars) {
        if (IsPunctuation(c))
            lengths.push_back(0);
        else
            ++lengths.back();
    }
    if (lengths.back() == 0) lengths.pop_back();
    const int first = lengths.front();
    return (first == 4 || first == 5 || first == 7) &&
           std::all_of(lengths.begin(), lengths.end(), [first](int n) { return n == first; });
}

}  // namespace

std::string NameSource::Text() const {
    return Concat({line, "（", author, "《", title, "》）"});
}

std::optional<NameSource> SourceOf(std::string_view given) {
    const std::vector<std::string> chars = Utf8Chars(Trim(given));
    if (chars.size() != 2 || chars[0] == chars[1]) return std::nullopt;
    const std::shared_ptr<const SentenceIndex> held = Sentences();
    const SentenceIndex& index = *held;
    const auto a = index.at.find(chars[0]), b = index.at.find(chars[1]);
    if (a == index.at.end() || b == index.at.end()) return std::nullopt;
    std::vector<std::size_t> both;
    std::set_intersection(a->second.begin(), a->second.end(), b->second.begin(), b->second.end(),
                          std::back_inserter(both));
    // Among equally close lines a line of regular verse before others, then the first in the
    // collection.
    std::optional<std::size_t> best;
    std::pair<int, bool> bestRank{4, true};
    for (const std::size_t n : both) {
        const std::pair<int, bool> rank{Closeness(index.sentences[n], chars[0], chars[1]),
                                        !IsRegularVerse(index.sentences[n])};
        if (rank < bestRank) {
            bestRank = rank;
            best = n;
        }
    }
    if (!best) return std::nullopt;
    const Sentence& s = index.sentences[*best];
    std::string line;
    for (const std::string& c : s.chars)
        line += c == chars[0] || c == chars[1] ? Concat({"「", c, "」"}) : c;
    // Without the sentence's closing mark, as a quotation.
    if (!s.chars.empty() && EndsSentence(s.chars.back()))
        line.resize(line.size() - s.chars.back().size());
    const Poem& p = index.poems[s.poem];
    return NameSource{line, p.title, p.author, p.dynasty};
}

std::optional<CharacterMeaning> MeaningOf(std::string_view zi) {
    RefQuery q(kRedoviv, "select m.zi, m.meaning, m.themes, m.flag from meanings m where m.zi = " +
                             SqlQuote(zi));
    if (q.Eof()) return std::nullopt;
    CharacterMeaning m{q.AsText(0), PinyinOf(zi), q.AsText(1), {}, q.AsText(3)};
    // The themes are joined by 、 (three bytes in UTF-8).
    const std::string themes = q.AsText(2);
    for (std::size_t from = 0; from < themes.size();) {
        const std::size_t to = std::min(themes.find("、", from), themes.size());
        m.themes.push_back(themes.substr(from, to - from));
        from = to + std::string_view("、").size();
    }
    return m;
}

std::optional<SplitName> SplitFullName(std::string_view fullName) {
    const std::vector<std::string> chars = Utf8Chars(Trim(fullName));
    if (chars.size() < 2 || chars.size() > 4) return std::nullopt;
    const std::string firstTwo = chars[0] + chars[1];
    const bool compound =
        chars.size() == 4 ||
        (chars.size() == 3 && std::find(kCompoundSurnames.begin(), kCompoundSurnames.end(),
                                        firstTwo) != kCompoundSurnames.end());
    SplitName s;
    for (std::size_t i = 0; i < chars.size(); ++i)
        (i < (compound ? 2u : 1u) ? s.surname : s.given) += chars[i];
    return s;
}

std::string NameTextRefusal(std::string_view name) {
    const std::string text = Trim(name);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = DecodeUtf8(text, i);
        const std::string shown = text.substr(at, i - at);
        if (!IsHan(c)) {
            // Marks that show nothing (a zero-width space, a byte-order mark) by their code.
            const bool unseen = c < 0x20 || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF ||
                                (c >= 0x2060 && c <= 0x206F) || c == 0xAD;
            if (!unseen) return Concat({"“", shown, "”不是汉字"});
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            return Concat({code, "（看不见的字符）不是汉字"});
        }
        if (StrokeCount(shown) == 0) return Concat({"“", shown, "”不在字库中"});
    }
    return {};
}

std::vector<std::string> MeaningLines(std::string_view given) {
    std::vector<std::string> lines;
    for (const std::string& c : Utf8Chars(given)) {
        const std::optional<CharacterMeaning> m = MeaningOf(c);
        lines.push_back(Concat({c, " ", m ? m->pinyin : PinyinOf(c), "  ",
                                m ? m->meaning : std::string("（字库未收释义）")}));
    }
    return lines;
}

std::vector<std::string> NameMeaningLines(std::string_view given) {
    std::vector<std::string> lines = MeaningLines(given);
    if (const std::optional<NameSource> source = SourceOf(given))
        lines.push_back("出处：" + source->Text());
    return lines;
}

}  // namespace qinghe
