// The shortlist side by side on the reference files the build wrote: the figures of each name
// are the name report's, the elements are judged against the favoured ones, and the table
// reads as tab-separated lines and as CSV.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/BirthMoment.h"
#include "numerology/NameAppeal.h"
#include "numerology/NameComparison.h"
#include "numerology/NameReport.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

class NameComparisonTest : public ::testing::Test {
  protected:
    test::ScopedProgramFolder m_folder{QINGHE_BIN_DIR};
};

BirthMoment Birth() {
    // Strings moved in: GCC 12 at -O3 takes a short literal assigned in place for an
    // overlapping copy (-Wrestrict, a false alarm).
    BirthInput in;
    in.year = std::string("2024");
    in.month = std::string("2");
    in.day = std::string("10");
    in.hourText = std::string(kHourItems[8]);
    in.minute = std::string("30");
    return ReadBirthMoment(in);
}

// The line of a report that begins with `head`.
std::string LineOf(const std::vector<std::string>& lines, const std::string& head) {
    for (const std::string& line : lines)
        if (line.starts_with(head)) return line;
    return {};
}

TEST_F(NameComparisonTest, TheFiguresAreTheNameReports) {
    for (const auto& [surname, given] : {std::pair{"张", "浩然"}, std::pair{"欧阳", "明月"},
                                         std::pair{"李", "一"}, std::pair{"王", "小明"}}) {
        const ComparedName n = CompareName(surname, given, "", true);
        const std::vector<std::string> report = NamePageReportLines(surname, given, Birth(), 2026);
        const auto grid = [](const char* name, int value) {
            return name + std::to_string(value) + "(";
        };
        const std::string grids = LineOf(report, "五格：");
        for (const auto& [name, value] :
             {std::pair{"天格", n.grids.Heaven}, std::pair{"人格", n.grids.Person},
              std::pair{"地格", n.grids.Earth}, std::pair{"总格", n.grids.Total},
              std::pair{"外格", n.grids.Outer}})
            EXPECT_NE(grids.find(grid(name, value)), std::string::npos) << surname << given;
        EXPECT_EQ(LineOf(report, std::string(surname) + given + "  综合评分："),
                  std::string(surname) + given + "  综合评分： " + n.score + "分");
        EXPECT_NE(LineOf(report, "【三才数理分析】").find("三才配置为：" + n.talents),
                  std::string::npos)
            << surname << given;
    }
}

TEST_F(NameComparisonTest, ElementsAgainstTheFavouredOnes) {
    const ComparedName n = CompareName("张", "浩然", "水木", true);
    EXPECT_EQ(n.pinyin, "zhāng hào rán");
    EXPECT_EQ(n.strokes, "11,11,12");
    const std::vector<std::string> cells = ComparisonCells(n);
    ASSERT_EQ(cells.size(), ComparisonColumns().size());
    EXPECT_EQ(cells[2], "平仄平 顺口");
    EXPECT_EQ(ComparisonCells(CompareName("冯", "霏然", "", false))[2], "平平平 声母f重复（冯霏）");
    EXPECT_EQ(cells[ComparisonColumn("推荐")], AppealMark(n.appeal));
    EXPECT_EQ(cells[12], "水 合");
    EXPECT_EQ(cells[13], "火 不合");
    EXPECT_EQ(ComparisonCells(CompareName("张", "浩然", "", true))[12], "水");
    EXPECT_EQ(ComparisonCells(CompareName("张", "一", "土", true))[13], "");  // one given character
    EXPECT_EQ(cells[14], "");          // 生肖: no animal given
    EXPECT_EQ(cells[15], "约3000人");  // 重名: 张 is among the commonest surnames
    EXPECT_TRUE(cells[16].starts_with("水、志向、品格／")) << cells[16];
    EXPECT_TRUE(cells[17].starts_with("浩：水势盛大；"));
    EXPECT_TRUE(cells[18].ends_with("（温庭筠《送人东游》）"));
    EXPECT_EQ(ComparisonColumn("出处"), 18u);
    EXPECT_EQ(ComparisonCells(CompareName("张", "浩然", "", true, 1))[14], "浩喜 然忌");  // a rat
    // The appeal follows the sex: 浩 is a boy's character.
    EXPECT_GT(n.appeal, CompareName("张", "浩然", "水木", false).appeal);
    EXPECT_FALSE(CompareFullName("张", "", true));
    EXPECT_EQ(CompareFullName("欧阳明月", "", false)->surname, "欧阳");
}

TEST_F(NameComparisonTest, TabsAndCsv) {
    ComparedName n = CompareName("张", "浩然", "水", true);
    n.meaning = "有,逗号与\"引号\"";  // cells a spreadsheet must read back as they are
    const std::string tsv = ComparisonTsv({n});
    EXPECT_TRUE(tsv.starts_with("名字\t拼音\t音律\t笔画\t天格"));
    EXPECT_TRUE(tsv.ends_with("\n"));
    const std::string csv = ComparisonCsv({n});
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF名字,拼音,音律,笔画,"));
    EXPECT_NE(csv.find("\r\n张浩然,zhāng hào rán,平仄平 顺口,\"11,11,12\","), std::string::npos);
    EXPECT_NE(csv.find(",\"有,逗号与\"\"引号\"\"\","), std::string::npos);
    EXPECT_TRUE(csv.ends_with("\r\n"));
    // After the columns, the appeal as a whole number.
    EXPECT_NE(tsv.find("\t出处\t吸引力\n"), std::string::npos);
    const std::string value = std::to_string(static_cast<int>(std::lround(n.appeal)));
    EXPECT_TRUE(tsv.ends_with("\t" + value + "\n")) << tsv;
    EXPECT_TRUE(csv.ends_with("," + value + "\r\n"));
}

// Cells a spreadsheet would run as formulas are written as text; the tab-separated lines keep
// them as they are.
TEST_F(NameComparisonTest, CsvCellsAreNeverFormulas) {
    for (const auto& [text, written] :
         std::vector<std::pair<std::string, std::string>>{{"=1+1", "'=1+1"},
                                                          {"@SUM(A1)", "'@SUM(A1)"},
                                                          {"+86", "'+86"},
                                                          {"-A1", "'-A1"},
                                                          {"\t=A1", "'\t=A1"},
                                                          {"=A1,B1", "\"'=A1,B1\""},
                                                          {"a=1", "a=1"}}) {
        ComparedName n = CompareName("张", "浩然", "水", true);
        n.source = text;
        EXPECT_NE(ComparisonCsv({n}).find("," + written + ","), std::string::npos) << text;
        EXPECT_NE(ComparisonTsv({n}).find("\t" + text + "\t"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace qinghe
