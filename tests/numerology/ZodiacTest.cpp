// The zodiac's folk rules over the real tables: every rule read on a name character with its
// radical, the animal by 立春, the report's lines; and the estimate of how many bear a name on
// names whose numbers are known.
#include <gtest/gtest.h>

#include "calendar/Sexagenary.h"
#include "chart/BirthMoment.h"
#include "numerology/NameBearers.h"
#include "numerology/ZodiacAdvice.h"
#include "refdata/ReferenceDb.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

class ZodiacTest : public ::testing::Test {
  protected:
    test::ScopedProgramFolder m_folder{QINGHE_BIN_DIR};
};

struct RuleCase {
    const char* animal;
    const char* zi;
    bool liked;
};

// One name character for each rule of data/zodiac/rules.tsv, in its order: the character's
// radical (Unihan's kRSUnicode) meets the rule with its verdict.
TEST_F(ZodiacTest, EveryRuleOnANamedCharacter) {
    const auto t = LoadZodiacTables();
    const RuleCase cases[] = {
        {"鼠", "宇", true},   // 宀 40
        {"鼠", "君", true},   // 口 30
        {"鼠", "粹", true},   // 米 119
        {"鼠", "禾", true},   // 禾 115
        {"鼠", "豆", true},   // 豆 151
        {"鼠", "麦", true},   // 麦 199
        {"鼠", "辰", true},   // 辰 161
        {"鼠", "牧", true},   // 牛 93
        {"鼠", "泽", true},   // 氵 85
        {"鼠", "骏", false},  // 马 187
        {"鼠", "美", false},  // 羊 123
        {"鼠", "煜", false},  // 火 86
        {"鼠", "明", false},  // 日 72
        {"鼠", "奕", false},  // 大 37
        {"鼠", "瑜", false},  // 王 96
        {"牛", "莹", true},   // 艹 140
        {"牛", "泽", true},   // 氵 85
        {"牛", "宇", true},   // 宀 40
        {"牛", "子", true},   // 子 39
        {"牛", "醇", true},   // 酉 164
        {"牛", "鹏", true},   // 鸟 196
        {"牛", "美", false},  // 羊 123
        {"牛", "骏", false},  // 马 187
        {"牛", "献", false},  // 犭 94
        {"牛", "祎", false},  // 礻 113
        {"牛", "腾", false},  // 月 130
        {"虎", "岚", true},   // 山 46
        {"虎", "杰", true},   // 木 75
        {"虎", "瑜", true},   // 王 96
        {"虎", "奕", true},   // 大 37
        {"虎", "彬", true},   // 彡 59
        {"虎", "腾", true},   // 月 130
        {"虎", "骏", true},   // 马 187
        {"虎", "献", true},   // 犭 94
        {"虎", "豪", true},   // 豕 152
        {"虎", "君", false},  // 口 30
        {"虎", "虹", false},  // 虫 142
        {"虎", "远", false},  // 辶 162
        {"虎", "尚", false},  // 小 42
        {"兔", "莹", true},   // 艹 140
        {"兔", "君", true},   // 口 30
        {"兔", "宇", true},   // 宀 40
        {"兔", "月", true},   // 月 74
        {"兔", "豪", true},   // 豕 152
        {"兔", "美", true},   // 羊 123
        {"兔", "献", true},   // 犭 94
        {"兔", "醇", false},  // 酉 164
        {"兔", "鹏", false},  // 鸟 196
        {"兔", "辰", false},  // 辰 161
        {"兔", "龙", false},  // 龙 212
        {"兔", "子", false},  // 子 39
        {"龙", "泽", true},   // 氵 85
        {"龙", "雪", true},   // 雨 173
        {"龙", "明", true},   // 日 72
        {"龙", "月", true},   // 月 74
        {"龙", "瑜", true},   // 王 96
        {"龙", "奕", true},   // 大 37
        {"龙", "子", true},   // 子 39
        {"龙", "醇", true},   // 酉 164
        {"龙", "鹏", true},   // 鸟 196
        {"龙", "献", false},  // 犭 94
        {"龙", "尚", false},  // 小 42
        {"蛇", "君", true},   // 口 30
        {"蛇", "宇", true},   // 宀 40
        {"蛇", "莹", true},   // 艹 140
        {"蛇", "远", true},   // 辶 162
        {"蛇", "弘", true},   // 弓 57
        {"蛇", "廷", true},   // 廴 54
        {"蛇", "醇", true},   // 酉 164
        {"蛇", "鹏", true},   // 鸟 196
        {"蛇", "牧", true},   // 牛 93
        {"蛇", "俊", false},  // 亻 9
        {"蛇", "豪", false},  // 豕 152
        {"蛇", "虎", false},  // 虍 141
        {"马", "莹", true},   // 艹 140
        {"马", "虎", true},   // 虍 141
        {"马", "献", true},   // 犭 94
        {"马", "美", true},   // 羊 123
        {"马", "襄", true},   // 衤 145
        {"马", "子", false},  // 子 39
        {"马", "牧", false},  // 牛 93
        {"马", "泽", false},  // 氵 85
        {"羊", "莹", true},   // 艹 140
        {"羊", "宇", true},   // 宀 40
        {"羊", "豪", true},   // 豕 152
        {"羊", "骏", true},   // 马 187
        {"羊", "牧", false},  // 牛 93
        {"羊", "子", false},  // 子 39
        {"羊", "献", false},  // 犭 94
        {"羊", "祎", false},  // 礻 113
        {"猴", "杰", true},   // 木 75
        {"猴", "岚", true},   // 山 46
        {"猴", "俊", true},   // 亻 9
        {"猴", "襄", true},   // 衤 145
        {"猴", "子", true},   // 子 39
        {"猴", "辰", true},   // 辰 161
        {"猴", "龙", true},   // 龙 212
        {"猴", "虎", false},  // 虍 141
        {"猴", "豪", false},  // 豕 152
        {"鸡", "粹", true},   // 米 119
        {"鸡", "禾", true},   // 禾 115
        {"鸡", "豆", true},   // 豆 151
        {"鸡", "虹", true},   // 虫 142
        {"鸡", "牧", true},   // 牛 93
        {"鸡", "辰", true},   // 辰 161
        {"鸡", "龙", true},   // 龙 212
        {"鸡", "彬", true},   // 彡 59
        {"鸡", "献", false},  // 犭 94
        {"狗", "宇", true},   // 宀 40
        {"狗", "阅", true},   // 门 169
        {"狗", "俊", true},   // 亻 9
        {"狗", "腾", true},   // 月 130
        {"狗", "骏", true},   // 马 187
        {"狗", "虎", true},   // 虍 141
        {"狗", "辰", false},  // 辰 161
        {"狗", "龙", false},  // 龙 212
        {"狗", "醇", false},  // 酉 164
        {"狗", "鹏", false},  // 鸟 196
        {"狗", "美", false},  // 羊 123
        {"狗", "牧", false},  // 牛 93
        {"猪", "粹", true},   // 米 119
        {"猪", "豆", true},   // 豆 151
        {"猪", "禾", true},   // 禾 115
        {"猪", "宇", true},   // 宀 40
        {"猪", "美", true},   // 羊 123
        {"猪", "虎", true},   // 虍 141
        {"猪", "虹", false},  // 虫 142
        {"猪", "远", false},  // 辶 162
        {"猪", "祎", false},  // 礻 113
    };
    EXPECT_EQ(std::size(cases), t->rules.size());
    for (const RuleCase& c : cases) {
        const ZodiacRule* rule = ZodiacRuleOf(*t, AnimalNumber(c.animal), c.zi);
        ASSERT_NE(rule, nullptr) << c.animal << c.zi;
        EXPECT_EQ(rule->liked, c.liked) << c.animal << c.zi << " " << rule->note;
    }
}

TEST_F(ZodiacTest, ShunnedCharactersAndTheUsersOwn) {
    const auto t = LoadZodiacTables();
    const int rat = AnimalNumber("鼠"), dragon = AnimalNumber("龙");
    EXPECT_EQ(ZodiacShunned(*t, rat, "浩然"), "然");  // 火 (灬) for the rat
    EXPECT_EQ(ZodiacShunned(*t, rat, "然浩"), "然");
    EXPECT_EQ(ZodiacShunned(*t, rat, "然浩", 0), "");  // the user fixed 然 himself
    EXPECT_EQ(ZodiacShunned(*t, rat, "宇泽"), "");     // 宀 and 氵 are liked
    EXPECT_EQ(ZodiacShunned(*t, dragon, "浩宇"), "");
    EXPECT_EQ(ZodiacCell(*t, rat, "宇然"), "宇喜 然忌");
    EXPECT_EQ(ZodiacCell(*t, rat, "书"), "书平");  // 乙, no rule
}

TEST_F(ZodiacTest, TheAnimalChangesAtLiChun) {
    // 立春 2024 fell at 16:27 on 4 February: a 兔 before it, a 龙 after.
    BirthMoment before;
    before.date = {2024, 2, 4};
    before.hour = 10;
    before.minute = 0;
    BirthMoment after = before;
    after.hour = 18;
    EXPECT_EQ(AnimalText(ZodiacBranchOf(before)), "兔");
    EXPECT_EQ(AnimalText(ZodiacBranchOf(after)), "龙");
    EXPECT_EQ(AnimalText(ZodiacBranchOfYear(1864)), "鼠");
    EXPECT_EQ(AnimalText(ZodiacBranchOfYear(1875)), "猪");
    EXPECT_EQ(AnimalText(ZodiacBranchOfYear(2025)), "蛇");
    const auto t = LoadZodiacTables();
    // Born after 立春 but before the lunar new year (2024-02-10): the new year's animal named.
    const auto lines = ZodiacAdviceLines(*t, AnimalNumber("龙"), AnimalNumber("兔"), "浩书");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "生肖喜忌：属龙（以立春为界；按农历新年则属兔）");
    EXPECT_EQ(lines[1], "  浩：部首氵，属龙喜用（龙得水则活，水为龙宫）");
    EXPECT_EQ(lines[2], "  书：部首乙，生肖姓名学于属龙无喜忌之说");
    EXPECT_NE(lines[3].find("民间习俗"), std::string::npos);
    EXPECT_EQ(ZodiacAdviceLines(*t, 1, 1, "宇")[0], "生肖喜忌：属鼠（以立春为界）");
}

// The model against names whose numbers are known: 张伟 (294,282 in the 2019 report), 王秀英
// (one of the ten commonest full names, about 200,000), 王芳 and 李娜 (two more of those ten);
// and names no one bears.
TEST_F(ZodiacTest, HowManyBearAName) {
    const auto within = [](double n, double low, double high) { return n >= low && n <= high; };
    const NameBearers zhangWei = EstimateBearers("张", "伟", true);
    ASSERT_TRUE(zhangWei.full);
    EXPECT_TRUE(within(*zhangWei.full, 2e5, 4e5)) << *zhangWei.full;
    EXPECT_EQ(AboutPeople(*zhangWei.full), "约30万人");
    EXPECT_TRUE(within(*EstimateBearers("王", "秀英", false).full, 1e5, 4e5));
    EXPECT_TRUE(within(*EstimateBearers("王", "芳", false).full, 1e5, 5e5));
    EXPECT_TRUE(within(*EstimateBearers("李", "娜", false).full, 7e4, 5e5));
    // A rare given name: fewer than a hundred; a character no one in the counts bears: none.
    EXPECT_LT(EstimateBearers("欧阳", "霁笙", true).given, 100);
    EXPECT_FALSE(EstimateBearers("欧阳", "霁笙", true).full);  // no share for 欧阳
    EXPECT_EQ(EstimateBearers("王", "鼂", true).given, 0);
    EXPECT_EQ(BearersCell(EstimateBearers("欧阳", "霁笙", true)), "名约20人");
    // A girl's name is rarer for a boy.
    EXPECT_LT(EstimateBearers("王", "芳", true).given, EstimateBearers("王", "芳", false).given);
    EXPECT_EQ(
        BearersLine("伟", true, zhangWei).rfind("重名估计：同名同姓约30万人，名叫“伟”的男性约", 0),
        0u);
}

TEST(NameBearers, OneFigureOnALogarithmicScale) {
    EXPECT_EQ(AboutPeople(0), "不到10人");
    EXPECT_EQ(AboutPeople(9.9), "不到10人");
    EXPECT_EQ(AboutPeople(10), "约10人");
    EXPECT_EQ(AboutPeople(140), "约100人");
    EXPECT_EQ(AboutPeople(160), "约200人");
    EXPECT_EQ(AboutPeople(2600), "约3000人");
    EXPECT_EQ(AboutPeople(4e4), "约5万人");
    EXPECT_EQ(AboutPeople(7.5e6), "约1000万人");
    EXPECT_EQ(AboutPeople(3e9), "约10亿人");
}

}  // namespace
}  // namespace qinghe
