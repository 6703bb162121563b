// The good-days search over table huangdao: the spirit and the officer come from the month and
// day branches of the row's pillars, which are those of the day's end (a day on which a 节
// falls is in the new month, as almanacs print it).
#include "calendar/GoodDays.h"

#include <algorithm>
#include <chrono>

#include "base/Errors.h"
#include "base/Utf8.h"
#include "calendar/Sexagenary.h"
#include "refdata/ReferenceDb.h"

namespace qinghe {
namespace {

int Mod(int n, int m) {
    return ((n % m) + m) % m;
}

// The twelve spirits from 青龙, and which of them are 黄道.
constexpr const char* kSpirits[12] = {"青龙", "明堂", "天刑", "朱雀", "金匮", "天德",
                                      "白虎", "玉堂", "天牢", "玄武", "司命", "勾陈"};
constexpr bool kYellow[12] = {true,  true, false, false, true, true,
                              false, true, false, false, true, false};
constexpr const char* kOfficers[12] = {"建", "除", "满", "平", "定", "执",
                                       "破", "危", "成", "收", "开", "闭"};
constexpr const char* kWeekdays[7] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};

// The events parents most often choose a day for, offered first.
constexpr const char* kFamilyEvents[] = {"会亲友", "理发", "出行", "嫁娶", "纳采", "订盟", "入宅",
                                         "移徙",   "安床", "求嗣", "祈福", "祭祀", "开市", "交易"};

// Branches as 子 = 0 .. 亥 = 11.
int FromRat(int branch) {
    return Mod(branch - 1, 12);
}

bool HoldsWord(std::string_view words, std::string_view word) {
    for (std::size_t at = 0; at <= words.size();) {
        std::size_t end = words.find(' ', at);
        if (end == std::string_view::npos) end = words.size();
        if (words.substr(at, end - at) == word) return true;
        at = end + 1;
    }
    return false;
}

// "一月二十" -> "正月二十", as almanacs print the first and the last two months (冬月, 腊月).
std::string AlmanacMonthNames(std::string lunar) {
    for (const auto& [plain, almanac] :
         {std::pair{"十一月", "冬月"}, std::pair{"十二月", "腊月"}, std::pair{"一月", "正月"}}) {
        const std::size_t at = lunar.find(plain);
        // 一月 only at the start (or after 闰), never inside 十一月.
        if (at != std::string::npos &&
            (std::string_view(plain) != "一月" || at == 0 || lunar.compare(0, at, "闰") == 0)) {
            lunar.replace(at, std::string_view(plain).size(), almanac);
            break;
        }
    }
    return lunar;
}

}  // namespace

DaySpirit SpiritOfDay(int monthBranch, int dayBranch) {
    // 青龙 rules the 子 day of a 寅 or 申 month, and two branches on with each month after.
    const int qinglong = Mod(2 * (FromRat(monthBranch) - 2), 12);
    const int i = Mod(FromRat(dayBranch) - qinglong, 12);
    return {kSpirits[i], kYellow[i]};
}

std::string OfficerOfDay(int monthBranch, int dayBranch) {
    // 建 is the day of the month's own branch.
    return kOfficers[Mod(dayBranch - monthBranch, 12)];
}

DayRuling RulingOfPillars(std::string_view pillars) {
    // The month's branch is the sixth character, the day's the tenth.
    const std::vector<std::string> chars = Utf8Chars(pillars);
    const int month = chars.size() == 11 ? BranchNumber(chars[5]) : -1;
    const int day = chars.size() == 11 ? BranchNumber(chars[9]) : -1;
    if (month < 0 || day < 0) return {};
    return {SpiritOfDay(month, day), OfficerOfDay(month, day)};
}

std::string SpiritText(const DaySpirit& spirit) {
    return spirit.name + (spirit.yellow ? "黄道" : "黑道");
}

std::string OfficerText(const std::string& officer) {
    return officer + "日";
}

std::vector<std::string> GoodDayCells(const GoodDay& day) {
    return {DateText(day.date),     kWeekdays[Weekday(day.date)], day.lunar,
            SpiritText(day.spirit), OfficerText(day.officer),     "冲" + day.clash};
}

std::string GoodDayLine(const GoodDay& day) {
    const std::vector<std::string> c = GoodDayCells(day);
    return c[0] + " " + c[1] + "  " + c[2] + "  " + c[3] + "  " + c[4] + "  " + c[5];
}

std::vector<std::string> AlmanacEvents() {
    std::vector<std::string> all;
    for (RefQuery q(kTalBirth, "select ci from shiyi order by cs desc, ci"); !q.Eof(); q.Next())
        all.push_back(q.AsText(0));
    std::vector<std::string> events;
    for (const char* e : kFamilyEvents)
        if (std::find(all.begin(), all.end(), e) != all.end()) events.emplace_back(e);
    for (const std::string& e : all)
        if (std::find(events.begin(), events.end(), e) == events.end()) events.push_back(e);
    return events;
}

CivilDate FirstAlmanacDay() {
    return {1901, 1, 1};
}

CivilDate LastAlmanacDay() {
    return {2100, 12, 31};
}

int AnimalBranchOfText(std::string_view text) {
    std::string animal = Trim(text);
    if (animal.rfind("属", 0) == 0) animal.erase(0, std::string_view("属").size());
    const int branch = AnimalNumber(animal);
    if (branch < 0)
        throw InputRefused("“" + std::string(text) +
                           "”不是生肖：请写鼠、牛、虎、兔、龙、蛇、马、羊、猴、鸡、狗或猪。");
    return branch;
}

std::vector<GoodDay> FindGoodDays(const CivilDate& from, const CivilDate& to,
                                  std::string_view event, const std::vector<int>& protect) {
    if (DaysFromCivil(from) < DaysFromCivil(FirstAlmanacDay()) ||
        DaysFromCivil(to) > DaysFromCivil(LastAlmanacDay()))
        throw InputRefused("黄历只有1901年到2100年的日子。");
    if (DaysFromCivil(to) < DaysFromCivil(from)) throw InputRefused("结束日期早于开始日期。");
    const std::vector<std::string> events = AlmanacEvents();
    if (std::find(events.begin(), events.end(), event) == events.end())
        throw InputRefused("黄历的宜忌中没有“" + std::string(event) + "”。");
    std::vector<GoodDay> days;
    for (RefQuery q(kTalBirth, "select gn,nn,suici,cong,yi,ji from huangdao where gn between #" +
                                   DateText(from) + "# and #" + DateText(to) + "# order by gn");
         !q.Eof(); q.Next()) {
        if (!HoldsWord(q.AsText(4), event) || HoldsWord(q.AsText(5), event)) continue;
        GoodDay day;
        day.clash = q.AsText(3);
        const std::vector<std::string> clash = Utf8Chars(day.clash);
        day.clashBranch = clash.size() > 3 ? BranchNumber(clash[3]) : -1;
        if (std::find(protect.begin(), protect.end(), day.clashBranch) != protect.end()) continue;
        day.date = ParseDate(q.AsText(0));
        // "农历乙巳(蛇年)三月初十": the month and the day after the year.
        const std::string lunar = q.AsText(1);
        const std::size_t year = lunar.find(')');
        day.lunar = AlmanacMonthNames(year == std::string::npos ? lunar : lunar.substr(year + 1));
        const DayRuling ruling = RulingOfPillars(q.AsText(2));
        day.spirit = ruling.spirit;
        day.officer = ruling.officer;
        days.push_back(std::move(day));
    }
    return days;
}

std::vector<Celebration> CelebrationsOf(const CivilDate& birth) {
    using std::chrono::days;
    const SysDays born = DaysFromCivil(birth);
    // The first birthday; one born on 29 February has it on 28 February.
    CivilDate birthday{birth.year + 1, birth.month, birth.day};
    if (!birthday.ok()) birthday.day = 28;
    const std::pair<const char*, SysDays> celebrations[] = {
        {"满月", born + days{30}}, {"百日", born + days{100}}, {"周岁", DaysFromCivil(birthday)}};
    std::vector<Celebration> out;
    for (const auto& [name, day] : celebrations)
        out.push_back({name, CivilFromDays(day), CivilFromDays(day - days{kCelebrationSpread}),
                       CivilFromDays(day + days{kCelebrationSpread})});
    return out;
}

}  // namespace qinghe
