// Good days for an event: the almanac days of a range whose 宜 holds the event and whose 忌
// does not, and that do not clash (冲) with an animal to protect, each with its lunar date,
// its spirit (黄道 or 黑道) and its officer (建除). With a birth, the ranges of the baby's
// celebrations: 满月, 百日 and 周岁, a few days either side.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/CivilDate.h"

namespace qinghe {

// The spirit that rules a day (青龙 .. 勾陈) and whether it is a 黄道 spirit, from the
// branches of the day's month and day pillars (1 子 .. 0 亥).
struct DaySpirit {
    std::string name;
    bool yellow = false;
};
DaySpirit SpiritOfDay(int monthBranch, int dayBranch);
// The day's officer of the twelve (建 除 满 平 定 执 破 危 成 收 开 闭).
std::string OfficerOfDay(int monthBranch, int dayBranch);

// The spirit and the officer of an almanac row's pillars ("乙巳年 庚辰月 丙午日"); empty
// names for a text of another form.
struct DayRuling {
    DaySpirit spirit;
    std::string officer;
};
DayRuling RulingOfPillars(std::string_view pillars);

struct GoodDay {
    CivilDate date;
    std::string lunar;  // "三月初十", "闰六月初三"
    DaySpirit spirit;
    std::string officer;
    std::string clash;     // as the almanac gives it: "鼠(庚子) 煞北"
    int clashBranch = -1;  // the branch of the animal clashed with (1 鼠 .. 0 猪)
};

// "天刑黑道", "满日": a spirit and an officer as almanacs name them.
std::string SpiritText(const DaySpirit& spirit);
std::string OfficerText(const std::string& officer);

// The day's cells: date, weekday, lunar date, spirit, officer, clash ("冲鼠(庚子) 煞北").
std::vector<std::string> GoodDayCells(const GoodDay& day);
// The cells in one line: "2025-04-07 周一  三月初十  天刑黑道  满日  冲鼠(庚子) 煞北".
std::string GoodDayLine(const GoodDay& day);

// What the almanac's days may suit, the most frequent first. Throws ReferenceDbError.
std::vector<std::string> AlmanacEvents();

// The first and last day the almanac holds.
CivilDate FirstAlmanacDay();
CivilDate LastAlmanacDay();

// The days of from..to (both included) that suit `event` and clash with none of the animals'
// branches in `protect`. Refuses (InputRefused, the reason in Chinese) an event the almanac
// does not know, a range out of the almanac's years or ending before it starts. Throws
// ReferenceDbError when the file cannot be read.
std::vector<GoodDay> FindGoodDays(const CivilDate& from, const CivilDate& to,
                                  std::string_view event, const std::vector<int>& protect);

// The branches of animals typed as 鼠 .. 猪 (属 before the animal is allowed), refused with
// InputRefused for any other text.
int AnimalBranchOfText(std::string_view text);

// The baby's celebrations: 满月 (30 days after the birth), 百日 (100 days after) and 周岁 (the
// first birthday), each as the days `kCelebrationSpread` before and after it.
struct Celebration {
    std::string name;  // "满月"
    CivilDate day;     // the day itself
    CivilDate from, to;
};
inline constexpr int kCelebrationSpread = 3;
std::vector<Celebration> CelebrationsOf(const CivilDate& birth);

}  // namespace qinghe
