// The boy-or-girl table of folk tradition (清宫生男生女表): the mother's lunar age (虚岁, 18 to
// 45) and the lunar month of conception give 男 or 女. It is folk belief: a baby's sex is set
// by the father's chromosome, and the table is right about half the time, as a coin is.
#pragma once

#include <string>

#include "base/CivilDate.h"

namespace qinghe {

inline constexpr int kFirstTableAge = 18, kLastTableAge = 45;

// "男" or "女"; InputRefused for an age or a month outside the table.
std::string BoyOrGirlOf(int lunarAge, int lunarMonth);

// The table's row and column for a conception: the mother's lunar age then (the lunar year of
// the conception less that of her birth, plus one) and the lunar month of the conception, a
// leap month read as the month before it in its first half (days 1 to 15) and as the month
// after it in its second. InputRefused for a conception before the mother's birth or outside
// the lunar calendar.
struct Conception {
    int lunarAge = 0;
    int lunarMonth = 0;
};
Conception ConceptionOf(const CivilDate& motherBorn, const CivilDate& conceived);

// "母亲虚岁28岁，农历三月受孕：表中为男。"
std::string BoyOrGirlLine(int lunarAge, int lunarMonth);

// "生男生女表是民间流传的说法，没有科学依据：……"
extern const char* const kBoyOrGirlFolkNote;

}  // namespace qinghe
