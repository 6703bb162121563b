// The birthplaces on the reference files the build wrote: a city's own row first, at the seat
// of its government, then its counties by code; search texts are matched as they stand, in
// simplified or traditional characters.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Errors.h"
#include "chart/Places.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

class PlacesTest : public ::testing::Test {
  protected:
    test::ScopedProgramFolder m_files{QINGHE_BIN_DIR};
};

TEST_F(PlacesTest, ACityAndItsCounties) {
    const std::vector<Place> places = FindPlaces(" 乌鲁木齐 ");
    ASSERT_EQ(places.size(), 9u);
    EXPECT_EQ(places[0].Name(), "乌鲁木齐市");  // the city's own row, at its seat (87.6° E)
    EXPECT_NEAR(places[0].longitude, 87.6, 0.05);
    EXPECT_EQ(places[0].zone, "Asia/Shanghai");
    EXPECT_EQ(places[1].Name(), "乌鲁木齐市天山区");
    EXPECT_EQ(places[8].Name(), "乌鲁木齐市乌鲁木齐县");  // the county of the same name is apart
    EXPECT_NEAR(places[8].longitude, 87.41, 0.01);
}

// A county without a code (崇明区) comes after the city's own row, not before it.
TEST_F(PlacesTest, EveryCityBeginsWithItsOwnRow) {
    std::string city;
    for (const Place& p : FindPlaces("")) {
        if (p.province + p.city != city) {
            EXPECT_TRUE(p.county.empty()) << p.province << p.Name() << " opens its city";
            city = p.province + p.city;
        }
    }
}

TEST_F(PlacesTest, SearchTextsMatchAsTheyStand) {
    EXPECT_GT(FindPlaces("").size(), 3000u);
    EXPECT_TRUE(FindPlaces("%").empty());
    EXPECT_TRUE(FindPlaces("_").empty());
    EXPECT_TRUE(FindPlaces("'; drop table places; --").empty());
    EXPECT_TRUE(FindPlaces("臺'); drop table fanjian; --").empty());
    const std::vector<Place> hongKong = FindPlaces("香港");
    ASSERT_FALSE(hongKong.empty());
    EXPECT_EQ(hongKong[0].zone, "Asia/Hong_Kong");
}

// Taiwan is stored in simplified characters with its counties' own ending (花莲县, not
// 花蓮縣市); a search in traditional characters finds the same rows as in simplified ones.
TEST_F(PlacesTest, TraditionalSearchesFindTheSimplifiedRows) {
    struct Case {
        const char* traditional;
        const char* simplified;
        const char* first;  // the first place found
        const char* zone;
    };
    for (const Case& c : {Case{"臺北", "台北", "台北市", "Asia/Taipei"},
                          Case{"澳門", "澳门", "澳门特别行政区", "Asia/Macau"},
                          Case{"花蓮縣", "花莲县", "花莲县", "Asia/Taipei"},
                          Case{"九龍城區", "九龙城区", "香港特别行政区九龙城区", "Asia/Hong_Kong"},
                          Case{"霧峰區", "雾峰区", "台中市雾峰区", "Asia/Taipei"}}) {
        const std::vector<Place> byTraditional = FindPlaces(c.traditional);
        const std::vector<Place> bySimplified = FindPlaces(c.simplified);
        ASSERT_FALSE(byTraditional.empty()) << c.traditional;
        EXPECT_EQ(byTraditional[0].Name(), c.first) << c.traditional;
        EXPECT_EQ(byTraditional[0].zone, c.zone) << c.traditional;
        EXPECT_EQ(byTraditional.size(), bySimplified.size()) << c.traditional;
    }
    // 乾 is a simplified character of its own (乾县), not read as 干.
    EXPECT_EQ(FindPlaces("乾县").size(), 1u);
}

// A city's own row lies at the town that holds its government, not at its first district:
// 三亚市 at 三亚 (109.51° E), not at 海棠区 (109.75° E). Expected points: 三亚 109.51° E,
// 重庆 (渝中区) 106.55° E, 德令哈 (seat of 海西州) 97.37° E, 台北 121.56° E.
TEST_F(PlacesTest, ACityLiesAtItsSeat) {
    struct Case {
        const char* name;
        double longitude;
    };
    for (const Case& c : {Case{"三亚市", 109.51}, Case{"重庆市", 106.55},
                          Case{"海西蒙古族藏族自治州", 97.37}, Case{"台北市", 121.56}}) {
        const std::vector<Place> found = PlacesNamed(c.name);
        ASSERT_EQ(found.size(), 1u) << c.name;
        EXPECT_TRUE(found[0].county.empty()) << c.name;
        EXPECT_NEAR(found[0].longitude, c.longitude, 0.05) << c.name;
    }
}

std::vector<std::string> Names(const std::vector<Place>& places) {
    std::vector<std::string> names;
    for (const Place& p : places) names.push_back(p.province + p.Name());
    return names;
}

// A city's own name is its seat; a county is found alone or after its city or province; a
// name of several places is all of them; a province is its cities.
TEST_F(PlacesTest, NamesGivenForABirthplace) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(PlacesNamed("乌鲁木齐")), V{"新疆乌鲁木齐市"});
    EXPECT_EQ(Names(PlacesNamed(" 乌鲁木齐市 ")), V{"新疆乌鲁木齐市"});
    EXPECT_EQ(Names(PlacesNamed("乌鲁木齐县")), V{"新疆乌鲁木齐市乌鲁木齐县"});
    EXPECT_EQ(Names(PlacesNamed("天山区")), V{"新疆乌鲁木齐市天山区"});
    EXPECT_EQ(Names(PlacesNamed("乌鲁木齐市天山区")), V{"新疆乌鲁木齐市天山区"});
    EXPECT_EQ(Names(PlacesNamed("新疆乌鲁木齐")), V{"新疆乌鲁木齐市"});
    EXPECT_EQ(Names(PlacesNamed("北京")), V{"北京北京市"});
    EXPECT_EQ(Names(PlacesNamed("北京朝阳区")), V{"北京北京市朝阳区"});
    EXPECT_EQ(Names(PlacesNamed("朝阳区")), (V{"北京北京市朝阳区", "吉林长春市朝阳区"}));
    EXPECT_GT(PlacesNamed("新疆维吾尔自治区").size(), 10u);
    EXPECT_TRUE(PlacesNamed("火星").empty());
    EXPECT_TRUE(PlacesNamed("").empty());
    EXPECT_TRUE(PlacesNamed("%").empty());
}

// Hong Kong, Macau and Taiwan by the names people write, in either script.
TEST_F(PlacesTest, TaiwanHongKongAndMacauByTheirNames) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(PlacesNamed("台北")), V{"台湾台北市"});
    EXPECT_EQ(Names(PlacesNamed("臺北")), V{"台湾台北市"});
    EXPECT_EQ(Names(PlacesNamed("臺北市中正區")), V{"台湾台北市中正区"});
    EXPECT_EQ(Names(PlacesNamed("台中")), V{"台湾台中市"});
    EXPECT_EQ(Names(PlacesNamed("花莲")), V{"台湾花莲县"});  // not its seat 花莲市 alone
    EXPECT_EQ(Names(PlacesNamed("嘉义")), V{"台湾嘉义市"});  // the city, as 乌鲁木齐
    EXPECT_EQ(Names(PlacesNamed("澳門")), V{"澳门澳门特别行政区"});
    EXPECT_EQ(Names(PlacesNamed("香港")), V{"香港香港特别行政区"});
    EXPECT_EQ(Names(PlacesNamed("油尖旺")), V{"香港香港特别行政区油尖旺区"});
    // A name saved before the names were simplified still reads.
    EXPECT_EQ(Names(PlacesNamed("台湾花蓮縣市花蓮市")), V{"台湾花莲县花莲市"});
}

// A bare name of places in several cities is all of them, a city's too where a county or
// district elsewhere bears it (西安, 中山); its full name (西安市) is the city alone.
TEST_F(PlacesTest, BareNamesOfSeveralPlaces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(PlacesNamed("九龙")),
              (V{"四川甘孜藏族自治州九龙县", "香港香港特别行政区九龙"}));
    EXPECT_EQ(Names(PlacesNamed("九龍")), Names(PlacesNamed("九龙")));
    EXPECT_EQ(Names(PlacesNamed("九龙县")), V{"四川甘孜藏族自治州九龙县"});
    EXPECT_EQ(Names(PlacesNamed("西安")),
              (V{"陕西西安市", "黑龙江牡丹江市西安区", "吉林辽源市西安区"}));
    EXPECT_EQ(Names(PlacesNamed("西安市")), V{"陕西西安市"});
    EXPECT_EQ(Names(PlacesNamed("泰安")), (V{"山东泰安市", "台湾苗栗县泰安乡"}));
    EXPECT_EQ(Names(PlacesNamed("泰安市")), V{"山东泰安市"});
    EXPECT_EQ(Names(PlacesNamed("朝阳")),
              (V{"辽宁朝阳市", "北京北京市朝阳区", "吉林长春市朝阳区"}));
    EXPECT_EQ(Names(PlacesNamed("连江")), (V{"台湾连江县", "福建福州市连江县"}));
    EXPECT_EQ(Names(PlacesNamed("吉林市")), V{"吉林吉林市"});
    EXPECT_GT(PlacesNamed("吉林").size(), 5u);  // the province, 吉林市 among its cities
    // 海南 is a province, and 乌海市海南区 too.
    const std::vector<std::string> hainan = Names(PlacesNamed("海南"));
    EXPECT_EQ(hainan.front(), "内蒙古乌海市海南区");
    EXPECT_NE(std::find(hainan.begin(), hainan.end(), "海南三亚市"), hainan.end());
    // A fragment is no name: 北 of the 北区 of four cities, 沛 of 沛县.
    EXPECT_TRUE(PlacesNamed("北").empty());
    EXPECT_TRUE(PlacesNamed("沛").empty());
    EXPECT_EQ(Names(PlacesNamed("沛县")), V{"江苏徐州市沛县"});
    EXPECT_EQ(Names(PlacesNamed("台中北区")), V{"台湾台中市北区"});
}

// A province of several cities is never taken for one of its cities, nor for a district of
// its name elsewhere: the refusal names a few of its cities and the other place.
TEST_F(PlacesTest, AProvinceIsNoBirthplace) {
    const auto refusal = [](const char* name) {
        try {
            BirthPlaceNamed(name);
        } catch (const InputRefused& e) {
            return std::string(e.what());
        }
        return std::string("taken as ") + BirthPlaceNamed(name).name;
    };
    EXPECT_EQ(refusal("海南"),
              "“海南”是省名，请写明出生的市或县区，如儋州市、东方市、海口市；"
              "如指内蒙古乌海市海南区，请写全名。");
    EXPECT_EQ(refusal("河北"),
              "“河北”是省名，请写明出生的市或县区，如保定市、沧州市、承德市；"
              "如指天津天津市河北区，请写全名。");
    EXPECT_EQ(refusal("吉林"), "“吉林”是省名，请写明出生的市或县区，如吉林市、白城市、白山市。");
    EXPECT_NE(refusal("吉林省").find("是省名"), std::string::npos);
    EXPECT_NE(refusal("广东").find("是省名"), std::string::npos);
    EXPECT_EQ(refusal("北"), "找不到地名“北”，请写省、市或县区的名字。");
    EXPECT_EQ(BirthPlaceNamed("吉林市").name, "吉林市");
    EXPECT_EQ(BirthPlaceNamed("海南区").name, "乌海市海南区");
    EXPECT_EQ(BirthPlaceNamed("北京").name, "北京市");
    EXPECT_EQ(BirthPlaceNamed("香港").zone, "Asia/Hong_Kong");
}

TEST_F(PlacesTest, AnAmbiguousBirthplaceIsRefusedWithEveryPlace) {
    try {
        BirthPlaceNamed("九龙");
        FAIL() << "九龙 was taken as one place";
    } catch (const InputRefused& e) {
        EXPECT_STREQ(e.what(),
                     "地名“九龙”不止一处，请写明是哪一处：四川甘孜藏族自治州九龙县、"
                     "香港香港特别行政区九龙。");
    }
    const BirthPlace taipei = BirthPlaceNamed("臺北");
    EXPECT_EQ(taipei.name, "台北市");
    EXPECT_EQ(taipei.zone, "Asia/Taipei");
}

}  // namespace
}  // namespace qinghe
