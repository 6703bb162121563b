// List and idiom modes: the query texts, the paging rules (in order below a page, drawn at
// random from a page on, Redraws), and whole runs on the reference files of the program's
// folder (score floors, idiom characters, a fixed character, the filter, silent ends).
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "generation/ListGeneration.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

ListRun ZhangRun() {
    ListRun run;
    run.SurnameStrokes1 = 11;
    run.SurnameTrad1 = "張";
    run.SurnamePinyin1 = "zhāng";
    run.SurnameElement1 = "金";
    run.ScoreFloor = 69;
    run.TopCombos = 50;
    return run;
}

TEST(ListQuery, ClausesInOrderEachAfterABlank) {
    ListSettings s;
    s.elements = {"木", "水"};
    s.chosen = ComboStrokes{5, 6, 85};
    const std::string sql = ListQuery(s, ZhangRun(), 1);
    EXPECT_EQ(sql.substr(0, 60), "select top 100000 zi1 + zi2 as zi, zi2 + zi1 as zi2, ft1 + f");
    const std::string tail =
        "(select top 50 bh21,bh22,zf,wg,sc from zh where lx = 12 and bh11 = 11 and zf > 69 order "
        "by jxjx,zf desc)a,    word b,word c   where a.bh21 = b.bh and a.bh22 = c.bh   and "
        "b.aflag is null and c.aflag is null   and (b.nan + c.nan > 0)  and ((b.wuhang = '木' "
        "and c.wuhang = '水') or (b.wuhang = '水' and c.wuhang = '木')) and b.bh = 5 and c.bh = "
        "6)d ";
    ASSERT_GE(sql.size(), tail.size());
    EXPECT_EQ(sql.substr(sql.size() - tail.size()), tail);  // "b.bh = 5 and c.bh = 6"
}

TEST(ListQuery, TypedTextIsQuotedAndIdiomsTestBothCharacters) {
    ListSettings s;
    s.boy = false;
    s.fixedChar = "'";
    s.fixedFirst = false;
    s.mode = ListMode::Idiom;
    ListRun run = ZhangRun();
    run.Idioms = "年富力强\n不遗余力";
    const std::string sql = ListQuery(s, run, 1);
    EXPECT_NE(sql.find(" and (b.nv + c.nv > 0)  and c.zi = '''' "), std::string::npos) << sql;
    EXPECT_NE(sql.find("and '年富力强\n不遗余力' Like '%'+ b.zi+ '%' and '年富力强\n不遗余力' "
                       "Like '%'+ c.zi+ '%')d "),
              std::string::npos)
        << sql;
}

TEST(ListQuery, OneCharacterGivenNameForATwoCharacterSurname) {
    ListSettings s;
    s.twoCharGiven = false;
    s.elements = {"火", ""};
    ListRun run = ZhangRun();
    run.SurnameStrokes2 = 17;
    run.TopCombos = 500;
    const std::string sql = ListQuery(s, run, 2);
    EXPECT_NE(sql.find("where lx = 21 and bh11 = 11    and bh12 = 17 and zf > 69 order"),
              std::string::npos);
    EXPECT_NE(sql.find("b.aflag is null   and (b.xb = '男' or b.nan = 1 or b.xb = '0' or b.xb = "
                       "'1')  and b.wuhang = '火')d "),
              std::string::npos)
        << sql;
}

TEST(ListPaging, RedrawsByResultSize) {
    EXPECT_EQ(RedrawsFor(10000), 5);
    EXPECT_EQ(RedrawsFor(10001), 3);
    EXPECT_EQ(RedrawsFor(50000), 3);
    EXPECT_EQ(RedrawsFor(50001), 2);
}

ListResult ResultOf(int rows) {
    std::vector<ListRow> result(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        result[static_cast<std::size_t>(i)].zi = "名" + std::to_string(i + 1);
        result[static_cast<std::size_t>(i)].zf = 80;
    }
    return ListResult(ZhangRun(), "张", std::move(result));
}

int Number(const GridRow& row) {
    return std::stoi(row.name.substr(std::string("张名").size()));
}

TEST(ListPaging, BelowAPageTheRowsComeInOrder) {
    ListResult r = ResultOf(499);
    std::mt19937 random(7);
    const std::vector<GridRow> page = r.NextPage(random);
    ASSERT_EQ(page.size(), 499u);
    for (int i = 0; i < 499; ++i) {
        EXPECT_EQ(Number(page[static_cast<std::size_t>(i)]), i + 1);
        EXPECT_EQ(page[static_cast<std::size_t>(i)].cells[0], std::to_string(i + 1));
    }
    EXPECT_TRUE(r.Exhausted());  // "继续显示" stays disabled
    EXPECT_TRUE(r.NextPage(random).empty());
}

TEST(ListPaging, FromAPageOnTheRowsAreDrawn) {
    ListResult r = ResultOf(500);
    std::mt19937 random(7);
    const std::vector<GridRow> page = r.NextPage(random);
    ASSERT_EQ(page.size(), 500u);
    int inPlace = 0;
    for (int i = 0; i < 500; ++i) inPlace += Number(page[static_cast<std::size_t>(i)]) == i + 1;
    EXPECT_LT(inPlace, 10);
    EXPECT_TRUE(r.Exhausted());
}

// 1,200 rows: pages of 500, 500 and 200; how many repeats Redraws leaves over the whole walk.
TEST(ListPaging, PagesOfAThousandTwoHundredRows) {
    ListResult r = ResultOf(1200);
    std::mt19937 random(2026);
    std::set<int> seen;
    std::vector<std::size_t> sizes;
    while (!r.Exhausted()) {
        const std::vector<GridRow> page = r.NextPage(random);
        sizes.push_back(page.size());
        for (const GridRow& g : page) seen.insert(Number(g));
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{500, 500, 200}));
    EXPECT_EQ(r.Run().ShownCount, 1200);
    const int repeats = 1200 - static_cast<int>(seen.size());
    EXPECT_GT(repeats, 0);  // five redraws cannot find the last unshown rows every time
    EXPECT_LT(repeats, 200);
    RecordProperty("repeats_of_1200", repeats);
}

// 50,000 rows: Redraws 3 leaves about one draw in seven a repeat by the last page.
TEST(ListPaging, RepeatsOnFiftyThousandRows) {
    ListResult r = ResultOf(50000);
    ASSERT_EQ(r.Run().Redraws, 3);
    std::mt19937 random(2026);
    std::vector<bool> seen(50001, false);
    int distinct = 0, pages = 0;
    while (!r.Exhausted()) {
        for (const GridRow& g : r.NextPage(random)) {
            distinct += !seen[static_cast<std::size_t>(g.resultRow)];
            seen[static_cast<std::size_t>(g.resultRow)] = true;
        }
        ++pages;
    }
    EXPECT_EQ(pages, 100);
    const int repeats = 50000 - distinct;
    EXPECT_GT(repeats, 5000);
    EXPECT_LT(repeats, 10000);
    RecordProperty("repeats_of_50000", repeats);
}

TEST(ListPaging, HighScoreCopyHasNoFen) {
    GridRow row;
    row.name = "张伟明";
    row.score = 85;
    EXPECT_EQ(ListHighScoreText(row), "张伟明(85)");
    EXPECT_TRUE(IsListHighScore(70, row));
    EXPECT_TRUE(IsListHighScore(85, row));
    EXPECT_FALSE(IsListHighScore(86, row));
}

TEST(ListElements, AFixedCharacterKeepsOnlyItsOwnElement) {
    std::string favoured = "木水";
    ElementChoice e = PrepareListElements(favoured, "张", "");
    EXPECT_EQ(e.e1, "木");
    EXPECT_EQ(e.e2, "水");
    favoured = "木水";
    e = PrepareListElements(favoured, "张", "明");  // 明 is 火: neither, both go
    EXPECT_EQ(e.e1, "");
    EXPECT_EQ(e.e2, "");
}

// ---- Whole runs on the reference files ------------------------------------------------

class ListRunTest : public ::testing::Test {
  protected:
    static ListSettings Zhang() {
        ListSettings s;
        s.surname = "张";
        return s;
    }
    static std::vector<GridRow> AllRows(ListResult& r) {
        std::vector<GridRow> all;
        std::mt19937 random(1);
        while (!r.Exhausted()) {
            const std::vector<GridRow> page = r.NextPage(random);
            all.insert(all.end(), page.begin(), page.end());
        }
        return all;
    }
    test::ScopedProgramFolder m_folder{QINGHE_BIN_DIR};
};

TEST_F(ListRunTest, ScoreFloors) {
    ListSettings s = Zhang();
    s.twoCharGiven = false;
    s.scoreFloorFromBox = false;
    auto open = RunListGeneration(s);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Run().ScoreFloor, 60);
    EXPECT_EQ(open->Run().TopCombos, 500);
    for (const ListRow& row : open->Rows()) ASSERT_GT(row.zf, 60) << row.zi;
    // The combination table keeps scores of 70 and more, so a floor of 85 shows the box.
    s.scoreFloorFromBox = true;
    s.minScore = 85;
    auto floor85 = RunListGeneration(s);
    ASSERT_TRUE(floor85);
    EXPECT_EQ(floor85->Run().ScoreFloor, 84);
    for (const ListRow& row : floor85->Rows()) ASSERT_GE(row.zf, 85) << row.zi;
    EXPECT_LT(floor85->Run().ResultCount, open->Run().ResultCount);
    EXPECT_GT(floor85->Run().ResultCount, 0);
}

TEST_F(ListRunTest, IdiomModeAdmitsOnlyIdiomCharacters) {
    ListSettings s = Zhang();
    s.mode = ListMode::Idiom;
    const std::vector<std::string> idioms = Utf8Chars(LoadIdiomList());
    const std::set<std::string> chars(idioms.begin(), idioms.end());
    ASSERT_GE(chars.size(), 2000u);
    auto r = RunListGeneration(s);
    ASSERT_TRUE(r);
    ASSERT_GT(r->Run().ResultCount, 0);
    for (const GridRow& g : AllRows(*r)) {
        const std::vector<std::string> c = Utf8Chars(g.name);
        ASSERT_EQ(c.size(), 3u);
        ASSERT_TRUE(chars.count(c[1]) && chars.count(c[2])) << g.name;
    }
}

TEST_F(ListRunTest, AFixedSecondCharacterIsSecondInEveryRow) {
    ListSettings s = Zhang();
    s.fixedChar = "轩";
    s.fixedFirst = false;
    auto r = RunListGeneration(s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Run().TopCombos, 500);
    ASSERT_GT(r->Run().ResultCount, 0);
    for (const GridRow& g : AllRows(*r)) ASSERT_EQ(Utf8Chars(g.name)[2], "轩") << g.name;
}

TEST_F(ListRunTest, TheFilterOnlyRemovesRows) {
    ListSettings s = Zhang();
    s.byAppeal = false;  // the query's order, which the filter keeps
    s.filterNames = false;
    auto plain = RunListGeneration(s);
    s.filterNames = true;
    auto filtered = RunListGeneration(s);
    ASSERT_TRUE(plain && filtered);
    EXPECT_LT(filtered->Run().ResultCount, plain->Run().ResultCount);
    // Off, the rows are the query's; on, the same rows less those the filter faults, in order.
    const auto tables = LoadNameFilterTables();
    std::vector<std::string> kept;
    for (const ListRow& row : plain->Rows())
        if (CheckName(*tables, "张", row.zi, true) == NameFault::None) kept.push_back(row.zi);
    std::vector<std::string> shown;
    for (const ListRow& row : filtered->Rows()) shown.push_back(row.zi);
    EXPECT_EQ(shown, kept);
}

TEST_F(ListRunTest, SilentEndsAndFloorsOutsideTheScores) {
    ListSettings s = Zhang();
    s.surname = " 张";  // neither one nor two characters as typed: no run, no message
    EXPECT_FALSE(RunListGeneration(s));
    s.surname = "诸葛亮";
    EXPECT_FALSE(RunListGeneration(s));
    // Scores lie in 0..100: a floor beyond them selects as their ends do.
    s.surname = "张";
    s.minScore = std::numeric_limits<int>::min();
    const auto low = RunListGeneration(s);
    ASSERT_TRUE(low);
    EXPECT_EQ(low->Run().ScoreFloor, -1);
    s.minScore = std::numeric_limits<int>::max();
    const auto high = RunListGeneration(s);
    ASSERT_TRUE(high);
    EXPECT_EQ(high->Run().ResultCount, 0);
}

TEST_F(ListRunTest, GridColumnsOfATwoCharacterSurname) {
    ListSettings s;
    s.surname = "欧阳";
    s.twoCharGiven = false;
    auto r = RunListGeneration(s);
    ASSERT_TRUE(r);
    std::mt19937 random(1);
    const std::vector<GridRow> page = r->NextPage(random);
    ASSERT_FALSE(page.empty());
    const GridRow& g = page[0];
    EXPECT_EQ(g.cells[1].substr(0, 6), "欧阳");
    EXPECT_EQ(g.cells[2].substr(0, 6), "歐陽");
    EXPECT_EQ(g.cells[3].substr(0, std::string("ōuyáng-").size()), "ōuyáng-");
    EXPECT_EQ(g.cells[5].substr(0, 6), "15,17,");         // 歐 15, 陽 17, then the given name's
    EXPECT_EQ(g.cells[3].find("、"), std::string::npos);  // one reading each
}

// Where a name of idiom mode comes from: the idiom holding the name as it stands before one
// holding its characters apart, in order before out of order; else an idiom for each character.
TEST(IdiomIndex, TheIdiomANameComesFrom) {
    const IdiomIndex idioms("书香门第\n仪态万方\n理书知达\n知书达理\n礼贤下士\n");
    EXPECT_EQ(idioms.IdiomsOfName("知书"), "知书达理");
    EXPECT_EQ(idioms.IdiomsOfName("书理"), "知书达理");  // in order, though listed after
    EXPECT_EQ(idioms.IdiomsOfName("理知"), "理书知达");
    EXPECT_EQ(idioms.IdiomsOfName("书仪"), "书香门第／仪态万方");
    EXPECT_EQ(idioms.IdiomsOfName("方"), "仪态万方");
    EXPECT_EQ(idioms.IdiomsOfName("书鑫"), "");  // 鑫 is in none
    EXPECT_EQ(IdiomIndex("").IdiomsOfName("书"), "");
}

// Every row of an idiom run names its idiom, whose characters hold the given name's.
TEST_F(ListRunTest, EveryIdiomRowNamesItsIdiom) {
    ListSettings s;
    s.surname = "林";
    s.mode = ListMode::Idiom;
    auto r = RunListGeneration(s);
    ASSERT_TRUE(r);
    std::mt19937 random(1);
    const std::vector<GridRow> page = r->NextPage(random);
    ASSERT_FALSE(page.empty());
    for (const GridRow& g : page) {
        ASSERT_FALSE(g.idiom.empty()) << g.name;
        for (const std::string& c : Utf8Chars(g.name.substr(std::string("林").size())))
            EXPECT_NE(g.idiom.find(c), std::string::npos) << g.name << " " << g.idiom;
    }
}

}  // namespace
}  // namespace qinghe
