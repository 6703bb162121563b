// The folk boy-or-girl table as a calculator: its cells, the mother's lunar age and the lunar
// month of a conception (a leap month split at its fifteenth day), and what it refuses.
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "calendar/BoyOrGirl.h"

namespace qinghe {
namespace {

TEST(BoyOrGirl, TheTablesCorners) {
    EXPECT_EQ(BoyOrGirlOf(18, 1), "女");
    EXPECT_EQ(BoyOrGirlOf(18, 12), "男");
    EXPECT_EQ(BoyOrGirlOf(21, 1), "男");
    EXPECT_EQ(BoyOrGirlOf(21, 2), "女");
    EXPECT_EQ(BoyOrGirlOf(45, 1), "女");
    EXPECT_EQ(BoyOrGirlOf(45, 12), "男");
    EXPECT_EQ(BoyOrGirlLine(28, 11), "母亲虚岁28岁，农历冬月受孕：表中为女。");
    EXPECT_EQ(BoyOrGirlLine(28, 1), "母亲虚岁28岁，农历正月受孕：表中为男。");
    for (const auto& [age, month] :
         {std::pair{17, 1}, std::pair{46, 1}, std::pair{30, 0}, std::pair{30, 13}})
        EXPECT_THROW(BoyOrGirlOf(age, month), InputRefused) << age << " " << month;
}

TEST(BoyOrGirl, AConceptionsAgeAndMonth) {
    // Born 1997-05-01 (lunar 1997), conceived 2025-06-10 (lunar 2025 五月十五): 虚岁 29.
    Conception c = ConceptionOf({1997, 5, 1}, {2025, 6, 10});
    EXPECT_EQ(c.lunarAge, 29);
    EXPECT_EQ(c.lunarMonth, 5);
    // Born 1997-01-20, before the lunar new year of 1997 (02-07): lunar 1996, one year older.
    EXPECT_EQ(ConceptionOf({1997, 1, 20}, {2025, 6, 10}).lunarAge, 30);
    // 2025's leap sixth month began on 07-25: its fifteenth day counts as the sixth month,
    // its sixteenth as the seventh.
    EXPECT_EQ(ConceptionOf({1997, 5, 1}, {2025, 8, 8}).lunarMonth, 6);
    EXPECT_EQ(ConceptionOf({1997, 5, 1}, {2025, 8, 9}).lunarMonth, 7);
    EXPECT_THROW(ConceptionOf({2025, 6, 10}, {2025, 6, 10}), InputRefused);
    EXPECT_THROW(ConceptionOf({1899, 6, 10}, {2025, 6, 10}), InputRefused);
}

}  // namespace
}  // namespace qinghe
