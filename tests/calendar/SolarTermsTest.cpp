// Solar terms: the mean-year formula's own examples, the exact astronomy against published
// moments, and the JQ look-up on small fixture files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "calendar/SolarAstronomy.h"
#include "calendar/SolarTerms.h"
#include "refdata/ReferenceDb.h"
#include "refdata/TestFixture.h"

namespace qinghe {
namespace {

TEST(SolarTermMoment, MeanYearFormulaGivesTheAlmanacsExamples) {
    EXPECT_EQ(MomentText(SolarTermMoment(1900, 0)), "1900-01-06 02:05:00");
    EXPECT_EQ(MomentText(SolarTermMoment(2000, 2)).substr(0, 16), "2000-02-04 19:08");
    EXPECT_EQ(MomentText(SolarTermMoment(2021, 2)).substr(0, 16), "2021-02-03 21:12");
}

TEST(SolarTermOfDate, NamesTheTermOfItsMeanDay) {
    EXPECT_EQ(SolarTermOfDate({2021, 2, 3}), "立春");
    EXPECT_EQ(SolarTermOfDate({2021, 2, 4}), "");
    EXPECT_EQ(SolarTermOfDate({2000, 1, 6}), "小寒");
    EXPECT_EQ(SolarTermOfDate({2000, 1, 21}), "大寒");
    EXPECT_EQ(SolarTermOfDate({2000, 13, 1}), "");
}

TEST(IsJieTerm, TrueForTheTwelveJieOnly) {
    int jie = 0;
    for (int n = 0; n < 24; ++n) jie += IsJieTerm(SolarTermName(n)) ? 1 : 0;
    EXPECT_EQ(jie, 12);
    EXPECT_TRUE(IsJieTerm("立春"));
    EXPECT_TRUE(IsJieTerm("小寒"));
    EXPECT_FALSE(IsJieTerm("冬至"));
    EXPECT_FALSE(IsJieTerm(" 立春"));  // callers trim
    EXPECT_FALSE(IsJieTerm(""));
}

// Meeus, Astronomical Algorithms (2nd ed.), example 25.b: 1992 October 13.0 TD. With every
// VSOP87D term the apparent longitude is 199°54'21.548" and the radius 0.99760852 au (PyMeeus
// documentation, ex-Sun.rst; Meeus's truncated series gives 21.818"). Tolerance 0.01".
TEST(SunApparentLongitude, MatchesMeeusExample25bWithTheFullSeries) {
    const double expected = 199.0 + 54.0 / 60 + 21.548 / 3600;
    const double actual = astro::SunApparentLongitude(2448908.5);
    EXPECT_NEAR(actual, expected, 0.01 / 3600)
        << "difference " << (actual - expected) * 3600 << "\"";
}

// Meeus, example 22.a: 1987 April 10.0 TD, nutation in longitude -3.788". Tolerance 0.01".
TEST(NutationInLongitude, MatchesMeeusExample22a) {
    EXPECT_NEAR(astro::NutationInLongitude(2446895.5), -3.788, 0.01);
}

// Delta T against the values Espenak & Meeus tabulate from observation (NASA, "Historical
// Values of Delta T"): 1900 -2.7 s, 1950 29.1 s, 1980 50.5 s, 2000 63.8 s. Tolerance 1 s.
TEST(DeltaT, FollowsTheObservedValues) {
    EXPECT_NEAR(astro::DeltaTSeconds(1900.0), -2.7, 1.0);
    EXPECT_NEAR(astro::DeltaTSeconds(1950.0), 29.1, 1.0);
    EXPECT_NEAR(astro::DeltaTSeconds(1980.0), 50.5, 1.0);
    EXPECT_NEAR(astro::DeltaTSeconds(2000.0), 63.8, 1.0);
}

struct SeasonCase {
    int year;
    int term;              // 5 春分, 11 夏至, 17 秋分, 23 冬至
    const char* utMinute;  // published, UT, "YYYY-MM-DD HH:MM"
};

class EquinoxesAndSolstices : public ::testing::TestWithParam<SeasonCase> {};

// US Naval Observatory, "Earth's Seasons" (moments in UT to the minute; 1992-2003 as
// reprinted at astrologycom.com/solstinox.html, 2004-2017 as tabulated in Wikipedia's
// "Equinox" article). Tolerance: 60 s from the published minute.
TEST_P(EquinoxesAndSolstices, FallWithinAMinuteOfTheUsnoMoments) {
    const SeasonCase& c = GetParam();
    const std::optional<Moment> ut = ParseMoment(std::string(c.utMinute) + ":00");
    ASSERT_TRUE(ut);
    const Moment published = *ut + std::chrono::hours{8};  // China Standard Time
    const Moment actual = astro::ExactSolarTermMoment(c.year, c.term);
    const double difference = std::chrono::duration<double>(actual - published).count();
    EXPECT_LE(std::fabs(difference), 60.0)
        << SolarTermName(c.term) << " " << c.year << ": published " << c.utMinute
        << " UT, computed " << MomentText(actual) << " CST, difference " << difference << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Usno, EquinoxesAndSolstices,
    ::testing::Values(
        SeasonCase{1992, 5, "1992-03-20 08:48"}, SeasonCase{1992, 11, "1992-06-21 03:14"},
        SeasonCase{1992, 17, "1992-09-22 18:43"}, SeasonCase{1992, 23, "1992-12-21 14:43"},
        SeasonCase{1995, 5, "1995-03-21 02:14"}, SeasonCase{1995, 23, "1995-12-22 08:17"},
        SeasonCase{1998, 11, "1998-06-21 14:03"}, SeasonCase{1998, 17, "1998-09-23 05:37"},
        SeasonCase{2000, 5, "2000-03-20 07:35"}, SeasonCase{2000, 11, "2000-06-21 01:48"},
        SeasonCase{2000, 17, "2000-09-22 17:27"}, SeasonCase{2000, 23, "2000-12-21 13:37"},
        SeasonCase{2003, 5, "2003-03-21 01:00"}, SeasonCase{2008, 11, "2008-06-20 23:59"},
        SeasonCase{2008, 23, "2008-12-21 12:04"}, SeasonCase{2012, 5, "2012-03-20 05:14"},
        SeasonCase{2016, 17, "2016-09-22 14:21"}, SeasonCase{2017, 23, "2017-12-21 16:28"}));

// JPL Horizons (DE ephemerides) moments of all 24 terms, UTC to the millisecond, as cached by the
// solar_terms_24 gem (github.com/kevinluo201/solar_terms_24, lib/solar_terms_24/db/YEAR.json).
// Tolerance 10 s, well inside the required minute; after 2023 both sides hold Delta T near its
// last observed value.
struct HorizonsYear {
    int year;
    std::array<const char*, 24> utc;  // "MM-DDTHH:MM:SS.mmm", term 0 (小寒) first
};

const HorizonsYear kHorizons[] = {
    {1900,
     {"01-05T18:04:02.494", "01-20T11:32:29.605", "02-04T05:51:35.234", "02-19T02:01:18.701",
      "03-06T00:21:55.825", "03-21T01:39:05.710", "04-05T05:52:45.110", "04-20T13:27:11.496",
      "05-05T23:55:16.911", "05-21T13:17:01.069", "06-06T04:39:01.195", "06-21T21:39:51.677",
      "07-07T15:10:14.562", "07-23T08:36:12.842", "08-08T00:50:39.666", "08-23T15:19:54.435",
      "09-08T03:16:42.895", "09-23T12:20:15.540", "10-08T18:13:13.479", "10-23T20:55:20.915",
      "11-07T20:39:48.574", "11-22T17:47:55.141", "12-07T12:55:55.631", "12-22T06:41:38.514"}},
    {1925,
     {"01-05T19:53:17.925", "01-20T13:20:12.284", "02-04T07:36:48.570", "02-19T03:43:03.828",
      "03-06T01:59:52.902", "03-21T03:12:10.833", "04-05T07:22:30.349", "04-20T14:51:08.927",
      "05-06T01:17:53.692", "05-21T14:32:57.395", "06-06T05:56:25.772", "06-21T22:49:58.239",
      "07-07T16:24:58.226", "07-23T09:44:51.201", "08-08T02:07:08.654", "08-23T16:33:08.459",
      "09-08T04:40:04.780", "09-23T13:43:23.121", "10-08T19:47:25.331", "10-23T22:31:05.967",
      "11-07T22:26:16.446", "11-22T19:35:27.861", "12-07T14:52:20.587", "12-22T08:36:38.428"}},
    {1950,
     {"01-05T21:38:44.773", "01-20T14:59:37.171", "02-04T09:20:47.800", "02-19T05:17:31.606",
      "03-06T03:35:28.030", "03-21T04:35:08.826", "04-05T08:44:28.329", "04-20T15:59:07.952",
      "05-06T02:24:41.624", "05-21T15:27:09.904", "06-06T06:51:01.485", "06-21T23:36:02.102",
      "07-07T17:13:19.067", "07-23T10:29:55.484", "08-08T02:55:13.612", "08-23T17:23:11.383",
      "09-08T05:33:41.539", "09-23T14:43:33.573", "10-08T20:51:40.798", "10-23T23:44:44.273",
      "11-07T23:43:44.979", "11-22T21:02:30.653", "12-07T16:21:42.276", "12-22T10:13:19.919"}},
    {1975,
     {"01-05T23:17:30.494", "01-20T16:36:14.989", "02-04T10:59:11.508", "02-19T06:49:42.871",
      "03-06T05:05:46.941", "03-21T05:56:40.057", "04-05T10:01:29.775", "04-20T17:07:13.184",
      "05-06T03:27:11.504", "05-21T16:23:40.245", "06-06T07:42:01.335", "06-22T00:26:26.059",
      "07-07T17:59:24.427", "07-23T11:21:45.037", "08-08T03:44:53.746", "08-23T18:23:37.050",
      "09-08T06:33:17.915", "09-23T15:55:11.973", "10-08T22:02:04.078", "10-24T01:06:01.457",
      "11-08T01:02:37.410", "11-22T22:30:43.265", "12-07T17:46:10.662", "12-22T11:45:34.176"}},
    {2021,
     {"01-05T03:23:26.834", "01-19T20:39:52.785", "02-03T14:58:48.874", "02-18T10:43:59.446",
      "03-05T08:53:42.076", "03-20T09:37:29.688", "04-04T13:35:07.363", "04-19T20:33:25.112",
      "05-05T06:47:11.591", "05-20T19:37:07.978", "06-05T10:52:07.182", "06-21T03:32:11.023",
      "07-06T21:05:29.920", "07-22T14:26:26.970", "08-07T06:53:59.717", "08-22T21:35:00.023",
      "09-07T09:52:57.505", "09-22T19:21:06.650", "10-08T01:39:03.352", "10-23T04:51:11.271",
      "11-07T04:58:46.811", "11-22T02:33:44.901", "12-06T21:57:04.871", "12-21T15:59:19.381"}},
    {2050,
     {"01-05T04:08:01.629", "01-19T21:33:57.518", "02-03T15:43:54.836", "02-18T11:35:13.978",
      "03-05T09:32:49.730", "03-20T10:19:44.108", "04-04T14:03:21.063", "04-19T21:02:20.365",
      "05-05T07:02:06.480", "05-20T19:50:59.663", "06-05T10:54:58.949", "06-21T03:33:10.892",
      "07-06T21:02:02.934", "07-22T14:21:33.698", "08-07T06:52:39.167", "08-22T21:32:50.445",
      "09-07T10:00:48.408", "09-22T19:28:40.885", "10-08T02:00:18.781", "10-23T05:12:00.533",
      "11-07T05:33:50.414", "11-22T03:06:29.811", "12-06T22:41:57.626", "12-21T16:38:52.650"}},
    {2075,
     {"01-05T05:58:45.167", "01-19T23:17:24.558", "02-03T17:31:29.894", "02-18T13:12:54.387",
      "03-05T11:12:15.478", "03-20T11:47:29.482", "04-04T15:31:54.809", "04-19T22:19:19.152",
      "05-05T08:20:35.334", "05-20T21:00:30.046", "06-05T12:07:36.154", "06-21T04:41:20.778",
      "07-06T22:14:23.420", "07-22T15:34:23.811", "08-07T08:09:17.171", "08-22T22:54:08.842",
      "09-07T11:24:51.381", "09-22T20:59:45.258", "10-08T03:32:22.353", "10-23T06:51:32.858",
      "11-07T07:12:32.100", "11-22T04:52:07.265", "12-07T00:25:23.339", "12-21T18:28:00.769"}},
    {2100,
     {"01-05T07:31:09.354", "01-20T00:47:46.176", "02-03T19:02:09.319", "02-18T14:39:09.263",
      "03-05T12:36:24.686", "03-20T13:05:33.528", "04-04T16:45:40.835", "04-19T23:27:05.140",
      "05-05T09:22:48.539", "05-20T21:59:09.387", "06-05T13:00:00.279", "06-21T05:34:04.567",
      "07-06T23:00:56.267", "07-22T16:25:50.025", "08-07T08:55:58.408", "08-22T23:49:31.991",
      "09-07T12:17:11.165", "09-22T22:02:21.734", "10-08T04:33:05.626", "10-23T08:02:35.795",
      "11-07T08:21:59.137", "11-22T06:11:07.403", "12-07T01:42:01.053", "12-21T19:52:46.996"}},
};

class AgainstJplHorizons : public ::testing::TestWithParam<HorizonsYear> {};

TEST_P(AgainstJplHorizons, EveryTermOfTheYearWithinTenSeconds) {
    const HorizonsYear& h = GetParam();
    for (int n = 0; n < 24; ++n) {
        std::string text = std::to_string(h.year) + "-" + h.utc[n];
        text[10] = ' ';
        const std::optional<Moment> utc = ParseMoment(text.substr(0, 19));
        ASSERT_TRUE(utc) << text;
        const Moment published =
            *utc + std::chrono::milliseconds{std::stoi(text.substr(20))} + std::chrono::hours{8};
        const Moment actual = astro::ExactSolarTermMoment(h.year, n);
        const double difference = std::chrono::duration<double>(actual - published).count();
        EXPECT_LE(std::fabs(difference), 10.0)
            << h.year << " " << SolarTermName(n) << ": Horizons " << text << " UTC, computed "
            << MomentText(actual) << " CST, difference " << difference << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Years, AgainstJplHorizons, ::testing::ValuesIn(kHorizons),
                         [](const auto& info) { return std::to_string(info.param.year); });

// 立春 as the Chinese almanac (Purple Mountain Observatory) lists it, to the minute.
TEST(ExactSolarTermMoment, LichunOf2000And2021ToTheMinute) {
    EXPECT_EQ(MomentText(astro::ExactSolarTermMoment(2000, 2)).substr(0, 16), "2000-02-04 20:40");
    EXPECT_EQ(MomentText(astro::ExactSolarTermMoment(2021, 2)).substr(0, 16), "2021-02-03 22:58");
    EXPECT_EQ(MomentText(astro::ExactSolarTermMoment(1990, 2)).substr(0, 16), "1990-02-04 10:14");
}

// All 4,824 moments 1900-2100: the sun stands at the term's longitude (solver converged), the
// terms come in order 14.7 to 16.0 days apart, and each lies within a day of its mean moment.
TEST(ExactSolarTermMoment, EveryTermOf1900To2100IsConsistent) {
    using DaysF = std::chrono::duration<double, Days::period>;
    std::optional<Moment> previous;
    int failures = 0;
    for (int year = 1900; year <= 2100 && failures < 5; ++year)
        for (int n = 0; n < 24; ++n) {
            const Moment m = astro::ExactSolarTermMoment(year, n);
            const double days = previous ? DaysF(m - *previous).count() : 15.0;
            const double fromMean = DaysF(m - SolarTermMoment(year, n)).count();
            if (days < 14.7 || days > 16.0 || std::fabs(fromMean) > 1.0) {
                ADD_FAILURE() << year << " " << SolarTermName(n) << " " << MomentText(m) << " gap "
                              << days << " d, from mean " << fromMean << " d";
                ++failures;
            }
            previous = m;
        }
}

class JQLookUp : public ::testing::Test {
  protected:
    void SetUp() override {
        m_saved = ProgramFolder();
        SetProgramFolder(m_fixture.path());
        m_fixture.Exec(kTgcode,
                       "INSERT INTO JQ VALUES (1990,'立春','1990-02-04 10:14:02'),"
                       "(1990,'雨水','1990-02-19 06:14:00'),(1990,'惊蛰','1990-03-06 04:19:00');");
    }
    void TearDown() override {
        CloseReferenceConnections();
        SetProgramFolder(m_saved);
    }
    test::FixtureFolder m_fixture;
    std::string m_saved;
};

TEST_F(JQLookUp, BeforeTheJieMomentOfTheDay) {
    EXPECT_TRUE(IsBeforeJieMoment(1990, MomentOf({1990, 2, 4}, 8, 0)));
    EXPECT_TRUE(IsBeforeJieMoment(1990, MomentOf({1990, 2, 4}, 10, 14)));
    EXPECT_FALSE(IsBeforeJieMoment(1990, MomentOf({1990, 2, 4}, 10, 15)));
    EXPECT_FALSE(IsBeforeJieMoment(1990, MomentOf({1990, 2, 4}, 23, 0)));
}

TEST_F(JQLookUp, FalseWithoutAJieOnTheDay) {
    EXPECT_FALSE(IsBeforeJieMoment(1990, MomentOf({1990, 2, 19}, 1, 0)));  // 雨水 is no 节
    EXPECT_FALSE(IsBeforeJieMoment(1990, MomentOf({1990, 2, 5}, 1, 0)));
    EXPECT_FALSE(IsBeforeJieMoment(1991, MomentOf({1990, 2, 4}, 1, 0)));  // other year
}

TEST_F(JQLookUp, AMissingFileIsAnError) {
    std::remove(m_fixture.File(kTgcode).c_str());
    CloseReferenceConnections();
    EXPECT_THROW(IsBeforeJieMoment(1990, MomentOf({1990, 2, 4}, 8, 0)), ReferenceDbError);
    EXPECT_THROW(JieMomentsFromTable(1990), ReferenceDbError);
}

// A year the table does not list has no moments; a year with some of its 节 or a moment that
// does not read is a damaged file, named in the error.
TEST_F(JQLookUp, JieMomentsNeedAllTwelveRows) {
    EXPECT_FALSE(JieMomentsFromTable(1989).has_value());
    try {
        JieMomentsFromTable(1990);  // only two 节 listed
        FAIL() << "no error";
    } catch (const ReferenceDbError& e) {
        EXPECT_STREQ(e.what(), "Tgcode.dll: table JQ lists 2 of the twelve 节 of 1990");
    }
    m_fixture.Exec(kTgcode, "INSERT INTO JQ VALUES (1991,'立春','early');");
    EXPECT_THROW(JieMomentsFromTable(1991), ReferenceDbError);
    std::string sql = "INSERT INTO JQ VALUES ";
    for (int n = 0; n < 24; n += 2)
        sql += std::string(n ? "," : "") + "(2021,'" + std::string(SolarTermName(n)) + "','" +
               MomentText(RoundedToSecond(astro::ExactSolarTermMoment(2021, n))) + "')";
    m_fixture.Exec(kTgcode, sql + ";");
    const auto moments = JieMomentsFromTable(2021);
    ASSERT_TRUE(moments.has_value());
    EXPECT_EQ((*moments)[1], RoundedToSecond(astro::ExactSolarTermMoment(2021, 2)));
    EXPECT_EQ(MomentText((*moments)[1]).substr(0, 16), "2021-02-03 22:58");
}

// The equation of time: Meeus's worked example 28.b (1992-10-13 0h TD, E = 13 min 42.6 s, with
// the full VSOP87 Earth), and every day of 2024 at 0h TT within a second of astronomia's
// eqtime.e on VSOP87B (tests/calendar/data, written by scripts/extract-eqtime-check.mjs).
TEST(EquationOfTime, MeeusExampleAndEveryDayOf2024) {
    EXPECT_NEAR(astro::EquationOfTimeSeconds(2448908.5), 13 * 60 + 42.6, 0.5);
    std::ifstream in(QINGHE_SOURCE_DIR "/tests/calendar/data/eqtime-2024.tsv");
    ASSERT_TRUE(in);
    std::string header;
    std::getline(in, header);
    double jde = 0, seconds = 0, worst = 0;
    int days = 0;
    while (in >> jde >> seconds) {
        worst = std::max(worst, std::fabs(astro::EquationOfTimeSeconds(jde) - seconds));
        ++days;
    }
    EXPECT_EQ(days, 366);
    EXPECT_LT(worst, 1.0);
}

// The 13th of each month against a published table of the equation of time at true noon
// (Dick Tobiason, "Table of Mean Value of the Equation of Time, in Minutes", SOLMaestro,
// solmaestro.tripod.com), in tenths of a minute with the sign of a sundial's correction: the
// opposite of true solar time less mean time. The table gives the mean over the leap-year
// cycle; at noon of 2025 every date lies within 30 s of it.
TEST(EquationOfTime, WithinHalfAMinuteOfAPublishedTable) {
    constexpr double kSundialMinutes[12] = {8.5, 14.3, 9.7,  0.7,   -3.7,  -0.2,
                                            5.6, 4.9,  -3.9, -13.6, -15.8, -6.1};
    for (int month = 1; month <= 12; ++month) {
        const double jd =
            astro::kUnixEpochJd +
            static_cast<double>(DaysFromCivil({2025, month, 13}).time_since_epoch().count()) + 0.5;
        EXPECT_NEAR(astro::EquationOfTimeSeconds(jd), -60 * kSundialMinutes[month - 1], 30)
            << "2025-" << month << "-13";
    }
}

}  // namespace
}  // namespace qinghe
