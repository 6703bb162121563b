// True solar time: the worked birth of 乌鲁木齐 in the summer of 1990 (daylight saving, 32.4° west
// of the zone's meridian, the July equation of time), the daylight-saving edges of 1986 and
// 1991 from the system's time-zone database, and the texts of the corrections.
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "chart/TrueSolarTime.h"

namespace qinghe {
namespace {

using std::chrono::seconds;

TEST(TrueSolarTime, UrumqiInTheSummerOf1990) {
    const SolarTimeCorrection c =
        TrueSolarTime(MomentOf({1990, 7, 15}, 12, 0), {"乌鲁木齐市", 87.6, "Asia/Shanghai"});
    EXPECT_EQ(c.daylightSaving, seconds{3600});
    EXPECT_EQ(c.longitude, seconds{-(2 * 3600 + 9 * 60 + 36)});
    EXPECT_NEAR(static_cast<double>(c.equationOfTime.count()), -(5 * 60 + 54), 10);
    EXPECT_EQ(MomentText(c.trueSolar).substr(0, 16), "1990-07-15 08:44");
    EXPECT_FALSE(c.clockRepeated);
    EXPECT_EQ(CorrectionText(c.longitude), "-2时09分36秒");
    EXPECT_EQ(CorrectionText(c.daylightSaving), "1时00分00秒");
}

TEST(TrueSolarTime, BeijingWithoutDaylightSaving) {
    const SolarTimeCorrection c =
        TrueSolarTime(MomentOf({2024, 2, 11}, 12, 0), {"北京市", 120.0, "Asia/Shanghai"});
    EXPECT_EQ(c.daylightSaving, seconds{0});
    EXPECT_EQ(c.longitude, seconds{0});
    // Mid-February the sun runs some 14 minutes behind the clock.
    EXPECT_NEAR(static_cast<double>(c.equationOfTime.count()), -(14 * 60 + 13), 15);
    EXPECT_EQ(CorrectionText(c.equationOfTime).substr(0, 6), "-14分");
}

// 1986-05-04: the clocks went from 02:00 straight to 03:00. 1991-09-15: 01:00-02:00 came twice,
// first in daylight saving time.
TEST(TrueSolarTime, DaylightSavingEdges) {
    const BirthPlace beijing{"北京市", 116.4, "Asia/Shanghai"};
    try {
        TrueSolarTime(MomentOf({1986, 5, 4}, 2, 30), beijing);
        FAIL() << "02:30 did not happen";
    } catch (const InputRefused& e) {
        EXPECT_NE(std::string(e.what()).find("02:00直接拨到03:00"), std::string::npos) << e.what();
    }
    const SolarTimeCorrection twice = TrueSolarTime(MomentOf({1991, 9, 15}, 1, 30), beijing);
    EXPECT_TRUE(twice.clockRepeated);
    EXPECT_EQ(twice.daylightSaving, seconds{3600});
    EXPECT_EQ(TrueSolarTime(MomentOf({1991, 9, 15}, 2, 30), beijing).daylightSaving, seconds{0});
    EXPECT_THROW(TrueSolarTime(MomentOf({1991, 9, 15}, 1, 30), {"x", 0, "Nowhere/City"}),
                 InputRefused);
}

TEST(TrueSolarTime, CorrectionTexts) {
    EXPECT_EQ(CorrectionText(seconds{0}), "0秒");
    EXPECT_EQ(CorrectionText(seconds{-354}), "-5分54秒");
    EXPECT_EQ(CorrectionText(seconds{65}), "1分05秒");
    EXPECT_EQ(CorrectionText(seconds{3600 + 5}), "1时00分05秒");
}

// A longitude far from its zone's meridian is a zone left at its default; China's one zone
// covers its whole breadth.
TEST(TrueSolarTime, AFarLongitudeNeedsItsZone) {
    EXPECT_EQ(BirthPlaceAt("75.99", "Asia/Shanghai").longitude, 75.99);  // 喀什
    EXPECT_EQ(BirthPlaceAt("134.3", "Asia/Shanghai").longitude, 134.3);  // 抚远
    EXPECT_EQ(BirthPlaceAt("-74", "America/New_York").zone, "America/New_York");
    EXPECT_EQ(BirthPlaceAt("-0.13", "Europe/London").longitude, -0.13);
    EXPECT_EQ(BirthPlaceAt("179.9", "Pacific/Auckland").longitude, 179.9);
    EXPECT_EQ(BirthPlaceAt("-179.9", "Pacific/Auckland").longitude, -179.9);  // over the line
    try {
        BirthPlaceAt("-74", "Asia/Shanghai");
        ADD_FAILURE() << "New York on Beijing's clocks";
    } catch (const InputRefused& e) {
        EXPECT_STREQ(e.what(),
                     "经度-74°离时区Asia/Shanghai的标准经线（东经120°）有166°，超过30°："
                     "请写明出生地时钟所用的时区。");
    }
    EXPECT_THROW(BirthPlaceAt("151.2", "Europe/London"), InputRefused);
    EXPECT_THROW(BirthPlaceAt("60", "Asia/Shanghai"), InputRefused);
}

}  // namespace
}  // namespace qinghe
