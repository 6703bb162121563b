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

TEST_F(PlacesTest, SearchTextsMatchAsTheyStand) {
    EXPECT_GT(FindPlaces("").size(), 3000u);
    EXPECT_TRUE(FindPlaces("%").empty());
    EXPECT_TRUE(FindPlaces("_").empty());
    EXPECT_TRUE(FindPlaces("'; drop table places; --").empty());
    const std::vector<Place> hongKong = FindPlaces("香港");
    ASSERT_FALSE(hongKong.empty());
    EXPECT_EQ(hongKong[0].zone, "Asia/Hong_Kong");
}

}  // namespace
}  // namespace qinghe
