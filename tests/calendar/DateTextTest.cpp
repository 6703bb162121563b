// The program's one date form, "yyyy-mm-dd" joined by "-": what it accepts, what it
// refuses, and the error text of a refusal. Valid days follow the proleptic Gregorian
// calendar (leap years: divisible by 4, except centuries not divisible by 400).
#include <gtest/gtest.h>

#include <string>

#include "base/CivilDate.h"
#include "refdata/ReferenceDb.h"

using qinghe::CivilDate;
using qinghe::ConversionError;
using qinghe::ParseDate;

// Each case pairs a text with the year, month and day that ParseDate must return for it; the whole
// CivilDate is compared, so a text that lands on a neighbouring day fails.
struct GoodDate {
    const char* text;
    int y, m, d;
};

class DateTextReads : public testing::TestWithParam<GoodDate> {};

TEST_P(DateTextReads, TheDayItNames) {
    const GoodDate& c = GetParam();
    EXPECT_EQ(ParseDate(c.text), (CivilDate{c.y, c.m, c.d}));
}

// The accepted forms are unpadded and zero-padded fields, blanks around the text, and 29 February
// in 2000 (a century divisible by 400) and in 2024. The extremes "1-1-1" and "9999-12-31" show
// that the year needs neither four digits nor a bound below 10000.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTextReads,
    testing::Values(GoodDate{"2020-1-5", 2020, 1, 5}, GoodDate{"2020-01-05", 2020, 1, 5},
                    GoodDate{" 1984-12-31 ", 1984, 12, 31}, GoodDate{"2000-2-29", 2000, 2, 29},
                    GoodDate{"2024-02-29", 2024, 2, 29}, GoodDate{"1900-1-1", 1900, 1, 1},
                    GoodDate{"2030-12-31", 2030, 12, 31}, GoodDate{"9999-12-31", 9999, 12, 31},
                    GoodDate{"1-1-1", 1, 1, 1}));

class DateTextRefuses : public testing::TestWithParam<const char*> {};

// Every text must throw ConversionError. If ParseDate returns normally, FAIL reports the text as
// accepted.
TEST_P(DateTextRefuses, WithTheConversionErrorNamingTheText) {
    const std::string text = GetParam();
    try {
        ParseDate(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
        // The text as typed, without the blanks around it.
        const std::size_t first = text.find_first_not_of(' ');
        // Only spaces are trimmed, and only at the ends. For "   " first is npos, so the quoted
        // text is empty. "2020 -1-5" keeps its inner blank, because first is 0 and last is 8, so
        // all 9 characters are quoted.
        const std::string shown = first == std::string::npos
                                      ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
        EXPECT_EQ(std::string(e.what()), "“" + shown + "”不是有效的日期");
    }
}

// The refusals cover impossible days, including 29 February of 1900 and 2023 and the zero fields
// of "0-1-1" and "2020-1-0". They also cover missing or extra fields, other separators and signs,
// and over-long fields even when zero-padded ("2020-001-5", "12345-01-01"). Chinese numerals,
// inner blanks and a time suffix are refused too.
INSTANTIATE_TEST_SUITE_P(Texts, DateTextRefuses,
                         testing::Values("2020-2-30", "1900-2-29",  // 1900 is no leap year
                                         "2023-2-29", "2020-4-31", "2020-13-1", "2020-0-10",
                                         "2020-1-0", "0-1-1", "", "   ", "2020", "2020-1",
                                         "2020-1-", "-1-5", "2020/1/5", "2020.1.5", "2020-1-5-",
                                         "2020-1-5 3", "20201-1-5", "2020-001-5", "2020-1-005",
                                         "2020--1-5", "2020-+1-5", "2020-一-5", "二〇二〇-1-5",
                                         "2020 -1-5", "2021-01-05 12:00", "20210105", "abcd-01-05",
                                         "12345-01-01"));

// Every day of 1900–2100 goes through DateText and back through ParseDate. ASSERT_EQ stops at the
// first mismatch, so a systematic error reports one day instead of thousands.
TEST(DateText, EveryDayFrom1900To2100RoundTripsThroughItsText) {
    for (qinghe::SysDays day = qinghe::DaysFromCivil(1900, 1, 1);
         day <= qinghe::DaysFromCivil(2100, 12, 31); ++day) {
        const CivilDate d = qinghe::CivilFromDays(day);
        const std::string text = qinghe::DateText(d);
        ASSERT_EQ(ParseDate(text), d) << text;
    }
}

// Years under 1000 are padded to four digits, so 987 becomes "0987".
TEST(DateText, WritesFourDigitYearAndTwoDigitMonthAndDay) {
    EXPECT_EQ(qinghe::DateText({2020, 1, 5}), "2020-01-05");
    EXPECT_EQ(qinghe::DateText({987, 10, 31}), "0987-10-31");
}
