// Poetry naming on the reference files of the program's folder: the collection and its
// search, the naming query's pieces, and the names a text gives (only its characters, never
// a repeated one, lowest score first), with the lines each comes from.
#include <gtest/gtest.h>

#include <set>

#include "base/Utf8.h"
#include "generation/PoetryGeneration.h"
#include "refdata/ReferenceDb.h"
#include "refdata/SqlText.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

class PoetryTest : public ::testing::Test {
  protected:
    static std::vector<GeneratedName> Names(const PoetrySettings& s) {
        std::vector<GeneratedName> names;
        std::atomic<bool> flag{true};
        RunPoetryGeneration(s, flag, [&](const GeneratedName& n) { names.push_back(n); });
        return names;
    }
    test::ScopedProgramFolder m_folder{QINGHE_BIN_DIR};
};

TEST_F(PoetryTest, TheCollectionAndItsSearch) {
    RefQuery count(kTalBirth, "select count(*) as n from sg");
    EXPECT_GE(count.AsInteger(0), 1500);
    const std::vector<PoemDynasty> tree = LoadPoemTree("明月");
    bool found = false;
    for (const PoemDynasty& d : tree)
        for (const PoemAuthor& a : d.authors)
            if (a.name == "李白")
                for (const PoemTitle& t : PoemTitles(a.number, "明月"))
                    found |= t.title == "静夜思";
    EXPECT_TRUE(found);
    EXPECT_TRUE(LoadPoemTree("李白's").empty());  // a quote is searched for, not an error
    EXPECT_TRUE(LoadPoemTree("%").empty());
    EXPECT_TRUE(PoemTitles(0).empty());  // a dynasty node
    EXPECT_EQ(SearchPattern("a'%_["), "'%a''[%][_][[]%'");
}

TEST_F(PoetryTest, QueryPiecesBySexAndForm) {
    PoetrySettings s;
    s.surname = "欧阳";
    s.boy = false;
    // Only characters a name may take reach SQL, each once: not 它 (out of the pool), quotes,
    // blanks, a NUL byte or a repeated 明.
    s.text = std::string("明's它 月\0明", 16);
    const std::string sql = PoetryQuery(s);
    EXPECT_NE(sql.find("and '明月' Like '%'+ zi+ '%'"), std::string::npos) << sql;
    EXPECT_NE(sql.find(") b,zh c where a.zi <> b.zi  and c.lx = 22 and a.bh = c.bh21 and b.bh = "
                       "c.bh22 and c.bh11 = 15  and c.bh12 = 17) p where you > 0 order by zf "),
              std::string::npos)
        << sql;
    s.boy = true;
    s.twoCharGiven = false;
    s.elements = {"木", ""};
    EXPECT_NE(PoetryQuery(s).find(") a,zh c where c.lx = 21 and a.bh = c.bh21 and c.bh11 = 15 "
                                  "and c.bh12 = 17) p where wuhang1 = '木' order by zf"),
              std::string::npos);
}

TEST_F(PoetryTest, OneCharacterNamesOnlyFromTheText) {
    PoetrySettings s;
    s.surname = "李";
    s.boy = false;
    s.twoCharGiven = false;
    s.filterNames = false;
    s.text = "白日依山尽";
    const std::vector<GeneratedName> names = Names(s);
    ASSERT_FALSE(names.empty());
    for (const GeneratedName& n : names) {
        const std::string given = n.name.substr(3);
        EXPECT_NE(s.text.find(given), std::string::npos) << n.Text();
    }
}

// By appeal the best score comes first; by score alone the lowest, as the query gives them.
// Either way the same names, each pair once.
TEST_F(PoetryTest, PairsNeverRepeatAndComeByScore) {
    PoetrySettings s;
    s.surname = "张";
    s.text = "明月松间照，清泉石上流。星辰映远山，云起见晨曦。春风又绿江南岸，明月何时照我还。";
    const std::vector<GeneratedName> names = Names(s);
    ASSERT_GT(names.size(), 10u);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::vector<std::string> c = Utf8Chars(names[i].name);
        ASSERT_EQ(c.size(), 3u);
        EXPECT_NE(c[1], c[2]) << names[i].Text();
        EXPECT_NE(s.text.find(c[1]), std::string::npos);
        EXPECT_NE(s.text.find(c[2]), std::string::npos);
        if (i > 0) {
            EXPECT_GE(names[i - 1].score, names[i].score);
        }
        seen.insert(names[i].name);
    }
    EXPECT_EQ(seen.size(), names.size());
    s.byAppeal = false;
    const std::vector<GeneratedName> byScore = Names(s);
    std::set<std::string> same;
    for (std::size_t i = 0; i < byScore.size(); ++i) {
        if (i > 0) {
            EXPECT_LE(byScore[i - 1].score, byScore[i].score);
        }
        same.insert(byScore[i].name);
    }
    EXPECT_EQ(same, seen);
}

// A character only poems offer comes in a reviewed word of the poems, standing in the text as
// written (千里共婵娟 gives 婵娟 to a girl), never reversed, split by a clause, for the other
// sex or in a word the reviewers put out (秋风).
TEST_F(PoetryTest, PoetryCharactersOnlyInTheReviewedWordsOfTheText) {
    std::set<std::string> poetryOnly, words;
    for (RefQuery q(kRedoviv, "select zi from word where Aflag = 2"); !q.Eof(); q.Next())
        poetryOnly.insert(q.AsText(0));
    for (RefQuery q(kRedoviv, "select ci from ciyu"); !q.Eof(); q.Next()) words.insert(q.AsText(0));
    EXPECT_TRUE(poetryOnly.count("婵") && words.count("婵娟") && !words.count("秋风"));

    const auto has = [&](const std::string& surname, bool boy, const std::string& text,
                         const std::string& name) {
        PoetrySettings s;
        s.surname = surname;
        s.boy = boy;
        s.text = text;
        for (const GeneratedName& n : Names(s))
            if (n.name == name) return true;
        return false;
    };
    EXPECT_TRUE(has("李", false, "但愿人长久，千里共婵娟。", "李婵娟"));
    EXPECT_FALSE(has("李", true, "但愿人长久，千里共婵娟。", "李婵娟"));
    EXPECT_FALSE(has("李", false, "千里共娟婵", "李娟婵"));
    EXPECT_FALSE(has("李", false, "千里共婵，娟", "李婵娟"));

    PoetrySettings s;
    s.surname = "李";
    s.boy = false;
    for (int n = 1; n <= 200; ++n) s.text += PoemText(n) + "\n";
    int fromWords = 0;
    for (const GeneratedName& n : Names(s)) {
        const std::vector<std::string> c = Utf8Chars(n.name);
        ASSERT_EQ(c.size(), 3u) << n.Text();
        if (!poetryOnly.count(c[1]) && !poetryOnly.count(c[2])) continue;
        ++fromWords;
        EXPECT_TRUE(words.count(c[1] + c[2])) << n.Text();
        EXPECT_NE(s.text.find(c[1] + c[2]), std::string::npos) << n.Text();
    }
    EXPECT_GT(fromWords, 0);
}

// The text's reviewed words come first, each side by side in the text as written, best score
// first; the other names follow, and none of them is a word offered again.
TEST_F(PoetryTest, TheTextsReviewedWordsComeFirst) {
    std::set<std::string> words;
    for (RefQuery q(kRedoviv, "select ci from ciyu"); !q.Eof(); q.Next()) words.insert(q.AsText(0));
    for (const char* word : {"子衿", "修远", "怀瑾", "清扬"})
        EXPECT_TRUE(words.count(word)) << word;
    PoetrySettings s;
    s.text = "青青子衿，悠悠我心。路漫漫其修远兮，吾将上下而求索。怀瑾握瑜兮，清扬婉兮。";
    int fromWords = 0;
    for (const auto& [surname, boy] : {std::pair{"林", false}, std::pair{"王", true},
                                       std::pair{"陈", false}, std::pair{"赵", true}}) {
        s.surname = surname;
        s.boy = boy;
        const std::vector<GeneratedName> names = Names(s);
        std::set<std::string> seen;
        bool others = false;  // the names after the words have begun
        int previous = 101;
        for (const GeneratedName& n : names) {
            EXPECT_TRUE(seen.insert(n.name).second) << n.Text();
            const std::string given = n.name.substr(std::string(surname).size());
            const bool word = words.count(given) && s.text.find(given) != std::string::npos;
            if (word) {
                ++fromWords;
                EXPECT_FALSE(others) << n.Text() << " after the other names";
                EXPECT_LE(n.score, previous) << n.Text();
                previous = n.score;
            }
            others = others || !word;
        }
    }
    EXPECT_GT(fromWords, 0);
}

// A short poem whose characters make few names gives more: after its own, the best few with
// one of its characters beside another of the pool, each holding a character of the text.
TEST_F(PoetryTest, AShortPoemGivesNamesOfOneOfItsCharacters) {
    PoetrySettings s;
    s.surname = "林";
    s.boy = false;
    s.text = "白日依山尽，黄河入海流。欲穷千里目，更上一层楼。";
    const std::vector<GeneratedName> names = Names(s);
    EXPECT_GE(names.size(), 8u);
    EXPECT_LE(names.size(), 40u);
    std::set<std::string> lasts;
    bool one = false;  // the names of one character of the text have begun
    for (const GeneratedName& n : names) {
        const std::vector<std::string> c = Utf8Chars(n.name);
        ASSERT_EQ(c.size(), 3u) << n.Text();
        const bool first = s.text.find(c[1]) != std::string::npos;
        const bool second = s.text.find(c[2]) != std::string::npos;
        EXPECT_TRUE(first || second) << n.Text();
        EXPECT_FALSE(one && first && second) << n.Text() << " after the names of one";
        one = one || !(first && second);
        lasts.insert(c[2]);
    }
    EXPECT_GE(lasts.size(), 4u);
    s.twoCharGiven = false;  // a one-character name is always of the text
    for (const GeneratedName& n : Names(s))
        EXPECT_NE(s.text.find(Utf8Chars(n.name).back()), std::string::npos) << n.Text();
}

// With the favoured elements on, the words of the text they leave out are named with their
// elements; with the option off nothing is said.
TEST_F(PoetryTest, TheElementsThatRuleTheWordsOutAreNamed) {
    PoetrySettings s;
    s.surname = "林";
    s.boy = false;
    s.text = "青青子衿，悠悠我心。清扬婉兮。";
    EXPECT_EQ(PoemWordsRuledOut(s), "");
    int said = 0;
    for (const char* element : {"金", "木", "水", "火", "土"}) {
        s.elements = {element, ""};
        const std::string text = PoemWordsRuledOut(s);
        if (text.empty()) continue;
        ++said;
        EXPECT_NE(text.find(std::string("五行喜用（") + element + "）"), std::string::npos) << text;
        EXPECT_TRUE(text.find("子衿（") != std::string::npos ||
                    text.find("清扬（") != std::string::npos)
            << text;
    }
    EXPECT_GT(said, 0);
}

// The names of a large selection (the first 200 poems, about 60 KB) are the ones the query
// gave when it held the whole text, with the text's reviewed words among them: the same names
// in the same order, recorded as their number and an FNV-1a hash of the list (recorded again
// when the reviewed words or the filter's lists change). The text is reduced before it reaches SQL.
TEST_F(PoetryTest, LargeSelectionGivesTheSameNamesAsTheWholeText) {
    PoetrySettings s;
    s.surname = "张";
    s.byAppeal = false;  // the query's own order
    for (int n = 1; n <= 200; ++n) s.text += (n > 1 ? "\n\n" : "") + PoemText(n);
    ASSERT_GT(s.text.size(), 60000u);
    std::uint64_t hash = 14695981039346656037ull;
    const std::vector<GeneratedName> names = Names(s);
    for (const GeneratedName& n : names)
        for (const char c : n.Text() + "\n")
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    EXPECT_EQ(names.size(), 6958u);
    EXPECT_EQ(hash, 8233414499924282776ull);
    EXPECT_LT(PoetryQuery(s).size(), 4000u);  // the text reduced to the pool characters it holds
}

TEST(PoetrySources, TheLinesOfANameAreMarked) {
    EXPECT_EQ(SourceLines("床前明月光\n疑是地上霜\n举头望明月", "明霜"),
              (std::vector<std::string>{"床前「明」月光", "疑是地上「霜」", "举头望「明」月"}));
    EXPECT_TRUE(SourceLines("春眠不觉晓", "明").empty());
    // One index serves many names: a line holding both characters once, CR LF and blank
    // lines, a last line without a line break, blanks around a marked line trimmed.
    const SourceLineIndex index("  明月松间照\r\n\n清泉石上流\n明月何时照我还 ");
    EXPECT_EQ(index.Lines("明照"),
              (std::vector<std::string>{"「明」月松间「照」", "「明」月何时「照」我还"}));
    EXPECT_EQ(index.Lines("泉"), (std::vector<std::string>{"清「泉」石上流"}));
    EXPECT_EQ(index.Lines("泉流"), (std::vector<std::string>{"清「泉」石上「流」"}));
    EXPECT_TRUE(index.Lines("海").empty());
    EXPECT_TRUE(index.Lines("").empty());
}

}  // namespace
}  // namespace qinghe
