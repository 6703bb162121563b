// What names mean, on the reference files the build wrote: a character's meaning and themes,
// a meaning for every character generation offers, full names split into surname and given
// name, and source lines that really hold both characters, over a whole generated list.
#include <gtest/gtest.h>

#include <atomic>

#include "base/Utf8.h"
#include "generation/PoetryGeneration.h"
#include "numerology/Meanings.h"
#include "refdata/ReferenceDb.h"
#include "refdata/SqlText.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

class MeaningsTest : public ::testing::Test {
  protected:
    test::ScopedProgramFolder m_folder{QINGHE_BIN_DIR};
};

TEST_F(MeaningsTest, ACharacterItsReadingMeaningAndThemes) {
    const std::optional<CharacterMeaning> m = MeaningOf("浩");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->pinyin, "hào");
    EXPECT_EQ(m->meaning, "水势盛大；寓意胸怀宽广、浩然正气");
    EXPECT_NE(std::find(m->themes.begin(), m->themes.end(), "水"), m->themes.end());
    EXPECT_FALSE(MeaningOf("'; drop table meanings; --"));
    EXPECT_FALSE(MeaningOf(""));
    EXPECT_EQ(MeaningLines("浩然")[0], "浩 hào  水势盛大；寓意胸怀宽广、浩然正气");
}

// Every character the generators may offer (table word, Aflag empty) has a meaning.
TEST_F(MeaningsTest, EveryOfferedCharacterHasOne) {
    int offered = 0;
    for (RefQuery q(kRedoviv, "select zi from word where Aflag is null"); !q.Eof(); q.Next()) {
        ++offered;
        EXPECT_TRUE(MeaningOf(q.AsText(0))) << q.AsText(0);
    }
    EXPECT_GT(offered, 300);
}

TEST_F(MeaningsTest, FullNamesSplit) {
    const auto split = [](std::string_view name) {
        const std::optional<SplitName> s = SplitFullName(name);
        return s ? s->surname + "|" + s->given : std::string("none");
    };
    EXPECT_EQ(split("张浩然"), "张|浩然");
    EXPECT_EQ(split(" 李思月 "), "李|思月");
    EXPECT_EQ(split("张三"), "张|三");
    EXPECT_EQ(split("欧阳修"), "欧阳|修");
    EXPECT_EQ(split("司马相如"), "司马|相如");
    EXPECT_EQ(split("欧阳"), "欧|阳");  // two characters: a one-character given name
    EXPECT_EQ(split("张"), "none");
    EXPECT_EQ(split("爱新觉罗玄烨"), "none");
}

TEST_F(MeaningsTest, SourcesPreferAWordOfTheTwoInAFamousLine) {
    std::optional<NameSource> s = SourceOf("明月");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Text(), "深林人不知，「明」「月」来相照（王维《竹里馆》）");
    s = SourceOf("子衿");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->line, "青青「子」「衿」，悠悠我心");
    EXPECT_FALSE(SourceOf("浩"));    // one character
    EXPECT_FALSE(SourceOf("月月"));  // the same twice
    EXPECT_EQ(NameMeaningLines("子衿").back(), "出处：青青「子」「衿」，悠悠我心（佚名《子衿》）");
}

// Every name a text of three poems gives: its source line, where there is one, holds both
// characters, marked, and stands in the poem it names.
TEST_F(MeaningsTest, SourcesOfAWholeGeneratedList) {
    PoetrySettings settings;
    settings.surname = "李";
    settings.boy = false;
    settings.text =
        "床前明月光，疑是地上霜。举头望明月，低头思故乡。"
        "春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。"
        "海上生明月，天涯共此时。情人怨遥夜，竟夕起相思。";
    std::vector<std::string> given;
    std::atomic<bool> keepGoing{true};
    RunPoetryGeneration(settings, keepGoing, [&](const GeneratedName& n) {
        given.push_back(n.name.substr(std::string("李").size()));
    });
    ASSERT_GE(given.size(), 5u);
    int found = 0;
    for (const std::string& g : given) {
        const std::optional<NameSource> s = SourceOf(g);
        if (!s) continue;
        ++found;
        const std::vector<std::string> chars = Utf8Chars(g);
        for (const std::string& c : chars)
            EXPECT_NE(s->line.find("「" + c + "」"), std::string::npos) << g << ": " << s->line;
        std::string plain = s->line;
        for (const char* mark : {"「", "」"})
            for (std::size_t at; (at = plain.find(mark)) != std::string::npos;)
                plain.erase(at, std::string_view(mark).size());
        RefQuery poem(kTalBirth, "select d_nr from sg where d_title = " + SqlQuote(s->title) +
                                     " and d_author = " + SqlQuote(s->author));
        ASSERT_FALSE(poem.Eof()) << s->title;
        bool inPoem = false;
        for (; !poem.Eof(); poem.Next()) inPoem |= poem.AsText(0).find(plain) != std::string::npos;
        EXPECT_TRUE(inPoem) << g << ": " << plain;
    }
    EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace qinghe
