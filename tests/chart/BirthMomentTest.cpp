// Reading the birth boxes into a birth moment, and the hour number of an hour item. The hour
// items and their numbers are the program's own list (one item per clock hour, 0 to 23,
// labelled with the branch of its double hour).
#include <gtest/gtest.h>

#include <string>

#include "base/Errors.h"
#include "chart/BirthMoment.h"

using qinghe::BirthInput;
using qinghe::ConversionError;
using qinghe::HourOfHourText;

// The hour comes from the number after the branch, so both 子 items stay distinct;
// BirthInput::hour() reads hourText the same way and gives 23, not 0.
TEST(HourOfHourText, BothZiItemsKeepTheirOwnHour) {
    EXPECT_EQ(HourOfHourText("子 0"), 0);
    EXPECT_EQ(HourOfHourText("子 23"), 23);
    BirthInput b;
    b.hourText = "子 23";
    EXPECT_EQ(b.hour(), 23);
}

// This ties the parser to the list: the item at index h must read back as h, so reordering
// kHourItems breaks this test.
TEST(HourOfHourText, EveryItemGivesItsPositionInTheList) {
    for (int h = 0; h < 24; ++h) EXPECT_EQ(HourOfHourText(qinghe::kHourItems[h]), h) << h;
}

// Any branch text is accepted, and a leading zero is allowed, so "丑 01" gives 1.
TEST(HourOfHourText, TheBranchIsNotChecked) {
    EXPECT_EQ(HourOfHourText("午 5"), 5);
    EXPECT_EQ(HourOfHourText("x 7"), 7);
    EXPECT_EQ(HourOfHourText("丑 01"), 1);
}

struct BadHour {
    const char* text;
    const char* message;
};

class HourOfHourTextRefuses : public testing::TestWithParam<BadHour> {};

// The FAIL after the call turns acceptance into a failure; only ConversionError is caught, so any
// other exception also fails the test.
TEST_P(HourOfHourTextRefuses, WithAConversionError) {
    try {
        HourOfHourText(GetParam().text);
        FAIL() << "accepted '" << GetParam().text << "'";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// The refused shapes are: no branch, no blank, no number, a three-digit number, letters, a sign, a
// doubled or trailing blank, and a full-width digit; each message quotes the text exactly as
// typed.
INSTANTIATE_TEST_SUITE_P(
    Texts, HourOfHourTextRefuses,
    testing::Values(BadHour{"", "出生时辰“”不是有效的钟点（如“巳 9”）"},
                    BadHour{"23",
                            "出生时辰“23”不是有效的钟点（如“巳 9”）"},  // typed without branch
                    BadHour{"子", "出生时辰“子”不是有效的钟点（如“巳 9”）"},
                    BadHour{"子 ", "出生时辰“子 ”不是有效的钟点（如“巳 9”）"},
                    BadHour{"子23", "出生时辰“子23”不是有效的钟点（如“巳 9”）"},
                    BadHour{"子 123", "出生时辰“子 123”不是有效的钟点（如“巳 9”）"},
                    BadHour{"子 2a", "出生时辰“子 2a”不是有效的钟点（如“巳 9”）"},
                    BadHour{"子 -1", "出生时辰“子 -1”不是有效的钟点（如“巳 9”）"},
                    BadHour{"子  1", "出生时辰“子  1”不是有效的钟点（如“巳 9”）"},
                    BadHour{"子 1 ", "出生时辰“子 1 ”不是有效的钟点（如“巳 9”）"},
                    BadHour{"子 ２", "出生时辰“子 ２”不是有效的钟点（如“巳 9”）"}));

namespace {

// The sex and hour item are fixed here, so tests vary only the date boxes, the minute and
// calendarKind (1 is read as lunar below).
BirthInput Boxes(const char* year, const char* month, const char* day, const char* minute,
                 int calendarKind = 0) {
    BirthInput in;
    in.sex = qinghe::Sex::Female;
    in.calendarKind = calendarKind;
    in.year = year;
    in.month = month;
    in.day = day;
    in.hourText = "午 12";
    in.minute = minute;
    return in;
}

}  // namespace

// Blanks around the year and month are trimmed, and "05" reads as minute 5 while keeping its text.
TEST(ReadBirthMoment, TypedValuesOutOfTheBoxes) {
    const qinghe::BirthMoment m = qinghe::ReadBirthMoment(Boxes(" 1984", "6 ", "1", "05"));
    EXPECT_EQ(m.date, (qinghe::CivilDate{1984, 6, 1}));
    EXPECT_EQ(m.calendar, qinghe::CalendarKind::Gregorian);
    EXPECT_EQ(m.hour, 12);
    EXPECT_EQ(m.Minute(), 5);
    EXPECT_EQ(m.minuteText, "05");  // shown as typed
    EXPECT_EQ(m.sex, qinghe::Sex::Female);
}

// The date is stored as the Gregorian result, and calendar records what was typed.
TEST(ReadBirthMoment, ALunarDateIsConvertedOnce) {
    // Lunar 1984-05-02 is 1984-06-01 (Hong Kong Observatory calendar).
    const qinghe::BirthMoment m = qinghe::ReadBirthMoment(Boxes("1984", "5", "2", "0", 1));
    EXPECT_EQ(m.date, (qinghe::CivilDate{1984, 6, 1}));
    EXPECT_EQ(m.calendar, qinghe::CalendarKind::Lunar);
}

// Reading does not throw on a bad minute; minute stays empty and only Minute() throws.
TEST(ReadBirthMoment, AMinuteThatIsNoNumberIsRefusedOnlyWhereItIsUsed) {
    const qinghe::BirthMoment m = qinghe::ReadBirthMoment(Boxes("1984", "6", "1", "x"));
    EXPECT_FALSE(m.minute.has_value());
    EXPECT_EQ(m.minuteText, "x");
    try {
        m.Minute();
        FAIL() << "accepted";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "出生分钟“x”不是有效的数字");
    }
}
