// The birthplaces on the reference files the build wrote: a city's own row first, then its
// counties by code; search texts are matched as they stand.
#include <gtest/gtest.h>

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
    EXPECT_EQ(places[0].Name(), "乌鲁木齐市");  // the city's own row, at its old town
    EXPECT_NEAR(places[0].longitude, 87.63, 0.01);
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
    const std::vector<Place> hongKong = FindPlaces("香港");
    ASSERT_FALSE(hongKong.empty());
    EXPECT_EQ(hongKong[0].zone, "Asia/Hong_Kong");
}

std::vector<std::string> Names(const std::vector<Place>& places) {
    std::vector<std::string> names;
    for (const Place& p : places) names.push_back(p.province + p.Name());
    return names;
}

// A city's own name is its centre; a county is found alone or after its city or province; a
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

}  // namespace
}  // namespace qinghe
