// Poetry naming and the poem browser: the dynasty and author tree of table `sg` (with or
// without a search text), an author's titles, a poem's text, and names whose strokes complete
// a scored combination for the surname: the reviewed words of a chosen text, names whose
// given-name characters all occur in it, and for a text that gives few, the best names with
// one of its characters. The SQL texts are the program's own; typed text is quoted, and a search
// text matches itself (its %, _ and [ included).
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generation/ClassicGeneration.h"

namespace qinghe {

struct PoemAuthor {
    int number = 0;  // au_num
    std::string name;
};
struct PoemDynasty {
    std::string name;
    std::vector<PoemAuthor> authors;
};
struct PoemTitle {
    int number = 0;  // d_num
    std::string title;
};

// The tree: dynasties in order with their authors; with a search text only those holding a
// poem whose dynasty, author, title or text contains it. Throws ReferenceDbError.
std::vector<PoemDynasty> LoadPoemTree(std::string_view search = {});
// The titles of an author's poems in poem order (matching the search text when one is
// given); author 0 (a dynasty node) has none. Throws ReferenceDbError.
std::vector<PoemTitle> PoemTitles(int authorNumber, std::string_view search = {});
// The text of poem `number`; empty when there is none. Throws ReferenceDbError.
std::string PoemText(int number);

// Strokes of a text: of one character its `bh` (0 when `word` lacks it), of a longer text the
// sum over its characters.
int TextStrokes(std::string_view text);

struct PoetrySettings {
    std::string surname;       // trimmed Xing5
    bool boy = true;           // CBsex5
    bool twoCharGiven = true;  // CBXingshi5
    ElementChoice elements;    // the five-element option, prepared
    std::string text;          // MemoYixuan: the chosen poems or any text
    bool filterNames = true;   // the page's name filter
    // The poem's reviewed words first, then the other names, each by score, best first, and
    // within a score by appeal (NameAppeal.h); false: lowest score first, as the query gives
    // them.
    bool byAppeal = true;
};

// The characters of `text` that a name may take (table `word`, Aflag empty), each once, in
// the order they first occur. A name's characters must occur in the text, so the query needs
// no more than these: its cost follows the candidates, not the length of the text (a NUL byte
// or binary data never reach SQL). Throws ReferenceDbError.
std::string NameCharactersOf(std::string_view text);

// The whole query: names of the surname whose characters occur in the text (reduced to
// NameCharactersOf), with the score of their combination, lowest score first.
std::string PoetryQuery(const PoetrySettings& settings);

// The query of two-character names with one character of the text and the other any of the
// pool, the text's first or second.
std::string OneCharacterQuery(const PoetrySettings& settings, bool textFirst);

// Runs the query and hands each name to `sink` in order (by appeal: all of them gathered
// first) while `keepGoing` holds; a name the filter faults is dropped when the filter is on.
// After the text's reviewed words and the names of two of its characters come, for a name of
// two characters, the best few names with one character of the text and one other of the
// pool. Returns the number of names handed over. Throws ReferenceDbError for a failed query.
int RunPoetryGeneration(const PoetrySettings& settings, const std::atomic<bool>& keepGoing,
                        const std::function<void(const GeneratedName&)>& sink);

// What is said when a text gives no name.
inline constexpr std::string_view kFewPoemNames =
    "提示：起名要符合多个条件，请添加更多诗词或文字内容方可起出更多名字！";

// Why the favoured elements leave the text's reviewed words out, when they do: "诗中的名字词
// 清扬（水木）、子衿（水金）不合五行喜用（木），都被排除……"; empty when the option is off or
// no word of the text was kept out by it.
std::string PoemWordsRuledOut(const PoetrySettings& settings);

// Where a name comes from: the lines of `text` holding a given-name character, each such
// character marked 「」, in text order.
std::vector<std::string> SourceLines(std::string_view text, std::string_view given);

// SourceLines for many names of one text: the text is split once and its lines indexed by
// the characters they hold, so a name costs the lines it is found in, not the whole text.
class SourceLineIndex {
  public:
    explicit SourceLineIndex(std::string_view text);
    // The same lines as SourceLines(text, given).
    std::vector<std::string> Lines(std::string_view given) const;

  private:
    std::vector<std::vector<std::string>> m_lines;                   // each line's characters
    std::unordered_map<std::string, std::vector<std::size_t>> m_at;  // character -> its lines
};

}  // namespace qinghe
