// The good-days search on the reference files, against lunar-javascript's almanac for every
// day of 2025 (tests/calendar/data/days-2025.tsv, written by scripts/extract-days-check.mjs).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "base/Errors.h"
#include "calendar/GoodDays.h"
#include "calendar/Sexagenary.h"
#include "refdata/ReferenceDb.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

// One row of days-2025.tsv after its date holds the day's spirit name, 黄道 or 黑道, officer and
// clashing animal. It also holds the yi and ji event lists as space-separated words.
struct Reference {
    std::string spirit, kind, officer, clash, yi, ji;
};

// The reader skips the header line and splits each row on tabs, keyed by its date text. A missing
// field stays empty, and a repeated date keeps the later row. A missing file yields an empty map,
// which the size assertion of 365 catches.
std::map<std::string, Reference> Days2025() {
    std::ifstream in(QINGHE_SOURCE_DIR "/tests/calendar/data/days-2025.tsv");
    std::map<std::string, Reference> days;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string day;
        Reference r;
        std::getline(fields, day, '\t');
        for (std::string* f : {&r.spirit, &r.kind, &r.officer, &r.clash, &r.yi, &r.ji})
            std::getline(fields, *f, '\t');
        days[day] = r;
    }
    return days;
}

// The match is on whole blank-separated words, so an event is not found inside a longer event name
// that contains it.
bool Holds(const std::string& words, const std::string& word) {
    std::istringstream in(words);
    for (std::string w; in >> w;)
        if (w == word) return true;
    return false;
}

// Each test holds a test::ScopedProgramFolder on QINGHE_BIN_DIR for its whole run, and the
// searches and RefQuery below run inside it.
class GoodDaysTest : public ::testing::Test {
  protected:
    test::ScopedProgramFolder m_folder{QINGHE_BIN_DIR};
};

// Five events, each with an animal to protect: the same days as lunar-javascript, and every
// day's spirit, 黄道 or 黑道, officer and clash the same.
TEST_F(GoodDaysTest, TheDaysOf2025AreLunarJavascripts) {
    const auto reference = Days2025();
    ASSERT_EQ(reference.size(), 365u);
    // A day is expected when its yi list names the event, its ji list does not, and its clash is
    // not the protected animal. The map iterates "yyyy-mm-dd" keys in date order, so FindGoodDays
    // must also return days in date order for the vectors to compare equal.
    for (const auto& [event, animal] :
         {std::pair{"会亲友", "蛇"}, std::pair{"嫁娶", "马"}, std::pair{"出行", "龙"},
          std::pair{"理发", "蛇"}, std::pair{"入宅", "虎"}}) {
        std::vector<std::string> expected, found;
        for (const auto& [day, r] : reference)
            if (Holds(r.yi, event) && !Holds(r.ji, event) && r.clash != animal)
                expected.push_back(day);
        const auto days =
            FindGoodDays({2025, 1, 1}, {2025, 12, 31}, event, {AnimalBranchOfText(animal)});
        for (const GoodDay& d : days) {
            found.push_back(DateText(d.date));
            // at() throws for a found day absent from the file, so a day outside the reference
            // cannot pass unnoticed.
            const Reference& r = reference.at(found.back());
            EXPECT_EQ(d.spirit.name, r.spirit) << found.back();
            EXPECT_EQ(d.spirit.yellow ? "黄道" : "黑道", r.kind) << found.back();
            EXPECT_EQ(d.officer, r.officer) << found.back();
            EXPECT_EQ(AnimalText(d.clashBranch), r.clash) << found.back();
        }
        // More than 10 expected days per event keeps the equality from passing on two nearly empty
        // lists.
        EXPECT_GT(expected.size(), 10u) << event;
        EXPECT_EQ(found, expected) << event << "/" << animal;
    }
    // Every day's spirit and officer, not only the good days'.
    int checked = 0;
    for (const auto& [text, r] : reference) {
        const CivilDate day = ParseDate(text);
        // The day's pillars come from the suici column of huangdao, queried with the date inside
        // #…#. RulingOfPillars derives spirit and officer from that text alone.
        RefQuery q(kTalBirth, "select suici from huangdao where gn = #" + text + "#");
        ASSERT_FALSE(q.Eof()) << text;
        const DayRuling ruling = RulingOfPillars(q.AsText(0));
        EXPECT_EQ(ruling.spirit.name, r.spirit) << DateText(day);
        EXPECT_EQ(ruling.spirit.yellow ? "黄道" : "黑道", r.kind) << DateText(day);
        EXPECT_EQ(ruling.officer, r.officer) << DateText(day);
        ++checked;
    }
    EXPECT_EQ(checked, 365);
}

// From 2025-03-08, the three days are 30 days, 100 days and one year later. The first one's search
// window runs from 3 days before it to 3 days after it.
TEST_F(GoodDaysTest, AFullMonthCelebration) {
    // A girl born 2025-03-08: 满月 on 2025-04-07, which suits 会亲友 (三月初十).
    const auto c = CelebrationsOf({2025, 3, 8});
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].name, "满月");
    EXPECT_EQ(DateText(c[0].day), "2025-04-07");
    EXPECT_EQ(DateText(c[1].day), "2025-06-16");
    EXPECT_EQ(DateText(c[2].day), "2026-03-08");
    EXPECT_EQ(DateText(c[0].from), "2025-04-04");
    EXPECT_EQ(DateText(c[0].to), "2025-04-10");
    // "属蛇" is accepted like "蛇", so the 属 prefix is dropped when reading the animal.
    const auto days = FindGoodDays(c[0].from, c[0].to, "会亲友", {AnimalBranchOfText("属蛇")});
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(GoodDayLine(days[0]), "2025-04-07 周一  三月初十  天刑黑道  满日  冲鼠(庚子) 煞北");
    // A leap-day baby has its first birthday on 28 February.
    EXPECT_EQ(DateText(CelebrationsOf({2024, 2, 29})[2].day), "2025-02-28");
}

TEST_F(GoodDaysTest, AlmanacMonthNamesAndEvents) {
    // 正月, 冬月 and 腊月 as almanacs print them; 十一月 is not 十正月.
    const auto lunarOf = [](CivilDate from) {
        // A one-day search with no protected animal gives that day's lunar text, or an empty
        // string if 祭祀 does not suit the day. substr(0, 6) takes two CJK characters, which are 3
        // bytes each in UTF-8.
        const auto days = FindGoodDays(from, from, "祭祀", {});
        return days.empty() ? std::string() : days[0].lunar;
    };
    EXPECT_EQ(lunarOf({2026, 3, 2}).substr(0, 6), "正月");
    const auto events = AlmanacEvents();
    ASSERT_GT(events.size(), 50u);
    EXPECT_EQ(events[0], "会亲友");  // parents' events first
    EXPECT_EQ(std::count(events.begin(), events.end(), "馀事勿取"), 0);
    int winter = 0;
    for (const GoodDay& d : FindGoodDays({2025, 12, 1}, {2026, 1, 31}, "祭祀", {}))
        winter += d.lunar.rfind("冬月", 0) == 0 || d.lunar.rfind("腊月", 0) == 0;
    EXPECT_GT(winter, 5);
}

TEST_F(GoodDaysTest, Refusals) {
    // The search refuses a reversed range, ranges reaching into 1900 or 2101, an unknown event,
    // and 馀事勿取, which AlmanacEvents also leaves out.
    EXPECT_THROW(FindGoodDays({2025, 5, 1}, {2025, 4, 1}, "会亲友", {}), InputRefused);
    EXPECT_THROW(FindGoodDays({1900, 12, 1}, {1901, 1, 31}, "会亲友", {}), InputRefused);
    EXPECT_THROW(FindGoodDays({2100, 12, 1}, {2101, 1, 31}, "会亲友", {}), InputRefused);
    EXPECT_THROW(FindGoodDays({2025, 4, 1}, {2025, 4, 30}, "会客", {}), InputRefused);
    EXPECT_THROW(FindGoodDays({2025, 4, 1}, {2025, 4, 30}, "馀事勿取", {}), InputRefused);
    EXPECT_THROW(AnimalBranchOfText("龙猫"), InputRefused);
    EXPECT_THROW(AnimalBranchOfText(""), InputRefused);
    // Blanks and 属 are stripped. The pig is 0 and the rat 1, the same numbering as BranchText (亥
    // 0, 子 1).
    EXPECT_EQ(AnimalBranchOfText(" 属猪 "), 0);
    EXPECT_EQ(AnimalBranchOfText("鼠"), 1);
    // Protecting every animal leaves nothing.
    std::vector<int> all;
    // With all twelve branches protected, every day's clash hits one of them, so no day remains.
    for (int b = 0; b < 12; ++b) all.push_back(b);
    EXPECT_TRUE(FindGoodDays({2025, 1, 1}, {2025, 12, 31}, "祭祀", all).empty());
}

}  // namespace
}  // namespace qinghe
